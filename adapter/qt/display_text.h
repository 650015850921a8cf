// The application's texts are bytes: valid UTF-8 shows as what it spells,
// and every other byte, a control character among them, as its code page
// 437 glyph, so that any file name is readable on the desktop.  What a
// user types goes the other way, into the bytes the application reads.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zt::qt {

// A line feed stays what it is where it has a meaning (the lines of a
// message); elsewhere it shows as its glyph.
enum class Kept { kNone, kLineFeed };

QString shownText(std::string_view bytes, Kept kept = Kept::kNone);

// A menu item's text: what follows its last tab shows as the item's
// shortcut text, after the one tab Qt reads, when it names a key (Alt-,
// Ctrl- or Shift- with a key, or a function key); any other tab, as in a
// file name of the window list, shows as its glyph.
QString menuItemText(std::string_view bytes);

// The bytes of typed text: a character of code page 437 as its code, any
// other as its UTF-8 bytes.
std::string typedBytes(const QString& text);

}  // namespace zt::qt
