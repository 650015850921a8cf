// The interface's selection colours are the desktop palette's, read anew
// at each call, so a palette the desktop changes is followed.
#include <QGuiApplication>
#include <QPalette>

#include "adapter/windows_interface.h"

namespace {

COLORREF paletteColour(QPalette::ColorRole role) {
  QColor colour = QGuiApplication::palette().color(QPalette::Active, role);
  return RGB(static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()),
             static_cast<BYTE>(colour.blue()));
}

}  // namespace

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_HIGHLIGHT:
      return paletteColour(QPalette::Highlight);
    case COLOR_HIGHLIGHTTEXT:
      return paletteColour(QPalette::HighlightedText);
    default:
      return 0;
  }
}
