#include "support/error_report.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "memory/heap/segment_heap.h"

namespace zt {
namespace {

ReportPresenter* thePresenter = nullptr;

// Formats into a 128-byte buffer, or a heap block when the text is longer,
// so that a long name never cuts the message short.
void report(const char* caption, unsigned icon, const char* format, std::va_list args) {
  char local[128];
  std::va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(local, sizeof local, format, args);
  char* text = local;
  if (length >= static_cast<int>(sizeof local)) {
    if (length >= 0xFFFF) length = 0xFFFE;
    text = static_cast<char*>(mustAlloc(static_cast<std::uint16_t>(length + 1)));
    std::vsnprintf(text, static_cast<std::size_t>(length) + 1, format, again);
  }
  va_end(again);
  if (thePresenter) {
    thePresenter->present(caption, text, icon);
  } else {
    // A message that ends in a line feed already ends its line.
    std::size_t textLength = std::strlen(text);
    bool ended = textLength > 0 && text[textLength - 1] == '\n';
    std::fprintf(stderr, "%s: %s%s", caption, text, ended ? "" : "\n");
  }
  if (text != local) heapFree(text);
}

}  // namespace

ReportPresenter* setReportPresenter(ReportPresenter* presenter) {
  ReportPresenter* before = thePresenter;
  thePresenter = presenter;
  return before;
}

void fatalError(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  report("Fatal Error", kIconStop, format, args);
  va_end(args);
  std::exit(1);
}

void warning(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  report("Warning", kIconExclamation, format, args);
  va_end(args);
}

}  // namespace zt
