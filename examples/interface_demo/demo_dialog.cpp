/*
 * Runs a modal dialog and turns what was entered into one line of text. The constructor lays out
 * the controls and allocates a command for each handler; the handlers then fill the list, follow
 * the check box and, on Ok, copy the name and colour into the object's own arrays.
 * RunControlsDialog reads those arrays after the modal run, so it destroys the object only when
 * the report is written.
 */
#include "examples/interface_demo/demo_dialog.h"

#include <cstdio>

#include "shell/application.h"
#include "shell/dialog_builder.h"

namespace zt {
namespace {

constexpr const char* kColours[] = {"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"};
constexpr WORD kAutoCheckBox = 3;   // BS_AUTOCHECKBOX
constexpr WORD kDefaultButton = 1;  // BS_DEFPUSHBUTTON
constexpr WORD kListNotify = 1;     // LBS_NOTIFY

class ControlsDialog : public DialogBuilder {
 public:
  ControlsDialog() : DialogBuilder("Controls", 44, 14, false, kDefaultDialogStyle) {
    Application* application = Application::current();
    addControl("Every control class", kControlStatic, 0, 0, 0, 1, 1, 30, 1);
    nameId_ = addLabelledField("&Name:", "ZT", 1, 3, 8);
    // Kept in a member because accept asks the list for its selection by this identifier.
    listId_ = application->allocateCommand(nullptr, this, memberHandler(&ControlsDialog::fillList),
                                           nullptr, 0);
    addControl("", kControlListBox, kListNotify, 0, listId_, 1, 5, 18, 6);
    // The check box's state is followed through its commands: this build
    // cannot ask it with BM_GETCHECK.
    addControl("&Wrap lines", kControlButton, kAutoCheckBox, 0,
               application->allocateCommand(nullptr, this,
                                            memberHandler(&ControlsDialog::toggleWrap), nullptr, 0),
               23, 6, 16, 1);
    addControl("&Ok", kControlButton, kDefaultButton, 0,
               application->allocateCommand(nullptr, this, memberHandler(&ControlsDialog::accept),
                                            nullptr, 0),
               22, 10, 8, 2);
    addControl("&Cancel", kControlButton, 0, 0,
               application->allocateCommand(
                   nullptr, this, memberHandler(&DialogBuilder::cancelDialog), nullptr, 0),
               32, 10, 8, 2);
  }

  char name[32] = {};
  // LB_GETTEXT takes no buffer size, so this must hold the longest entry of kColours: "Magenta"
  // needs 8 of the 16 bytes.
  char colour[16] = {};
  // Starts false to agree with a box that starts unchecked; toggleWrap flips it on each command,
  // so two clicks bring it back to false.
  bool wrap = false;

 private:
  WORD fillList(HWND dialog, WORD id, UINT message, LPARAM) {
    if (message != WM_INITDIALOG) return 0;
    for (const char* line : kColours)
      SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    return 1;
  }

  WORD toggleWrap(HWND, WORD, UINT message, LPARAM) {
    if (message != WM_COMMAND) return 0;
    wrap = !wrap;
    return 1;
  }

  WORD accept(HWND, WORD, UINT message, LPARAM) {
    if (message != WM_COMMAND) return 0;
    // The controls are read before EndDialog. The size passed limits the name to 31 characters and
    // a terminator.
    GetDlgItemText(dialog(), nameId_, name, sizeof name);
    // With nothing selected the answer is LB_ERR, which is negative; colour then stays empty and
    // the report says "no colour".
    auto chosen = SendDlgItemMessage(dialog(), listId_, LB_GETCURSEL, 0, 0);
    if (chosen >= 0)
      SendDlgItemMessage(dialog(), listId_, LB_GETTEXT, static_cast<WPARAM>(chosen),
                         reinterpret_cast<LPARAM>(colour));
    EndDialog(dialog(), 1);
    return 1;
  }

  WORD nameId_;
  WORD listId_;
};

}  // namespace

void RunControlsDialog(char* report, int size) {
  auto* dialog = new ControlsDialog;
  dialog->runModal();
  if (dialog->cancelled()) {
    std::snprintf(report, static_cast<std::size_t>(size), "Cancelled.");
  } else {
    // A 31-character name with "no colour" and "no wrap" takes 31 + 2 + 9 + 2 + 7 = 51 characters
    // and a terminator, which fits the 64 bytes of the caller in demo_commands.cpp.
    std::snprintf(report, static_cast<std::size_t>(size), "%s, %s, %s", dialog->name,
                  dialog->colour[0] ? dialog->colour : "no colour",
                  dialog->wrap ? "wrap" : "no wrap");
  }
  dialog->destroy(true);
}

}  // namespace zt
