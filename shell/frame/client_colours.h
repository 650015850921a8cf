// The client colours of the settings put into effect: the class
// background becomes a brush of the "Client Background" colour, and the
// frame and every view are painted again.
#pragma once

#include "adapter/windows_interface.h"
#include "shell/settings_table.h"

namespace zt {

// The colour of a colour entry.
COLORREF SettingColour(const SettingEntry& entry);

void ApplyClientColours(HWND frame, const SettingsTable& settings);

}  // namespace zt
