/*
 * Provides the message loop calls over one queue and a table of 256 key states, both shared by the
 * whole process. Posting appends to the queue; GetMessage and PeekMessage search it with take,
 * which also sets Shift, Ctrl and Alt as they were for that message. TranslateMessage must follow
 * with the same message, because it finds the typed characters by time stamp and puts them at the
 * front, and DispatchMessage then calls the window procedure. Nothing here takes a lock, so the
 * calls belong on one thread.
 */
#include "adapter/qt/message_queue.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>

#include "adapter/qt/window_record.h"

using namespace zt::qt;

namespace {

constexpr BYTE kDown = 0x80;

// The typed characters travel beside the MSG, which has no field for them.
struct Queued {
  MSG message{};
  HeldKeys held;
  UINT characterMessage = 0;
  std::string characters;  // for TranslateMessage
};

struct MessageQueue {
  std::deque<Queued> waiting;
  // A flag and not an entry in the queue, so messages posted after the quit still come before it.
  bool quit = false;
  int quitCode = 0;
  DWORD serial = 0;
  // The characters of the key messages taken last, by their time stamp.
  std::deque<Queued> taken;
};

MessageQueue& queue() {
  static MessageQueue messages;
  return messages;
}

std::array<BYTE, 256>& keyStates() {
  static std::array<BYTE, 256> states{};
  return states;
}

// Changes only these three entries; the others keep what SetKeyboardState put there.
void hold(const HeldKeys& held) {
  auto& states = keyStates();
  states[VK_SHIFT] = held.shift ? kDown : 0;
  states[VK_CONTROL] = held.control ? kDown : 0;
  states[VK_MENU] = held.alt ? kDown : 0;
}

void enqueue(Queued item, bool first = false) {
  MessageQueue& messages = queue();
  // The time is a running count and no clock. It gives each entry its own stamp, by which
  // TranslateMessage finds the key again.
  item.message.time = ++messages.serial;
  if (first) {
    messages.waiting.push_front(std::move(item));
  } else {
    messages.waiting.push_back(std::move(item));
  }
  // Wakes a GetMessage that sleeps in processEvents, so that it looks at the queue again.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

// Follows the parents upward, so a filter on a window also lets through messages for the windows
// inside it.
bool isWithin(HWND target, HWND window) {
  for (WindowRecord* record = liveRecord(target); record; record = record->parent) {
    if (handleOf(record) == window) return true;
  }
  return false;
}

// Both ends of the range count, and 0 with 0 means no filter on the message number.
bool matches(const MSG& message, HWND window, UINT first, UINT last) {
  if (window && !isWithin(message.hwnd, window)) return false;
  if (first == 0 && last == 0) return true;
  return message.message >= first && message.message <= last;
}

bool quitMatches(HWND window, UINT first, UINT last) {
  // The quit belongs to no window, so a call that asks for one window's messages doesn't see it.
  if (window) return false;
  return (first == 0 && last == 0) || (WM_QUIT >= first && WM_QUIT <= last);
}

// The first waiting message that matches, or WM_QUIT once none does.
bool take(MSG* out, HWND window, UINT first, UINT last, bool remove) {
  MessageQueue& messages = queue();
  for (auto it = messages.waiting.begin(); it != messages.waiting.end(); ++it) {
    if (!matches(it->message, window, first, last)) continue;
    *out = it->message;
    // Happens even when the message is only looked at and stays in the queue.
    hold(it->held);
    if (remove) {
      if (!it->characters.empty()) {
        messages.taken.push_back(*it);
        // Keeps the last 16 keys with characters, so a loop that doesn't translate can't make the
        // list grow without end.
        if (messages.taken.size() > 16) messages.taken.pop_front();
      }
      messages.waiting.erase(it);
    }
    return true;
  }
  if (messages.quit && quitMatches(window, first, last)) {
    *out = MSG{};
    out->message = WM_QUIT;
    out->wParam = static_cast<WPARAM>(messages.quitCode);
    if (remove) messages.quit = false;
    return true;
  }
  return false;
}

}  // namespace

namespace zt::qt {

void postKey(WindowRecord* window, UINT message, WPARAM virtualKey, HeldKeys held,
             UINT characterMessage, const std::string& characters) {
  Queued item;
  item.message.hwnd = handleOf(window);
  item.message.message = message;
  item.message.wParam = virtualKey;
  // The low word of lParam is the repeat count: one press.
  item.message.lParam = 1;
  item.held = held;
  item.characterMessage = characterMessage;
  item.characters = characters;
  enqueue(std::move(item));
}

void postInput(WindowRecord* window, UINT message, WPARAM wParam, LPARAM lParam, HeldKeys held) {
  Queued item;
  item.message.hwnd = handleOf(window);
  item.message.message = message;
  item.message.wParam = wParam;
  item.message.lParam = lParam;
  item.held = held;
  enqueue(std::move(item));
}

bool messageWaiting(const WindowRecord* window, UINT message, WPARAM wParam) {
  HWND handle = handleOf(const_cast<WindowRecord*>(window));
  const auto& waiting = queue().waiting;
  return std::any_of(waiting.begin(), waiting.end(), [&](const Queued& item) {
    return item.message.hwnd == handle && item.message.message == message &&
           item.message.wParam == wParam;
  });
}

void dropMessagesFor(const WindowRecord* window) {
  auto& waiting = queue().waiting;
  HWND handle = handleOf(const_cast<WindowRecord*>(window));
  for (auto it = waiting.begin(); it != waiting.end();) {
    it = it->message.hwnd == handle ? waiting.erase(it) : std::next(it);
  }
}

// The serial keeps running, so a stamp handed out earlier is not given to a new message.
void clearMessages() {
  MessageQueue& messages = queue();
  messages.waiting.clear();
  messages.taken.clear();
  messages.quit = false;
  messages.quitCode = 0;
}

}  // namespace zt::qt

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = liveRecord(window);
  // A null window is accepted and a dead handle is refused.
  if (window && !record) return 0;
  postInput(record, message, wParam, lParam, HeldKeys{});
  return 1;
}

void PostQuitMessage(int exitCode) {
  MessageQueue& messages = queue();
  messages.quit = true;
  messages.quitCode = exitCode;
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

// Waits on Qt's loop, which sleeps until an event comes, whenever nothing
// matching is queued.
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last) {
  for (;;) {
    if (take(message, window, first, last, true)) return message->message == WM_QUIT ? 0 : 1;
    // Without an application no event can arrive to end the wait, so the caller's loop is told to
    // quit.
    if (!QCoreApplication::instance()) {
      *message = MSG{};
      message->message = WM_QUIT;
      return 0;
    }
    // Returns after any Qt event, whether or not it posted something, hence the loop around it.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  // Lets waiting Qt events run first, since they may post the very messages asked for.
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  return take(message, window, first, last, (remove & PM_REMOVE) != 0) ? 1 : 0;
}

BOOL TranslateMessage(const MSG* message) {
  if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return 0;
  auto& taken = queue().taken;
  for (auto it = taken.begin(); it != taken.end(); ++it) {
    if (it->message.time != message->time) continue;
    Queued key = std::move(*it);
    // Removed once used, so translating the same message a second time gives nothing and answers
    // 0.
    taken.erase(it);
    // Put in front, last byte first, so that they come next in order.
    for (auto c = key.characters.rbegin(); c != key.characters.rend(); ++c) {
      Queued character;
      character.message = key.message;
      character.message.message = key.characterMessage;
      // Through unsigned char, so byte 0x82 arrives as 0x82 and not as a huge sign-extended value.
      character.message.wParam = static_cast<unsigned char>(*c);
      character.held = key.held;
      enqueue(std::move(character), true);
    }
    return 1;
  }
  return 0;
}

LRESULT DispatchMessage(const MSG* message) {
  WindowRecord* record = liveRecord(message->hwnd);
  // The window may have gone between taking the message and dispatching it.
  if (!record) return 0;
  return callProcedure(record, message->message, message->wParam, message->lParam);
}

SHORT GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey >= 256) return 0;
  // A held key gives a negative number, which has the high bit set as callers of GetKeyState
  // expect.
  return (keyStates()[static_cast<std::size_t>(virtualKey)] & kDown) ? SHORT{-128} : SHORT{0};
}

BOOL SetKeyboardState(const BYTE* state) {
  if (!state) return 0;
  // Reads 256 bytes from state. The next message taken overwrites Shift, Ctrl and Alt again
  // through hold.
  std::memcpy(keyStates().data(), state, keyStates().size());
  return 1;
}
