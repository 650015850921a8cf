/*
 * Holds the calculator's buttons as one constant table and finds a button by its mnemonic
 * character. A button's text is the one source of its key, so relabelling it can change which key
 * finds it.
 */
#include "tools/calculator_buttons.h"

#include <cstring>

#include "support/string_utils.h"

namespace zt {

namespace {

using A = CalculatorAction;

}  // namespace

// "b&Se" covers columns 21 to 25 and rows 1 and 2. Mnemonics must differ by more than case, as the
// search stops at the first match: F finds the digit "&F", so "f&Ix" answers to I.
const CalculatorButton kCalculatorButtons[] = {
    {"b&Se", 21, 1, 5, 2, A::kCycleBase}, {"f&Ix", 21, 3, 5, 2, A::kToggleFixed},
    {"&Zap", 21, 5, 5, 2, A::kZap},       {"&Neg", 21, 7, 5, 2, A::kType},
    {"&Quit", 21, 11, 5, 2, A::kQuit},

    {"&|", 13, 1, 3, 2, A::kType},        {"&@", 17, 1, 3, 2, A::kType},
    {"&^", 13, 3, 3, 2, A::kType},        {"&~", 17, 3, 3, 2, A::kType},
    {"&<", 13, 5, 3, 2, A::kType},        {"&>", 17, 5, 3, 2, A::kType},
    {"&+", 13, 7, 3, 2, A::kType},        {"&-", 17, 7, 3, 2, A::kType},
    {"&*", 13, 9, 3, 2, A::kType},        {"&/", 17, 9, 3, 2, A::kType},
    {"&=", 13, 11, 3, 2, A::kType},       {"&%", 17, 11, 3, 2, A::kType},

    {"&A", 1, 1, 3, 2, A::kType},         {"&B", 5, 1, 3, 2, A::kType},
    {"&C", 9, 1, 3, 2, A::kType},         {"&D", 1, 3, 3, 2, A::kType},
    {"&E", 5, 3, 3, 2, A::kType},         {"&F", 9, 3, 3, 2, A::kType},
    {"&7", 1, 5, 3, 2, A::kType},         {"&8", 5, 5, 3, 2, A::kType},
    {"&9", 9, 5, 3, 2, A::kType},         {"&4", 1, 7, 3, 2, A::kType},
    {"&5", 5, 7, 3, 2, A::kType},         {"&6", 9, 7, 3, 2, A::kType},
    {"&1", 1, 9, 3, 2, A::kType},         {"&2", 5, 9, 3, 2, A::kType},
    {"&3", 9, 9, 3, 2, A::kType},         {"&0", 5, 11, 3, 2, A::kType},
    {"&.", 9, 11, 3, 2, A::kType},
};

// Counted here because the header declares the array without its size.
const std::size_t kCalculatorButtonCount = sizeof kCalculatorButtons / sizeof kCalculatorButtons[0];

char mnemonicOf(const CalculatorButton& button) {
  const char* amp = std::strchr(button.text, '&');
  return amp ? amp[1] : '\0';
}

const CalculatorButton* calculatorButtonFor(char key) {
  // mnemonicOf answers zero for a text without "&", so a zero key would match such a button.
  if (key == '\0') return nullptr;
  for (std::size_t i = 0; i < kCalculatorButtonCount; ++i) {
    if (upperCaseLetter(mnemonicOf(kCalculatorButtons[i])) == upperCaseLetter(key))
      return &kCalculatorButtons[i];
  }
  return nullptr;
}

}  // namespace zt
