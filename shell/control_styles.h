// The low (and, for the scroll bar, high) style words the program's
// dialogs give their controls, as DialogBuilder::addControl takes them.
#pragma once

#include "adapter/windows_interface.h"

namespace zt {

inline constexpr WORD kPushButton = static_cast<WORD>(BS_PUSHBUTTON);
inline constexpr WORD kDefaultPushButton = static_cast<WORD>(BS_DEFPUSHBUTTON);
inline constexpr WORD kCheckBox = static_cast<WORD>(BS_CHECKBOX);
inline constexpr WORD kCentredText = static_cast<WORD>(SS_CENTER);
inline constexpr WORD kScrollingField = static_cast<WORD>(ES_AUTOHSCROLL);
inline constexpr WORD kNotify = static_cast<WORD>(LBS_NOTIFY);
// High word: a vertical scroll bar.
inline constexpr WORD kVerticalBar = static_cast<WORD>(WS_VSCROLL >> 16);

}  // namespace zt
