// The test desktop on the text-mode window system: the BIOS codes its keys
// become, and what it reads back of windows and dialogs.
#include "testing/desktop/text_mode_test_desktop.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "adapter/dialog_template_bytes_test.h"
#include "adapter/text/virtual_keys.h"
#include "testing/desktop/bios_keys.h"
#include "textwin/input/keys.h"

namespace zt::testing {
namespace {

// One row of the table below: biosKeyOf(key, held) must answer exactly bios, and nullopt there
// means the call must answer no code at all.
struct KeyCase {
  WPARAM key;
  unsigned held;
  std::optional<BiosKey> bios;
};

TEST(BiosKeys, EachKeyIsTheCodeTheTerminalsDecoderReportsForIt) {
  // A letter's code has its scan code in the high byte and its character in the low one: 'A' alone
  // is 0x1E61 ('a'), with Shift 0x1E41 ('A'). Ctrl+C ends in 03, its control character, and Alt+X
  // in 00. Letters are named by their capitals, as virtual keys are, so 'a' gives nullopt.
  const KeyCase cases[] = {
      {VK_DOWN, 0, BiosKey{kKeyDown, 0}},
      {VK_DOWN, kShiftHeld, BiosKey{kKeyDown, kShiftLeft}},
      {VK_LEFT, kControlHeld, BiosKey{kKeyCtrlLeft, kShiftCtrl}},
      {VK_NEXT, kControlHeld, BiosKey{kKeyCtrlPgDn, kShiftCtrl}},
      {VK_TAB, kShiftHeld, BiosKey{kKeyShiftTab, kShiftLeft}},
      {VK_RETURN, 0, BiosKey{kKeyEnter, 0}},
      {VK_SPACE, kAltHeld, BiosKey{kKeySpace, kShiftAlt}},
      {VK_F1 + 3, kControlHeld, BiosKey{kKeyCtrlF4, kShiftCtrl}},
      {VK_F1 + 5, kAltHeld, BiosKey{kKeyAltF6, kShiftAlt}},
      {VK_F1 + 9, 0, BiosKey{kKeyF10, 0}},
      {'X', kAltHeld, BiosKey{0x2D00, kShiftAlt}},
      {'C', kControlHeld, BiosKey{0x2E03, kShiftCtrl}},
      {'A', 0, BiosKey{0x1E61, 0}},
      {'A', kShiftHeld, BiosKey{0x1E41, kShiftLeft}},
      {'7', 0, BiosKey{0x0837, 0}},
      // Combinations the text-mode keyboard has no code for.
      {VK_INSERT, kControlHeld, std::nullopt},
      {VK_DOWN, kAltHeld, std::nullopt},
      {'1', kControlHeld, std::nullopt},
      {'a', 0, std::nullopt},
      {VK_F1 + 2, kShiftHeld | kControlHeld, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(biosKeyOf(c.key, c.held), c.bios) << c.key << " with " << c.held;
  }
}

// Read back by the adapter, each named key is the virtual key it came from,
// with Ctrl where it was held.
TEST(BiosKeys, TheAdapterReadsEveryNamedKeyBackAsItsVirtualKey) {
  const WPARAM named[] = {VK_BACK, VK_TAB,    VK_RETURN, VK_ESCAPE, VK_SPACE,  VK_PRIOR,
                          VK_NEXT, VK_END,    VK_HOME,   VK_LEFT,   VK_UP,     VK_RIGHT,
                          VK_DOWN, VK_INSERT, VK_DELETE, VK_F1,     VK_F1 + 9, VK_F1 + 11};
  for (WPARAM key : named) {
    std::optional<BiosKey> bios = biosKeyOf(key, 0);
    // ASSERT rather than EXPECT, because the next line dereferences bios.
    ASSERT_TRUE(bios) << key;
    VirtualKey read = virtualKeyOf(bios->code, bios->shift);
    EXPECT_EQ(read.key, key) << key;
    EXPECT_FALSE(read.control) << key;
  }
  // Only movement keys: Ctrl+Insert has no code in the table above and would stop the test at the
  // ASSERT.
  const WPARAM withControl[] = {VK_PRIOR, VK_NEXT, VK_END,   VK_HOME,
                                VK_LEFT,  VK_UP,   VK_RIGHT, VK_DOWN};
  for (WPARAM key : withControl) {
    std::optional<BiosKey> bios = biosKeyOf(key, kControlHeld);
    ASSERT_TRUE(bios) << key;
    VirtualKey read = virtualKeyOf(bios->code, bios->shift);
    EXPECT_EQ(read.key, key) << key;
    EXPECT_TRUE(read.control) << key;
  }
}

constexpr int kFieldId = 101;
constexpr int kCheckId = 102;
constexpr int kListId = 103;
constexpr int kOkId = 104;

// What one test learns of the dialog. look() fills every field except selection, which
// RecordingProcedure writes when the list reports a change. It starts at -2 so that it differs
// both from an index and from the -1 of LB_ERR.
struct Seen {
  std::vector<ShownControl> controls;
  std::vector<std::string> items;
  bool checked = false;
  std::vector<HWND> windows;
  HWND dialog = nullptr;
  LRESULT selection = -2;
};
// The dialog procedure's way to the running test's record. runDialog sets it for the life of the
// dialog only, and RecordingProcedure uses it without a null check.
Seen* seen = nullptr;

// Fills the list as the dialog opens, records the selection, and ends the dialog on Ok or on
// 0x7FFF, the value of kDialogCancel, which Esc sends. Without that second case a test that never
// reaches Ok would not get out of the modal loop.
BOOL RecordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SendDlgItemMessage(dialog, kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("first"));
    SendDlgItemMessage(dialog, kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("second"));
    return 1;
  }
  // The identifier is the whole of wParam and the notification the high word of lParam, the 16-bit
  // Windows packing of WM_COMMAND.
  if (message == WM_COMMAND && wParam == kListId && HIWORD(lParam) == LBN_SELCHANGE) {
    seen->selection = SendDlgItemMessage(dialog, kListId, LB_GETCURSEL, 0, 0);
    return 1;
  }
  if (message == WM_COMMAND && (wParam == kOkId || wParam == 0x7FFF)) EndDialog(dialog, 1);
  return 1;
}

// What the dialog on top shows when the queue reaches this point.
void look(TestDesktop& desktop, Seen& into) {
  // The callback runs later, inside the dialog's event loop, and holds both arguments by
  // reference, so they must outlive runDialog. The dialog is read first because the later readings
  // ask about it.
  desktop.whenReached([&desktop, &into] {
    into.dialog = desktop.topDialog();
    into.windows = desktop.windows();
    into.controls = desktop.controls(into.dialog);
    into.items = desktop.listItems(into.dialog, kListId);
    into.checked = desktop.checked(into.dialog, kCheckId);
  });
}

// Returns only once the dialog has ended, so the test must queue its input beforehand, including
// something that closes the dialog.
void runDialog(Seen& into) {
  seen = &into;
  TemplateBytes bytes;
  // The 5 matches the number of control() calls. The static text's identifier of -1 is read back
  // as 0xFFFF, since identifiers are 16 bits wide.
  bytes.header(DS_MODALFRAME, 5, 40, 40, 240, 136, "Probe")
      .control(8, 8, 120, 8, -1, SS_CENTER, "static", "&Name")
      .control(8, 24, 120, 8, kFieldId, ES_AUTOHSCROLL, "edit", "typed")
      .control(8, 40, 120, 8, kCheckId, BS_AUTOCHECKBOX, "button", "&Wrap")
      .control(8, 56, 120, 40, kListId, LBS_NOTIFY, "listbox", "")
      .control(8, 100, 64, 16, kOkId, BS_DEFPUSHBUTTON, "button", "&Ok");
  HGLOBAL block = bytes.block();
  DialogBoxIndirectParam(nullptr, block, nullptr, RecordingProcedure, 0);
  GlobalFree(block);
  seen = nullptr;
}

TEST(TextModeTestDesktop, ReadsADialogsControlsAndTakesClicksAimedAtThem) {
  TestDesktop desktop;
  Seen opened;
  Seen checked;
  // The script runs in this order: the first look finds the focus on the edit field, Tab takes it
  // to the check box, Space checks it, and the second look sees the result. Ok comes last because
  // it ends the dialog.
  look(desktop, opened);
  desktop.key(VK_TAB);
  desktop.key(VK_SPACE);
  look(desktop, checked);
  desktop.clickListItem(0, 1);
  desktop.clickControl("Ok");
  // Passing opened makes it the record that receives the selection as well; checked.selection
  // stays at -2.
  runDialog(opened);
  EXPECT_EQ(desktop.waitingInput(), 0);
  EXPECT_EQ(opened.controls, (std::vector<ShownControl>{
                                 {0xFFFF, ControlKind::kStatic, "Name"},
                                 {kFieldId, ControlKind::kEdit, "typed"},
                                 {kCheckId, ControlKind::kCheckBox, "Wrap"},
                                 {kListId, ControlKind::kList, ""},
                                 {kOkId, ControlKind::kButton, "Ok"},
                             }));
  EXPECT_EQ(opened.items, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(opened.checked);
  EXPECT_TRUE(checked.checked);
  EXPECT_NE(opened.dialog, nullptr);
  // The dialog's controls are windows too, but windows() lists only the dialog.
  EXPECT_EQ(opened.windows, std::vector<HWND>{opened.dialog});
  EXPECT_EQ(opened.selection, 1);
  EXPECT_EQ(desktop.topDialog(), nullptr);
  EXPECT_TRUE(desktop.windows().empty());
}

TEST(TextModeTestDesktop, AClickAtNothingFailsTheTestAndIsLost) {
  TestDesktop desktop;
  Seen opened;
  desktop.clickControl("Absent");
  // Still reaches the dialog after the lost click and closes it; without it runDialog would not
  // return.
  desktop.key(VK_ESCAPE);
  // Passes only if the dialog's run produces exactly one non-fatal failure, with this text in it.
  EXPECT_NONFATAL_FAILURE(runDialog(opened), "nothing to click on");
  EXPECT_EQ(desktop.waitingInput(), 0);
}

// Draws nothing, so the view's client area holds only what the test writes there.
LRESULT QuietProcedure(HWND, UINT, WPARAM, LPARAM) { return 1; }

TEST(TextModeTestDesktop, ReadsWhatTheApplicationDrewAndWhatWasNotCarriedOut) {
  TestDesktop desktop;
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = QuietProcedure;
  windowClass.lpszClassName = "ZtProbe";
  RegisterClass(&windowClass);
  HWND frame = CreateWindow("ZtProbe", "Probe", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                            CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(frame, SW_SHOW);
  HWND view = CreateWindow("ZtProbe", "View", WS_VSCROLL, 0, 0, 40 * 8, 10 * 8, frame, nullptr,
                           nullptr, nullptr);
  ShowWindow(view, SW_SHOW);
  // Lets the events of creating and showing the windows run before the test draws, so that they
  // don't come between the drawing and the reading.
  desktop.runUntilIdle();
  HDC dc = GetDC(view);
  // Cells are 8 by 8 pixels: x 16, y 8 is column 2 of row 1, so "abc" fills columns 2 to 4. The
  // "\r" at x 24 then replaces the 'b' in column 3, which leaves "  a\rc": a control character
  // takes a cell like any other.
  TextOut(dc, 16, 8, "abc", -1);
  TextOut(dc, 24, 8, "\r", -1);
  ReleaseDC(view, dc);
  RECT client{};
  GetClientRect(view, &client);
  std::vector<std::string> rows = desktop.clientRows(view);
  // Stops the test before rows[0] and rows[1] are read from a vector that is too short.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(client.bottom / 8));
  EXPECT_EQ(rows[0], "");
  EXPECT_EQ(rows[1], "  a\rc");
  EXPECT_EQ(desktop.clientRow(view, 1), "  a\rc");
  // One past the last row answers an empty string instead of failing.
  EXPECT_EQ(desktop.clientRow(view, static_cast<int>(rows.size())), "");
  EXPECT_EQ(desktop.windows(), (std::vector<HWND>{frame, view}));
  EXPECT_TRUE(desktop.shows("a\rc"));
  EXPECT_TRUE(desktop.shows("View"));
  EXPECT_FALSE(desktop.shows("abc"));

  MessageBeep(0);
  EXPECT_EQ(desktop.beeps(), 1);
  EXPECT_TRUE(desktop.unsupportedCalls().empty());
  // The SW_SHOW calls above left the list empty; SW_SHOWNORMAL is recorded as not carried out,
  // under the function's name.
  ShowWindow(frame, SW_SHOWNORMAL);
  EXPECT_EQ(desktop.unsupportedCalls(), std::vector<std::string>{"ShowWindow"});
}

}  // namespace
}  // namespace zt::testing
