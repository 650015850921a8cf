// Painting and text output.  WM_PAINT is sent from the widget's paint
// event, so BeginPaint finds the painter there; InvalidateRect asks Qt for
// a paint and keeps the area as pending, which GetUpdateRect reports until
// the paint has run.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cstring>

#include "adapter/qt/beeps_heard.h"
#include "adapter/qt/device_context.h"
#include "adapter/qt/text_recording.h"
#include "adapter/qt/window_record.h"
#include "adapter/qt/window_widgets.h"
#include "adapter/windows_interface.h"
#include "support/code_page_437.h"
#include "support/utf8_row.h"

using namespace zt;
using namespace zt::qt;

namespace {

struct ActivePaint {
  WindowRecord* window = nullptr;
  QPainter* painter = nullptr;
  QRect area;
};
ActivePaint activePaint;

QRect rectOf(const RECT& rect) {
  return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

RECT rectOf(const QRect& rect) {
  return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QWidget* clientOf(WindowRecord* record) { return record ? record->client.data() : nullptr; }

// One string for each run of glyphs the font has at one cell's width; any
// other glyph on its own at its cell, so the columns stay aligned.
void drawCells(QPainter& painter, const GdiObject& font, int x, int y, const char* text, int length,
               const QColor& ink, const QColor& paper) {
  const FontCell& cell = font.cell;
  painter.fillRect(QRect(x, y, length * cell.width, cell.height), paper);
  painter.setFont(font.font);
  painter.setPen(ink);
  int baseline = y + cell.ascent;
  QString run;
  int runStart = 0;
  auto flush = [&] {
    if (!run.isEmpty()) painter.drawText(QPoint(x + runStart * cell.width, baseline), run);
    run.clear();
  };
  for (int i = 0; i < length; ++i) {
    auto code = static_cast<std::uint8_t>(text[i]);
    QChar glyph(static_cast<char16_t>(codePage437Glyph(code)));
    if (font.runSafe[code]) {
      if (run.isEmpty()) runStart = i;
      run.append(glyph);
      continue;
    }
    flush();
    if (glyph != QLatin1Char(' ')) {
      painter.drawText(QPoint(x + i * cell.width, baseline), QString(glyph));
    }
  }
  flush();
}

// UTF-8 text in the cells support/utf8_row.h lays it out in: each
// character at its cell, a wide one over two, its marks drawn with it.
void drawUtf8Cells(QPainter& painter, const GdiObject& font, int x, int y, const char* text,
                   int length, const QColor& ink, const QColor& paper) {
  const FontCell& cell = font.cell;
  painter.setFont(font.font);
  painter.setPen(ink);
  Utf8Row layout(text, static_cast<std::size_t>(length), 0, 0, INT32_MAX);
  RowCell laid;
  char bytes[kCellTextBytes];
  for (int left = x; layout.next(laid); left += cell.width) {
    if (laid.shape == CellShape::kContinuation) continue;
    const int cells = laid.shape == CellShape::kWide ? 2 : 1;
    painter.fillRect(QRect(left, y, cells * cell.width, cell.height), paper);
    if (laid.glyph == U' ' && laid.marks[0] == 0) continue;
    painter.drawText(QPoint(left, y + cell.ascent),
                     QString::fromUtf8(bytes, rowCellText(laid, bytes)));
  }
}

}  // namespace

namespace zt::qt {

void paintThroughProcedure(WindowRecord* record, QWidget* widget, QPaintEvent* event) {
  QPainter painter(widget);
  ActivePaint before = activePaint;
  // What lies outside the widget now, invalidated before it shrank, will
  // never be painted.
  record->pending = (record->pending - event->region()) & QRegion(widget->rect());
  eraseRecorded(record, event->rect());
  activePaint = {record, &painter, event->rect()};
  callProcedure(record, WM_PAINT, 0, 0);
  activePaint = before;
}

}  // namespace zt::qt

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  *paint = PAINTSTRUCT{};
  WindowRecord* record = liveRecord(window);
  if (!record) return nullptr;
  bool painting = activePaint.window == record;
  paint->hdc = openContext(record, painting ? activePaint.painter : nullptr);
  if (painting) {
    paint->rcPaint = rectOf(activePaint.area);
  } else {
    GetClientRect(window, &paint->rcPaint);
  }
  return paint->hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint) closeContext(paint->hdc);
}

HDC GetDC(HWND window) {
  WindowRecord* record = liveRecord(window);
  return window && !record ? nullptr : openContext(record, nullptr);
}

int ReleaseDC(HWND, HDC dc) {
  if (!liveContext(dc)) return 0;
  closeContext(dc);
  return 1;
}

void InvalidateRect(HWND window, const RECT* rect, BOOL) {
  WindowRecord* record = liveRecord(window);
  QWidget* client = clientOf(record);
  if (!client) return;
  QRect area = rect ? rectOf(*rect).intersected(client->rect()) : client->rect();
  if (area.isEmpty()) return;
  record->pending += area;
  client->update(area);
}

BOOL UpdateWindow(HWND window) {
  WindowRecord* record = liveRecord(window);
  QWidget* client = clientOf(record);
  if (!client) return 0;
  if (record->kind == WindowKind::kDialog) {
    client->repaint();
  } else if (!record->pending.isEmpty()) {
    client->repaint(record->pending);
  }
  return 1;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
  WindowRecord* record = liveRecord(window);
  QRect bounds = record ? record->pending.boundingRect() : QRect();
  if (rect) *rect = bounds.isEmpty() ? RECT{0, 0, 0, 0} : rectOf(bounds);
  return bounds.isEmpty() ? 0 : 1;
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) {
  DeviceContext* context = liveContext(dc);
  if (!context || !text) return 0;
  if (length < 0) length = static_cast<int>(std::strlen(text));
  GdiObject* font = context->font;
  recordText(context->window, x, y, text, length, font->cell, context->textColour,
             context->backColour);
  if (!context->painter) return 1;
  auto* draw = context->textCodePage == CP_UTF8 ? drawUtf8Cells : drawCells;
  draw(*context->painter, *font, x, y, text, length, colourOf(context->textColour),
       colourOf(context->backColour));
  return 1;
}

UINT SetTextCodePage(HDC dc, UINT codePage) {
  DeviceContext* context = liveContext(dc);
  if (!context || !context->window || (codePage != CP_OEMCP && codePage != CP_UTF8)) return 0;
  UINT before = context->textCodePage;
  context->textCodePage = codePage;
  return before;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  *metrics = TEXTMETRIC{};
  DeviceContext* context = liveContext(dc);
  const FontCell& cell = context ? context->font->cell : stockSystemFont()->cell;
  metrics->tmHeight = cell.height;
  metrics->tmAscent = cell.ascent;
  metrics->tmDescent = cell.descent;
  metrics->tmAveCharWidth = cell.width;
  metrics->tmMaxCharWidth = cell.maxWidth;
  metrics->tmWeight = 400;
  metrics->tmFirstChar = 0;
  metrics->tmLastChar = 255;
  metrics->tmDefaultChar = ' ';
  metrics->tmBreakChar = ' ';
  return 1;
}

// The pixels of `rect` move by dx, dy within the client, also onto the row
// above it: Qt's scroll keeps them inside the area it is given, so that is
// the rectangle together with where it goes.  An area with a paint pending
// in it is painted whole instead: its pixels are not yet what the
// application drew.
void ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT*) {
  WindowRecord* record = liveRecord(window);
  QWidget* client = clientOf(record);
  if (!client) return;
  QRect source = rect ? rectOf(*rect) : client->rect();
  QRect area = source.united(source.translated(dx, dy)).intersected(client->rect());
  if (area.isEmpty()) return;
  if (record->pending.intersects(area)) {
    record->pending += area;
    client->update(area);
    return;
  }
  client->scroll(dx, dy, area);
  scrollRecorded(record, area, dy);
  QRegion uncovered = QRegion(area) - QRegion(area.translated(dx, dy).intersected(area));
  record->pending += uncovered;
}

int SetScrollPos(HWND window, int bar, int position, BOOL) {
  WindowRecord* record = liveRecord(window);
  if (!record) return 0;
  QScrollBar* scrollBar = bar == SB_VERT   ? record->verticalBar.data()
                          : bar == SB_HORZ ? record->horizontalBar.data()
                                           : nullptr;
  if (!scrollBar) return 0;
  int before = record->barPosition[bar];
  record->barPosition[bar] = std::clamp(position, 0, 100);
  QSignalBlocker quiet(scrollBar);
  scrollBar->setSliderPosition(record->barPosition[bar]);
  scrollBar->setValue(record->barPosition[bar]);
  return before;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* context = liveContext(dc);
  QColor colour = brushColour(brush);
  if (!context || !rect) return 0;
  eraseRecorded(context->window, rectOf(*rect));
  if (!context->painter || !colour.isValid()) return 0;
  context->painter->fillRect(rectOf(*rect), colour);
  return 1;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = liveContext(dc);
  GdiObject* selected = liveObject(object);
  if (!context || !selected) return nullptr;
  // Only the font changes how a context draws; FillRect takes its brush.
  if (selected->kind != GdiObject::Kind::kFont) return object;
  GdiObject* before = context->font;
  context->font = selected;
  return reinterpret_cast<HGDIOBJ>(before);
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  DeviceContext* context = liveContext(dc);
  if (!context) return 0;
  COLORREF before = context->textColour;
  context->textColour = colour;
  return before;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  DeviceContext* context = liveContext(dc);
  if (!context) return 0;
  COLORREF before = context->backColour;
  context->backColour = colour;
  return before;
}

namespace {
int beeps = 0;
}  // namespace

int zt::qt::beepsHeard() { return beeps; }

void MessageBeep(UINT) {
  ++beeps;
  QApplication::beep();
}
