/*
 * Runs a modal dialog from a list of item descriptions and handles some of its events before the
 * dialog class sees them. RunDemoDialog describes the controls and passes the frame as the create
 * parameter, from which showChoices gets it back. dialogProcedure fills both lists when the dialog
 * is shown, follows a chosen directory, and on Ok has the choices written to the frame's title
 * before the class ends the dialog. Controls are looked up by identifier, so the constants below
 * tie the descriptions to the handlers.
 */
#include "examples/windows_demo/demo_dialog.h"

#include <cstring>

#include "support/char_buf.h"
#include "support/string_utils.h"
#include "textwin/controls/dialog.h"
#include "textwin/dirlist/directory_list.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/owned_text.h"
#include "textwin/windows/window_class_table.h"

namespace zt {
namespace {

// Identifiers from 100 up, as the application's: a check box or a button
// with identifier 0 to 5 would report itself to the dialog as one of the
// system-menu commands (restore, move, size, minimize, maximize, close).
constexpr std::uint16_t kNameLabelId = 100;
constexpr std::uint16_t kNameId = 101;
constexpr std::uint16_t kCaseId = 102;
constexpr std::uint16_t kColourLabelId = 103;
constexpr std::uint16_t kColourId = 104;
constexpr std::uint16_t kDirectoryListId = 105;
// The static text above the directory list; FillDirectoryList is given both identifiers.
constexpr std::uint16_t kDirectoryId = 106;
constexpr std::uint16_t kOkId = 107;
constexpr std::uint16_t kCancelId = 108;
// Places, directories and files.
constexpr unsigned kListing = 0x8010;

const char* const kColours[] = {"Red", "Green", "Blue", "\xC4\xC4\xC4\xC4\xC4", "Black", "White"};

// Puts the text of the list's selected entry in `out`, or an empty string when the control is
// missing or the selection index is negative. Emptying `out` first matters because showChoices
// reuses one buffer: without it, a list with no selection would repeat the text fetched before.
void selectedText(TextWindow* dialog, std::uint16_t id, CharBuf& out) {
  TextWindow* list = DialogControl(dialog, id);
  out.data()[0] = '\0';
  if (!list) return;
  EventResult index = SendEvent(list, EV_GET_SELECTION);
  if (index >= 0) SendEvent(list, EV_GET_ITEM_TEXT, reinterpret_cast<EventArg>(&out), index);
}

// "[name]" or "[/path] (Network)": the directory inside the brackets.
void enterChosenDirectory(TextWindow* dialog) {
  CharBuf line(64);
  selectedText(dialog, kDirectoryListId, line);
  char* text = line.data();
  char* close = std::strchr(text, ']');
  // An entry that does not start with a bracket, or an empty line because nothing is selected,
  // changes nothing. For "[/usr] (Network)" the closing bracket becomes the terminator, and text +
  // 1 is "/usr".
  if (text[0] != '[' || !close) return;
  *close = '\0';
  FillDirectoryList(dialog, text + 1, kDirectoryListId, kDirectoryId, kListing);
}

// The frame's title becomes "ZT windows: name, case, colour, entry".
void showChoices(TextWindow* dialog) {
  // RunDemoDialog passes the frame as its last argument to RunDialog.
  auto* frame = static_cast<TextWindow*>(dialog->createParameter);
  CharBuf title(64);
  title.data()[0] = '\0';
  appendText(title, "ZT windows: ");
  CharBuf part(64);
  SendEvent(DialogControl(dialog, kNameId), EV_GET_TEXT, reinterpret_cast<EventArg>(&part));
  appendText(title, part.data());
  const DialogItem* check = ControlItem(DialogControl(dialog, kCaseId));
  // A missing item counts as unchecked.
  appendText(title, check && check->value ? ", case" : ", any case");
  selectedText(dialog, kColourId, part);
  appendText(title, ", ");
  appendText(title, part.data());
  selectedText(dialog, kDirectoryListId, part);
  appendText(title, ", ");
  appendText(title, part.data());
  FreeOwnedText(frame->title);
  // The title is built in a local buffer, so the frame gets its own copy, after its previous text
  // has been freed. EV_DRAW_FRAME then makes the new title visible.
  frame->title = CopyOwnedText(title.data());
  SendEvent(frame, EV_DRAW_FRAME);
}

// Handles the directory list, Ok, Cancel and the first showing; everything else goes to the dialog
// class unchanged. Ok and Cancel reach the class too, but with kDialogEnd or kDialogCancel in
// place of the button's identifier.
EventResult dialogProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  if (event == EV_COMMAND) {
    if (a == kDirectoryListId && b == EV_ITEM_CHOSEN) {
      enterChosenDirectory(window);
      return 0;
    }
    if (a == kOkId && b == 0) {
      // Must come before kDialogEnd, since the choices are read from the dialog's live controls.
      showChoices(window);
      return CallClassProcedure(CLASS_DIALOG, window, EV_COMMAND, kDialogEnd, 0);
    }
    if (a == kCancelId && b == 0) {
      return CallClassProcedure(CLASS_DIALOG, window, EV_COMMAND, kDialogCancel, 0);
    }
  }
  // The lists are filled here because their controls must exist before DialogControl can find
  // them.
  if (event == EV_DIALOG_SHOWN) {
    TextWindow* colours = DialogControl(window, kColourId);
    for (const char* colour : kColours) {
      SendEvent(colours, EV_ADD_TEXT, reinterpret_cast<EventArg>(colour));
    }
    SendEvent(colours, EV_DRAW);
    // No path for the first fill; later ones pass the directory taken from the chosen entry.
    FillDirectoryList(window, nullptr, kDirectoryListId, kDirectoryId, kListing);
    return 0;
  }
  return CallClassProcedure(CLASS_DIALOG, window, event, a, b);
}

}  // namespace

void RunDemoDialog(TextWindow* frame) {
  DialogDescription* d = CreateDialogDescription("Every control", -1, -1, 19, 60);
  AddDialogItem(d, CLASS_STATIC, 1, 0, 8, 1, "Name:", kNameLabelId, 0);
  AddDialogItem(d, CLASS_EDIT, 10, 0, 24, 1, "guest", kNameId, 0);
  AddDialogItem(d, CLASS_CHECK_BOX, 1, 2, 22, 1, "&Case sensitive", kCaseId, 0);
  AddDialogItem(d, CLASS_STATIC, 1, 4, 16, 1, "Colours:", kColourLabelId, 0);
  AddDialogItem(d, CLASS_LIST, 1, 5, 16, 8, nullptr, kColourId, 0);
  AddDialogItem(d, CLASS_STATIC, 19, 4, 37, 1, "", kDirectoryId, kItemLiteral);
  AddDialogItem(d, CLASS_LIST, 19, 5, 26, 11, nullptr, kDirectoryListId, 0);
  AddDialogItem(d, CLASS_BUTTON, 47, 7, 9, 1, "&Ok", kOkId, kItemDefaultButton);
  AddDialogItem(d, CLASS_BUTTON, 47, 10, 9, 1, "&Cancel", kCancelId, 0);
  RunDialog(frame, d, 1, dialogProcedure, frame);
  // Released only after RunDialog has returned, so the description lasts for the whole modal run.
  DestroyDialogDescription(d);
}

}  // namespace zt
