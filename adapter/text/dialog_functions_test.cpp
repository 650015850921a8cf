/*
 * Drives the dialog, dialog item and menu functions through the windows interface and checks what
 * the text-mode windows make of them. The modal tests queue their keys first and then run the
 * input box to its end, while the list and check box tests keep a modeless dialog open and send it
 * messages. Both kinds use InputBoxProcedure, which records into the run currentRun points at, so
 * that pointer has to be set before a dialog is made and stay valid for as long as the dialog can
 * send messages.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "adapter/text/adapter_test_fixture.h"
#include "adapter/text/adapter_window.h"
#include "textwin/controls/dialog.h"

namespace zt::testing {
namespace {

// The ids have to differ from one another and from kDialogCancel, because InputBoxProcedure tells
// commands apart by wParam alone.
constexpr int kEditId = 101;
constexpr int kOkId = 102;
constexpr int kCancelId = 103;
constexpr int kListId = 201;
constexpr int kCheckId = 202;

struct DialogRun {
  std::vector<SeenMessage> messages;
  // Stays empty unless the Ok branch fills it, which is how the Esc test sees that Ok never ran.
  char text[16] = {};
  bool cancelled = false;
};

// Not owned. InputBoxProcedure uses it without a null check.
DialogRun* currentRun = nullptr;

// The application's side: Ok copies the field and ends the dialog; the
// dialog's own cancel command only marks the run.
BOOL InputBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Recorded before the message is looked at, so run() can check that WM_INITDIALOG came first and
  // WM_DESTROY last.
  currentRun->messages.push_back({dialog, message, wParam, lParam});
  // Of the messages that are not commands, WM_INITDIALOG is answered with 1 and the rest with 0, a
  // dialog procedure's way of saying it did not handle them.
  if (message != WM_COMMAND) return message == WM_INITDIALOG;
  if (wParam == kOkId) {
    // The field is read before the dialog is told to end, while its control is sure to exist.
    GetDlgItemText(dialog, kEditId, currentRun->text, sizeof currentRun->text);
    EndDialog(dialog, 1);
  } else if (wParam == kCancelId) {
    currentRun->cancelled = true;
    EndDialog(dialog, 1);
  } else if (wParam == kDialogCancel) {
    // No EndDialog here: the dialog closes itself after its own cancel, and the Esc test returns
    // from run() only because it does.
    currentRun->cancelled = true;
  }
  return 1;
}

// In cells, the field is on row 1 and both buttons are on row 3. The field starts out holding
// "123".
TemplateBytes inputBox() {
  TemplateBytes bytes;
  bytes.header(DS_MODALFRAME, 3, 64, 40, 320, 56, "Goto")
      .control(8, 8, 304, 8, kEditId, ES_AUTOHSCROLL, "edit", "123")
      .control(8, 24, 64, 16, kOkId, BS_DEFPUSHBUTTON, "button", "&Ok")
      .control(80, 24, 64, 16, kCancelId, BS_PUSHBUTTON, "button", "&Cancel");
  return bytes;
}

class DialogFunctionsTest : public AdapterTest {
 protected:
  // The keys are queued before the dialog starts, because DialogBoxIndirectParam returns only once
  // the dialog has ended. The script therefore has to contain the key that ends it.
  DialogRun run(std::initializer_list<std::uint16_t> script) {
    DialogRun result;
    currentRun = &result;
    for (std::uint16_t key : script) input_.pushKey(key);
    HGLOBAL block = inputBox().block();
    int parameter = 0;
    // The answer is 0 even though InputBoxProcedure ends the dialog with 1.
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, block, nullptr, InputBoxProcedure,
                                     reinterpret_cast<LPARAM>(&parameter)),
              0);
    GlobalFree(block);
    currentRun = nullptr;
    // The test never learns the dialog's handle, so the window is taken from the message itself.
    // What is compared is the message number, the zero wParam and the parameter pointer passed
    // through as lParam.
    EXPECT_EQ(result.messages.front(), (SeenMessage{result.messages.front().window, WM_INITDIALOG,
                                                    0, reinterpret_cast<LPARAM>(&parameter)}));
    EXPECT_EQ(result.messages.back().message, WM_DESTROY);
    return result;
  }

  // A modeless dialog with a list of the lines given and a check box.
  HWND listDialog(const std::vector<std::string>& lines) {
    TemplateBytes bytes;
    bytes.header(0, 2, 0, 0, 320, 96, "Lists")
        .control(8, 8, 160, 48, kListId, LBS_NOTIFY, "listbox", "")
        .control(8, 64, 160, 8, kCheckId, BS_AUTOCHECKBOX, "button", "&Check");
    HGLOBAL block = bytes.block();
    // Set before the dialog is made, since its procedure can be called during creation. The run is
    // a member because the dialog outlives this function.
    currentRun = &listRun_;
    HWND dialog = CreateDialogIndirectParam(nullptr, block, nullptr, InputBoxProcedure, 0);
    // The template has been turned into a description by now, so the open dialog does not need the
    // block.
    GlobalFree(block);
    for (const std::string& line : lines) {
      SendDlgItemMessage(dialog, kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    return dialog;
  }

  std::vector<std::string> listLines(HWND dialog) {
    std::vector<std::string> lines;
    auto count = SendDlgItemMessage(dialog, kListId, LB_GETCOUNT, 0, 0);
    // One length serves all lines: the answer is the longest line plus its zero, whatever the
    // index.
    auto length = SendDlgItemMessage(dialog, kListId, LB_GETTEXTLEN, 0, 0);
    for (int i = 0; i < count; ++i) {
      std::string line(static_cast<std::size_t>(length), '\0');
      SendDlgItemMessage(dialog, kListId, LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(line.data()));
      // Going through c_str() ends the string at the zero and drops the unused rest of the buffer,
      // so that short lines compare equal.
      lines.emplace_back(line.c_str());
    }
    return lines;
  }

  // The run belongs to the fixture, so the global pointer must not outlast the test.
  void TearDown() override { currentRun = nullptr; }

 private:
  DialogRun listRun_;
};

TEST_F(DialogFunctionsTest, InputBoxOkAnswersTheTypedText) {
  // A key carries its scan code in the high byte and its character in the low byte.
  DialogRun result = run({static_cast<std::uint16_t>(usScanCode('4') << 8 | '4'),
                          static_cast<std::uint16_t>(usScanCode('5') << 8 | '5'), kKeyEnter});
  // The "123" from the template is gone: typing into the untouched field replaces its text.
  EXPECT_STREQ(result.text, "45");
  EXPECT_FALSE(result.cancelled);
  std::vector<WPARAM> commands;
  for (const SeenMessage& m : result.messages) {
    // Commands from the button have a zero lParam; reports from the field carry a nonzero one and
    // are passed over.
    if (m.message == WM_COMMAND && m.lParam == 0) commands.push_back(m.wParam);
  }
  EXPECT_EQ(commands, std::vector<WPARAM>{kOkId});
}

TEST_F(DialogFunctionsTest, InputBoxEscAnswersTheCancelCommand) {
  DialogRun result = run({kKeyEsc});
  EXPECT_TRUE(result.cancelled);
  EXPECT_STREQ(result.text, "");
}

TEST_F(DialogFunctionsTest, TypingInAFieldReportsEachChange) {
  DialogRun result = run({static_cast<std::uint16_t>(usScanCode('7') << 8 | '7'), kKeyEnter});
  int updates = 0;
  for (const SeenMessage& m : result.messages) {
    // One typed key has to give exactly one such report.
    if (m.message == WM_COMMAND && m.wParam == kEditId && m.lParam == 0x04000000) ++updates;
  }
  EXPECT_EQ(updates, 1);
  EXPECT_STREQ(result.text, "7");
}

struct ListCase {
  const char* name;
  UINT message;
  // Sent as wParam; LB_ADDSTRING ignores it.
  int index;
  std::vector<std::string> expected;
};

TEST_F(DialogFunctionsTest, ListMessagesEditTheLines) {
  // With three lines the valid indices are 0 to 2. An insert at 3 or -1 falls outside and appends,
  // while a delete at 7 changes nothing.
  const ListCase cases[] = {
      {"insert at 1", LB_INSERTSTRING, 1, {"a", "x", "b", "c"}},
      {"insert at 3 appends", LB_INSERTSTRING, 3, {"a", "b", "c", "x"}},
      {"insert at -1 appends", LB_INSERTSTRING, -1, {"a", "b", "c", "x"}},
      {"delete the last", LB_DELETESTRING, 2, {"a", "b"}},
      {"delete the first", LB_DELETESTRING, 0, {"b", "c"}},
      {"delete outside", LB_DELETESTRING, 7, {"a", "b", "c"}},
      {"add", LB_ADDSTRING, 0, {"a", "b", "c", "x"}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND dialog = listDialog({"a", "b", "c"});
    // An index of -1 becomes a huge WPARAM and is narrowed back to -1 by sendListMessage. The
    // deletes receive "x" too and ignore it.
    SendDlgItemMessage(dialog, kListId, c.message, static_cast<WPARAM>(c.index),
                       reinterpret_cast<LPARAM>("x"));
    EXPECT_EQ(listLines(dialog), c.expected);
    DestroyWindow(dialog);
    // The handle must be dead after DestroyWindow, not merely hidden.
    EXPECT_EQ(liveWindow(dialog), nullptr);
  }
}

TEST_F(DialogFunctionsTest, ListQueriesAnswerFromTheControl) {
  HWND dialog = listDialog({"one", "three", "x"});
  LRESULT length = SendDlgItemMessage(dialog, kListId, LB_GETTEXTLEN, 0, 0);
  // "three" has 5 characters, so anything above 5 leaves room for the zero. Index 9 names no line
  // and still gets the same answer.
  EXPECT_GT(length, 5);
  for (WPARAM i : {WPARAM{1}, WPARAM{2}, WPARAM{9}}) {
    EXPECT_EQ(SendDlgItemMessage(dialog, kListId, LB_GETTEXTLEN, i, 0), length);
  }
  EXPECT_EQ(SendDlgItemMessage(dialog, kListId, LB_GETCOUNT, 0, 0), 3);
  // None of the list messages on offer sets the selection, so the event goes straight to the
  // control.
  SendEvent(windowOf(GetDlgItem(dialog, kListId)), EV_SET_SELECTION, 2);
  EXPECT_EQ(SendDlgItemMessage(dialog, kListId, LB_GETCURSEL, 0, 0), 2);
  SendDlgItemMessage(dialog, kListId, LB_SETTOPINDEX, 1, 0);
  // Nor does any of them report the top line, so the window's field is read.
  EXPECT_EQ(windowOf(GetDlgItem(dialog, kListId))->firstLine, 1);
  DestroyWindow(dialog);
}

// The interface numbers control messages per class, as LB_ADDSTRING and
// BM_SETCHECK share WM_USER + 1: the control that receives the number
// says which it is, and neither reaches the other control.
TEST_F(DialogFunctionsTest, TheSameNumberAddsToAListAndChecksACheckBox) {
  // Stops the build should the numbers ever differ, because the test would then prove nothing.
  static_assert(LB_ADDSTRING == WM_USER + 1 && BM_SETCHECK == WM_USER + 1);
  HWND dialog = listDialog({"a"});
  // Points at the dialog's own item, so each later read sees the current value.
  const DialogItem* check = ControlItem(windowOf(GetDlgItem(dialog, kCheckId)));
  // Looks at the drawn screen, since the value alone would not show that the box was redrawn.
  auto checkShown = [this] { return rows(0, 12).find("[X]") != std::string::npos; };
  SendDlgItemMessage(dialog, kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b"));
  EXPECT_EQ(listLines(dialog), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(check->value, 0);
  EXPECT_FALSE(checkShown());
  SendDlgItemMessage(dialog, kCheckId, BM_SETCHECK, 1, 0);
  EXPECT_EQ(check->value, 1);
  EXPECT_TRUE(checkShown());
  EXPECT_EQ(listLines(dialog), (std::vector<std::string>{"a", "b"}));
  SendDlgItemMessage(dialog, kCheckId, BM_SETCHECK, 0, 0);
  EXPECT_EQ(check->value, 0);
  EXPECT_FALSE(checkShown());
  // WM_USER + 5 is LB_RESETCONTENT, which is not offered: the warning box
  // takes the Enter waiting for it, and the list stays.
  input_.pushKey(kKeyEnter);
  EXPECT_EQ(SendDlgItemMessage(dialog, kListId, WM_USER + 5, 0, reinterpret_cast<LPARAM>("x")), 0);
  EXPECT_EQ(input_.waiting(), 0);
  EXPECT_EQ(listLines(dialog), (std::vector<std::string>{"a", "b"}));
  DestroyWindow(dialog);
}

// BM_GETCHECK, WM_USER + 0 as EM_GETSEL is, answers a button's check.
TEST_F(DialogFunctionsTest, ACheckBoxAnswersItsCheck) {
  HWND dialog = listDialog({"a"});
  // For warning boxes, were any to open.
  input_.pushKey(kKeyEnter);
  input_.pushKey(kKeyEnter);
  SendDlgItemMessage(dialog, kCheckId, BM_SETCHECK, 1, 0);
  EXPECT_EQ(SendDlgItemMessage(dialog, kCheckId, BM_GETCHECK, 0, 0), 1);
  SendDlgItemMessage(dialog, kCheckId, BM_SETCHECK, 0, 0);
  EXPECT_EQ(SendDlgItemMessage(dialog, kCheckId, BM_GETCHECK, 0, 0), 0);
  // Both keys are still there, so no warning box opened.
  EXPECT_EQ(input_.waiting(), 2);
  DestroyWindow(dialog);
}

TEST_F(DialogFunctionsTest, UnknownIdsAndUnsupportedMessagesDoNoHarm) {
  HWND dialog = listDialog({"a"});
  EXPECT_EQ(GetDlgItem(dialog, 999), nullptr);
  // A list message to a missing control is answered before the warning box is reached, so no key
  // is queued for it.
  EXPECT_EQ(SendDlgItemMessage(dialog, 999, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x")), 0);
  SetDlgItemText(dialog, 999, "x");
  // Filled beforehand to show that a missing item empties the buffer.
  char buffer[4] = "abc";
  GetDlgItemText(dialog, 999, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "");
  // The warning box runs modally and takes the Enter waiting for it.
  input_.pushKey(kKeyEnter);
  // EM_LIMITTEXT is neither a list nor a button message, so it ends in the warning box.
  EXPECT_EQ(SendDlgItemMessage(dialog, kListId, EM_LIMITTEXT, 5, 0), 0);
  EXPECT_EQ(input_.waiting(), 0);
  EXPECT_EQ(listLines(dialog), std::vector<std::string>{"a"});
  DestroyWindow(dialog);
  // The handle is dead now, and calls through it answer 0 or null.
  EXPECT_EQ(SendDlgItemMessage(dialog, kListId, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(GetDlgItem(dialog, kListId), nullptr);
}

TEST_F(DialogFunctionsTest, ItemTextIsSetAndReadWithinTheBuffer) {
  HWND dialog = listDialog({});
  SetDlgItemText(dialog, kListId, "a longer line");
  char buffer[7];
  GetDlgItemText(dialog, kListId, buffer, sizeof buffer);
  // Seven bytes hold six characters and the zero.
  EXPECT_STREQ(buffer, "a long");
  // SetDlgItemText closes the text with one line end, which the list counts as one line.
  EXPECT_EQ(SendDlgItemMessage(dialog, kListId, LB_GETCOUNT, 0, 0), 1);
  DestroyWindow(dialog);
}

TEST_F(DialogFunctionsTest, AppendMenuExpandsTabsAndKeepsSubMenus) {
  HMENU bar = ::CreateMenu();
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 120, "&Open\tAlt-V");
  AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&File");
  char text[32];
  GetMenuString(popup, 0, text, sizeof text, MF_BYPOSITION);
  // "&Open" has five characters, and three blanks take the tab's place, so "Alt-V" starts at the
  // ninth.
  EXPECT_STREQ(text, "&Open   Alt-V");
  GetMenuString(popup, 1, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "\xC4");
  // The bar itself holds only the popup; a search by command also goes down into it.
  GetMenuString(bar, 120, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "&Open   Alt-V");
  EXPECT_EQ(GetMenuItemID(popup, 0), 120u);
  // An entry that opens a popup has no id of its own.
  EXPECT_EQ(GetMenuItemID(bar, 0), static_cast<UINT>(-1));
  ModifyMenu(popup, 120, MF_STRING, 0, "&Close");
  GetMenuString(popup, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Close");
  // ModifyMenu was given 0 as the new id, yet the item keeps 120.
  EXPECT_EQ(GetMenuItemID(popup, 0), 120u);
  DestroyMenu(bar);
  DestroyMenu(popup);
}

TEST_F(DialogFunctionsTest, SetMenuGivesTheWindowABarAndTrackPopupMenuReturnsAtOnce) {
  HWND frame = frameWindow();
  RECT before;
  GetClientRect(frame, &before);
  HMENU bar = ::CreateMenu();
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 130, "&Next");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&View");
  SetMenu(frame, bar);
  TextWindow* w = windowOf(frame);
  ASSERT_NE(w->menuBar, nullptr);
  EXPECT_TRUE(w->style & TS_MENU_BAR);
  RECT after;
  GetClientRect(frame, &after);
  // The bar takes one row, 8 units, from the client area.
  EXPECT_EQ(after.bottom, before.bottom - 8);

  HWND document = documentWindow(frame, 200, 80);
  pump();
  // The call returns with the pulldown still open. The point (80, 64) is cell (10, 8), where the
  // pulldown must appear.
  EXPECT_EQ(TrackPopupMenu(popup, TPM_LEFTBUTTON, 80, 64, 0, document, nullptr), 0);
  TextWindow* pulldown = openPulldown();
  ASSERT_NE(pulldown, nullptr);
  EXPECT_EQ(pulldown->left, 10);
  EXPECT_EQ(pulldown->top, 8);
  // Cleared so that only what the key causes is compared.
  seenMessages().clear();
  type("n");
  // "n" is the marked letter of "&Next". The command goes to the window given to TrackPopupMenu,
  // not to the frame that owns the bar.
  EXPECT_EQ(messages(WM_COMMAND), (std::vector<SeenMessage>{{document, WM_COMMAND, 130, 0}}));

  // The bar is taken off the window before it is destroyed, so the frame is not left with a dead
  // menu.
  SetMenu(frame, nullptr);
  EXPECT_EQ(w->menuBar, nullptr);
  DestroyMenu(bar);
  DestroyMenu(popup);
}

}  // namespace
}  // namespace zt::testing
