// What the parts of the layer ask of each other: the controls' messages
// and texts, the menu bar of a frame, and the end of a window.
#pragma once

#include <string>

#include "adapter/windows_interface.h"

class QWidget;

namespace zt::qt {

struct WindowRecord;

// Controls and progress bars.
LRESULT sendControlMessage(WindowRecord* control, UINT message, WPARAM wParam, LPARAM lParam);
void showControlText(WindowRecord* control);
WindowRecord* createProgressBar(WindowRecord* parent, int x, int y, int width, int height,
                                bool visible);

// Menus.
void attachMenu(WindowRecord* window, HMENU menu);
// Opens the menu of the frame's bar whose mnemonic is `letter`; false
// when none has it.
bool openMenuByMnemonic(WindowRecord* frame, char letter);
void openMenuBar(WindowRecord* frame);

// Windows: the window and everything it holds, children first, each told
// WM_DESTROY, then their widgets.
void destroyWindowTree(WindowRecord* record);
// The widget a window's widgets are placed under: the frame's area for a
// view, the window itself otherwise.
QWidget* topWidgetOf(WindowRecord* window);

// Timers: the milliseconds until the next one is due, -1 with none set.
int nextTimerDueMs();

}  // namespace zt::qt
