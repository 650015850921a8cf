/*
 * Carries out calculator keys on a text entry, keeping a tape of operands and a count of beeps. A
 * button press or a whole new text changes the entry first, then judgeEntry looks at its last
 * character and lets it stay, act or go. A two-operand key leaves its left operand in the
 * accumulators and itself in pending_; the next such key applies it to the entry. Results return
 * to the entry as text, so operands must be read, in the current base and mode, before anything
 * overwrites them.
 */
#include "tools/calculator_engine.h"

#include <cmath>
#include <cstring>

#include "tools/calculator_numbers.h"

namespace zt {
namespace {

// strchr also finds the set's terminating null, so a null character has to be ruled out first.
bool isIn(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// Two-operand keys that only integers have.
bool isBitwiseKey(char c) { return isIn(c, "%@^|"); }
bool isArithmeticKey(char c) { return isIn(c, "*+-/="); }
// One-operand keys that only integers have; "N" works in both modes.
bool isShiftOrInvertKey(char c) { return isIn(c, "<>~"); }

bool isOneOperand(char op) { return op == 'N' || isShiftOrInvertKey(op); }

// Integer arithmetic goes through unsigned bits because signed overflow is undefined, while
// unsigned wraps: 2147483647 + 1 comes back as -2147483648.
std::uint32_t bitsOf(std::int32_t value) { return static_cast<std::uint32_t>(value); }
std::int32_t valueOf(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

std::int32_t oneOperandResult(char op, std::int32_t v) {
  switch (op) {
    case '<':
      return valueOf(bitsOf(v) << 1);
    case '>':
      // Shifting unsigned bits brings a 0 in at the top, so -8 becomes 2147483644 and not -4.
      return valueOf(bitsOf(v) >> 1);
    case '~':
      return valueOf(~bitsOf(v));
    default:
      return valueOf(0u - bitsOf(v));
  }
}

}  // namespace

// Room for a full entry, one character past it and the terminating null.
CalculatorEngine::CalculatorEngine() : entry_(kEntryLimit + 2) { entry_.data()[0] = '\0'; }

const char* CalculatorEngine::baseLabel() const {
  // Fixed mode keeps base_ at 10, so it must be tested before the base.
  if (fixed_) return "Base: Fixed";
  switch (base_) {
    case 2:
      return "Base: Binary";
    case 8:
      return "Base: Octal";
    case 16:
      return "Base: Hex";
    default:
      return "Base: Decimal";
  }
}

const char* CalculatorEngine::tapeLine(std::uint16_t index) const {
  const CharBuf* line = tape_.at(index);
  return line ? line->data() : nullptr;
}

void CalculatorEngine::entryChanged(const char* text) {
  setEntry(text);
  judgeEntry();
}

void CalculatorEngine::press(const CalculatorButton& button) {
  switch (button.action) {
    case CalculatorAction::kType:
      type(mnemonicOf(button));
      break;
    case CalculatorAction::kCycleBase:
      cycleBase();
      break;
    case CalculatorAction::kToggleFixed:
      toggleFixed();
      break;
    case CalculatorAction::kZap:
      // Clears the entry alone; a pending operator and its left operand stay.
      setEntry("");
      break;
    case CalculatorAction::kQuit:
      break;
  }
}

void CalculatorEngine::chooseTapeLine(std::uint16_t index) {
  const char* line = tapeLine(index);
  if (!line) return;
  while (*line == ' ') ++line;
  char word[kEntryLimit + 1];
  // Only the word before the blank is taken from "12 +", or the operator would act too. A line
  // written from an empty entry, " +", yields the operator itself.
  std::size_t length = std::strcspn(line, " ");
  if (length > kEntryLimit) length = kEntryLimit;
  std::memcpy(word, line, length);
  word[length] = '\0';
  entryChanged(word);
}

// The entry has room for one character past its limit, so that an
// operator typed into a full entry still acts; a digit there goes again.
void CalculatorEngine::type(char c) {
  std::size_t length = std::strlen(entry_.data());
  entry_.data()[length] = c;
  entry_.data()[length + 1] = '\0';
  judgeEntry();
  // Judging has already removed a character that does not belong, so that one does not beep a
  // second time here.
  if (std::strlen(entry_.data()) > kEntryLimit) {
    beep();
    removeLastCharacter();
  }
}

void CalculatorEngine::cycleBase() {
  // The value is read in the old base before base_ changes: decimal 255 becomes ff.
  std::int32_t value =
      fixed_ ? truncateToInteger(readFixed(entry_.data())) : readInteger(entry_.data(), base_);
  fixed_ = false;
  base_ = base_ == 2 ? 8 : base_ == 8 ? 10 : base_ == 10 ? 16 : 2;
  showInteger(value);
}

void CalculatorEngine::toggleFixed() {
  bool entering = !fixed_;
  std::int32_t integer = entering ? readInteger(entry_.data(), base_) : 0;
  float real = entering ? 0.0f : readFixed(entry_.data());
  fixed_ = entering;
  // With nothing pending, the next two-operand key loads both accumulators again, so the float one
  // needs no reset here.
  pending_ = 0;
  accumulator_ = 0;
  base_ = 10;
  if (entering) {
    showFloat(static_cast<float>(integer));
  } else {
    showInteger(truncateToInteger(real));
  }
}

void CalculatorEngine::setEntry(const char* text) {
  std::size_t length = std::strlen(text);
  if (length > kEntryLimit) length = kEntryLimit;
  // memmove, because the text may lie in the entry's own buffer.
  std::memmove(entry_.data(), text, length);
  entry_.data()[length] = '\0';
}

void CalculatorEngine::removeLastCharacter() {
  std::size_t length = std::strlen(entry_.data());
  if (length > 0) entry_.data()[length - 1] = '\0';
}

// A removed character changes the entry again, so the character before it
// is judged in turn, as the entry field's change notice would have it.
void CalculatorEngine::judgeEntry() {
  // Each pass either returns or shortens the entry, so the loop ends at an empty entry at the
  // latest.
  for (std::size_t length; (length = std::strlen(entry_.data())) > 0;) {
    char c = entry_.data()[length - 1];
    if (isArithmeticKey(c) || (isBitwiseKey(c) && !fixed_)) {
      twoOperandKey(c);
      return;
    }
    if (c == 'N' || (isShiftOrInvertKey(c) && !fixed_)) {
      oneOperandKey(c);
      return;
    }
    if (isDigitOfMode(c)) return;
    beep();
    removeLastCharacter();
  }
}

bool CalculatorEngine::isDigitOfMode(char c) const {
  switch (base_) {
    case 2:
      return c == '0' || c == '1';
    case 8:
      return c >= '0' && c <= '7';
    case 16:
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    default:
      return (c >= '0' && c <= '9') || (c == '.' && fixed_);
  }
}

void CalculatorEngine::twoOperandKey(char c) {
  removeLastCharacter();
  // In "12+5*" the "*" first completes 12 + 5, which puts "5 =" on the tape and 17 in the entry.
  // Then "17 *" is written and "*" becomes pending.
  if (pending_) {
    applyPending();
  } else {
    accumulator_ = readInteger(entry_.data(), base_);
    floatAccumulator_ = readFixed(entry_.data());
  }
  if (c == '=') {
    pending_ = 0;
  } else {
    writeTapeLine(c);
    pending_ = c;
  }
}

// The key stays in the entry while it is read: reading stops before it.
void CalculatorEngine::oneOperandKey(char c) {
  char before = pending_;
  // applyPending takes its operator from pending_ and clears it, so the waiting one is set aside
  // and put back: "12+5N=" still adds, giving 7.
  pending_ = c;
  applyPending();
  pending_ = before;
}

void CalculatorEngine::applyPending() {
  char op = pending_;
  std::int32_t v = readInteger(entry_.data(), base_);
  float f = readFixed(entry_.data());
  pending_ = 0;
  if (isOneOperand(op)) {
    if (fixed_) {
      // Only "N" can arrive here, since judgeEntry turns the shift and invert keys away in fixed
      // mode.
      showFloat(-f);
    } else {
      showInteger(oneOperandResult(op, v));
    }
    return;
  }
  applyToAccumulators(op, v, f);
  // The tape line is made from the operand still in the entry and then empties it, so it has to
  // come before the result is shown.
  writeTapeLine('=');
  if (fixed_) {
    showFloat(floatAccumulator_);
  } else {
    showInteger(accumulator_);
  }
}

// A zero divisor beeps and keeps the accumulator.  So does a float result
// beyond the float range: its text could not be read back as a number.
// The one quotient that overflows 32 bits, INT32_MIN / -1, wraps to
// INT32_MIN (remainder 0) instead of trapping.
void CalculatorEngine::applyToAccumulators(char op, std::int32_t v, float f) {
  if (fixed_) {
    // Worked out in a local, so that a result that is not finite can be dropped with the
    // accumulator untouched.
    float result = floatAccumulator_;
    switch (op) {
      case '+':
        result += f;
        break;
      case '-':
        result -= f;
        break;
      case '*':
        result *= f;
        break;
      case '/':
        if (f == 0.0f) {
          beep();
          return;
        }
        result /= f;
        break;
      default:
        return;
    }
    if (!std::isfinite(result)) {
      beep();
      return;
    }
    floatAccumulator_ = result;
    return;
  }
  std::uint32_t a = bitsOf(accumulator_);
  std::uint32_t b = bitsOf(v);
  switch (op) {
    case '+':
      accumulator_ = valueOf(a + b);
      break;
    case '-':
      accumulator_ = valueOf(a - b);
      break;
    case '*':
      accumulator_ = valueOf(a * b);
      break;
    case '/':
    case '%':
      if (v == 0) {
        beep();
      } else if (v == -1) {
        accumulator_ = op == '/' ? valueOf(0u - a) : 0;
      } else {
        // Division truncates toward zero: -7 / 2 is -3 and -7 % 3 is -1.
        accumulator_ = op == '/' ? accumulator_ / v : accumulator_ % v;
      }
      break;
    case '@':
      accumulator_ = valueOf(a & b);
      break;
    case '^':
      accumulator_ = valueOf(a ^ b);
      break;
    case '|':
      accumulator_ = valueOf(a | b);
      break;
    default:
      break;
  }
}

void CalculatorEngine::writeTapeLine(char op) {
  std::size_t length = std::strlen(entry_.data());
  // A full entry of 255 characters plus blank, operator and null takes 258 bytes. The key itself
  // must be off the entry by now.
  char line[kEntryLimit + 4];
  std::memcpy(line, entry_.data(), length);
  line[length] = ' ';
  line[length + 1] = op;
  line[length + 2] = '\0';
  if (tape_.count() >= kTapeLimit) {
    tape_.setCursor(0);
    tape_.deleteCurrent();
  }
  tape_.addCopy(line);
  ++tapeLinesWritten_;
  setEntry("");
  if (tape_.count() > kTapeRowsShown)
    tapeTop_ = static_cast<std::uint16_t>(tape_.count() - kTapeRowsShown);
}

void CalculatorEngine::showInteger(std::int32_t value) {
  char text[kNumberTextSize];
  writeInteger(value, base_, text);
  setEntry(text);
}

void CalculatorEngine::showFloat(float value) {
  char text[kNumberTextSize];
  writeFixed(value, text);
  setEntry(text);
}

}  // namespace zt
