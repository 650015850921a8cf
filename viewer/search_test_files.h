// Views over files for the search tests: a source opened on a file and
// the search fields that name it.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/index/index_progress.h"
#include "viewer/view_position.h"

namespace zt::testing {

struct SearchRequest {
  std::string text;
  bool caseSensitive = true;
  bool regularExpression = false;
};

inline void setSearchText(ViewPosition& fields, const std::string& text) {
  std::memset(fields.searchText.data(), 0, fields.searchText.capacity());
  std::memcpy(fields.searchText.data(), text.data(), std::min<std::size_t>(text.size(), 255));
}

inline void setRequest(ViewPosition& fields, const SearchRequest& request) {
  setSearchText(fields, request.text);
  fields.caseSensitive = request.caseSensitive ? 1 : 0;
  fields.regularExpression = request.regularExpression ? 1 : 0;
}

// A progress window that shows nothing and asks to stop from its check
// number stopAt on (0: never).
struct StoppingProgress : IndexProgress {
  void update(std::uint64_t, std::uint64_t) override {}
  bool stopRequested() override { return ++checks >= stopAt && stopAt > 0; }
  int checks = 0;
  int stopAt = 0;
};

// A text view (fixed line length 0: lines end at line feeds) or, with
// `dumpRecord` above 0, a dump view of that many bytes per line.
class TestView {
 public:
  explicit TestView(const std::string& name, std::uint16_t fixedLength = 0,
                    std::uint16_t dumpRecord = 0) {
    if (dumpRecord > 0) {
      dump_ = std::make_unique<RecordIndex>(name.c_str());
      dump_->open(FileStream::kRead, false);
      dump_->setRecordLength(dumpRecord);
      fields.dumpSource = dump_.get();
    } else {
      text_ = std::make_unique<LineIndex>(name.c_str(), fixedLength);
      text_->open(FileStream::kRead, false);
      fields.textSource = text_.get();
    }
  }

  ViewPosition fields;

 private:
  std::unique_ptr<LineIndex> text_;
  std::unique_ptr<RecordIndex> dump_;
};

}  // namespace zt::testing
