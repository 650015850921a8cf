#include "shell/frame/listed_files.h"

#include <cstring>

#include "shell/frame/frame_window.h"
#include "support/string_collection.h"
#include "system/environment.h"
#include "system/path_name.h"

namespace zt {
namespace {

// Until one name has become a view each is tried in turn; afterwards the
// names are only listed.
class ListedOpener {
 public:
  explicit ListedOpener(FrameWindow& frame) : frame_(frame) {}

  void take(const char* name) {
    CharBuf full(256);
    if (!sys::absoluteName(name, full)) return;
    if (opened_) {
      frame_.windowMenu().listWindow(full.data());
    } else {
      opened_ = frame_.openView(full.data());
    }
  }
  bool opened() const { return opened_; }

 private:
  FrameWindow& frame_;
  bool opened_ = false;
};

}  // namespace

bool OpenListedFiles(FrameWindow& frame, int count, const char* const* list) {
  ListedOpener opener(frame);
  for (int i = 1; i < count; ++i) opener.take(list[i]);
  return opener.opened();
}

void RestoreListedFiles(FrameWindow& frame, KeyedStrings& environment) {
  environment.load(kEnvironmentFileName);
  // Opening a view records its position in the list, so the walk goes over
  // a copy of the keys and values.
  StringCollection keys;
  StringCollection values;
  for (std::uint16_t i = 0; i < environment.count(); ++i) {
    KeyedPair* pair = environment.pairAt(i);
    keys.addCopy(pair->key());
    values.addCopy(pair->value());
  }
  ListedOpener opener(frame);
  for (std::uint16_t i = 0; i < keys.count(); ++i) {
    const char* key = keys.at(i)->data();
    if (std::strcmp(key, kDefaultPathKey) == 0) {
      sys::changeDirectory(values.at(i)->data());
    } else {
      opener.take(key);
    }
  }
}

}  // namespace zt
