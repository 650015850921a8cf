// The calculator's arithmetic and its texts, apart from any window: the
// dialog feeds it button presses, the entry field's changes and tape
// choices, then shows what it reads back (the entry, the base label, the
// tape and its top line) and sounds a beep for each one counted.
//
// Every change of the entry is judged at its last character: a digit of
// the base stays, an operator acts, anything else beeps and goes.  Integer
// arithmetic is 32-bit and wraps; fixed mode computes in single precision.
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"
#include "support/char_buf.h"
#include "support/string_collection.h"
#include "tools/calculator_buttons.h"

namespace zt {

class CalculatorEngine : public HeapObject {
 public:
  // Longer entries are cut; a digit typed into a full entry beeps and goes.
  static constexpr std::uint16_t kEntryLimit = 255;
  // Past this many tape lines the oldest goes for each new one.
  static constexpr std::uint16_t kTapeLimit = 1000;
  // Adding a line scrolls the tape so that at most this many newest show.
  static constexpr std::uint16_t kTapeRowsShown = 8;

  CalculatorEngine();
  CalculatorEngine(const CalculatorEngine&) = delete;
  CalculatorEngine& operator=(const CalculatorEngine&) = delete;

  // The entry field now holds `text` (typed into, or written back by the
  // dialog); its last character is judged.  An entry the engine left is
  // judged unchanged, so the dialog's own write-back may come in again.
  void entryChanged(const char* text);
  // Any button but "&Quit", which only ends the dialog.
  void press(const CalculatorButton& button);
  // The tape's line `index` was chosen: its first word becomes the entry,
  // judged as if typed.  An index past the end is ignored.
  void chooseTapeLine(std::uint16_t index);

  const char* entry() const { return entry_.data(); }
  int base() const { return base_; }
  bool fixed() const { return fixed_; }
  const char* baseLabel() const;

  std::uint16_t tapeCount() const { return tape_.count(); }
  const char* tapeLine(std::uint16_t index) const;
  // The line the tape shows at its top; moves only when a line is added.
  std::uint16_t tapeTop() const { return tapeTop_; }
  // Every line ever added, the dropped ones included, so that a mirror of
  // the tape can tell how many are new.
  std::uint32_t tapeLinesWritten() const { return tapeLinesWritten_; }
  // Beeps asked for since construction.
  std::uint32_t beeps() const { return beeps_; }

 private:
  void type(char c);
  void cycleBase();
  void toggleFixed();
  void setEntry(const char* text);
  void removeLastCharacter();
  void judgeEntry();
  bool isDigitOfMode(char c) const;
  void twoOperandKey(char c);
  void oneOperandKey(char c);
  void applyPending();
  void applyToAccumulators(char op, std::int32_t v, float f);
  void writeTapeLine(char op);
  void showInteger(std::int32_t value);
  void showFloat(float value);
  void beep() { ++beeps_; }

  CharBuf entry_;
  StringCollection tape_;
  std::uint16_t tapeTop_ = 0;
  std::uint32_t tapeLinesWritten_ = 0;
  std::uint32_t beeps_ = 0;
  int base_ = 10;
  bool fixed_ = false;
  char pending_ = 0;  // the two-operand operator waiting for its operand
  std::int32_t accumulator_ = 0;
  float floatAccumulator_ = 0;
};

}  // namespace zt
