// The input source of the text-mode desktop: a ScriptedInput queue that
// moves the manual clock so that separate clicks never make a double
// click, and that refuses to let a loop the test does not drive (a modal
// dialog or a menu left open) spin forever once the script is used up.
#pragma once

#include <cstdint>
#include <functional>

#include "textwin/input/scripted_input.h"
#include "textwin/windows/window_test_fixture.h"

namespace zt::testing {

class DesktopInput final : public InputSource {
 public:
  // Empty polls in a row after which the script counts as used up inside
  // a loop of its own: the test fails and Escape keys are fed until the
  // loops unwind.
  static constexpr int kStarvedPolls = 20000;
  // Escapes fed without the loops ending before the run is abandoned.
  static constexpr int kUnwindEscapes = 200;

  explicit DesktopInput(ManualClock& clock) : clock_(clock) {}

  // False when the queue is full.  `ticksBefore` moves the clock just
  // before the event is read.
  bool push(const InputEvent& event, std::uint32_t ticksBefore = 0);
  // `action` runs when the reading reaches this point of the script.
  bool pushAction(std::function<void()> action);
  // The event `make` answers when it is read, in its place in the script:
  // an event aimed at what shows only by then.
  bool pushMade(std::function<InputEvent()> make, std::uint32_t ticksBefore = 0);
  int waiting() const { return script_.waiting(); }
  // `key` comes once the script is used up and the input has been looked
  // at `looks` more times without finding anything.
  void pushLate(const InputEvent& key, int looks);
  // How long the last poll that might wait was allowed to (kWaitForInput:
  // without a bound).
  int lastWaitMs() const { return lastWaitMs_; }
  // The count of empty polls starts again: the harness is driving.
  void restartPatience() { emptyPolls_ = 0; }
  bool starved() const { return starved_; }

  bool nextInput(InputEvent& event, int timeoutMs) override;

 private:
  ManualClock& clock_;
  ScriptedInput script_;
  // Per queued event: the clock's move before it, for a point of the
  // script (a placeholder event) its action, and for an event made when
  // read (a placeholder too) its maker.
  std::uint32_t ticksBefore_[ScriptedInput::kCapacity] = {};
  std::function<void()> actions_[ScriptedInput::kCapacity];
  std::function<InputEvent()> makers_[ScriptedInput::kCapacity];
  int head_ = 0;
  int emptyPolls_ = 0;
  int escapesFed_ = 0;
  bool starved_ = false;
  InputEvent lateKey_;
  int lateLooks_ = -1;  // -1: no late key
  int lastWaitMs_ = 0;
};

}  // namespace zt::testing
