/*
 * Lets the user pick a name from the whole window list by typing part of it. ChooseMoreWindows
 * runs the dialog modally; fill works once when the dialog starts and again at each change of the
 * field. It rebuilds the list box and positions_ together, so that line n of the box and entry n
 * of positions_ stand for the same name. accept relies on that to turn a line number back into a
 * place in the WindowMenu, and from there into the full name.
 */
#include "shell/frame/more_windows.h"

#include <cstdio>
#include <cstring>

#include "shell/application.h"
#include "shell/control_styles.h"
#include "shell/dialog_builder.h"
#include "shell/frame/window_menu.h"
#include "support/byte_search.h"
#include "support/collection.h"
#include "system/path_name.h"

namespace zt {
namespace {

constexpr int kColumns = 64;
constexpr int kRows = 18;
// The filter is cut at 255 bytes, the last place being the terminator's.
constexpr std::uint16_t kFilterSize = 256;
// A list box keeps its lines in one text of at most 64 KB.
constexpr std::size_t kListText = WindowMenu::kShownText;

class MoreWindowsDialog final : public DialogBuilder {
 public:
  MoreWindowsDialog(const WindowMenu& list, CharBuf& chosen)
      : DialogBuilder("More Windows", kColumns, kRows, false, kDefaultDialogStyle),
        list_(list),
        chosen_(chosen),
        positions_(false, sizeof(std::uint16_t)) {
    addControl("Name contains:", kControlStatic, 0, 0, 0, 1, 1, 15, 1);
    filterId_ = commandFor(memberHandler(&MoreWindowsDialog::filterChanged));
    addControl("", kControlEdit, kScrollingField, 0, filterId_, 17, 1, 44, 1);
    // No handler stands behind this line; it has an id so that fill can rewrite its text.
    countId_ = Application::current()->reserveCommand();
    addControl("", kControlStatic, 0, 0, countId_, 1, 3, 60, 1);
    listId_ = commandFor(memberHandler(&MoreWindowsDialog::listCommand));
    addControl("", kControlListBox, kNotify, kVerticalBar, listId_, 1, 4, 60, 10);
    addControl("&Ok", kControlButton, kDefaultPushButton, 0,
               commandFor(memberHandler(&MoreWindowsDialog::accept)), 19, 15, 8, 2);
    addControl("&Cancel", kControlButton, kPushButton, 0,
               commandFor(memberHandler(&DialogBuilder::cancelDialog)), 35, 15, 8, 2);
  }

  bool chosen() const { return chosenOne_; }

 private:
  WORD filterChanged(HWND, WORD, UINT message, LPARAM parameter) {
    if (message != WM_COMMAND || HIWORD(parameter) != EN_UPDATE) return 0;
    fill();
    return 1;
  }

  WORD listCommand(HWND, WORD, UINT message, LPARAM parameter) {
    // The first fill waits for this message, when the controls it reads and writes exist.
    if (message == WM_INITDIALOG) {
      fill();
      return 1;
    }
    if (message != WM_COMMAND || HIWORD(parameter) != LBN_DBLCLK) return 0;
    // accept looks only at the message, so the other arguments can stay blank.
    return accept(nullptr, 0, WM_COMMAND, 0);
  }

  // The selected line, or the first when none is: Enter in the field takes
  // the best match.
  WORD accept(HWND, WORD, UINT message, LPARAM) {
    if (message != WM_COMMAND) return 0;
    LRESULT line = SendDlgItemMessage(dialog(), listId_, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL answers LB_ERR, a negative number, when no line is selected.
    if (line < 0) line = 0;
    auto* position = static_cast<std::uint16_t*>(positions_.at(static_cast<std::uint16_t>(line)));
    // With no matching name there is no entry 0 either, and the dialog stays open.
    if (!position) return 1;
    // Taken from the window list and not from the box, whose line may show '?' for a line feed. If
    // the copy fails the dialog still ends, but chosen() answers false.
    chosenOne_ = sys::copyText(chosen_, list_.nameAt(*position));
    EndDialog(dialog(), 1);
    return 1;
  }

  // The list again from the names that hold the field's text, the frame's
  // own title left out; each line a name, a line feed in it shown as '?'.
  void fill() {
    char filter[kFilterSize] = {};
    GetDlgItemText(dialog(), filterId_, filter, sizeof filter);
    std::size_t filterLength = std::strlen(filter);
    // Deleted from the last line down, so the numbers of the lines still to go do not shift.
    for (LRESULT lines = SendDlgItemMessage(dialog(), listId_, LB_GETCOUNT, 0, 0); lines > 0;)
      SendDlgItemMessage(dialog(), listId_, LB_DELETESTRING, static_cast<WPARAM>(--lines), 0);
    while (positions_.count() > 0) {
      positions_.setCursor(static_cast<std::uint16_t>(positions_.count() - 1));
      positions_.removeCurrent();
    }
    unsigned matching = 0;
    std::size_t text = 0;
    CharBuf line(1);
    for (int position = 1; const char* name = list_.nameAt(position); ++position) {
      std::size_t length = std::strlen(name);
      if (filterLength > 0 && !searchBytesAnyCase(name, name + length, filter, filterLength))
        continue;
      ++matching;
      // A name without room is passed over but still counted, and the walk goes on because a
      // shorter one may yet fit. Names of 99 bytes cost 100 each, so the text limit of 48000 lets
      // in 480; with 600 matching, the line reads "480 of 600 names shown: type to narrow them".
      if (text + length + 1 > kListText || positions_.count() >= positions_.maxCount()) continue;
      text += length + 1;
      sys::copyText(line, name);
      for (char* c = line.data(); *c; ++c) {
        if (*c == '\n') *c = '?';
      }
      SendDlgItemMessage(dialog(), listId_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.data()));
      auto kept = static_cast<std::uint16_t>(position);
      positions_.add(&kept);
    }
    char count[80];
    std::snprintf(count, sizeof count, "%u of %u names shown%s", unsigned{positions_.count()},
                  matching, positions_.count() < matching ? ": type to narrow them" : "");
    SetDlgItemText(dialog(), countId_, count);
  }

  // Both references must outlive the dialog; ChooseMoreWindows sees to that by running it to its
  // end before returning.
  const WindowMenu& list_;
  CharBuf& chosen_;
  Collection positions_;  // of the list's lines, in the window list
  WORD filterId_;
  WORD countId_;
  WORD listId_;
  bool chosenOne_ = false;
};

}  // namespace

bool ChooseMoreWindows(const WindowMenu& list, CharBuf& chosen) {
  auto* dialog = new MoreWindowsDialog(list, chosen);
  dialog->runModal();
  // Read before destroy(true), after which the dialog is not touched.
  bool taken = !dialog->cancelled() && dialog->chosen();
  dialog->destroy(true);
  return taken;
}

}  // namespace zt
