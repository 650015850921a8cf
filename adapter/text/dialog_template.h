// Reading an in-memory dialog template into a DialogDescription.
//
// Layout, 16-bit values little-endian:
//   header  style (32), control count (8), x, y, cx, cy (16 each), menu
//           name, class name and caption (each zero-terminated); with
//           DS_SETFONT then a point size (16) and a zero-terminated face
//   control x, y, cx, cy, id (16 each), style (32), zero-terminated class
//           name and text, then one byte of creation-data length
// Coordinates are logical units, 8 to a character cell.
#pragma once

#include <cstddef>

namespace zt {

struct DialogDescription;

// Longest caption or control text kept; longer ones are cut.
inline constexpr int kTemplateTextLimit = 255;

// Reads `size` bytes and nothing beyond them.  Null when the header does
// not fit.  Controls that do not fit, or more than the control count,
// are left out; a control wholly outside the dialog's client rows is left
// out and one reaching beyond them is cut.  A class name other than
// "static", "button", "edit" and "listbox" (in any case) is fatal: "Bad
// class name %s.".
DialogDescription* ReadDialogTemplate(const void* bytes, std::size_t size);

}  // namespace zt
