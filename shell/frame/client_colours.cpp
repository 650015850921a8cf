/*
 * Hands the two client colours to the application and the window class, then has the frame and its
 * children repainted.
 */
#include "shell/frame/client_colours.h"

#include <cstdint>

#include "shell/application.h"

namespace zt {
namespace {

// Only the low byte counts: 300 becomes 44.
BYTE byteOf(std::int16_t value) { return static_cast<BYTE>(value & 0xFF); }

}  // namespace

COLORREF SettingColour(const SettingEntry& entry) {
  return RGB(byteOf(entry.value[0]), byteOf(entry.value[1]), byteOf(entry.value[2]));
}

void ApplyClientColours(HWND frame, const SettingsTable& settings) {
  COLORREF foreground = SettingColour(settings.entry(SettingsTable::kClientForeground));
  COLORREF background = SettingColour(settings.entry(SettingsTable::kClientBackground));
  if (Application* application = Application::current())
    application->setClientColours(foreground, background);
  HBRUSH brush = CreateSolidBrush(background);
  // The class goes on using the new brush, so it is not deleted here; the old one is deleted only
  // after it has been replaced.
  ULONG_PTR before = SetClassLongPtr(frame, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
  DeleteObject(reinterpret_cast<HGDIOBJ>(before));
  InvalidateRect(frame, nullptr, 1);
  for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetNextWindow(child, GW_HWNDNEXT))
    InvalidateRect(child, nullptr, 1);
}

}  // namespace zt
