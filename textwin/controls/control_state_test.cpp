/*
 * Checks that a dialog, its controls and a second dialog opened over it hold separate state. The
 * fixture opens an outer dialog; the tests drive it with keys and compare focus items by address
 * with slots of the description's item array. The last test asks for the state of the wrong kind
 * of window, or of none, and expects the process to exit with a message. Descriptions are freed
 * after their windows close, since a closing control still writes to its item.
 */
#include <gtest/gtest.h>

#include <functional>

#include "textwin/controls/control_test_fixture.h"
#include "textwin/controls/dialog.h"
#include "textwin/controls/edit_box.h"
#include "textwin/controls/list_box.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

using testing::ControlTest;

enum : std::uint16_t { kIdEdit = 5, kIdList = 6, kIdInnerEdit = 8, kIdInnerButton = 9 };

// A modeless dialog "Outer" with an edit box and a list box.
class ControlStateTest : public ControlTest {
 protected:
  // The edit box is item 0 and so takes the focus when the dialog opens; the list is item 1, one
  // Tab further on.
  ControlStateTest() {
    outer_ = CreateDialogDescription("Outer", 10, 3, 10, 40);
    AddDialogItem(outer_, CLASS_EDIT, 1, 1, 10, 1, "abc", kIdEdit, 0);
    AddDialogItem(outer_, CLASS_LIST, 1, 3, 12, 4, nullptr, kIdList, 0);
    dialog_ = RunDialog(nullptr, outer_, 0, nullptr, nullptr);
  }
  ~ControlStateTest() override {
    // A 1 closes the window at once, while 0 would be turned into the cancel command first.
    SendEvent(dialog_, EV_CLOSE, 1);
    DestroyDialogDescription(outer_);
  }

  DialogDescription* outer_;
  TextWindow* dialog_;
};

TEST_F(ControlStateTest, ADialogOverADialogKeepsItsFocusApartFromTheControlsItems) {
  DialogDescription* inner = CreateDialogDescription("Inner", 14, 5, 6, 24);
  AddDialogItem(inner, CLASS_EDIT, 1, 1, 8, 1, "x", kIdInnerEdit, 0);
  AddDialogItem(inner, CLASS_BUTTON, 12, 1, 8, 1, "&Yes", kIdInnerButton, 0);
  TextWindow* over = RunDialog(dialog_, inner, 0, nullptr, nullptr);
  ASSERT_EQ(ActiveWindow(), DialogControl(over, kIdInnerEdit));

  // The inner dialog is a window of the outer one, yet no control of it:
  // its focus item is its own, not an item of the outer dialog.
  EXPECT_EQ(DialogStateOf(over).focusItem, &inner->items[0]);
  EXPECT_EQ(ControlItem(over), nullptr);

  // With two items, one Tab moves from index 0 to index 1 of the inner dialog and leaves the outer
  // dialog's focus item where it was.
  keys({kKeyTab});
  EXPECT_EQ(ActiveWindow(), DialogControl(over, kIdInnerButton));
  EXPECT_EQ(DialogStateOf(over).focusItem, &inner->items[1]);
  EXPECT_EQ(ControlItem(over), nullptr);
  EXPECT_EQ(ControlItem(DialogControl(over, kIdInnerButton)), &inner->items[1]);
  // The outer dialog and its controls are untouched.
  EXPECT_EQ(DialogStateOf(dialog_).focusItem, &outer_->items[0]);
  EXPECT_EQ(ControlItem(DialogControl(dialog_, kIdEdit)), &outer_->items[0]);
  EXPECT_EQ(ControlItem(DialogControl(dialog_, kIdList)), &outer_->items[1]);

  SendEvent(over, EV_CLOSE, 1);
  DestroyDialogDescription(inner);
}

TEST_F(ControlStateTest, ControlsOfADialogKeepTheirOwnStateBesideTheirItem) {
  TextWindow* edit = DialogControl(dialog_, kIdEdit);
  TextWindow* list = DialogControl(dialog_, kIdList);
  EXPECT_EQ(EditBoxStateOf(edit).cursorColumn, 3);  // after the label "abc"
  EXPECT_TRUE(EditBoxStateOf(edit).insert);

  // Tab moves the focus to the list, where Shift+F8 turns add mode on; the edit box must keep its
  // cursor column through both.
  keys({kKeyTab, kKeyShiftF8});
  EXPECT_EQ(DialogStateOf(dialog_).focusItem, &outer_->items[1]);
  EXPECT_FALSE(DialogStateOf(dialog_).modal);
  EXPECT_TRUE(ListBoxStateOf(list).addMode);
  EXPECT_EQ(ControlItem(list), &outer_->items[1]);
  EXPECT_EQ(EditBoxStateOf(edit).cursorColumn, 3);
}

using ControlStateDeathTest = ControlStateTest;

TEST_F(ControlStateDeathTest, AFamilysStateIsRefusedToAWindowOfAnotherClass) {
  TextWindow* edit = DialogControl(dialog_, kIdEdit);
  TextWindow* list = DialogControl(dialog_, kIdList);
  struct WrongFamilyCase {
    const char* name;
    std::function<void()> ask;
    const char* message;
  };
  // The messages are regular expressions matched against the error output, so the final dot is
  // escaped.
  const WrongFamilyCase cases[] = {
      {"edit box of a list box", [&] { EditBoxStateOf(list); },
       "Edit box state asked of a window of class 3\\."},
      {"list box of an edit box", [&] { ListBoxStateOf(edit); },
       "List box state asked of a window of class 4\\."},
      {"dialog of one of its controls", [&] { DialogStateOf(edit); },
       "Dialog state asked of a window of class 4\\."},
      {"edit box of a dialog", [&] { EditBoxStateOf(dialog_); },
       "Edit box state asked of a window of class 8\\."},
      {"list box of a plain text window",
       [&] {
         ListBoxStateOf(CreateTextWindow(CLASS_TEXT, nullptr, 0, 0, 3, 10, nullptr, nullptr,
                                         nullptr, 0, nullptr));
       },
       "List box state asked of a window of class 2\\."},
      {"dialog of no window", [] { DialogStateOf(static_cast<TextWindow*>(nullptr)); },
       "Dialog state asked of no window\\."},
  };
  for (const WrongFamilyCase& c : cases) {
    // The call runs in a child process, so its exit with code 1 leaves the test program and this
    // loop running.
    EXPECT_EXIT(c.ask(), ::testing::ExitedWithCode(1), c.message) << c.name;
  }
}

}  // namespace
}  // namespace zt
