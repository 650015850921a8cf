// Find, Find Next and List: the view's search commands.
#include "shell/progress_window.h"
#include "shell/standard_dialogs.h"
#include "viewer/hit_list.h"
#include "viewer/search_dialogs.h"
#include "viewer/search_engine.h"
#include "viewer/view_window.h"

namespace zt {
namespace {

constexpr char kProgressTitle[] = "Searching . . .";

// False when the user cancelled the Search Text dialog.
bool askForSearchText(ViewPosition& fields, SearchDialogState& state) {
  auto* dialog = new SearchTextDialog(fields, state);
  dialog->runModal();
  bool cancelled = dialog->cancelled();
  dialog->destroy(true);
  return !cancelled;
}

enum class Outcome { kFound, kNotFound, kStopped };

// The engine under the progress window, which keeps the program busy.  A
// search the user stopped leaves the view where it was, as one that found
// nothing does, but without the message.
Outcome searchWithProgress(ViewPosition& fields) {
  auto* progress = new ProgressWindow(kProgressTitle);
  bool found = searchView(fields, progress) != 0;
  bool stopped = progress->stopRequested();
  progress->destroy(true);
  return found ? Outcome::kFound : stopped ? Outcome::kStopped : Outcome::kNotFound;
}

// The hit a search finds on the top line itself, the view staying where
// it is; Find Next goes on after it, as after every line List reached.
void markHitOnTop(ViewPosition& fields) {
  const std::int64_t top = fields.topLine;
  fields.includeTop = 1;
  if (searchView(fields, nullptr) == 0 || fields.topLine != top) {
    fields.topLine = top;
    fields.hit = {};
  }
  fields.includeTop = 0;
}

void reportNotFound() {
  auto* box = new MessageDialog("Not Found", "Search text not found.");
  box->runModal();
  box->destroy(true);
}

}  // namespace

WORD ViewWindow::findCommand(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  if (!askForSearchText(position_, dialogs_)) return 1;
  position_.includeTop = 1;
  Outcome outcome = searchWithProgress(position_);
  if (outcome == Outcome::kFound) stopFollowing();
  if (outcome == Outcome::kNotFound) reportNotFound();
  scrollToHit();
  invalidateAll();
  return 1;
}

WORD ViewWindow::findNextCommand(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  if (position_.searchText.data()[0] == '\0') return 1;
  position_.includeTop = 0;
  switch (searchWithProgress(position_)) {
    case Outcome::kFound:
      scrollToHit();
      stopFollowing();
      invalidateAll();
      break;
    case Outcome::kNotFound:
      reportNotFound();
      break;
    case Outcome::kStopped:
      break;
  }
  return 1;
}

WORD ViewWindow::listCommand(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  if (!askForSearchText(position_, dialogs_)) return 1;
  const std::int64_t before = position_.topLine;
  dialogs_.savedTopLine = before;
  dialogs_.hitChosen = false;
  auto* progress = new ProgressWindow(kProgressTitle);
  HitList hits = collectHits(position_, progress);
  progress->destroy(true);
  delete dialogs_.hitList;
  dialogs_.hitList = hits.entries;
  auto* dialog = new HitListDialog(position_, dialogs_, hits.end);
  dialog->runModal();
  position_.topLine = dialogs_.savedTopLine;
  position_.hit = {};
  if (dialogs_.hitChosen) markHitOnTop(position_);
  scrollToHit();
  if (position_.topLine != before) stopFollowing();
  invalidateAll();
  dialog->destroy(true);
  // A dialog that never initialised left the list unclaimed.
  delete dialogs_.hitList;
  dialogs_.hitList = nullptr;
  return 1;
}

}  // namespace zt
