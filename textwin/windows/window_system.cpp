/*
 * Brings the shared screen, input and event state up and down, and refits windows after a resize.
 * Shutdown returns to the directory saved at the start, frees the windows, empties the queues and
 * pops the cursor state the start pushed, so the two calls belong in pairs. The saved directory is
 * the only state kept here.
 */
#include "textwin/windows/window_system.h"

#include <algorithm>
#include <cstdlib>

#include "support/char_buf.h"
#include "system/environment.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/frame_procedure.h"
#include "textwin/windows/input_poll.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_focus.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

CharBuf* startDirectory = nullptr;

TextRect wholeScreen() {
  return {0, 0, static_cast<std::int16_t>(ScreenColumns() - 1),
          static_cast<std::int16_t>(ScreenRows() - 1)};
}

void setRect(TextWindow* window, TextRect rect) {
  window->left = rect.left;
  window->top = rect.top;
  window->right = rect.right;
  window->bottom = rect.bottom;
  // Edges are inclusive: 0 to 79 is 80 columns.
  window->width = static_cast<std::int16_t>(rect.right - rect.left + 1);
  window->height = static_cast<std::int16_t>(rect.bottom - rect.top + 1);
}

// Where a maximized window goes: its parent's client area or the screen,
// keeping clear of the last column and row when it casts a shadow.
TextRect maximizedRect(const TextWindow* window) {
  TextRect rect = window->parent ? ClientRect(window->parent) : wholeScreen();
  if (window->style & TS_SHADOW) {
    // On an 80-column screen a right edge of 79 becomes 78; a client area that ends sooner is left
    // alone.
    if (rect.right >= ScreenColumns() - 1) rect.right = static_cast<std::int16_t>(rect.right - 1);
    if (rect.bottom >= ScreenRows() - 1) rect.bottom = static_cast<std::int16_t>(rect.bottom - 1);
  }
  return rect;
}

void freeAllWindows() {
  while (TextWindow* w = FirstCreated()) {
    ForgetWindowEvents(w);
    // Unlinking moves the head of the creation list on; without it the loop would meet the freed
    // window again.
    UnlinkWindow(w);
    delete w;
  }
  ResetWindowLists();
}

}  // namespace

void StartWindowSystem(InputSource* input) {
  delete startDirectory;
  startDirectory = new CharBuf(1);
  if (!sys::currentDirectory(*startDirectory)) {
    // Null tells the shutdown that there is no directory to go back to.
    delete startDirectory;
    startDirectory = nullptr;
  }
  SetBlink(false);
  SetInputSource(input);
  ResetInputPoll();
  PushCursor();
  HideCursor();
  ResetEventQueues();
}

void ShutdownWindowSystem() {
  if (startDirectory) {
    // A start directory that has gone leaves the program where it is.
    sys::changeDirectory(startDirectory->data());
    delete startDirectory;
    startDirectory = nullptr;
  }
  freeAllWindows();
  ResetEventQueues();
  SetInputSource(nullptr);
  ClearScreen();
  SetBlink(true);
  PopCursor();
  ShowCursor();
  FlushScreen();
}

void QuitWindowSystem() {
  ShutdownWindowSystem();
  std::exit(0);
}

void ScreenSizeChanged() {
  // Creation order puts parents first, so a maximized child measures a client area that already
  // has its new size.
  for (TextWindow* w = FirstCreated(); w; w = w->cNext) {
    if (w->windowClass == CLASS_FRAME && !w->parent) {
      TextRect screen = wholeScreen();
      // The frame keeps its minimum width even if it then reaches past the screen.
      screen.right = static_cast<std::int16_t>(std::max<int>(screen.right, kFrameMinimumWidth - 1));
      setRect(w, screen);
      w->restore = screen;
    } else if (w->state == kStateMaximized) {
      setRect(w, maximizedRect(w));
    }
  }
  SetMouseRange(wholeScreen());
  RedrawLostScreen();
}

}  // namespace zt
