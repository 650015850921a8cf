#include "shell/frame/listed_files.h"

#include <unistd.h>

#include <cstring>

#include "engine/stream/stream_copies.h"
#include "shell/frame/frame_window.h"
#include "support/string_collection.h"
#include "support/string_utils.h"
#include "system/environment.h"
#include "system/file_access.h"
#include "system/path_name.h"
#include "system/read_problem.h"

namespace zt {
namespace {

// Names longer than this lose their middle in a report, so that the
// reason after them stays on the screen.
constexpr std::size_t kReportedNameLength = 36;
constexpr std::size_t kReportedNameEnd = 24;

// "Can't open NAME: REASON." with the name as it was given, or without a
// reason "Can't open NAME.".
void reportUnopened(const char* name, const char* reason, StringCollection& unopened) {
  std::size_t length = std::strlen(name);
  CharBuf line(1);
  sys::copyText(line, "Can't open ");
  if (length > kReportedNameLength) {
    CharBuf start(1);
    sys::copyText(start, name, kReportedNameLength - kReportedNameEnd - 3);
    appendText(line, start.data());
    appendText(line, "...");
    appendText(line, name + length - kReportedNameEnd);
  } else {
    appendText(line, name);
  }
  if (reason) {
    appendText(line, ": ");
    appendText(line, reason);
  }
  appendText(line, ".");
  // A line feed in the name would split the report's line.
  for (char* c = line.data(); *c; ++c) {
    if (*c == '\n') *c = '?';
  }
  unopened.addCopy(line.data());
}

// Until one name has become a view each is tried in turn; afterwards the
// names are only listed.  With `unopened`, a name that cannot be read is
// reported there instead, whether it was tried or would only be listed.
class ListedOpener {
 public:
  ListedOpener(FrameWindow& frame, StringCollection* unopened)
      : frame_(frame), unopened_(unopened) {}

  void take(const char* name) {
    CharBuf full(256);
    if (std::strcmp(name, "-") == 0) {
      takeStandardInput();
      return;
    }
    if (!sys::absoluteName(name, full)) return;
    if (!opened_) {
      opened_ = frame_.openView(full.data());
      if (!opened_ && unopened_) report(name, full.data(), true);
      return;
    }
    if (unopened_ && report(name, full.data(), false)) return;
    frame_.listFile(full.data());
  }
  bool opened() const { return opened_; }

 private:
  // "-" is standard input, viewed through its copy; it cannot be a
  // terminal, whose keys are the program's.
  void takeStandardInput() {
    if (!copyStandardInput()) {
      if (unopened_) reportUnopened("-", standardInputKind(), *unopened_);
      return;
    }
    if (!opened_) {
      opened_ = frame_.openView(kStandardInputName);
    } else {
      frame_.windowMenu().listWindow(kStandardInputName);
    }
  }
  static const char* standardInputKind() {
    return sys::kindOf(STDIN_FILENO) == sys::FileKind::kTerminal ? "is a terminal"
                                                                 : "is not a pipe or a file";
  }

  // Answers whether the name was reported; one that did not open is
  // reported even when no reason can be told.  A FIFO is read when it is
  // viewed.
  bool report(const char* name, const char* full, bool failed) {
    CharBuf reason(1);
    bool problem =
        (failed || sys::kindOf(full) != sys::FileKind::kFifo) && sys::readProblem(full, reason);
    if (problem || failed) reportUnopened(name, problem ? reason.data() : nullptr, *unopened_);
    return problem || failed;
  }

  FrameWindow& frame_;
  StringCollection* unopened_;
  bool opened_ = false;
};

}  // namespace

bool OpenListedFiles(FrameWindow& frame, int count, const char* const* list,
                     StringCollection& unopened) {
  ListedOpener opener(frame, &unopened);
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
  ListedOpener opener(frame, nullptr);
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
