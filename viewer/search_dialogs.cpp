/*
 * Builds the two search dialogs and handles their messages, moving values between the controls and
 * the view's fields. Each constructor registers member handlers as control commands, and the
 * control ids that a handler needs later are kept in the shared SearchDialogState. A handler sees
 * WM_INITDIALOG to fill its control and WM_COMMAND to act on it. The hit list travels from the
 * state into the list box, and a chosen entry's text is parsed back into a line number for the
 * caller.
 */
#include "viewer/search_dialogs.h"

#include <cstdlib>

#include "shell/application.h"
#include "shell/control_styles.h"
#include "support/string_utils.h"

namespace zt {
namespace {

// The title's words and the count around the search text.
constexpr std::uint16_t kTitleRoom = 64;

// Each format takes the count first and the search text second, so one formatInto call serves them
// all. A complete list leaves the switch and gets the plain title.
const char* listTitleFormat(HitListEnd end) {
  switch (end) {
    case HitListEnd::kListFull:
      return "First %d occurences of \"%s\" (list full)";
    case HitListEnd::kStopped:
      return "First %d occurences of \"%s\" (stopped)";
    case HitListEnd::kEveryHit:
      break;
  }
  return "%d occurences of \"%s\"";
}

// The List dialog's title, alive while the builder copies it.
struct ListTitle {
  // The longest title adds 35 fixed characters, at most 11 for the count and a terminator to the
  // search text, 47 in all, which fits the 64 of kTitleRoom.
  ListTitle(const ViewPosition& fields, const StringCollection* hits, HitListEnd end)
      : text(static_cast<std::uint16_t>(textLength(fields.searchText) + kTitleRoom)) {
    int count = hits ? hits->count() : 0;
    formatInto(text, listTitleFormat(end), count, fields.searchText.data());
  }
  CharBuf text;
};

}  // namespace

SearchTextDialog::SearchTextDialog(ViewPosition& fields, SearchDialogState& state)
    : DialogBuilder("Search Text", 30, 10, false, kDefaultDialogStyle),
      fields_(fields),
      state_(state) {
  // The edit field has no handler, so its id is reserved by hand and kept in the state, where
  // accept looks it up to read the text.
  state.searchFieldId = Application::current()->reserveCommand();
  addControl(fields.searchText.data(), kControlEdit, kScrollingField, 0, state.searchFieldId, 1, 1,
             28, 1);
  addControl("c&Ase sensitive", kControlButton, kCheckBox, 0,
             commandFor(memberHandler(&SearchTextDialog::caseToggle)), 12, 3, 20, 2);
  addControl("&Regular expr.", kControlButton, kCheckBox, 0,
             commandFor(memberHandler(&SearchTextDialog::patternToggle)), 12, 5, 20, 2);
  addControl("&Ok", kControlButton, kDefaultPushButton, 0,
             commandFor(memberHandler(&SearchTextDialog::accept)), 1, 3, 8, 2);
  addControl("&Cancel", kControlButton, 0, 0,
             commandFor(memberHandler(&DialogBuilder::cancelDialog)), 1, 6, 8, 2);
}

WORD SearchTextDialog::caseToggle(HWND, WORD id, UINT message, LPARAM) {
  return toggle(fields_.caseSensitive, id, message);
}

WORD SearchTextDialog::patternToggle(HWND, WORD id, UINT message, LPARAM) {
  return toggle(fields_.regularExpression, id, message);
}

// Both check boxes share this. WM_INITDIALOG skips the flip and just shows the stored flag;
// WM_COMMAND flips it first, so a flag of 1 becomes 0 and the mark is cleared.
WORD SearchTextDialog::toggle(std::uint16_t& flag, WORD id, UINT message) {
  if (message == WM_COMMAND) {
    flag = flag ? 0 : 1;
  } else if (message != WM_INITDIALOG) {
    return 0;
  }
  SendDlgItemMessage(dialog(), id, BM_SETCHECK, flag, 0);
  return 1;
}

WORD SearchTextDialog::accept(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  GetDlgItemText(dialog(), state_.searchFieldId, fields_.searchText.data(),
                 fields_.searchText.capacity());
  EndDialog(dialog(), 1);
  return 1;
}

// The title's count is read from the hit list here, before listCommand deletes that list. The
// temporary ListTitle lasts until the base constructor returns.
HitListDialog::HitListDialog(ViewPosition& fields, SearchDialogState& state, HitListEnd end)
    : DialogBuilder(ListTitle(fields, state.hitList, end).text.data(), 70, 20, false,
                    kDefaultDialogStyle),
      fields_(fields),
      state_(state) {
  state.listControlId = commandFor(memberHandler(&HitListDialog::listCommand));
  addControl("", kControlListBox, kNotify, kVerticalBar, state.listControlId, 1, 1, 68, 14);
  addControl("&Cancel", kControlButton, kPushButton, 0,
             commandFor(memberHandler(&DialogBuilder::cancelDialog)), 42, 16, 8, 2);
  addControl("&Ok", kControlButton, kPushButton, 0,
             commandFor(memberHandler(&HitListDialog::choose)), 19, 16, 8, 2);
}

WORD HitListDialog::listCommand(HWND window, WORD id, UINT message, LPARAM parameter) {
  if (message == WM_INITDIALOG) {
    StringCollection* hits = state_.hitList;
    for (std::uint16_t k = 0; hits && k < hits->count(); ++k) {
      SendDlgItemMessage(dialog(), id, LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(hits->at(k)->data()));
    }
    // The strings must be sent before this point, as they belong to the collection. Clearing the
    // pointer keeps the state from referring to a deleted list.
    delete hits;
    state_.hitList = nullptr;
    SetFocus(GetDlgItem(dialog(), id));
    return 1;
  }
  if (message == WM_COMMAND && HIWORD(parameter) == LBN_DBLCLK)
    return choose(window, id, message, parameter);
  return 0;
}

WORD HitListDialog::choose(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  WORD list = state_.listControlId;
  LRESULT selection = SendDlgItemMessage(dialog(), list, LB_GETCURSEL, 0, 0);
  // LB_GETCURSEL answers LB_ERR, which is negative, when nothing is selected; the command then
  // counts as handled.
  if (selection < 0) return 1;
  LRESULT length =
      SendDlgItemMessage(dialog(), list, LB_GETTEXTLEN, static_cast<WPARAM>(selection), 0);
  // The limit keeps length + 1, the text and its terminator, within the 16-bit buffer size.
  if (length < 0 || length >= 0xFFFF) return 1;
  CharBuf entry(static_cast<std::uint16_t>(length + 1));
  // If LB_GETTEXT writes nothing, the parsing below meets an empty string and yields 0.
  entry.data()[0] = '\0';
  SendDlgItemMessage(dialog(), list, LB_GETTEXT, static_cast<WPARAM>(selection),
                     reinterpret_cast<LPARAM>(entry.data()));
  if (fields_.dumpSource) {
    // A dump entry is read as a hexadecimal offset; strtoll stops at the first character that is
    // no digit, so text after the number is ignored.
    std::int64_t offset = std::strtoll(entry.data(), nullptr, 16);
    std::uint16_t recordLength = fields_.dumpSource->recordLength();
    state_.savedTopLine = recordLength > 0 ? offset / recordLength : offset;
  } else {
    state_.savedTopLine = std::strtoll(entry.data(), nullptr, 10);
  }
  state_.hitChosen = true;
  EndDialog(dialog(), 1);
  return 1;
}

}  // namespace zt
