/*
 * A ring buffer of events: pushes fill the slot behind the last one waiting and each poll takes
 * the oldest, wrapping round at kCapacity.
 */
#include "textwin/input/scripted_input.h"

namespace zt {

bool ScriptedInput::push(const InputEvent& event) {
  if (count_ == kCapacity) return false;
  events_[(head_ + count_) % kCapacity] = event;
  ++count_;
  return true;
}

bool ScriptedInput::pushClick(int column, int row) {
  // With one slot left the press is queued, the release dropped and false answered.
  return push(InputEvent::mouseEvent(column, row, kMouseLeft, MouseChange::kLeftDown)) &&
         push(InputEvent::mouseEvent(column, row, 0, MouseChange::kLeftUp));
}

bool ScriptedInput::nextInput(InputEvent& event, int timeoutMs) {
  ++polls_;
  if (count_ == 0) {
    if (timeoutMs == kWaitForInput) {
      ++endlessWaits_;
    } else {
      waitedMs_ += timeoutMs;
    }
    return false;
  }
  event = events_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return true;
}

}  // namespace zt
