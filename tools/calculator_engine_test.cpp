/*
 * Drives the engine without a window and checks the entry, the tape and the beep count it leaves.
 * Most checks spell their input as a string of keys, which pressKeys turns into button presses; a
 * table of such strings covers the arithmetic, the bases and fixed mode, each on a fresh engine.
 * The other tests hand over whole entry texts, choose tape lines, or push the entry, the tape and
 * the float range to their limits.
 */
#include "tools/calculator_engine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace zt {
namespace {

// Each character presses the button whose mnemonic it is, as its key
// would: digits and operators type themselves, "N" negates, "S" cycles the
// base, "I" toggles fixed mode, "Z" clears the entry.
void pressKeys(CalculatorEngine& engine, const std::string& keys) {
  for (char key : keys) {
    const CalculatorButton* button = calculatorButtonFor(key);
    // A failed ASSERT leaves only this helper, not the test that called it; it also keeps a null
    // button from being dereferenced below.
    ASSERT_NE(button, nullptr) << "no button for " << key;
    engine.press(*button);
  }
}

std::vector<std::string> tapeOf(const CalculatorEngine& engine) {
  std::vector<std::string> lines;
  // Each line is copied into a string, so that comparing tapes compares their text and the copy
  // outlives later changes to the tape.
  for (std::uint16_t i = 0; i < engine.tapeCount(); ++i) lines.push_back(engine.tapeLine(i));
  return lines;
}

// Gives all 32 digits, highest bit first and leading zeros kept, as the engine writes binary:
// binary(2) is thirty zeros and then "10".
std::string binary(std::uint32_t bits) {
  std::string text;
  for (int i = 31; i >= 0; --i) text += (bits >> i & 1) != 0 ? '1' : '0';
  return text;
}

// One key sequence with the state expected after its last key.
struct KeyCase {
  const char* name;
  const char* keys;
  // A string and not a pointer, so that comparing it with entry() compares characters.
  std::string entry;
  // Oldest line first. Typed hex letters appear in upper case here, while results are written in
  // lower case.
  std::vector<std::string> tape;
  // The total over the whole sequence, since the engine never resets its count.
  unsigned beeps;
};

// clang-format off
const KeyCase kKeyCases[] = {
    {"sum", "12+5=", "17", {"12 +", "5 ="}, 0},
    {"chained operator shows the running result", "12+5*", "", {"12 +", "5 =", "17 *"}, 0},
    {"chain finished", "12+5*2=", "34", {"12 +", "5 =", "17 *", "2 ="}, 0},
    {"negate then invert in hex", "SZffN", "ffffff01", {}, 0},
    {"invert", "SZffN~", "fe", {}, 0},
    {"hex written in lower case", "SZAB+1=", "ac", {"AB +", "1 ="}, 0},
    {"binary shift left", "SSZ1<", binary(2), {}, 0},
    {"negate in decimal", "8N", "-8", {}, 0},
    {"logical shift right", "8N>", "2147483644", {}, 0},
    {"one-operand keys leave the pending operator", "12+5N=", "7", {"12 +", "-5 ="}, 0},
    {"negating nothing", "N", "0", {}, 0},
    {"divide by zero keeps the accumulator", "7/0=", "7", {"7 /", "0 ="}, 1},
    {"remainder by zero keeps the accumulator", "7%0=", "7", {"7 %", "0 ="}, 1},
    {"signed division truncates", "7N/2=", "-3", {"-7 /", "2 ="}, 0},
    {"signed remainder", "7N%3=", "-1", {"-7 %", "3 ="}, 0},
    {"sum wraps at 32 bits", "2147483647+1=", "-2147483648", {"2147483647 +", "1 ="}, 0},
    {"product wraps", "65537*65537=", "131073", {"65537 *", "65537 ="}, 0},
    {"INT32_MIN / -1 wraps instead of trapping", "2147483647+1=/1N=", "-2147483648",
     {"2147483647 +", "1 =", "-2147483648 /", "-1 ="}, 0},
    {"INT32_MIN % -1 is 0", "2147483647+1=%1N=", "0",
     {"2147483647 +", "1 =", "-2147483648 %", "-1 ="}, 0},
    {"a long decimal wraps while read", "4294967297+0=", "1", {"4294967297 +", "0 ="}, 0},
    {"and", "SZf0@3c=", "30", {"F0 @", "3C ="}, 0},
    {"xor", "SZf0^3c=", "cc", {"F0 ^", "3C ="}, 0},
    {"or", "SZf0|3c=", "fc", {"F0 |", "3C ="}, 0},
    {"octal shows the 32-bit pattern", "SSSZ0-1=", "37777777777", {"0 -", "1 ="}, 0},
    {"cycling writes the value in the next base", "0-1=S", "ffffffff", {"0 -", "1 ="}, 0},
    {"9 is no octal digit", "SSSZ79", "7", {}, 1},
    {"2 is no binary digit", "SSZ12", "1", {}, 1},
    {"a point outside fixed mode", "1.", "1", {}, 1},
    {"operator on an empty entry", "+", "", {" +"}, 0},
    {"equals with nothing pending keeps the entry", "5=", "5", {}, 0},
    {"zap", "12Z", "", {}, 0},
    {"quit leaves the engine alone", "12Q", "12", {}, 0},
    {"into fixed mode", "10I", "10.000000", {}, 0},
    {"and back", "10II", "10", {}, 0},
    {"fixed sum", "IZ1.5+2.25=", "3.750000", {"1.5 +", "2.25 ="}, 0},
    {"fixed division", "IZ1/4=", "0.250000", {"1 /", "4 ="}, 0},
    {"fixed divide by zero", "IZ1/0=", "1.000000", {"1 /", "0 ="}, 1},
    {"fixed negate", "IZ2.5N", "-2.500000", {}, 0},
    {"bitwise keys are no fixed-mode keys", "IZ1@", "1", {}, 1},
    {"shift keys are no fixed-mode keys", "IZ1<", "1", {}, 1},
    {"leaving fixed mode truncates", "IZ2.7NI", "-2", {}, 0},
    {"leaving fixed mode saturates", "IZ99999999999I", "2147483647", {}, 0},
    {"cycling leaves fixed mode", "IZ2.7S", "2", {}, 0},
    {"toggling clears the pending operator", "12+IZ5=", "5", {"12 +"}, 0},
};
// clang-format on

TEST(CalculatorEngineTest, KeySequencesLeaveTheirEntryTapeAndBeeps) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    CalculatorEngine engine;
    // Many cases press "Z" right after "S" or "I", because changing the mode writes the empty
    // entry's 0. Without it "SffN" would be typed behind that 0, and digits after "I" would land
    // behind "0.000000".
    pressKeys(engine, c.keys);
    EXPECT_EQ(engine.entry(), c.entry);
    EXPECT_EQ(tapeOf(engine), c.tape);
    EXPECT_EQ(engine.beeps(), c.beeps);
    // The dialog's write-back of the entry comes in again as a change.
    engine.entryChanged(std::string(engine.entry()).c_str());
    // Each expected entry is empty or ends in a digit of its mode, so judging it again must
    // neither act, nor beep, nor add to the tape.
    EXPECT_EQ(engine.entry(), c.entry);
    EXPECT_EQ(tapeOf(engine), c.tape);
    EXPECT_EQ(engine.beeps(), c.beeps);
  }
}

TEST(CalculatorEngineTest, BaseLabelFollowsTheMode) {
  CalculatorEngine engine;
  // The label before any key is the first one collected, so seven labels come from six presses.
  std::vector<std::string> labels{engine.baseLabel()};
  // Four times "S" goes from 10 through 16, 2 and 8 back to 10; the two "I" enter and leave fixed
  // mode.
  for (const char* keys : {"S", "S", "S", "S", "I", "I"}) {
    pressKeys(engine, keys);
    labels.push_back(engine.baseLabel());
  }
  EXPECT_EQ(labels,
            (std::vector<std::string>{"Base: Decimal", "Base: Hex", "Base: Binary", "Base: Octal",
                                      "Base: Decimal", "Base: Fixed", "Base: Decimal"}));
}

TEST(CalculatorEngineTest, TextTypedIntoTheEntryIsJudgedAtItsLastCharacter) {
  CalculatorEngine engine;
  engine.entryChanged("12xyz");
  EXPECT_EQ(std::string(engine.entry()), "12");
  // One beep each for z, y and x, which go from the end until the 2 is reached.
  EXPECT_EQ(engine.beeps(), 3u);

  // The whole text arrives at once, yet its final operator acts as if it had been typed.
  engine.entryChanged("12+");
  EXPECT_EQ(std::string(engine.entry()), "");
  EXPECT_EQ(tapeOf(engine), std::vector<std::string>{"12 +"});

  // A digit in the middle is the user's business; only the last counts.
  engine.entryChanged("9x5");
  EXPECT_EQ(std::string(engine.entry()), "9x5");
  engine.entryChanged("9x5=");
  // The "+" from "12+" is still pending with 12 on its left, so "=" gives 12 + 9.
  EXPECT_EQ(std::string(engine.entry()), "21");  // "9x5" reads as 9
}

TEST(CalculatorEngineTest, HexDigitsOfEitherCaseStay) {
  CalculatorEngine engine;
  pressKeys(engine, "S");
  engine.entryChanged("aB");
  // Text handed over whole keeps its case; it is not rewritten in the case the buttons type.
  EXPECT_EQ(std::string(engine.entry()), "aB");
  EXPECT_EQ(engine.beeps(), 0u);
}

TEST(CalculatorEngineTest, BinaryReadingTakesEveryOtherDigitAsZero) {
  CalculatorEngine engine;
  pressKeys(engine, "SS");
  engine.entryChanged("1021<");  // reads 1001
  // 1001 is 9, and one shift to the left makes it 18.
  EXPECT_EQ(std::string(engine.entry()), binary(18));
}

TEST(CalculatorEngineTest, ChoosingATapeLineTakesItsFirstWord) {
  CalculatorEngine engine;
  pressKeys(engine, "12+5=");
  engine.chooseTapeLine(0);
  EXPECT_EQ(std::string(engine.entry()), "12");
  // The tape has only two lines, so this index must change nothing.
  engine.chooseTapeLine(7);
  EXPECT_EQ(std::string(engine.entry()), "12");

  // A line of another base is judged as if typed now.
  pressKeys(engine, "SZff+");
  pressKeys(engine, "SSS");
  engine.chooseTapeLine(2);
  EXPECT_EQ(std::string(engine.entry()), "");
  // Both F's are removed from the end with a beep each, which leaves the entry empty.
  EXPECT_EQ(engine.beeps(), 2u);
}

TEST(CalculatorEngineTest, ChoosingALineWithAnOperatorOnlyActsOnIt) {
  CalculatorEngine engine;
  pressKeys(engine, "+3");  // tape " +", pending +
  // Choosing the line replaces the 3 in the entry, so the 3 never reaches the sum.
  engine.chooseTapeLine(0);
  // The first word is "+": it completes 0 + nothing and pends + again.
  EXPECT_EQ(tapeOf(engine), (std::vector<std::string>{" +", " =", "0 +"}));
}

TEST(CalculatorEngineTest, TheTapeScrollsSoTheNewestEightShow) {
  CalculatorEngine engine;
  // The first "1+" writes one line and each of the seven others two, which makes 1 + 7 * 2 = 15
  // lines and a top of 15 - 8 = 7.
  for (int i = 1; i <= 8; ++i) pressKeys(engine, "1+");
  EXPECT_EQ(engine.tapeCount(), 15);  // "1 +", then "1 =", "n +" pairs
  EXPECT_EQ(engine.tapeTop(), 7);
  CalculatorEngine few;
  pressKeys(few, "1+2+3+4+");
  EXPECT_EQ(few.tapeCount(), 7);
  // Seven lines still fit in the eight rows, so the tape has not scrolled yet.
  EXPECT_EQ(few.tapeTop(), 0);
  pressKeys(few, "5+");
  EXPECT_EQ(few.tapeCount(), 9);
  EXPECT_EQ(few.tapeTop(), 1);
  // The running sum 1 + 2 + 3 + 4 + 5 stands on the last line.
  EXPECT_EQ(std::string(few.tapeLine(8)), "15 +");
}

TEST(CalculatorEngineTest, TheTapeKeepsItsNewestLinesWhenFull) {
  CalculatorEngine engine;
  // 1005 presses write 2009 lines, well past the limit of 1000, so the oldest 1009 are dropped.
  const unsigned presses = CalculatorEngine::kTapeLimit + 5;
  for (unsigned i = 0; i < presses; ++i) pressKeys(engine, "+");
  EXPECT_EQ(engine.tapeCount(), CalculatorEngine::kTapeLimit);
  // The first press writes one line, every later one two.
  EXPECT_EQ(engine.tapeLinesWritten(), 2 * presses - 1);
  EXPECT_EQ(engine.tapeTop(), CalculatorEngine::kTapeLimit - CalculatorEngine::kTapeRowsShown);
  // Every operand is an empty entry, which reads as 0, so the running sum stays 0.
  EXPECT_EQ(std::string(engine.tapeLine(CalculatorEngine::kTapeLimit - 1)), "0 +");
}

TEST(CalculatorEngineTest, TheEntryIsBounded) {
  CalculatorEngine engine;
  std::string digits(CalculatorEngine::kEntryLimit, '1');
  engine.entryChanged((digits + "2345").c_str());
  // The text is cut to 255 characters before it is judged, so the surplus digits go without a
  // beep.
  EXPECT_EQ(std::string(engine.entry()), digits);
  pressKeys(engine, "7");
  EXPECT_EQ(std::string(engine.entry()), digits);
  // This beep is for the 7, which was a valid digit but had no room.
  EXPECT_EQ(engine.beeps(), 1u);
  // An operator still acts on a full entry.
  pressKeys(engine, "+");
  EXPECT_EQ(engine.beeps(), 1u);
  EXPECT_EQ(tapeOf(engine), std::vector<std::string>{digits + " +"});
  EXPECT_EQ(std::string(engine.entry()), "");
}

TEST(CalculatorEngineTest, AFixedResultBeyondTheFloatRangeBeepsAndKeepsTheAccumulator) {
  CalculatorEngine engine;
  pressKeys(engine, "IZ10000000000000000000*10000000000000000000*");
  // 1e19 * 1e19 is about 1e38, still below the float limit of about 3.4e38, so nothing beeps yet.
  ASSERT_EQ(engine.beeps(), 0u);
  // A third factor would give about 1e57, beyond that limit, so the product so far must stay and
  // be shown.
  pressKeys(engine, "10000000000000000000=");
  EXPECT_EQ(engine.beeps(), 1u);
  float big = 1e19f;
  char expected[64];
  // The expected text comes from the same single-precision product, because 1e38 written out as a
  // decimal literal could differ in its rounded digits.
  std::snprintf(expected, sizeof expected, "%f", static_cast<double>(big * big));
  EXPECT_EQ(std::string(engine.entry()), expected);
}

TEST(CalculatorEngineTest, EachOpeningStartsAfresh) {
  CalculatorEngine engine;
  EXPECT_EQ(std::string(engine.entry()), "");
  EXPECT_EQ(engine.base(), 10);
  EXPECT_FALSE(engine.fixed());
  EXPECT_EQ(engine.tapeCount(), 0);
  // Nothing pending: "=" just reads the entry.
  pressKeys(engine, "5=");
  EXPECT_EQ(std::string(engine.entry()), "5");
}

}  // namespace
}  // namespace zt
