// The colours of the interface's selection on the text screen: black on
// light grey, which is the reverse of a view's built-in white on black
// within the 8 backgrounds a cell can hold.
#include "adapter/text/not_rewritten.h"
#include "adapter/windows_interface.h"

using namespace zt;

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_HIGHLIGHT:
      return RGB(170, 170, 170);
    case COLOR_HIGHLIGHTTEXT:
      return RGB(0, 0, 0);
    default:
      reportNotRewritten("GetSysColor");
      return 0;
  }
}
