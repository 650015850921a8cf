#include "testing/desktop/desktop_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "textwin/input/keys.h"
#include "textwin/windows/input_poll.h"

namespace zt::testing {

bool DesktopInput::push(const InputEvent& event, std::uint32_t ticksBefore) {
  // Taken before the push raises the waiting count, and written only on success: with a full queue
  // it wraps to head_, the oldest entry.
  int slot = (head_ + script_.waiting()) % ScriptedInput::kCapacity;
  if (!script_.push(event)) return false;
  ticksBefore_[slot] = ticksBefore;
  return true;
}

bool DesktopInput::pushAction(std::function<void()> action) {
  int slot = (head_ + script_.waiting()) % ScriptedInput::kCapacity;
  if (!script_.push(InputEvent{})) return false;
  ticksBefore_[slot] = 0;
  actions_[slot] = std::move(action);
  return true;
}

void DesktopInput::pushLate(const InputEvent& key, int looks) {
  lateKey_ = key;
  lateLooks_ = looks;
}

bool DesktopInput::pushMade(std::function<InputEvent()> make, std::uint32_t ticksBefore) {
  int slot = (head_ + script_.waiting()) % ScriptedInput::kCapacity;
  if (!script_.push(InputEvent{})) return false;
  ticksBefore_[slot] = ticksBefore;
  makers_[slot] = std::move(make);
  return true;
}

bool DesktopInput::nextInput(InputEvent& event, int timeoutMs) {
  if (timeoutMs != 0) lastWaitMs_ = timeoutMs;
  while (script_.waiting() > 0) {
    // A point of the script is reached by a dispatcher with nothing left to
    // do (the one poll that may wait), once the poll has handed on
    // everything read before it: not by a long operation looking for a key
    // between its steps, which would read on past it.
    if (actions_[head_] && (timeoutMs == 0 || InputWaiting())) {
      emptyPolls_ = 0;
      return false;
    }
    int slot = head_;
    head_ = (head_ + 1) % ScriptedInput::kCapacity;
    emptyPolls_ = 0;
    clock_.advanceTicks(ticksBefore_[slot]);
    script_.nextInput(event, timeoutMs);
    if (makers_[slot]) {
      event = makers_[slot]();
      makers_[slot] = nullptr;
    }
    if (!actions_[slot]) return true;
    std::function<void()> action = std::move(actions_[slot]);
    actions_[slot] = nullptr;
    action();
  }
  if (lateLooks_ >= 0 && lateLooks_-- == 0) {
    emptyPolls_ = 0;
    event = lateKey_;
    return true;
  }
  if (++emptyPolls_ < kStarvedPolls) return false;
  if (!starved_) {
    starved_ = true;
    ADD_FAILURE() << "the scripted input ran out inside a loop the test does not drive "
                     "(a modal dialog or a menu still open)";
  }
  if (++escapesFed_ > kUnwindEscapes) {
    std::fputs("text-mode desktop: Escape does not end the loop; giving up\n", stderr);
    std::abort();
  }
  event = InputEvent::keyEvent(kKeyEsc);
  return true;
}

}  // namespace zt::testing
