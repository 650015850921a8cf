/*
 * Makes and looks up the brushes, fonts and device contexts behind the GDI handles. A handle is
 * the record's address, and two lists hold the live records; lookups compare addresses against
 * them before following one, so a handle whose record is gone gives null. Records therefore have
 * to join their list when made and leave it when deleted. Fonts are stretched to whole-pixel cells
 * before they are measured. Stock objects are made on first use and stay for the life of the
 * program.
 */
#include "adapter/qt/device_context.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <vector>

#include "support/code_page_437.h"

namespace zt::qt {
namespace {

std::vector<GdiObject*>& objects() {
  static std::vector<GdiObject*> live;
  return live;
}

std::vector<DeviceContext*>& contexts() {
  static std::vector<DeviceContext*> open;
  return open;
}

// The character that stands for a font's cell width.
QChar cellCharacter(const QFont& font) {
  return QLatin1Char(QFontInfo(font).fixedPitch() ? '0' : 'M');
}

// The font with its glyphs spaced out to a whole number of pixels, so that
// a run of them keeps to the cells and a label of n characters is n cells
// wide.
QFont onCellGrid(QFont font) {
  // An advance of 7.4 becomes 8 through a spacing of 0.6. The 0.01 absorbs rounding noise: 8.005
  // gives 8, not 9, and then needs no spacing. A single character's advance leaves out the
  // spacing, so running this again on a spaced font sets the same spacing instead of adding to it.
  double advance = QFontMetricsF(font).horizontalAdvance(cellCharacter(font));
  double whole = std::ceil(advance - 0.01);
  if (whole > advance) font.setLetterSpacing(QFont::AbsoluteSpacing, whole - advance);
  return font;
}

FontCell measure(const QFont& font) {
  QFontMetrics metrics(font);
  FontCell cell;
  // Ten cells, as a string: only a string's advance counts the spacing.
  QString ten(10, cellCharacter(font));
  // Dividing the advance of ten cells by 10 gives the width of one with its spacing; the floor of
  // 1 keeps a cell from being empty.
  cell.width = std::max(
      1, static_cast<int>(std::lround(QFontMetricsF(font).horizontalAdvance(ten) / ten.size())));
  cell.height = std::max(1, metrics.height());
  cell.ascent = metrics.ascent();
  cell.descent = metrics.descent();
  cell.maxWidth = std::max(cell.width, metrics.maxWidth());
  return cell;
}

}  // namespace

const QFont& systemFont() {
  static const QFont font = onCellGrid(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  return font;
}

GdiObject* makeFontObject(const QFont& font, bool stock) {
  auto* object = new GdiObject;
  object->kind = GdiObject::Kind::kFont;
  object->stock = stock;
  object->font = onCellGrid(font);
  object->cell = measure(object->font);
  QFontMetricsF metrics(object->font);
  // Both this advance and the glyphs' below are of single characters, without the spacing, so they
  // compare like with like.
  double cellAdvance = metrics.horizontalAdvance(cellCharacter(object->font));
  for (int code = 0; code < 256; ++code) {
    QChar glyph(static_cast<char16_t>(codePage437Glyph(static_cast<std::uint8_t>(code))));
    // Marks the codes whose glyph the font has and whose advance equals the cell's; any other
    // would shift the characters after it in a run.
    object->runSafe[static_cast<std::size_t>(code)] =
        metrics.inFont(glyph) && std::abs(metrics.horizontalAdvance(glyph) - cellAdvance) < 0.01;
  }
  objects().push_back(object);
  return object;
}

GdiObject* stockSystemFont() {
  static GdiObject* font = makeFontObject(systemFont(), true);
  return font;
}

QColor colourOf(COLORREF colour) {
  return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

GdiObject* liveObject(HGDIOBJ object) {
  auto* wanted = reinterpret_cast<GdiObject*>(object);
  const auto& live = objects();
  // Only addresses are compared, so a stale handle is never followed.
  return wanted && std::find(live.begin(), live.end(), wanted) != live.end() ? wanted : nullptr;
}

void freeObjects() {
  auto& live = objects();
  for (auto it = live.begin(); it != live.end();) {
    // Stock records are kept because static pointers in stockSystemFont and GetStockObject still
    // refer to them and would not make them anew.
    if ((*it)->stock) {
      ++it;
      continue;
    }
    delete *it;
    it = live.erase(it);
  }
}

QColor brushColour(HBRUSH brush) {
  GdiObject* object = liveObject(brush);
  // An invalid colour means no brush to paint with: a dead handle, a font and the NULL_BRUSH all
  // give it.
  return object && object->kind == GdiObject::Kind::kBrush ? object->colour : QColor();
}

DeviceContext* liveContext(HDC dc) {
  auto* wanted = reinterpret_cast<DeviceContext*>(dc);
  const auto& open = contexts();
  return wanted && std::find(open.begin(), open.end(), wanted) != open.end() ? wanted : nullptr;
}

// The context starts with the system font and must be ended with closeContext, which takes it off
// the list.
HDC openContext(WindowRecord* window, QPainter* painter) {
  auto* context = new DeviceContext;
  context->window = window;
  context->painter = painter;
  context->font = stockSystemFont();
  contexts().push_back(context);
  return reinterpret_cast<HDC>(context);
}

void closeContext(HDC dc) {
  DeviceContext* context = liveContext(dc);
  if (!context) return;
  auto& open = contexts();
  open.erase(std::remove(open.begin(), open.end(), context), open.end());
  delete context;
}

}  // namespace zt::qt

HGDIOBJ GetStockObject(int index) {
  using zt::qt::GdiObject;
  static GdiObject* white = nullptr;
  static GdiObject* black = nullptr;
  static GdiObject* none = nullptr;
  // `slot` is a reference to one of the statics above, so the first request fills it and later
  // ones return the same handle.
  auto brush = [](GdiObject*& slot, QColor colour) {
    if (!slot) {
      slot = new GdiObject;
      slot->stock = true;
      slot->colour = colour;
      zt::qt::objects().push_back(slot);
    }
    return reinterpret_cast<HGDIOBJ>(slot);
  };
  switch (index) {
    case WHITE_BRUSH:
      return brush(white, Qt::white);
    case BLACK_BRUSH:
      return brush(black, Qt::black);
    case NULL_BRUSH:
      return brush(none, QColor());
    // All four stock fonts are the one fixed system font.
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FONT:
    case SYSTEM_FIXED_FONT:
      return reinterpret_cast<HGDIOBJ>(zt::qt::stockSystemFont());
    default:
      return nullptr;
  }
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  auto* object = new zt::qt::GdiObject;
  object->colour = zt::qt::colourOf(colour);
  // Listed so that lookups find it and freeObjects can free it if DeleteObject never does.
  zt::qt::objects().push_back(object);
  return reinterpret_cast<HBRUSH>(object);
}

BOOL DeleteObject(HGDIOBJ object) {
  zt::qt::GdiObject* record = zt::qt::liveObject(object);
  // Stock objects are refused, as are handles not in the list, such as one already deleted.
  if (!record || record->stock) return 0;
  auto& live = zt::qt::objects();
  live.erase(std::remove(live.begin(), live.end(), record), live.end());
  delete record;
  return 1;
}
