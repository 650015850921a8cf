#include "tools/calculator_buttons.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace zt {
namespace {

TEST(CalculatorButtonsTest, KeysFindTheirButtonsInEitherCase) {
  struct {
    char key;
    const char* text;
  } const cases[] = {{'a', "&A"},   {'A', "&A"},   {'f', "&F"},   {'s', "b&Se"},
                     {'I', "f&Ix"}, {'z', "&Zap"}, {'n', "&Neg"}, {'q', "&Quit"},
                     {'.', "&."},   {'%', "&%"},   {'0', "&0"},   {'|', "&|"}};
  for (const auto& c : cases) {
    const CalculatorButton* button = calculatorButtonFor(c.key);
    ASSERT_NE(button, nullptr) << c.key;
    EXPECT_STREQ(button->text, c.text);
  }
  for (char key : {'x', 'G', ' ', '\0', '\t'}) EXPECT_EQ(calculatorButtonFor(key), nullptr);
}

// Two buttons on one key would make one of them unreachable from the
// keyboard; every typing button must type a character the entry judges.
TEST(CalculatorButtonsTest, EveryButtonHasAKeyOfItsOwn) {
  std::set<int> keys;
  for (std::size_t i = 0; i < kCalculatorButtonCount; ++i) {
    const CalculatorButton& button = kCalculatorButtons[i];
    char key = mnemonicOf(button);
    ASSERT_NE(key, '\0') << button.text;
    EXPECT_TRUE(keys.insert(std::toupper(static_cast<unsigned char>(key))).second) << button.text;
    EXPECT_EQ(calculatorButtonFor(key), &button);
  }
  EXPECT_EQ(keys.size(), 34u);
}

// The buttons share a 26 x 13 cell block left of the tape; none overlaps.
TEST(CalculatorButtonsTest, ButtonsDoNotOverlap) {
  for (std::size_t i = 0; i < kCalculatorButtonCount; ++i) {
    const CalculatorButton& a = kCalculatorButtons[i];
    EXPECT_LE(a.column + a.columns, 26) << a.text;
    EXPECT_LE(a.row + a.rows, 13) << a.text;
    for (std::size_t j = i + 1; j < kCalculatorButtonCount; ++j) {
      const CalculatorButton& b = kCalculatorButtons[j];
      bool apart = a.column + a.columns <= b.column || b.column + b.columns <= a.column ||
                   a.row + a.rows <= b.row || b.row + b.rows <= a.row;
      EXPECT_TRUE(apart) << a.text << " and " << b.text;
    }
  }
}

}  // namespace
}  // namespace zt
