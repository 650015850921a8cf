#include "engine/format/line_template.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/format/line_formatter.h"
#include "support/error_report.h"
#include "support/string_utils.h"

namespace zt {
namespace {

// The expanded text, cut at the template limit and always terminated.
class TemplateOutput {
 public:
  void put(const char* text, std::size_t length) {
    std::size_t n = std::min(length, room());
    std::memcpy(text_.data() + length_, text, n);
    length_ += n;
  }
  void put(char c) { put(&c, 1); }
  bool full() const { return room() == 0; }
  const char* text() const { return text_.data(); }

 private:
  std::size_t room() const { return text_.size() - 1 - length_; }

  std::array<char, kLineTemplateLimit> text_{};
  std::size_t length_ = 0;
};

// A quoted run from `p`, which is just after its opening quote, to the
// next quote or the end of the text.  Answers the run's length (at most
// the run limit) and moves `p` past the closing quote.
std::size_t quotedRun(const char*& p, const char*& run) {
  run = p;
  const char* close = std::strchr(p, '"');
  std::size_t length = close ? static_cast<std::size_t>(close - p) : std::strlen(p);
  p += length;
  if (*p == '"') ++p;
  return std::min(length, kQuotedRunLimit);
}

bool startsWith(const char* p, const char* word) {
  return std::strncmp(p, word, std::strlen(word)) == 0;
}

}  // namespace

LineTemplate::LineTemplate(const char* source) : text_(1) { setSource(source); }

void LineTemplate::setSource(const char* source) {
  text_.data()[0] = 0;
  appendText(text_, source);
  offsetFlag_ = 0;
  bytesPerLine_ = 0;
}

void expandTemplate(LineTemplate& view) {
  std::array<char, kLineTemplateLimit> work{};
  std::memcpy(work.data(), view.text_.data(),
              std::min<std::size_t>(textLength(view.text_), work.size() - 1));
  view.offsetFlag_ = 0;
  TemplateOutput out;
  const char* p = work.data();
  // The walk goes on past a full template, so that a "$Ofs" still counts.
  while (*p) {
    if (*p == '$') {
      if (startsWith(p + 1, "Ofs")) {
        view.offsetFlag_ = 1;
        p += 4;
      } else if (startsWith(p + 1, "Dup")) {
        p += 4;
        if (*p == '(') ++p;
        if (*p == '"') ++p;
        const char* run;
        std::size_t length = quotedRun(p, run);
        if (*p == ',') ++p;
        while (*p == ' ') ++p;
        unsigned long count = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
          if (count < kLineTemplateLimit) count = count * 10 + static_cast<unsigned>(*p - '0');
        }
        if (*p) ++p;  // the closing parenthesis
        for (unsigned long i = 0; i < count && length > 0 && !out.full(); ++i) out.put(run, length);
      } else {
        warning("Unknown $ command.\n");
        ++p;
      }
    } else if (*p == '"') {
      ++p;
      const char* run;
      std::size_t length = quotedRun(p, run);
      out.put(run, length);
    } else {
      out.put(*p++);
    }
  }

  view.text_.data()[0] = 0;
  appendText(view.text_, out.text());

  // On dummy data: the bytes matter to what a line consumes only through
  // "*" widths and "%s", which count as 0 and as an empty text here.
  std::array<char, kLineLimit> scratch;
  view.bytesPerLine_ = formatLine(scratch.data(), scratch.size(), view.text_.data(), nullptr, 0);
}

int formatDumpLine(const LineTemplate& view, std::uint64_t offset, const std::uint8_t* data,
                   std::uint16_t length, char* destination, std::size_t destinationSize,
                   SourceBytes* sources) {
  if (destinationSize == 0) return 0;
  std::size_t used = 0;
  if (view.hasOffset()) {
    int n = std::snprintf(destination, destinationSize, "%8.8" PRIX64, offset);
    used = std::min(static_cast<std::size_t>(n), destinationSize - 1);
    if (sources) std::fill_n(sources, used, SourceBytes{});
  }
  return formatLine(destination + used, destinationSize - used, view.text().data(), data, length,
                    sources ? sources + used : nullptr);
}

}  // namespace zt
