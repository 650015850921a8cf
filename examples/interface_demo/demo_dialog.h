// A dialog with a control of every class the templates carry: static
// texts, a labelled edit field, a list box, a check box and push buttons.
#pragma once

namespace zt {

// Runs it modally; answers the line it reports, in `report`.
void RunControlsDialog(char* report, int size);

}  // namespace zt
