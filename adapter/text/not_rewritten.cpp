/*
 * Builds a one-line report and passes it to the current sink, which is the standard one until
 * another is installed.
 */
#include "adapter/text/not_rewritten.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "support/char_buf.h"
#include "support/string_utils.h"
#include "system/data_file.h"
#include "system/file_access.h"

namespace zt {
namespace {

constexpr char kSuffix[] = " not rewritten.\n";
constexpr char kLogName[] = "ztd.log";

// Opened on the first line and kept; -1 when it cannot be made.
int logFile() {
  // The opening is tried once per process, so a failure also stays. Lines are appended, and only
  // the owner can read a newly made file.
  static int fd = [] {
    CharBuf name(512);
    if (!sys::userDataDirectory(name, true)) return -1;
    appendText(name, "/");
    appendText(name, kLogName);
    return ::open(name.data(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  }();
  return fd;
}

class StandardSink final : public NotRewrittenSink {
 public:
  void write(const char* line) override {
    // The terminal check is made for each line, so redirecting standard error later takes effect.
    int fd = ::isatty(STDERR_FILENO) ? logFile() : STDERR_FILENO;
    if (fd >= 0) sys::writeFile(fd, line, std::strlen(line));
  }
};

StandardSink standardSink;
NotRewrittenSink* currentSink = &standardSink;

}  // namespace

NotRewrittenSink* setNotRewrittenSink(NotRewrittenSink* sink) {
  NotRewrittenSink* before = currentSink;
  currentSink = sink ? sink : &standardSink;
  return before;
}

void reportNotRewritten(const char* functionName) {
  // sizeof counts the suffix's zero, so the buffer fits exactly: "FillRect" needs 8 + 17 = 25
  // bytes.
  CharBuf line(static_cast<std::uint16_t>(std::strlen(functionName) + sizeof kSuffix));
  line.data()[0] = '\0';
  appendText(line, functionName);
  appendText(line, kSuffix);
  currentSink->write(line.data());
}

}  // namespace zt
