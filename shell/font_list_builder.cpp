#include "shell/font_list_builder.h"

#include "support/collection.h"

namespace zt {
namespace {

// Stops the enumeration when the list is full: adding past it is fatal.
int collectFace(const LOGFONT* font, const TEXTMETRIC*, int, LPARAM data) {
  auto* faces = reinterpret_cast<Collection*>(data);
  if (faces->count() >= faces->maxCount()) return 0;
  LOGFONT copy = *font;
  copy.lfFaceName[LF_FACESIZE - 1] = '\0';
  faces->add(&copy);
  return 1;
}

}  // namespace

void buildFontList(HDC dc, FontEnumerator enumerate, FONTENUMPROC append, LPARAM data) {
  Collection faces(false, sizeof(LOGFONT));
  enumerate(dc, nullptr, collectFace, reinterpret_cast<LPARAM>(&faces));
  for (std::uint16_t i = 0; i < faces.count(); ++i) {
    const auto* face = static_cast<const LOGFONT*>(faces.at(i));
    enumerate(dc, face->lfFaceName, append, data);
  }
}

}  // namespace zt
