// The in-memory dialog template: the one byte format in which the
// application describes a dialog to the windowing interface (it writes it
// with shell/dialog_template.h), and its reader, the same for every
// implementation.  All 16-bit values are little-endian.
//
// Header:
//   0       u32  style (low word first)
//   4       u8   control count
//   5       i16  x, y, cx, cy (dialog units)
//   13      u8   menu name: empty (0)
//   14      u8   class name: empty (0)
//   15      L+1  caption, NUL-terminated
//   16+L    u16  with DS_SETFONT only: point size
//   18+L    F+1  with DS_SETFONT only: face name, NUL-terminated
// Each control, in the order added:
//   0       i16  x, y, cx, cy (dialog units)
//   8       u16  control id
//   10      u32  style (low word first)
//   14      C+1  class name, NUL-terminated: "static", "button",
//                "combobox", "edit" or "listbox"
//   15+C    T+1  text, NUL-terminated
//   16+C+T  u8   creation data length: 0
#pragma once

#include <cstddef>
#include <cstdint>

namespace zt {

// The control classes a template names, by class index.
enum DialogControlClass : int {
  kControlUnknown = -1,
  kControlStatic = 0,
  kControlButton = 1,
  kControlComboBox = 2,
  kControlEdit = 3,
  kControlListBox = 4,
};
inline constexpr int kControlClassCount = 5;
// "static", "button", "combobox", "edit", "listbox"; null outside 0 to 4.
const char* ControlClassName(int classIndex);
// The class index of a class name in any case; kControlUnknown for a name
// of no class.
int ControlClassOf(const char* name);

// The longest texts kept; longer ones are cut.
inline constexpr int kTemplateTextLimit = 255;
inline constexpr int kTemplateClassNameLimit = 16;
inline constexpr int kTemplateFaceLimit = 31;

struct TemplateHeader {
  std::uint32_t style = 0;
  // As written: a damaged block may hold fewer controls.
  std::uint8_t controlCount = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  char caption[kTemplateTextLimit + 1] = {};
  // Both empty unless the style has DS_SETFONT and the block holds them.
  std::uint16_t pointSize = 0;
  char face[kTemplateFaceLimit + 1] = {};
};

struct TemplateControl {
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::uint16_t id = 0;
  std::uint32_t style = 0;
  int classIndex = kControlUnknown;
  char className[kTemplateClassNameLimit + 1] = {};
  char text[kTemplateTextLimit + 1] = {};
  // Its bytes in the block, from `start` up to but not including `end`.
  std::size_t start = 0;
  std::size_t end = 0;
};

// Reads `size` bytes and nothing beyond them; writes nothing and reports
// nothing, so a damaged template only ever gives less.  The header is read
// when the reader is made; the controls follow one by one.
class DialogTemplateReader {
 public:
  DialogTemplateReader(const void* bytes, std::size_t size);
  DialogTemplateReader(const DialogTemplateReader&) = delete;
  DialogTemplateReader& operator=(const DialogTemplateReader&) = delete;

  // False when the block ends inside the header's fixed part or its two
  // names; nothing is read then.
  bool valid() const { return valid_; }
  // A caption the block cuts off holds what the block has of it.
  const TemplateHeader& header() const { return header_; }

  // The next control; false once the count is reached, when the caption or
  // the font was cut off, or when the rest of the block holds no whole
  // control, each of which ends the controls.
  bool next(TemplateControl& control);

 private:
  bool has(std::size_t n) const { return size_ - at_ >= n; }
  std::uint8_t byte() { return bytes_[at_++]; }
  std::uint16_t word();
  std::uint32_t dword();
  // A NUL-terminated text, cut after `limit` characters; false when the
  // block ends before its NUL.
  bool text(char* out, int limit);
  void readHeader();

  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool valid_ = false;
  bool more_ = false;
  int read_ = 0;
  TemplateHeader header_;
};

}  // namespace zt
