// A hook for tests: while it is on, the latest TextOut bytes at each row
// and column of a window's client area are kept, rows and columns counted
// in the cells of the font each TextOut drew in, so a test reads a view as
// text.  Painting the background, FillRect and ScrollWindow keep the rows
// true to what the window shows.
#pragma once

#include <QRect>
#include <string>
#include <vector>

#include "adapter/windows_interface.h"

namespace zt::qt {

struct FontCell;
struct WindowRecord;

void setTextRecording(bool on);
bool textRecording();

// The window's rows, each as long as its last written column; blanks
// where nothing was drawn.  Empty for a window that is not live.
std::vector<std::string> recordedRows(HWND window);

void recordText(WindowRecord* window, int x, int y, const char* text, int length,
                const FontCell& cell);
void eraseRecorded(WindowRecord* window, const QRect& area);
void scrollRecorded(WindowRecord* window, const QRect& area, int dy);

}  // namespace zt::qt
