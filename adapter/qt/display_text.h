// The application's texts are bytes: valid UTF-8 shows as what it spells,
// and every other byte, a control character among them, as its code page
// 437 glyph, so that any file name is readable on the desktop.  What a
// user types goes the other way, into the bytes the application reads.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zt::qt {

// A tab or a line feed stays what it is where it has a meaning (the
// shortcut text of a menu item, the lines of a message); elsewhere it
// shows as its glyph.
enum class Kept { kNone, kTab, kLineFeed };

QString shownText(std::string_view bytes, Kept kept = Kept::kNone);

// The bytes of typed text: a character of code page 437 as its code, any
// other as its UTF-8 bytes.
std::string typedBytes(const QString& text);

}  // namespace zt::qt
