// The text-mode dialog a dialog template describes (the format and its
// reader: adapter/dialog_template_reader.h).  Dialog units are logical
// units here, 8 to a character cell.
#pragma once

#include <cstddef>

namespace zt {

struct DialogDescription;

// Reads `size` bytes and nothing beyond them.  Null when the header does
// not fit.  Controls that do not fit, or more than the control count,
// are left out; a control wholly outside the dialog's client rows is left
// out and one reaching beyond them is cut.  A class name other than
// "static", "button", "edit" and "listbox" (in any case) is fatal: "Bad
// class name %s.".
DialogDescription* DialogFromTemplate(const void* bytes, std::size_t size);

}  // namespace zt
