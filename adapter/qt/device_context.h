// Device contexts and drawing objects.  A context made by BeginPaint draws
// with the painter of the paint event that sent WM_PAINT; one made by
// GetDC only measures, since Qt paints only inside paint events.  Brushes
// and fonts are objects of the layer; stock objects are never freed.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <array>

#include "adapter/windows_interface.h"

class QPainter;

namespace zt::qt {

struct WindowRecord;

// A font's character cell: every byte of TextOut takes one, so columns
// stay aligned whatever font draws them.
struct FontCell {
  int width = 8;
  int height = 16;
  int ascent = 12;
  int descent = 4;
  int maxWidth = 8;
};

struct GdiObject {
  enum class Kind { kBrush, kFont };
  Kind kind = Kind::kBrush;
  bool stock = false;
  QColor colour;  // brushes; invalid for the null brush
  QFont font;     // fonts
  FontCell cell;
  // Fonts: the codes whose glyph the font itself has, one cell wide, so a
  // run of them is drawn as one string.
  std::array<bool, 256> runSafe{};
};

struct DeviceContext {
  WindowRecord* window = nullptr;
  QPainter* painter = nullptr;
  GdiObject* font = nullptr;
  COLORREF textColour = RGB(0, 0, 0);
  COLORREF backColour = RGB(255, 255, 255);
  UINT textCodePage = CP_OEMCP;  // of TextOut's bytes: SetTextCodePage
};

// The font of a fresh context and of every dialog: the desktop's fixed
// font, at its usual size.
const QFont& systemFont();
GdiObject* makeFontObject(const QFont& font, bool stock);
GdiObject* stockSystemFont();
QColor colourOf(COLORREF colour);

GdiObject* liveObject(HGDIOBJ object);
// The brushes and fonts the program made and never deleted end with the
// desktop, as a desktop frees what a program leaves.
void freeObjects();
// A brush's colour; invalid for the null brush and anything not a brush.
QColor brushColour(HBRUSH brush);

DeviceContext* liveContext(HDC dc);
HDC openContext(WindowRecord* window, QPainter* painter);
void closeContext(HDC dc);

}  // namespace zt::qt
