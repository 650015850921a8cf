// How the desktop build fills its font list at start-up: the faces first,
// one font per face family, then every size of each face in the order the
// faces came.  The enumeration is handed in (EnumFonts in the program), so
// that the same walk runs over any windowing layer or a test's fonts.
#pragma once

#include "adapter/windows_interface.h"

namespace zt {

using FontEnumerator = int (*)(HDC dc, LPCSTR faceName, FONTENUMPROC callback, LPARAM data);

// Every font of every face reaches `append` (FONT_FUNC in the program)
// with `data`.
void buildFontList(HDC dc, FontEnumerator enumerate, FONTENUMPROC append, LPARAM data);

}  // namespace zt
