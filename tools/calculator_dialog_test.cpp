#include "tools/calculator_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/desktop/shell_desktop.h"

namespace zt {
namespace {

using testing::ControlKind;
using testing::ShownControl;

// The calculator on the test desktop, read back from its controls: the
// base label is its one static text, the tape its list box, the entry its
// edit field.
class CalculatorDialogTest : public testing::ShellDesktopTest {
 protected:
  // Runs the calculator over the keys queued so far and then Esc.
  void run() {
    desktop_.key(VK_ESCAPE);
    RunCalculator(nullptr);
    EXPECT_EQ(desktop_.waitingInput(), 0);
  }
  void look(const std::function<void()>& check) { desktop_.whenReached(check); }

  std::string label() const { return textOf(ControlKind::kStatic); }
  std::string entry() const { return textOf(ControlKind::kEdit); }
  std::vector<std::string> tape() const {
    HWND calculator = desktop_.topDialog();
    for (const ShownControl& control : desktop_.controls(calculator))
      if (control.kind == ControlKind::kList) return desktop_.listItems(calculator, control.id);
    ADD_FAILURE() << "no tape";
    return {};
  }

 private:
  std::string textOf(ControlKind kind) const {
    for (const ShownControl& control : desktop_.controls(desktop_.topDialog()))
      if (control.kind == kind) return control.text;
    ADD_FAILURE() << "no control of the kind";
    return "";
  }
};

using Lines = std::vector<std::string>;

TEST_F(CalculatorDialogTest, TwelvePlusFiveEqualsShowsBothTapeLinesAndSeventeen) {
  look([&] {
    EXPECT_EQ(label(), "Base: Decimal");
    EXPECT_EQ(tape(), Lines{});
    EXPECT_EQ(entry(), "");
  });
  desktop_.type("12+");
  look([&] {
    EXPECT_EQ(tape(), Lines{"12 +"});
    EXPECT_EQ(entry(), "");
  });
  desktop_.type("5=");
  look([&] {
    EXPECT_EQ(tape(), (Lines{"12 +", "5 ="}));
    EXPECT_EQ(entry(), "17");
  });
  run();
}

TEST_F(CalculatorDialogTest, HexNegationAndInversionThroughTheButtons) {
  desktop_.altLetter('s');  // b&Se: decimal to hex
  desktop_.type("ff");
  look([&] {
    EXPECT_EQ(label(), "Base: Hex");
    // The new base writes the empty entry's 0.
    EXPECT_EQ(entry(), "0FF");
  });
  desktop_.type("n");  // &Neg
  look([&] { EXPECT_EQ(entry(), "ffffff01"); });
  desktop_.type("~");
  look([&] { EXPECT_EQ(entry(), "fe"); });
  run();
}

TEST_F(CalculatorDialogTest, DivisionByZeroBeepsAndLeavesTheDividend) {
  desktop_.type("7/0");
  int beepsBefore = 0;
  look([&] {
    EXPECT_EQ(entry(), "0");
    beepsBefore = desktop_.beeps();
  });
  desktop_.type("=");
  look([&] {
    EXPECT_EQ(tape(), (Lines{"7 /", "0 ="}));
    EXPECT_EQ(entry(), "7");
    EXPECT_EQ(desktop_.beeps(), beepsBefore + 1);
  });
  run();
}

TEST_F(CalculatorDialogTest, ADigitOutsideTheBaseBeepsAndGoes) {
  desktop_.altLetter('s');
  desktop_.altLetter('s');
  desktop_.altLetter('s');  // hex, binary, octal
  desktop_.type("17");
  int beepsBefore = 0;
  look([&] {
    EXPECT_EQ(label(), "Base: Octal");
    EXPECT_EQ(entry(), "017");
    beepsBefore = desktop_.beeps();
  });
  desktop_.type("9");
  look([&] {
    EXPECT_EQ(entry(), "017");
    EXPECT_EQ(desktop_.beeps(), beepsBefore + 1);
  });
  run();
}

// Every line stays on the tape; which eight show is the list's to scroll.
TEST_F(CalculatorDialogTest, TheTapeKeepsEveryLineInOrder) {
  desktop_.type("1+2+3+4+5+");
  look([&] {
    EXPECT_EQ(tape(), (Lines{"1 +", "2 =", "3 +", "3 =", "6 +", "4 =", "10 +", "5 =", "15 +"}));
  });
  run();
}

TEST_F(CalculatorDialogTest, ChoosingATapeLineCopiesItsNumberIntoTheEntry) {
  desktop_.type("12+5=");
  look([&] { ASSERT_EQ(tape(), (Lines{"12 +", "5 ="})); });
  desktop_.clickListItem(0, 0);
  look([&] { EXPECT_EQ(entry(), "12"); });
  // The chosen number is judged as typed: an operator after it acts on it.
  desktop_.type("*2=");
  look([&] { EXPECT_EQ(entry(), "24"); });
  run();
}

TEST_F(CalculatorDialogTest, EveryRunStartsAfreshAndQuitEndsIt) {
  desktop_.altLetter('s');
  desktop_.type("a+");
  desktop_.altLetter('q');
  RunCalculator(nullptr);
  ASSERT_EQ(desktop_.waitingInput(), 0);
  look([&] {
    EXPECT_EQ(label(), "Base: Decimal");
    EXPECT_EQ(tape(), Lines{});
    EXPECT_EQ(entry(), "");
  });
  desktop_.type("a");
  look([&] { EXPECT_EQ(entry(), ""); });
  run();
}

}  // namespace
}  // namespace zt
