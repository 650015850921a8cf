// The calculator dialog's buttons: their texts, places in cells and what
// each does.  The mnemonic after "&" is also the button's key: Alt or the
// plain key presses it.
#pragma once

#include <cstddef>

namespace zt {

enum class CalculatorAction {
  kType,  // appends the mnemonic character to the entry
  kCycleBase,
  kToggleFixed,
  kZap,   // empties the entry
  kQuit,  // ends the dialog; nothing for the engine to do
};

struct CalculatorButton {
  const char* text;
  int column;
  int row;
  int columns;
  int rows;
  CalculatorAction action;
};

// In the order the dialog creates them.
extern const CalculatorButton kCalculatorButtons[];
extern const std::size_t kCalculatorButtonCount;

// The character after the "&" of the button's text.
char mnemonicOf(const CalculatorButton& button);
// The button whose mnemonic is `key`, letters in either case; null for none.
const CalculatorButton* calculatorButtonFor(char key);

}  // namespace zt
