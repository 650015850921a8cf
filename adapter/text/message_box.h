// The text-mode build's one message box, run modally: the caption as title,
// the text and an "&Ok" button.  A text of up to 26 characters gets the
// 30 x 8 box, centred on its line; a longer one, or a caption too long for
// that box's title row, widens the box, and each line feed starts a line
// of a left-aligned list, as far as the screen allows.  "&" shows as it is.  MessageBox shows it,
// the program's error reports too.
#pragma once

namespace zt {

void showMessageBox(const char* caption, const char* text);

}  // namespace zt
