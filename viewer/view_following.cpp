// Following a file as it grows: a look at it four times a second, the
// end of the file on the last row after every growth.  A file that shrank,
// or another file under the same name (one rotated away and made anew),
// is taken up again from its start; a name that leads to no file, or to a
// directory or a FIFO, ends following with a message.  A stream is
// followed as it comes: every byte it has is copied.
#include "support/error_report.h"
#include "system/file_access.h"
#include "system/path_name.h"
#include "viewer/view_window.h"

namespace zt {
namespace {

constexpr UINT kLookMs = 250;
// What a look at a followed stream copies at most.
constexpr std::int64_t kStreamLook = 16 << 20;

// Why a name can no longer be followed; null while it leads to a regular
// file.
const char* lostBecause(sys::FileKind kind) {
  switch (kind) {
    case sys::FileKind::kRegular:
      return nullptr;
    case sys::FileKind::kMissing:
      return "was deleted";
    case sys::FileKind::kDirectory:
      return "was replaced by a directory";
    case sys::FileKind::kFifo:
      return "was replaced by a FIFO";
    default:
      return "is no longer a regular file";
  }
}

}  // namespace

WORD ViewWindow::followToggle(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  if (following_) {
    stopFollowing();
  } else {
    startFollowing();
  }
  return 1;
}

// A file that could not be opened is no more followed than it is shown;
// an empty one is, until it has bytes.  The first step is End's, under its
// progress window: a user who stops it does not follow.
void ViewWindow::startFollowing() {
  FileStream* file = source();
  if (!file || !file->isOpen()) return;
  if (StreamCopy* copy = stream()) {
    copy->supply(copy->copied() + kStreamLook);
    followedSize_ = copy->copied();
    showLastPage();
  } else {
    if (!position_.fileError && !goToOffset(fileSize())) return;
    file->version(followed_);
    followedSize_ = followed_.size;
  }
  following_ = true;
  SetTimer(window(), kFollowTimer, kLookMs, nullptr);
  CheckMenuItem(menu(), followId_, MF_BYCOMMAND | MF_CHECKED);
  invalidateAll();
}

void ViewWindow::stopFollowing() {
  if (!following_) return;
  following_ = false;
  KillTimer(window(), kFollowTimer);
  CheckMenuItem(menu(), followId_, MF_BYCOMMAND | MF_UNCHECKED);
}

void ViewWindow::followTick() {
  if (!following_) return;
  if (StreamCopy* copy = stream()) {
    copy->supply(copy->copied() + kStreamLook);
    if (copy->copied() == followedSize_) return;
    followedSize_ = copy->copied();
  } else {
    CharBuf name(1);
    sys::copyText(name, fileName());
    sys::FileVersion now;
    const char* lost = lostBecause(sys::kindOf(name.data()));
    if (!lost && !sys::versionOf(name.data(), now)) lost = lostBecause(sys::FileKind::kMissing);
    if (lost) {
      // Stopped first: the box's own loop may bring the next look.
      stopFollowing();
      warning("%s %s: following stopped.", sys::baseName(name.data()), lost);
      return;
    }
    const bool another = now.device != followed_.device || now.inode != followed_.inode;
    if (another || now.size < followedSize_ || (position_.fileError && now.size > 0)) {
      replaceFile(name.data());
      // The open's own warning said why it failed.
      if (!source()->isOpen()) {
        stopFollowing();
        return;
      }
      source()->version(followed_);
    } else if (now.size == followedSize_) {
      return;
    }
    followedSize_ = now.size;
  }
  showLastPage();
  invalidateAll();
}

// A stream is scanned no further than what has come of it, and one read
// more: the scan meets the end of the copy, not that of the stream.
void ViewWindow::showLastPage() {
  if (position_.fileError) return;
  followFile();
  if (dumpMode()) {
    position_.topLine = lastPageTopFrom(fileSize() / recordLength());
    return;
  }
  LineIndex& index = *position_.textSource;
  if (StreamCopy* copy = stream()) {
    std::int64_t last = index.entry(index.entryCount() - 1);
    index.lineOffsetWithin(INT64_MAX - 1, copy->copied() - last + 1);
  } else {
    index.lineOffset(INT64_MAX - 1);
  }
  position_.topLine = lastPageTopFrom(index.entryCount() - 1);
}

bool ViewWindow::ownMessage(UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_TIMER && wParam == kFollowTimer) {
    followTick();
  } else if (message == WM_TIMER && wParam == kSettleTimer) {
    settleStream();
  } else if (message == kStreamReadable) {
    streamReadable();
  } else {
    return false;
  }
  return true;
}

}  // namespace zt
