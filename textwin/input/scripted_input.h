// An input source that plays back a queue of events, for tests and for
// driving modal loops without a terminal.  It never waits.
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"
#include "textwin/input/input_event.h"

namespace zt {

class ScriptedInput : public InputSource, public HeapObject {
 public:
  static constexpr int kCapacity = 256;

  // Events beyond kCapacity waiting are dropped; answers false then.
  bool push(const InputEvent& event);
  bool pushKey(std::uint16_t key, std::uint8_t shift = 0) {
    return push(InputEvent::keyEvent(key, shift));
  }
  // A left press and release at one cell.
  bool pushClick(int column, int row);

  int waiting() const { return count_; }
  // How often nextInput was asked, how long it was allowed to wait in total
  // when nothing was queued, and how often it was allowed to wait without a
  // bound then: lets a test see that an idle loop waits instead of
  // spinning, and how long.
  int polls() const { return polls_; }
  long waitedMs() const { return waitedMs_; }
  int endlessWaits() const { return endlessWaits_; }

  bool nextInput(InputEvent& event, int timeoutMs) override;

 private:
  InputEvent events_[kCapacity];
  int head_ = 0;
  int count_ = 0;
  int polls_ = 0;
  long waitedMs_ = 0;
  int endlessWaits_ = 0;
};

}  // namespace zt
