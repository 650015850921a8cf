// The control test fixture with the window manager and the menu classes
// installed, a frame with a menu bar and helpers for scripted mouse input.
#pragma once

#include <string>

#include "textwin/controls/control_test_fixture.h"
#include "textwin/menus/menu_bar.h"
#include "textwin/menus/window_manager.h"
#include "textwin/windows/menu_object.h"
#include "textwin/windows/window_lists.h"

namespace zt::testing {

class MenuTest : public ControlTest {
 protected:
  explicit MenuTest(int rows = 16, int columns = 48) : ControlTest(rows, columns) {
    InstallMenuClasses();
  }
  ~MenuTest() override {
    for (MenuObject* menu : menus_) DestroyMenu(menu);
  }

  // A menu freed with the fixture.
  MenuObject* menu() {
    MenuObject* m = CreateMenu();
    menus_.push_back(m);
    return m;
  }

  // The frame, its events recorded under "Frame".
  TextWindow* frame(std::uint16_t style = 0) {
    return recorded(CLASS_FRAME, "Frame", 0, 0, -1, -1, nullptr, style);
  }

  void press(int column, int row) {
    input_.push(InputEvent::mouseEvent(column, row, kMouseLeft, MouseChange::kLeftDown));
    pump();
  }
  void moveTo(int column, int row) {
    input_.push(InputEvent::mouseEvent(column, row, kMouseLeft, MouseChange::kMoved));
    pump();
  }
  void release(int column, int row) {
    input_.push(InputEvent::mouseEvent(column, row, 0, MouseChange::kLeftUp));
    pump();
    // Far enough from the release that the next press is no double click.
    clock_.advanceTicks(10);
  }
  void click(int column, int row) {
    press(column, row);
    release(column, row);
  }
  // The topmost window when it is a pull-down, else null.
  TextWindow* openPulldown() const {
    TextWindow* top = StackTop();
    return top && top->windowClass == CLASS_POPUP_MENU ? top : nullptr;
  }
  void altKey(char letter) { keys({zt::altKey(usScanCode(letter))}, kShiftAlt); }

  // The events of the windows recorded since the last call, only those of
  // one kind.
  std::vector<SeenEvent> seen(int event) {
    std::vector<SeenEvent> out;
    for (const SeenEvent& e : takeSeen()) {
      if (e.event == event) out.push_back(e);
    }
    return out;
  }

  std::string rows(int top, int bottom, bool colours = false) const {
    return dump(0, top, screen_.columns() - 1, bottom, colours);
  }

 private:
  std::vector<MenuObject*> menus_;
};

}  // namespace zt::testing
