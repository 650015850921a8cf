// A dialog template in the in-memory layout the windowing interface reads
// to make a dialog.  All 16-bit values are little-endian.
//
// Header:
//   0       u32  style (low word first)
//   4       u8   control count
//   5       i16  x, y, cx, cy (dialog units)
//   13      u8   menu name: empty (0)
//   14      u8   class name: empty (0)
//   15      L+1  caption, NUL-terminated
//   16+L    u16  with kDialogSetFont only: point size, always 8
//   18+L    8    with kDialogSetFont only: "Courier", NUL-terminated
// Each control, in the order added:
//   0       i16  x, y, cx, cy (dialog units)
//   8       u16  control id
//   10      u32  style (low word first)
//   14      C+1  class name, NUL-terminated
//   15+C    T+1  text, NUL-terminated
//   16+C+T  u8   creation data length: 0
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"
#include "support/char_buf.h"

namespace zt {

inline constexpr std::uint32_t kDialogSetFont = 0x00000040;

// The control classes a template names, by class index.
enum DialogControlClass : int {
  kControlStatic = 0,
  kControlButton = 1,
  kControlComboBox = 2,
  kControlEdit = 3,
  kControlListBox = 4,
};
inline constexpr int kControlClassCount = 5;
// "static", "button", "combobox", "edit", "listbox"; null outside 0 to 4.
const char* ControlClassName(int classIndex);

struct DialogUnitRect {
  std::int16_t x;
  std::int16_t y;
  std::int16_t cx;
  std::int16_t cy;
};

// The template bytes, grown to exactly their size before each control is
// written.  A template that would pass 65535 bytes or 255 controls ends
// the program through the fatal report, as exhausted storage does.
class DialogTemplate : public HeapObject {
 public:
  // A null caption is written as empty.  With kDialogSetFont in `style` the
  // header ends with the 8-point "Courier" entry.
  DialogTemplate(const char* caption, std::uint32_t style, const DialogUnitRect& frame);
  DialogTemplate(const DialogTemplate&) = delete;
  DialogTemplate& operator=(const DialogTemplate&) = delete;

  // Answers the template size afterwards.  An unknown class index is
  // written as "static"; a null text as empty.
  std::uint16_t addControl(int classIndex, const DialogUnitRect& place, std::uint16_t id,
                           std::uint32_t style, const char* text);

  void addStyle(std::uint32_t bits);
  std::uint32_t style() const;
  void setHorizontal(std::int16_t x, std::int16_t cx);
  void setVertical(std::int16_t y, std::int16_t cy);
  DialogUnitRect frame() const;

  std::uint8_t controlCount() const { return bytes()[4]; }
  std::uint16_t size() const { return size_; }
  const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(block_.data()); }

 private:
  // Grows the block to `extra` more bytes and answers where they start.
  std::uint8_t* grow(std::size_t extra);

  CharBuf block_;
  std::uint16_t size_ = 0;
};

}  // namespace zt
