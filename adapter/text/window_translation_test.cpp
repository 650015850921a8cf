/*
 * Sends native events to windows made through the adapter and checks which messages the
 * application's procedure receives, in what order and with what parameters. Events go in through
 * SendEvent, through the fixture's key helpers or straight into WindowTranslationProcedure; the
 * recording procedure adds every message it gets to the list behind seenMessages(). That list is
 * shared, so tests empty it after setting up their windows and before the step they measure.
 * applicationAnswer() is what the procedure returns: 0 means handled and keeps a key from
 * travelling on, anything else lets it continue to the parent.
 */
#include "adapter/text/window_translation.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "adapter/text/adapter_test_fixture.h"
#include "adapter/text/adapter_window.h"

namespace zt::testing {
namespace {

using WindowTranslationTest = AdapterTest;

TEST_F(WindowTranslationTest, CreateHandsTheParameterToTheApplication) {
  int object = 0;
  HWND frame = frameWindow();
  seenMessages().clear();
  // The application's pointer travels inside a WindowCreation, which the window holds in
  // createParameter. The EV_CREATE handling unpacks it for WM_CREATE and then clears the field, so
  // nothing points at the WindowCreation once the window exists.
  HWND document = CreateWindow("ZtTest", "Doc", 0, 0, 0, 200, 80, frame, nullptr, nullptr, &object);
  EXPECT_EQ(lastCreateParameter(), &object);
  EXPECT_EQ(windowOf(document)->createParameter, nullptr);
}

// A native scroll event with its argument, 1 for down or right and 0 for up or left, and the
// message and code it should become. The horizontal rows use the vertical names because the left
// and right codes have the same values.
struct ScrollCase {
  int event;
  EventArg a;
  UINT message;
  WPARAM code;
};

TEST_F(WindowTranslationTest, ScrollEventsBecomeScrollMessagesAndStopThere) {
  const ScrollCase cases[] = {
      {EV_VSCROLL_LINE, 1, WM_VSCROLL, SB_LINEDOWN}, {EV_VSCROLL_LINE, 0, WM_VSCROLL, SB_LINEUP},
      {EV_HSCROLL_LINE, 1, WM_HSCROLL, SB_LINEDOWN}, {EV_HSCROLL_LINE, 0, WM_HSCROLL, SB_LINEUP},
      {EV_VSCROLL_PAGE, 1, WM_VSCROLL, SB_PAGEDOWN}, {EV_VSCROLL_PAGE, 0, WM_VSCROLL, SB_PAGEUP},
      {EV_HSCROLL_PAGE, 1, WM_HSCROLL, SB_PAGEDOWN}, {EV_HSCROLL_PAGE, 0, WM_HSCROLL, SB_PAGEUP},
  };
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 200, 80);
  pump();
  for (const ScrollCase& c : cases) {
    // Makes one readable number out of the event and its argument, so that a failure names its
    // row.
    SCOPED_TRACE(c.event * 10 + static_cast<int>(c.a));
    seenMessages().clear();
    // The answer 1 comes from the translation itself, which returns before the class procedure is
    // called.
    EXPECT_EQ(SendEvent(windowOf(document), c.event, c.a), 1);
    // The whole list is compared, so the test also fails if the frame hears of the scroll or if a
    // second message follows.
    std::vector<SeenMessage> expected{{document, c.message, c.code, 0}};
    EXPECT_EQ(seenMessages(), expected);
  }
}

struct ThumbCase {
  int thumb;
  int percent;
};

// The percentage is (thumb * 100 - 100) / divisor with the remainder dropped. With divisor 15,
// thumb 1 gives 0 / 15 = 0, thumb 16 gives 1500 / 15 = 100, and thumb 8 gives 700 / 15, which is
// 46.67 and arrives as 46.
TEST_F(WindowTranslationTest, ThumbMovesArriveAsPercentages) {
  HWND frame = frameWindow();
  // 40 x 20 cells: vertical track 20 - 1 - 1 - 2 = 16 cells, divisor 15;
  // horizontal track 40 - 2 - 2 = 36 cells, divisor 35.
  HWND document = documentWindow(frame, 40 * 8, 20 * 8);
  TextWindow* w = windowOf(document);
  pump();
  for (ThumbCase c : {ThumbCase{1, 0}, ThumbCase{16, 100}, ThumbCase{8, 46}}) {
    seenMessages().clear();
    // Written directly to stand for a finished drag: the event carries no position, and the
    // handler reads it from the window.
    w->verticalThumb = static_cast<std::uint16_t>(c.thumb);
    WindowTranslationProcedure(w, EV_VTHUMB_MOVED, 0, 0);
    std::vector<SeenMessage> vscroll = messages(WM_VSCROLL);
    ASSERT_EQ(vscroll.size(), 1u);
    EXPECT_EQ(vscroll[0].wParam, SB_THUMBPOSITION);
    EXPECT_EQ(vscroll[0].lParam, c.percent) << c.thumb;
    // Where the application leaves it: this one sets no position.
    EXPECT_EQ(w->verticalThumb, c.thumb);
  }
  // The last of the 36 cells: (3600 - 100) / 35 = 100.
  w->horizontalThumb = 36;
  WindowTranslationProcedure(w, EV_HTHUMB_MOVED, 0, 0);
  std::vector<SeenMessage> hscroll = messages(WM_HSCROLL);
  ASSERT_EQ(hscroll.size(), 1u);
  EXPECT_EQ(hscroll[0].lParam, 100);
  EXPECT_EQ(w->horizontalThumb, 36);
  // A track with nothing to divide by answers 0 instead of dividing by zero.
  EXPECT_EQ(thumbPercent(5, 0), 0);
}

TEST_F(WindowTranslationTest, RightButtonGivesDownThenUpAtTheWindowPoint) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 200, 80);
  // Puts the window at column 3, so that its own position has to be subtracted. Were it left in,
  // the click below would arrive as x 48 instead of 24.
  SetWindowPos(document, nullptr, 24, 0, 200, 80, 0);
  TextWindow* w = windowOf(document);
  seenMessages().clear();
  // The event carries screen cells, and the message carries units counted from the window's outer
  // corner, borders and title included: 3 * 8 = 24 and 2 * 8 = 16. Only the button-up message has
  // the point; button-down comes with 0.
  SendEvent(w, EV_RBUTTON, w->left + 3, w->top + 2);
  std::vector<SeenMessage> expected{{document, WM_RBUTTONDOWN, 0, 0},
                                    {document, WM_RBUTTONUP, 0, MAKELPARAM(24, 16)}};
  EXPECT_EQ(seenMessages(), expected);
}

TEST_F(WindowTranslationTest, AltLetterArrivesAsSystemCharacter) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 200, 80);
  pump();
  SetFocus(document);
  pump();
  seenMessages().clear();
  altKey('s');
  // Not handled by the document's procedure: the key goes on to the frame,
  // whose menu shortcuts it may be.
  EXPECT_EQ(messages(WM_SYSCHAR), (std::vector<SeenMessage>{{document, WM_SYSCHAR, 's', 0},
                                                            {frame, WM_SYSCHAR, 's', 0}}));
  // The digit row has key codes of its own with Alt, Alt+8 0x7F00.
  seenMessages().clear();
  // Seven steps of 0x100 after Alt+1. The translation shifts that difference down to 7 and takes
  // the character at index 7 of "1234567890", which is 8.
  SendEvent(windowOf(document), EV_KEY, kKeyAlt1 + 7 * 0x100, kShiftAlt);
  EXPECT_EQ(messages(WM_SYSCHAR), (std::vector<SeenMessage>{{document, WM_SYSCHAR, '8', 0}}));
  // Handled by the application: the class procedure never sees it.
  applicationAnswer() = 0;
  // The qualified altKey builds a key code from a scan code, unlike the fixture's altKey above,
  // which types a character. The result 1 is what the translation returns for a key the
  // application handled.
  EXPECT_EQ(SendEvent(windowOf(document), EV_KEY, zt::altKey(usScanCode('q')), kShiftAlt), 1);
  EXPECT_EQ(messages(WM_SYSCHAR).size(), 1u);
}

// A key message as the application saw it, with Ctrl and Shift as
// GetKeyState told them then.
struct SeenKey {
  HWND window;
  UINT message;
  WPARAM wParam;
  bool control;
  bool shift;
  bool operator==(const SeenKey&) const = default;
};

// Shared by every test that uses the recording procedure below and kept from one test to the next,
// so the fixture empties it.
std::vector<SeenKey>& seenKeys() {
  static std::vector<SeenKey> keys;
  return keys;
}

// The modifiers have to be read here, while the message is being handled: the translation holds a
// key's Ctrl and Shift only for the duration of these calls. A negative GetKeyState means the key
// is down. Passing the message on keeps seenMessages() and applicationAnswer() working for these
// tests too.
LRESULT KeyRecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN || message == WM_CHAR) {
    seenKeys().push_back({window, message, wParam, GetKeyState(static_cast<int>(VK_CONTROL)) < 0,
                          GetKeyState(static_cast<int>(VK_SHIFT)) < 0});
  }
  return RecordingWindowProcedure(window, message, wParam, lParam);
}

class KeyTranslationTest : public AdapterTest {
 protected:
  // The class is registered again under the name the window helpers use, and this must happen
  // before they run, because a window takes its procedure when it is created. The focus then goes
  // to the document, and both lists are emptied last, so that a test starts with nothing but its
  // own keys in them.
  KeyTranslationTest() {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = KeyRecordingProcedure;
    windowClass.lpszClassName = "ZtTest";
    windowClass.hbrBackground = CreateSolidBrush(RGB(1, 0, 0));
    RegisterClass(&windowClass);
    frame_ = frameWindow();
    document_ = documentWindow(frame_, 200, 80);
    pump();
    SetFocus(document_);
    pump();
    seenKeys().clear();
    seenMessages().clear();
  }

  HWND frame_;
  HWND document_;
};

// What the document's procedure hears of each key: WM_KEYDOWN with the
// virtual key, WM_CHAR with the character, Ctrl held when the key's code
// or its flags say so.
TEST_F(KeyTranslationTest, PlainKeysArriveAsKeyDownAndCharacter) {
  // With every message handled, no key goes on to the frame, so the expected lists name the
  // document alone.
  applicationAnswer() = 0;
  struct KeyCase {
    const char* name;
    std::uint16_t key;
    std::uint8_t shift;
    std::vector<std::tuple<UINT, WPARAM, bool, bool>> seen;  // message, wParam, Ctrl, Shift
  };
  // A key code has the scan code in its high byte and the character in its low byte. 0x1E61 is
  // therefore "a": WM_KEYDOWN carries the virtual key 'A' whatever the case, and WM_CHAR the
  // character itself. Arrow keys have no character and give WM_KEYDOWN only; the comma has no
  // virtual key here and gives WM_CHAR only.
  const KeyCase cases[] = {
      {"Down", kKeyDown, 0, {{WM_KEYDOWN, VK_DOWN, false, false}}},
      {"Shift+Up", kKeyUp, kShiftLeft, {{WM_KEYDOWN, VK_UP, false, true}}},
      {"Ctrl+Left", kKeyCtrlLeft, kShiftCtrl, {{WM_KEYDOWN, VK_LEFT, true, false}}},
      {"Ctrl+Right, the code alone", kKeyCtrlRight, 0, {{WM_KEYDOWN, VK_RIGHT, true, false}}},
      {"Ctrl+Page Down", kKeyCtrlPgDn, kShiftCtrl, {{WM_KEYDOWN, VK_NEXT, true, false}}},
      {"Ctrl+Up", kKeyCtrlUp, kShiftCtrl, {{WM_KEYDOWN, VK_UP, true, false}}},
      {"Home", kKeyHome, 0, {{WM_KEYDOWN, VK_HOME, false, false}}},
      {"a", 0x1E61, 0, {{WM_KEYDOWN, 'A', false, false}, {WM_CHAR, 'a', false, false}}},
      {"A", 0x1E41, kShiftLeft, {{WM_KEYDOWN, 'A', false, true}, {WM_CHAR, 'A', false, true}}},
      {"Ctrl+C", 0x2E03, kShiftCtrl, {{WM_KEYDOWN, 'C', true, false}, {WM_CHAR, 3, true, false}}},
      {"Enter", kKeyEnter, 0, {{WM_KEYDOWN, VK_RETURN, false, false}, {WM_CHAR, 13, false, false}}},
      {"a comma", 0x332C, 0, {{WM_CHAR, ',', false, false}}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    seenKeys().clear();
    keys({c.key}, c.shift);
    std::vector<SeenKey> expected;
    for (const auto& [message, wParam, control, shift] : c.seen)
      expected.push_back({document_, message, wParam, control, shift});
    EXPECT_EQ(seenKeys(), expected);
    // Ctrl held for one key must be released once it has been delivered, or it would leak into the
    // next case.
    EXPECT_GE(GetKeyState(static_cast<int>(VK_CONTROL)), 0);
  }
  // The message list is not emptied inside the loop, so these two checks cover every key in the
  // table.
  EXPECT_TRUE(messages(WM_VSCROLL).empty());
  EXPECT_TRUE(messages(WM_HSCROLL).empty());
}

// A key the application leaves goes on to the frame, as any window's; the
// text box never turns it into scrolling of the document.
TEST_F(KeyTranslationTest, AKeyTheApplicationLeavesGoesToTheFrameUnscrolled) {
  keys({kKeyDown, kKeyEnd});
  // Each key finishes its way from document to frame before the next one begins, which is why the
  // two windows alternate.
  EXPECT_EQ(seenKeys(), (std::vector<SeenKey>{{document_, WM_KEYDOWN, VK_DOWN, false, false},
                                              {frame_, WM_KEYDOWN, VK_DOWN, false, false},
                                              {document_, WM_KEYDOWN, VK_END, false, false},
                                              {frame_, WM_KEYDOWN, VK_END, false, false}}));
  EXPECT_TRUE(messages(WM_VSCROLL).empty());
  EXPECT_TRUE(messages(WM_HSCROLL).empty());
}

// The key states set through the interface hold until a key brings its
// own modifiers, and come back after it.
TEST_F(KeyTranslationTest, SetKeyboardStateHoldsCtrlOutsideAKey) {
  BYTE states[256] = {};
  // The high bit of a state byte marks a key as down.
  states[VK_CONTROL] = 0x80;
  ASSERT_TRUE(SetKeyboardState(states));
  EXPECT_LT(GetKeyState(static_cast<int>(VK_CONTROL)), 0);
  EXPECT_GE(GetKeyState(static_cast<int>(VK_SHIFT)), 0);
  keys({kKeyDown}, kShiftLeft);
  // The key came with Shift alone, so while it is delivered Ctrl reads as up in spite of the state
  // set above. Only the first entry matters here; the frame's copy follows it.
  EXPECT_EQ(seenKeys().front(), (SeenKey{document_, WM_KEYDOWN, VK_DOWN, false, true}));
  EXPECT_LT(GetKeyState(static_cast<int>(VK_CONTROL)), 0);
  // Releases Ctrl again, since a state set this way lasts until it is set anew.
  states[VK_CONTROL] = 0;
  SetKeyboardState(states);
  EXPECT_GE(GetKeyState(static_cast<int>(VK_CONTROL)), 0);
}

TEST_F(WindowTranslationTest, CommandsAndPaintsReachTheApplication) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 200, 80);
  pump();
  seenMessages().clear();
  SendEvent(windowOf(document), EV_COMMAND, 123, 0);
  EXPECT_EQ(messages(WM_COMMAND), (std::vector<SeenMessage>{{document, WM_COMMAND, 123, 0}}));

  RECT area{8, 16, 40, 24};
  InvalidateRect(document, &area, 1);
  // There is no pump between the call and this check: InvalidateRect paints at once instead of
  // posting the event.
  EXPECT_EQ(messages(WM_PAINT).size(), 1u);
  PAINTSTRUCT paint;
  EXPECT_EQ(BeginPaint(document, &paint), GetDC(document));
  // The rectangle lies on multiples of eight, so turning it into cells and back loses nothing and
  // the values can be compared exactly.
  EXPECT_EQ(paint.rcPaint.left, 8);
  EXPECT_EQ(paint.rcPaint.top, 16);
  EXPECT_EQ(paint.rcPaint.right, 40);
  EXPECT_EQ(paint.rcPaint.bottom, 24);

  // A paint event without a rectangle must drop the one remembered from the call above. BeginPaint
  // then gives the whole client area, not the old 40 x 24 corner.
  SendEvent(windowOf(document), EV_PAINT, 0);
  BeginPaint(document, &paint);
  RECT client;
  GetClientRect(document, &client);
  EXPECT_EQ(paint.rcPaint.right, client.right);
  EXPECT_EQ(paint.rcPaint.bottom, client.bottom);
}

TEST_F(WindowTranslationTest, ClosingTheFrameDestroysEveryWindowFrameLast) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 200, 80);
  pump();
  seenMessages().clear();
  // The frame's class procedure closes the document first, and the document hears WM_DESTROY while
  // it still exists. The frame's own message is sent after its window has been freed, with the
  // handle serving as a mere name.
  SendEvent(windowOf(frame), EV_CLOSE);
  EXPECT_EQ(messages(WM_DESTROY),
            (std::vector<SeenMessage>{{document, WM_DESTROY, 0, 0}, {frame, WM_DESTROY, 0, 0}}));
  EXPECT_EQ(liveWindow(frame), nullptr);
  EXPECT_EQ(liveWindow(document), nullptr);
}

TEST_F(WindowTranslationTest, QuitEndsTheLoop) {
  PostQuitMessage(0);
  // The quit is posted before the loop starts and must still end it, with the exit code given to
  // PostQuitMessage as the result.
  EXPECT_EQ(DispatchEvents(), 0);
}

}  // namespace
}  // namespace zt::testing
