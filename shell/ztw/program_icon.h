// The desktop program's icon, drawn by scripts/make-icons.sh and built into
// the program: the windows' icon, and the one LoadIcon and the About box's
// icon control find by the name "ZTW".
#pragma once

namespace zt {

// Once the desktop is up, before the first window is made.
void UseProgramIcon();

}  // namespace zt
