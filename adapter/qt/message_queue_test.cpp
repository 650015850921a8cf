/*
 * Tests the queue from both ends: key events, menu choices and posted messages go in, and the
 * checks look at what GetMessage and PeekMessage hand out or at what the window procedures heard.
 * Most key tests queue their presses first and then let runQueue play the application's loop. A
 * test that needs its own window procedure sets reaction(), and some clear heard() first to leave
 * out earlier messages.
 */
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <climits>

#include "adapter/qt/desktop_test_fixture.h"

namespace zt::testing {
namespace {

using MessageQueueTest = DesktopTest;

// sendEvent delivers before it returns, so the event can live on the stack and its key message is
// queued when press ends.
void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(widget, &event);
}

// What a loop hears: each message taken, translated and dispatched.
std::vector<MSG> runQueue() {
  // The result also holds the WM_CHAR messages, because TranslateMessage puts them in the queue
  // and a later round takes them. PeekMessage doesn't wait, so the loop ends on an empty queue.
  std::vector<MSG> taken;
  MSG message{};
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT) {
    taken.push_back(message);
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  return taken;
}

TEST_F(MessageQueueTest, PostedMessagesComeInOrderAndTheQuitLast) {
  HWND main = frame();
  PostMessage(main, WM_USER + 1, 1, 0);
  // Posted between the two messages on purpose: the quit must still come after the second one.
  PostQuitMessage(3);
  PostMessage(main, WM_USER + 2, 2, 0);
  MSG message{};
  ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_USER + 1);
  ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_USER + 2);
  // GetMessage answers 0 for WM_QUIT, and wParam carries the exit code.
  EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, UINT{WM_QUIT});
  EXPECT_EQ(message.wParam, 3u);
}

TEST_F(MessageQueueTest, KeysBecomeKeyDownThenCharacterAsTheViewHearsThem) {
  HWND main = frame();
  HWND child = view(main, 300, 200);
  // Leaves out what the windows heard while they were created.
  heard().clear();
  press(clientOf(child), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  press(clientOf(child), Qt::Key_Down, Qt::NoModifier, QString());
  runQueue();
  std::vector<Heard> keys;
  for (const Heard& h : heard()) {
    if (h.message >= WM_KEYFIRST && h.message <= WM_KEYLAST) keys.push_back(h);
  }
  // A gives a key message and a character, Down only a key message. Both presses wait before the
  // loop starts, so finding WM_CHAR ahead of the second key shows that characters go to the front.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].message, WM_KEYDOWN);
  EXPECT_EQ(keys[0].wParam, WPARAM{'A'});
  EXPECT_EQ(keys[1].message, WM_CHAR);
  EXPECT_EQ(keys[1].wParam, WPARAM{'a'});
  EXPECT_EQ(keys[2].message, WM_KEYDOWN);
  EXPECT_EQ(keys[2].wParam, VK_DOWN);
}

TEST_F(MessageQueueTest, CtrlIsHeldForGetKeyStateWhileItsKeyIsHandled) {
  HWND main = frame();
  HWND child = view(main, 300, 200);
  std::vector<bool> controlHeld;
  reaction() = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // Both presses are queued before either is handled, so the answer has to come from the keys
    // stored with each message and not from the latest press.
    if (message == WM_KEYDOWN) controlHeld.push_back(GetKeyState(static_cast<int>(VK_CONTROL)) < 0);
    return DefWindowProc(window, message, wParam, lParam);
  };
  press(clientOf(child), Qt::Key_End, Qt::ControlModifier, QString());
  press(clientOf(child), Qt::Key_End, Qt::NoModifier, QString());
  runQueue();
  EXPECT_EQ(controlHeld, (std::vector<bool>{true, false}));
}

TEST_F(MessageQueueTest, AltLetterReachesTheWindowFirstAndOnlyThenOpensTheMenuOfItsMnemonic) {
  HWND main = frame();
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 300, "&Open\tAlt-O");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  SetMenu(main, bar);
  HWND child = view(main, 300, 200);
  auto* menuBar = static_cast<QMainWindow*>(qt::liveRecord(main)->widget.data())->menuBar();
  bool takeIt = true;
  reaction() = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // Answering 0 without calling DefWindowProc means the view has used the key, so the frame must
    // not hear it and no menu may open.
    if (message == WM_SYSCHAR && window == child && takeIt) return 0;
    return DefWindowProc(window, message, wParam, lParam);
  };
  press(clientOf(child), Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
  runQueue();
  auto chars = heardOf(WM_SYSCHAR);
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].window, child);
  EXPECT_EQ(chars[0].wParam, WPARAM{'f'});
  EXPECT_EQ(menuBar->activeAction(), nullptr) << "the view took it";

  // In the second round the view passes the key to DefWindowProc, so the frame hears the same
  // character and opens the menu with the mnemonic F.
  takeIt = false;
  heard().clear();
  press(clientOf(child), Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
  runQueue();
  chars = heardOf(WM_SYSCHAR);
  ASSERT_EQ(chars.size(), 2u) << "the view, then the frame";
  EXPECT_EQ(chars[1].window, main);
  ASSERT_NE(menuBar->activeAction(), nullptr);
  EXPECT_EQ(menuBar->activeAction()->text(), QStringLiteral("&File"));
  // Closes the pull-down before its menu is taken off the frame and destroyed.
  menuBar->setActiveAction(nullptr);
  SetMenu(main, nullptr);
  DestroyMenu(bar);
}

TEST_F(MessageQueueTest, AMenuChoiceIsPostedAsWmCommandToTheMenusWindow) {
  HWND main = frame();
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 301, "&Exit\tAlt-X");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  SetMenu(main, bar);
  auto* menuBar = static_cast<QMainWindow*>(qt::liveRecord(main)->widget.data())->menuBar();
  QMenu* popup = menuBar->actions().front()->menu();
  ASSERT_NE(popup, nullptr);
  QAction* exit = popup->actions().front();
  EXPECT_EQ(exit->text(), QStringLiteral("&Exit\tAlt-X"));
  // Stands for the user's click. The choice is posted and not sent, so it waits in the queue for
  // drainQueue to find.
  exit->trigger();
  std::vector<MSG> taken = drainQueue();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].hwnd, main);
  EXPECT_EQ(taken[0].message, UINT{WM_COMMAND});
  EXPECT_EQ(taken[0].wParam, 301u);
  SetMenu(main, nullptr);
  // Frees the pull-down along with the bar that holds it.
  DestroyMenu(bar);
}

// The progress window's two looks between steps: one waiting message that
// is no key goes through, and Esc is found among the keys.
TEST_F(MessageQueueTest, AProgressStepLetsAPostedMessageThroughAndFindsEscAmongTheKeys) {
  HWND main = frame();
  HWND child = view(main, 300, 200);
  press(clientOf(child), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  PostMessage(main, WM_USER + 5, 0, 0);
  press(clientOf(child), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  MSG message{};
  // The two ranges leave out WM_KEYFIRST to WM_KEYLAST. WM_USER + 5 lies above the keys, so the
  // second look finds it, although the X was queued earlier and stays where it is.
  bool passed = PeekMessage(&message, nullptr, 0, WM_KEYFIRST - 1, PM_REMOVE) ||
                PeekMessage(&message, nullptr, WM_KEYLAST + 1, UINT_MAX, PM_REMOVE);
  ASSERT_TRUE(passed);
  EXPECT_EQ(message.message, WM_USER + 5);
  std::vector<WPARAM> keys;
  // WM_CHAR lies in this range too, but nothing is translated here, so only the two key messages
  // appear.
  while (PeekMessage(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
    keys.push_back(message.wParam);
  EXPECT_EQ(keys, (std::vector<WPARAM>{'X', VK_ESCAPE}));
  EXPECT_TRUE(drainQueue().empty());
}

TEST_F(MessageQueueTest, PeekWithoutRemovingLeavesTheMessage) {
  HWND main = frame();
  PostMessage(main, WM_USER + 7, 0, 0);
  MSG message{};
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE));
  // The same message comes a second time because the first look left it in place; the last look
  // shows that it was there only once.
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER + 7);
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
}  // namespace zt::testing
