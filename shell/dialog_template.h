// The writer of the dialog templates the application hands the windowing
// interface; the byte layout, and the reader of both implementations, are
// in adapter/dialog_template_reader.h.  With DS_SETFONT the header names
// 8-point "Courier".
#pragma once

#include <cstdint>

#include "adapter/dialog_template_reader.h"
#include "memory/heap/heap_object.h"
#include "support/char_buf.h"

namespace zt {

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
  // A null caption is written as empty.  With DS_SETFONT in `style` the
  // header ends with the 8-point "Courier" entry.
  DialogTemplate(const char* caption, std::uint32_t style, const DialogUnitRect& frame);
  DialogTemplate(const DialogTemplate&) = delete;
  DialogTemplate& operator=(const DialogTemplate&) = delete;

  // Answers the template size afterwards.  An unknown class index is
  // written as "static"; a null text as empty.
  std::uint16_t addControl(int classIndex, const DialogUnitRect& place, std::uint16_t id,
                           std::uint32_t style, const char* text);
  // The same with the class by name, written as it is, whatever it names.
  std::uint16_t addNamedControl(const char* className, const DialogUnitRect& place,
                                std::uint16_t id, std::uint32_t style, const char* text);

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
