/*
 * Maps each event to the function that does its work. An answer of 0 also keeps SendEvent from
 * running its own action for the event; the hit test passes its result through instead.
 */
#include "textwin/windows/base_procedure.h"

#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_focus.h"
#include "textwin/windows/window_life.h"

namespace zt {
namespace {

const TextRect* rectArg(EventArg a) { return reinterpret_cast<const TextRect*>(a); }

}  // namespace

EventResult BaseProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_CREATE:
      CreateWindowBase(window);
      return 0;
    case EV_SHOW:
      ShowWindowBase(window);
      return 0;
    case EV_HIDE:
      HideWindowBase(window);
      return 0;
    case EV_CLOSE:
      CloseWindowBase(window);
      return 0;
    case EV_ACTIVATE:
      ActivateWindowBase(window, a != 0);
      return 0;
    case EV_DRAW:
      FillClient(window, rectArg(a), ' ');
      return 0;
    case EV_DRAW_FRAME:
      DrawWindowFrame(window, rectArg(a));
      return 0;
    case EV_HITTEST:
      return HitTestBase(window, static_cast<int>(a), static_cast<int>(b));
    case EV_KEY:
      if (!window->parent) return 1;
      // Posted rather than sent, so the parent gets the key from the dispatcher after this call
      // returns; without a parent the key is reported unhandled.
      PostEvent(window->parent, EV_KEY, a, b);
      return 0;
    default:
      return 1;
  }
}

}  // namespace zt
