// A small program on the terminal back end: it draws code-page-437 glyphs
// in colours, shows its size, the last key and mouse button event it
// decoded, and ends on "q".  The tmux check drives it.
#include <unistd.h>

#include <cstdio>

#include "terminal/terminal.h"
#include "textwin/screen/screen.h"

namespace {

using zt::InputEvent;
using zt::InputKind;
using zt::MouseChange;

// Blanks the whole screen before writing, so it serves for the first picture and after a resize,
// when it also clears the rows that show() fills.
void draw() {
  for (int row = 0; row < zt::ScreenRows(); ++row)
    for (int column = 0; column < zt::ScreenColumns(); ++column)
      zt::PutCell(row, column, ' ', 7, 0);
  zt::PutString(0, 0, "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB", 15, 1);
  // The Z is no hexadecimal digit, so it ends the \xBA escape. The row is ten cells wide, like the
  // borders above and below.
  zt::PutString(1, 0, "\xBAZT check\xBA", 15, 1);
  zt::PutString(2, 0, "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC", 15, 1);
  zt::PutString(4, 0, "Colour", 4, 3);
  zt::PutString(5, 0, "\x01 \xB0\xB1\xB2 \xF0 \x82 \x1E\x1F \x7F", 14, 0);
  zt::PutString(6, 0, "Press q to quit.", 7, 0);
  char text[48];
  std::snprintf(text, sizeof text, "pid %d", static_cast<int>(::getpid()));
  zt::PutString(7, 0, text, 7, 0);
  std::snprintf(text, sizeof text, "size %dx%d", zt::ScreenRows(), zt::ScreenColumns());
  zt::PutString(10, 0, text, 7, 0);
}

void show(int row, const char* text) {
  // Blanks the row first, or a shorter text would leave the end of a longer one behind it.
  for (int column = 0; column < zt::ScreenColumns(); ++column) zt::PutCell(row, column, ' ', 7, 0);
  zt::PutString(row, 0, text, 10, 0);
}

const char* changeName(MouseChange change) {
  switch (change) {
    case MouseChange::kLeftDown:
      return "left down";
    case MouseChange::kLeftUp:
      return "left up";
    case MouseChange::kRightDown:
      return "right down";
    case MouseChange::kRightUp:
      return "right up";
    case MouseChange::kMoved:
      break;
  }
  return "moved";
}

}  // namespace

int main() {
  zt::Terminal terminal;
  // Must come before draw(), whose screen calls need an installed screen.
  zt::installScreen(&terminal);
  draw();
  char text[80];
  for (;;) {
    InputEvent event;
    // nextInput also flushes, so what draw() and show() wrote reaches the terminal here. After a
    // second without an event it answers false and the loop waits again.
    if (!terminal.nextInput(event, 1000)) continue;
    if (event.kind == InputKind::kResize) {
      draw();
    } else if (event.kind == InputKind::kKey) {
      // The whole key code is compared, not just its low byte 0x71, the letter q; a capital Q has
      // 0x51 and does not end the program.
      if (event.key == 0x1071) break;  // q
      std::snprintf(text, sizeof text, "key %04X/%02X", event.key, event.shift);
      show(8, text);
    } else if (event.change != MouseChange::kMoved) {
      std::snprintf(text, sizeof text, "mouse %d,%d %s", event.column, event.row,
                    changeName(event.change));
      show(9, text);
    }
  }
  // `terminal` is destroyed when main returns, so it is uninstalled while it still exists.
  zt::installScreen(nullptr);
  return 0;
}
