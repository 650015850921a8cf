/*
 * Tests the scripted desktop through the windowing interface: modal dialogs that take their keys
 * and clicks from the queue, one that finds no script, a frame window, and a desktop that follows
 * another. runDialog builds a small dialog in memory and blocks until EndingProcedure ends it, so
 * whatever the dialog is to read must be queued first. The procedure hands its findings back
 * through the file-level answer pointer.
 */
#include "testing/desktop/text_mode_desktop.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapter/text/adapter_test_fixture.h"
#include "adapter/windows_interface.h"
#include "textwin/input/keys.h"

namespace zt::testing {
namespace {

constexpr int kEditId = 101;
constexpr int kOkId = 102;

struct Answer {
  std::vector<WPARAM> commands;
  char text[32] = {};
};
// Set only while runDialog is running; EndingProcedure writes through it without a check, so the
// dialog must not be opened any other way.
Answer* answer = nullptr;

// Ends on any command but the field's changes, keeping the field's text.
BOOL EndingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Commands with a non-zero lParam, such as the field's changes, are left unhandled; otherwise
  // the first typed letter would end the dialog. The result is 1 for WM_INITDIALOG and 0 for the
  // rest.
  if (message != WM_COMMAND || lParam != 0) return message == WM_INITDIALOG;
  answer->commands.push_back(wParam);
  GetDlgItemText(dialog, kEditId, answer->text, sizeof answer->text);
  EndDialog(dialog, 1);
  return 1;
}

Answer runDialog() {
  Answer result;
  answer = &result;
  TemplateBytes bytes;
  bytes.header(DS_MODALFRAME, 2, 64, 40, 320, 56, "Find")
      .control(8, 8, 304, 8, kEditId, ES_AUTOHSCROLL, "edit", "")
      .control(8, 24, 64, 16, kOkId, BS_DEFPUSHBUTTON, "button", "&Ok");
  HGLOBAL block = bytes.block();
  DialogBoxIndirectParam(nullptr, block, nullptr, EndingProcedure, 0);
  // The dialog call returns only once the dialog has ended, so the template stays allocated for as
  // long as it is in use.
  GlobalFree(block);
  answer = nullptr;
  return result;
}

LRESULT QuietProcedure(HWND, UINT, WPARAM, LPARAM) { return 1; }

// The style does not include WS_VISIBLE, so the frame stays hidden until the caller shows it.
HWND openFrame(const char* title) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = QuietProcedure;
  windowClass.lpszClassName = "ZtDesktop";
  RegisterClass(&windowClass);
  return CreateWindow("ZtDesktop", title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                      nullptr, nullptr, nullptr, nullptr);
}

TEST(TextModeDesktopTest, KeysQueuedBeforeAModalDialogAreReadByItsLoop) {
  TextModeDesktop desktop;
  desktop.type("abc");
  // Enter presses the default button, which is why the recorded command is kOkId although nothing
  // clicked it.
  desktop.key(kKeyEnter);
  Answer result = runDialog();
  EXPECT_EQ(result.commands, std::vector<WPARAM>{kOkId});
  EXPECT_STREQ(result.text, "abc");
  EXPECT_EQ(desktop.waitingInput(), 0);
}

TEST(TextModeDesktopTest, APointOfTheScriptSeesTheKeysBeforeItDrawn) {
  TextModeDesktop desktop;
  std::vector<std::string> seen;
  // The field's row: the dialog's top ((40 - 4) / 8 = 4), its frame, the
  // field.
  auto fieldRow = [&] { seen.push_back(desktop.rowText(4 + 1 + 1)); };
  desktop.whenReached(fieldRow);
  desktop.type("ab");
  desktop.whenReached(fieldRow);
  desktop.type("c");
  desktop.whenReached(fieldRow);
  // Has to come last: it ends the dialog, and a look queued after it would no longer find the
  // field on the screen.
  desktop.key(kKeyEnter);
  runDialog();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].find("ab"), std::string::npos) << seen[0];
  EXPECT_NE(seen[1].find("ab"), std::string::npos) << seen[1];
  // The third letter is still waiting in the script here, which shows that the looks happen
  // between the keys and not after all of them.
  EXPECT_EQ(seen[1].find("abc"), std::string::npos) << seen[1];
  EXPECT_NE(seen[2].find("abc"), std::string::npos) << seen[2];
}

TEST(TextModeDesktopTest, AClickOnTheDialogsButtonEndsIt) {
  TextModeDesktop desktop;
  // The dialog, widened to 41 columns to hold its field, is centred again
  // at (80 - 41) / 2 = 19 columns in, (40 - 4) / 8 = 4 rows down; the
  // button 8 / 8 = 1 column and 24 / 8 = 3 rows inside its client area.
  desktop.type("x");
  // Column 21, row 8; the extra 1 in each sum is the dialog's frame.
  desktop.click(19 + 1 + 1, 4 + 1 + 3);
  Answer result = runDialog();
  EXPECT_EQ(result.commands, std::vector<WPARAM>{kOkId});
  EXPECT_STREQ(result.text, "x");
}

TEST(TextModeDesktopTest, AModalLoopWithoutScriptFailsInsteadOfHanging) {
  TextModeDesktop desktop;
  Answer result;
  // The macro passes only if the statement raises exactly one non-fatal failure containing this
  // text, so the expected failure does not fail the test itself.
  EXPECT_NONFATAL_FAILURE(result = runDialog(), "scripted input ran out");
  // The Escape fed to unwind it reached the procedure as the cancel command.
  EXPECT_EQ(result.commands, std::vector<WPARAM>{0x7FFF});
}

TEST(TextModeDesktopTest, ShowsTheFrameAndCapturesTheNotRewrittenLines) {
  TextModeDesktop desktop(10, 40);
  HWND frame = openFrame("Desk");
  ShowWindow(frame, SW_SHOW);
  desktop.runUntilIdle();
  EXPECT_NE(desktop.rowText(0).find("Desk"), std::string::npos) << desktop.rowText(0);
  // Compares lengths in bytes, not columns, as frame glyphs take several bytes each in UTF-8; the
  // 1 is the dump's line feed.
  EXPECT_EQ(desktop.rowText(0).size(), desktop.dump(0, 0, 39, 0).size() - 1);
  EXPECT_TRUE(desktop.notRewritten().empty());
  // Showing the frame with SW_SHOW logged nothing; this call with SW_SHOWNORMAL is what writes the
  // line.
  ShowWindow(frame, SW_SHOWNORMAL);
  EXPECT_EQ(desktop.notRewritten(), std::vector<std::string>{"ShowWindow not rewritten."});
}

TEST(TextModeDesktopTest, EachDesktopStartsEmpty) {
  {
    TextModeDesktop desktop;
    openFrame("First");
    desktop.type("zzz");
    desktop.runUntilIdle();
  }
  TextModeDesktop desktop(12, 30);
  EXPECT_EQ(desktop.screen().rows(), 12);
  EXPECT_EQ(desktop.waitingInput(), 0);
  EXPECT_EQ(desktop.rowText(0), std::string(30, ' '));
  EXPECT_EQ(desktop.character(0, 0), ' ');
}

}  // namespace
}  // namespace zt::testing
