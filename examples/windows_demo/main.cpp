// The window system on the terminal: the frame with its desktop and two
// overlapping document windows with a few lines of text.  A click or
// Alt+F6 activates the other window; Alt+F4 ends the program.  The menu
// bar, its dialog and the windows' system menus are in demo_menus.cpp.
#include <cstdint>

#include "examples/windows_demo/demo_menus.h"
#include "terminal/terminal.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_life.h"
#include "textwin/windows/window_output.h"
#include "textwin/windows/window_system.h"

namespace {

using namespace zt;

const char* const kFirstText[] = {
    "The first document window.",
    "",
    "Click the other window, or press",
    "Alt+F6, to bring it to the front.",
    "Alt+F4 ends the demo.",
    nullptr,
};

const char* const kSecondText[] = {
    "The second document window.",
    "",
    "Box drawing: \xC9\xCD\xBB \xDA\xC4\xBF \xB0\xB1\xB2\xDB",
    "Arrows: \x18 \x19 \x1A \x1B  Shade: \xB0\xB0\xB0",
    nullptr,
};

// Documents draw their lines after the class has filled the client area.
EventResult documentProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  EventResult result = CallClassProcedure(window->windowClass, window, event, a, b);
  if (event == EV_DRAW) {
    SetClassColours(window->windowClass, kSlotNormalFg, kSlotNormalBg);
    const auto* lines = static_cast<const char* const*>(window->createParameter);
    for (int row = 0; lines[row]; ++row) ClientTextOut(window, lines[row], 1, row);
  }
  return result;
}

// When the frame is gone, so is the program.
EventResult frameProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  if (event == EV_COMMAND && DemoMenuCommand(window, a)) return 0;
  EventResult result = CallClassProcedure(window->windowClass, window, event, a, b);
  if (event == EV_CLOSE) PostEvent(nullptr, EV_END_MODAL);
  return result;
}

TextWindow* openDocument(TextWindow* frame, const char* title, int left, int top,
                         const char* const* lines) {
  constexpr std::uint16_t kStyle =
      TS_VISIBLE | TS_BORDER | TS_SYSTEM_BOX | TS_MINMAX | TS_MOVABLE | TS_SIZABLE;
  return CreateTextWindow(CLASS_DOCUMENT, title, left, top, 10, 44, nullptr, frame,
                          documentProcedure, kStyle, const_cast<const char**>(lines));
}

}  // namespace

int main() {
  auto* terminal = new Terminal;
  installScreen(terminal);
  auto* scheme = new ColourScheme;
  scheme->setShadows(true);
  installColourScheme(scheme);
  StartWindowSystem(terminal);

  TextWindow* frame = CreateTextWindow(CLASS_FRAME, "ZT windows", 0, 0, -1, -1, nullptr, nullptr,
                                       frameProcedure, TS_MENU_BAR, nullptr);
  AddDemoMenus(frame);
  openDocument(frame, "First", 3, 2, kFirstText);
  TextWindow* second = openDocument(frame, "Second", 20, 7, kSecondText);
  SendEvent(second, EV_ACTIVATE, 1);

  while (DispatchEvents()) {
  }
  SendEvent(nullptr, EV_QUIT);
}
