// The command of every "&Window" item: the window showing the item's name
// comes forward (the frame for its own title, a view for its file's full
// name); a name no window shows is opened as a new view.  "&More
// windows..." asks for the name first.
#pragma once

#include "adapter/windows_interface.h"

namespace zt {

WORD ChooseListedWindow(HWND window, WORD id, UINT message, LPARAM parameter);

}  // namespace zt
