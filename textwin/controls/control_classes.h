// Installs the procedures of the control classes: text box, list box, edit
// box, push button, static text, check box and dialog.
#pragma once

namespace zt {

void InstallControlClasses();

}  // namespace zt
