// The fonts the desktop offers.  "System" stands for the desktop's fixed
// font at its usual size and comes first; every other family follows with
// a few readable sizes each.  Heights of the records are point sizes.
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <cstring>

#include "adapter/qt/device_context.h"
#include "adapter/windows_interface.h"

using namespace zt::qt;

namespace {

constexpr char kSystemFace[] = "System";
// The height "System\t8" names: the fixed font at its usual size.
constexpr int kSystemHeight = 8;
constexpr int kScalableSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 24};
constexpr int kTrueTypeFontType = 4;
constexpr BYTE kFixedPitch = 1;
constexpr BYTE kVariablePitch = 2;

LOGFONT recordOf(const QByteArray& face, int height, bool fixed) {
  LOGFONT font{};
  font.lfHeight = static_cast<std::int16_t>(height);
  font.lfWeight = 400;
  font.lfPitchAndFamily = fixed ? kFixedPitch : kVariablePitch;
  std::strncpy(font.lfFaceName, face.constData(), LF_FACESIZE - 1);
  return font;
}

TEXTMETRIC metricsOf(const QFont& font) {
  GdiObject* measured = makeFontObject(font, false);
  TEXTMETRIC metrics{};
  metrics.tmHeight = measured->cell.height;
  metrics.tmAscent = measured->cell.ascent;
  metrics.tmDescent = measured->cell.descent;
  metrics.tmAveCharWidth = measured->cell.width;
  metrics.tmMaxCharWidth = measured->cell.maxWidth;
  DeleteObject(reinterpret_cast<HGDIOBJ>(measured));
  return metrics;
}

// Families whose names fit a record, without the system's private ones.
QStringList offeredFamilies() {
  QStringList offered;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    if (family.toUtf8().size() >= LF_FACESIZE || family == QLatin1String(kSystemFace)) continue;
    offered.append(family);
  }
  return offered;
}

QList<int> sizesOf(const QString& family) {
  if (QFontDatabase::isSmoothlyScalable(family) || QFontDatabase::isScalable(family)) {
    return QList<int>(std::begin(kScalableSizes), std::end(kScalableSizes));
  }
  return QFontDatabase::pointSizes(family);
}

}  // namespace

// With no face, one record per family; with a face, one per size of it.
int EnumFonts(HDC, LPCSTR faceName, FONTENUMPROC callback, LPARAM data) {
  if (!callback) return 0;
  const QFont& system = systemFont();
  if (!faceName || !*faceName) {
    LOGFONT font = recordOf(kSystemFace, kSystemHeight, true);
    TEXTMETRIC metrics = metricsOf(system);
    int answer = callback(&font, &metrics, kTrueTypeFontType, data);
    for (const QString& family : offeredFamilies()) {
      if (!answer) break;
      QFont face(family);
      font = recordOf(family.toUtf8(), QFontInfo(face).pointSize(),
                      QFontDatabase::isFixedPitch(family));
      metrics = metricsOf(face);
      answer = callback(&font, &metrics, kTrueTypeFontType, data);
    }
    return answer;
  }
  if (std::strcmp(faceName, kSystemFace) == 0) {
    LOGFONT font = recordOf(kSystemFace, kSystemHeight, true);
    TEXTMETRIC metrics = metricsOf(system);
    return callback(&font, &metrics, kTrueTypeFontType, data);
  }
  QString family = QString::fromUtf8(faceName);
  if (!QFontDatabase::hasFamily(family)) return 0;
  int answer = 1;
  bool fixed = QFontDatabase::isFixedPitch(family);
  for (int size : sizesOf(family)) {
    LOGFONT font = recordOf(family.toUtf8(), size, fixed);
    TEXTMETRIC metrics = metricsOf(QFont(family, size));
    answer = callback(&font, &metrics, kTrueTypeFontType, data);
    if (!answer) break;
  }
  return answer;
}

// "System", and any face the desktop does not have, give the fixed font.
HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, font->lfFaceName, LF_FACESIZE);
  QString family = QString::fromUtf8(face);
  QFont chosen = systemFont();
  if (!family.isEmpty() && family != QLatin1String(kSystemFace) &&
      QFontDatabase::hasFamily(family)) {
    chosen = QFont(family, font->lfHeight > 0 ? font->lfHeight : systemFont().pointSize());
  }
  if (font->lfWeight >= 700) chosen.setBold(true);
  if (font->lfItalic) chosen.setItalic(true);
  return reinterpret_cast<HFONT>(makeFontObject(chosen, false));
}
