/*
 * Builds a dialog template as raw bytes in one growing block. The constructor writes the header,
 * then each control is appended as a record at the end. Every write that adds bytes first passes
 * through grow, which checks the size limit and hands back the spot to fill. Style, control count
 * and rectangle stay at fixed header offsets, so later calls patch them in place without moving
 * any record.
 */
#include "shell/dialog_template.h"

#include <cstring>

#include "adapter/windows_interface.h"
#include "support/error_report.h"

namespace zt {
namespace {

// 4 style + 1 control count + 8 rectangle + 2 empty-name bytes = 15.
constexpr std::size_t kHeaderFixedBytes = 15;   // style to class name
constexpr std::size_t kControlFixedBytes = 14;  // x to style
constexpr std::uint16_t kFontPointSize = 8;
constexpr char kFontFace[] = "Courier";
constexpr std::uint8_t kMaxControls = 255;

// Written byte by byte, low byte first, because fields land on odd offsets such as 5; -2 arrives
// as 0xFFFE and is stored as FE FF.
void put16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value) {
  put16(at, static_cast<std::uint16_t>(value));
  put16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t get16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

// The upper half is widened before the shift, so its top bit never reaches the sign bit of an int.
std::uint32_t get32(const std::uint8_t* at) {
  return get16(at) | std::uint32_t{get16(at + 2)} << 16;
}

// Copies the text with its terminator and answers the byte after it.
std::uint8_t* putText(std::uint8_t* at, const char* text, std::size_t length) {
  std::memcpy(at, text, length);
  at[length] = 0;
  return at + length + 1;
}

[[noreturn]] void templateFull() { fatalError("Out of memory for a dialog template."); }

}  // namespace

DialogTemplate::DialogTemplate(const char* caption, std::uint32_t style,
                               const DialogUnitRect& frame)
    : block_(1) {
  if (!caption) caption = "";
  std::size_t length = std::strlen(caption);
  bool setFont = (style & DS_SETFONT) != 0;
  // sizeof counts the terminator, so the font entry takes 2 + 8 = 10 bytes.
  std::size_t fontBytes = setFont ? 2 + sizeof kFontFace : 0;
  std::uint8_t* at = grow(kHeaderFixedBytes + length + 1 + fontBytes);
  put32(at, style);
  at[4] = 0;
  put16(at + 5, static_cast<std::uint16_t>(frame.x));
  put16(at + 7, static_cast<std::uint16_t>(frame.y));
  put16(at + 9, static_cast<std::uint16_t>(frame.cx));
  put16(at + 11, static_cast<std::uint16_t>(frame.cy));
  at[13] = 0;
  at[14] = 0;
  at = putText(at + kHeaderFixedBytes, caption, length);
  if (setFont) {
    put16(at, kFontPointSize);
    // One less than sizeof, since putText adds the terminator itself.
    putText(at + 2, kFontFace, sizeof kFontFace - 1);
  }
}

std::uint16_t DialogTemplate::addControl(int classIndex, const DialogUnitRect& place,
                                         std::uint16_t id, std::uint32_t style, const char* text) {
  const char* className = ControlClassName(classIndex);
  return addNamedControl(className ? className : ControlClassName(kControlStatic), place, id, style,
                         text);
}

std::uint16_t DialogTemplate::addNamedControl(const char* className, const DialogUnitRect& place,
                                              std::uint16_t id, std::uint32_t style,
                                              const char* text) {
  // The count is a single header byte; a 256th control would wrap it to 0.
  if (controlCount() == kMaxControls) templateFull();
  if (!text) text = "";
  std::size_t classLength = std::strlen(className);
  std::size_t textLength = std::strlen(text);
  // The last byte added is the creation data length. An "edit" control with text "123" takes 14 +
  // 5 + 4 + 1 = 24 bytes.
  std::uint8_t* at = grow(kControlFixedBytes + classLength + 1 + textLength + 1 + 1);
  put16(at, static_cast<std::uint16_t>(place.x));
  put16(at + 2, static_cast<std::uint16_t>(place.y));
  put16(at + 4, static_cast<std::uint16_t>(place.cx));
  put16(at + 6, static_cast<std::uint16_t>(place.cy));
  put16(at + 8, id);
  put32(at + 10, style);
  at = putText(at + kControlFixedBytes, className, classLength);
  at = putText(at, text, textLength);
  *at = 0;
  block_.data()[4] = static_cast<char>(controlCount() + 1);
  return size_;
}

// Bits are only added, never cleared. The font entry is written by the constructor alone, so
// DS_SETFONT has to be passed there.
void DialogTemplate::addStyle(std::uint32_t bits) {
  put32(reinterpret_cast<std::uint8_t*>(block_.data()), style() | bits);
}

std::uint32_t DialogTemplate::style() const { return get32(bytes()); }

// The axes are interleaved in the header (x, y, cx, cy), hence offsets 5 and 9 here and 7 and 11
// for the vertical pair.
void DialogTemplate::setHorizontal(std::int16_t x, std::int16_t cx) {
  auto* header = reinterpret_cast<std::uint8_t*>(block_.data());
  put16(header + 5, static_cast<std::uint16_t>(x));
  put16(header + 9, static_cast<std::uint16_t>(cx));
}

void DialogTemplate::setVertical(std::int16_t y, std::int16_t cy) {
  auto* header = reinterpret_cast<std::uint8_t*>(block_.data());
  put16(header + 7, static_cast<std::uint16_t>(y));
  put16(header + 11, static_cast<std::uint16_t>(cy));
}

DialogUnitRect DialogTemplate::frame() const {
  const std::uint8_t* header = bytes();
  return {
      static_cast<std::int16_t>(get16(header + 5)), static_cast<std::int16_t>(get16(header + 7)),
      static_cast<std::int16_t>(get16(header + 9)), static_cast<std::int16_t>(get16(header + 11))};
}

std::uint8_t* DialogTemplate::grow(std::size_t extra) {
  // Summed in size_t, so passing 65535 is noticed before the value is narrowed to 16 bits.
  std::size_t size = size_ + extra;
  if (size > UINT16_MAX) templateFull();
  block_.resize(static_cast<std::uint16_t>(size));
  // Taken after the resize, which may move the block, and from the old size_, which is advanced
  // only afterwards.
  std::uint8_t* at = reinterpret_cast<std::uint8_t*>(block_.data()) + size_;
  size_ = static_cast<std::uint16_t>(size);
  return at;
}

}  // namespace zt
