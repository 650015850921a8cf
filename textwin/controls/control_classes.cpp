/*
 * Ties the edit box, button, static text, check box and dialog classes to their procedures in the
 * class table, and leaves the list box to an installer of its own.
 */
#include "textwin/controls/control_classes.h"

#include "textwin/controls/button_controls.h"
#include "textwin/controls/dialog.h"
#include "textwin/controls/edit_box.h"
#include "textwin/controls/list_box.h"
#include "textwin/windows/window_class_table.h"

namespace zt {

void InstallControlClasses() {
  InstallListBoxClass();
  SetClassProcedure(CLASS_EDIT, EditBoxProcedure);
  SetClassProcedure(CLASS_BUTTON, ButtonProcedure);
  SetClassProcedure(CLASS_STATIC, StaticProcedure);
  SetClassProcedure(CLASS_CHECK_BOX, CheckBoxProcedure);
  SetClassProcedure(CLASS_DIALOG, DialogProcedure);
}

}  // namespace zt
