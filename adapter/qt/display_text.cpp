/*
 * Converts between the application's bytes and the desktop's Unicode text. shownText takes each
 * well-formed UTF-8 sequence whole and turns other bytes into glyphs one at a time; menuItemText
 * applies it to the two sides of a shortcut tab separately. typedBytes goes back, preferring a
 * single code page 437 byte to UTF-8.
 */
#include "adapter/qt/display_text.h"

#include <QList>
#include <cstdint>

#include "support/code_page_437.h"

namespace zt::qt {
namespace {

// The length of the well-formed UTF-8 sequence at `at` (no overlong form,
// no surrogate, nothing past U+10FFFF), and its code point; 0 when the
// bytes there are no such sequence.
int utf8Sequence(std::string_view bytes, std::size_t at, char32_t& code) {
  // char may be signed, so the bytes are made unsigned before they are compared or shifted.
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  std::uint8_t lead = byte(at);
  int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  // The length is checked before any later byte is read, so a sequence cut off at the end gives 0.
  if (length == 0 || lead > 0xF4 || at + static_cast<std::size_t>(length) > bytes.size()) return 0;
  // Keeps the lead's payload bits: for E2 82 AC the mask is 0x0F, leaving 2, and the two following
  // bytes make it 0x82 and then 0x20AC.
  code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    std::uint8_t next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // The least code point each length may carry, indexed by length. C0 AF decodes to 0x2F, below
  // 0x80, and is refused as overlong.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

QString shownText(std::string_view bytes, Kept kept) {
  QString shown;
  shown.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t at = 0; at < bytes.size();) {
    auto byte = static_cast<std::uint8_t>(bytes[at]);
    char32_t code = 0;
    if (byte >= 0x80) {
      if (int length = utf8Sequence(bytes, at, code)) {
        shown.append(QString::fromUcs4(&code, 1));
        at += static_cast<std::size_t>(length);
        continue;
      }
    }
    bool control = byte < 0x20 || byte == 0x7F || byte >= 0x80;
    if (byte == '\n' && kept == Kept::kLineFeed) control = false;
    // Only this one byte is used up, so the bytes after a failed lead are tried afresh and may
    // still start a valid sequence.
    shown.append(control ? QChar(static_cast<char16_t>(codePage437Glyph(byte)))
                         : QChar(static_cast<char16_t>(byte)));
    ++at;
  }
  return shown;
}

namespace {

// A prefix needs something after it, so "Alt-" alone fails. "F1" and "F12" pass; "F" and "F1x" do
// not.
bool namesAKey(std::string_view text) {
  for (std::string_view held : {"Alt-", "Ctrl-", "Shift-"}) {
    if (text.starts_with(held)) return text.size() > held.size();
  }
  if (text.size() < 2 || text.size() > 3 || text[0] != 'F') return false;
  return text.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

}  // namespace

QString menuItemText(std::string_view bytes) {
  std::size_t tab = bytes.rfind('\t');
  if (tab == std::string_view::npos || !namesAKey(bytes.substr(tab + 1))) return shownText(bytes);
  std::string_view label = bytes.substr(0, tab);
  while (!label.empty() && label.back() == '\t') label.remove_suffix(1);
  // The separating tab is added after the conversion, since shownText would turn it into a glyph.
  return shownText(label) + QLatin1Char('\t') + shownText(bytes.substr(tab + 1));
}

std::string typedBytes(const QString& text) {
  std::string bytes;
  // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is handled as one code point.
  for (char32_t code : text.toUcs4()) {
    if (code < 0x80) {
      // ASCII is settled first, which lets a zero from codePage437Upper mean that the character
      // has no code there.
      bytes.push_back(static_cast<char>(code));
    } else if (std::uint8_t upper = codePage437Upper(code)) {
      bytes.push_back(static_cast<char>(upper));
    } else {
      bytes += QString::fromUcs4(&code, 1).toStdString();
    }
  }
  return bytes;
}

}  // namespace zt::qt
