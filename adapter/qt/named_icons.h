// Icons by name: the program gives its own before it registers its class,
// and LoadIcon and the icon statics of its dialogs find them by that name
// in any case.
#pragma once

#include <QIcon>

#include "adapter/windows_interface.h"

namespace zt::qt {

void setNamedIcon(const char* name, const QIcon& icon);
// A null icon for a handle of none.
QIcon iconOf(HICON icon);
// Null when no icon has that name.
HICON iconHandleOf(const char* name);

}  // namespace zt::qt
