// The character a key stands for on the US layout, looked up by its scan
// code alone, so that Alt+letter combinations (which carry no character)
// can be turned back into their letters.
#pragma once

#include <cstdint>

namespace zt {

// Scan codes 01h-35h and 39h give the US characters (Esc 1Bh, Backspace
// 08h, Enter 0Dh, Space); 82h and 83h (Alt+minus, Alt+equals) give "-" and
// "=".  Either shift flag (bit 0 or 1) selects the shifted characters.
// Everything else gives 0, Tab and the back-quote key included.
char TranslateKey(std::uint16_t keyCode, std::uint8_t shiftFlags);

}  // namespace zt
