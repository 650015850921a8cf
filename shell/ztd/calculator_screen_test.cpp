// The calculator on the terminal's screen: the tape in its box with the
// base label above it and the entry below, the newest eight tape lines
// shown, and a click on a tape line's cell.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "testing/desktop/text_mode_shell_desktop.h"
#include "tools/calculator_dialog.h"

namespace zt::testing {
namespace {

constexpr std::uint8_t kTopLeftCorner = 0xDA;
constexpr int kTapeRowsShown = 8;
constexpr int kDisplayWidth = 39;

// The calculator read back from the screen: the tape is found by its box,
// the entry sits on the row under the box and the base label on the row
// above it.
class CalculatorScreenTest : public TextModeShellTest {
 protected:
  // Runs the calculator over the keys queued so far and then Esc.
  void run() {
    screen_.key(kKeyEsc);
    RunCalculator(nullptr);
    EXPECT_EQ(screen_.waitingInput(), 0);
  }
  // A first run that only finds where the tape is, for clicks queued
  // before the next run.
  void locate() {
    look([] {});
    run();
  }
  void look(const std::function<void()>& check) {
    screen_.whenReached([this, check] {
      if (!tapeFound_) findTape();
      check();
    });
  }

  std::string text(int column, int row, int width) const {
    std::string out;
    for (int i = 0; i < width; ++i) out += static_cast<char>(screen_.character(column + i, row));
    std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
  }
  std::vector<std::string> tape() const {
    std::vector<std::string> lines;
    for (int i = 1; i <= kTapeRowsShown; ++i) {
      std::string line = text(tapeLeft_ + 1, tapeTop_ + i, kDisplayWidth);
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }
  std::string entry() const { return text(tapeLeft_, tapeTop_ + kTapeRowsShown + 2, 41); }
  std::string label() const { return text(tapeLeft_, tapeTop_ - 1, 41); }
  int tapeRow(int line) const { return tapeTop_ + 1 + line; }
  int tapeColumn() const { return tapeLeft_ + 2; }

 private:
  void findTape() {
    for (int row = 0; row < screen_.screen().rows(); ++row) {
      for (int column = 0; column < screen_.screen().columns(); ++column) {
        if (screen_.character(column, row) != kTopLeftCorner) continue;
        tapeLeft_ = column;
        tapeTop_ = row;
        tapeFound_ = true;
        return;
      }
    }
    ADD_FAILURE() << "no tape on the screen";
  }

  // Found before anything has the focus that would draw the box doubled.
  bool tapeFound_ = false;
  int tapeLeft_ = 0;
  int tapeTop_ = 0;
};

using Lines = std::vector<std::string>;

TEST_F(CalculatorScreenTest, TwelvePlusFiveEqualsShowsBothTapeLinesAndSeventeen) {
  look([&] {
    EXPECT_EQ(label(), "Base: Decimal");
    EXPECT_EQ(tape(), Lines{});
    EXPECT_EQ(entry(), "");
  });
  screen_.type("12+");
  look([&] {
    EXPECT_EQ(tape(), Lines{"12 +"});
    EXPECT_EQ(entry(), "");
  });
  screen_.type("5=");
  look([&] {
    EXPECT_EQ(tape(), (Lines{"12 +", "5 ="}));
    EXPECT_EQ(entry(), "17");
  });
  run();
}

TEST_F(CalculatorScreenTest, TheTapeScrollsSoThatTheNewestEightShow) {
  screen_.type("1+2+3+4+5+");
  look([&] {
    EXPECT_EQ(tape(), (Lines{"2 =", "3 +", "3 =", "6 +", "4 =", "10 +", "5 =", "15 +"}));
  });
  run();
}

TEST_F(CalculatorScreenTest, ChoosingATapeLineCopiesItsNumberIntoTheEntry) {
  locate();
  screen_.type("12+5=");
  look([&] { ASSERT_EQ(tape(), (Lines{"12 +", "5 ="})); });
  screen_.click(tapeColumn(), tapeRow(0));
  look([&] { EXPECT_EQ(entry(), "12"); });
  // The chosen number is judged as typed: an operator after it acts on it.
  screen_.type("*2=");
  look([&] { EXPECT_EQ(entry(), "24"); });
  run();
}

}  // namespace
}  // namespace zt::testing
