// The "Edit Defaults" dialog, laid out from the settings table down
// columns 30 cells wide.  An on/off entry changes as its box is clicked,
// so Cancel keeps that; numbers and colours are read only by Ok, which
// then puts the client colours into effect on the frame and every view.
// The table is written to its file at the program's end, as always.
#pragma once

#include "adapter/windows_interface.h"
#include "shell/settings_table.h"

namespace zt {

void RunEditDefaults(HWND frame, SettingsTable& settings);

}  // namespace zt
