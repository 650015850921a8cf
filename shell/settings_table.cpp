#include "shell/settings_table.h"

#include <cstring>

namespace zt {
namespace {

struct BuiltIn {
  const char* label;
  SettingType type;
  std::int16_t value;
  const char* text;
};

// The colour entries take their values from the profile.
constexpr BuiltIn kBuiltIns[SettingsTable::kCount] = {
    {"Client Foreground", kSettingColour, 0, ""},
    {"Client Background", kSettingColour, 0, ""},
    {"Tab spaces:", kSettingNumber, 8, ""},
    {"column &Guides", kSettingOnOff, 0, ""},
    {"&Regular exp", kSettingOnOff, 0, ""},
    {"case &Sensitive", kSettingOnOff, 0, ""},
    {"Default Font", kSettingFont, 0, kSystemFontDescription},
};

std::int16_t clamped(std::int16_t value, std::int16_t low, std::int16_t high) {
  return value < low ? low : value > high ? high : value;
}

}  // namespace

const SettingsProfile kTerminalSettings = {{15, 0, 0}, {0, 255, 255}, 1, 15};
const SettingsProfile kDesktopSettings = {{0, 0, 0}, {255, 255, 255}, 3, 255};

SettingsTable::SettingsTable(const SettingsProfile& profile) : profile_(profile) {
  restoreBuiltIns();
}

void SettingsTable::restoreBuiltIns() {
  std::memset(entries_, 0, sizeof entries_);
  for (int i = 0; i < kCount; ++i) {
    SettingEntry& e = entries_[i];
    e.label = kBuiltIns[i].label;
    e.type = kBuiltIns[i].type;
    e.value[0] = kBuiltIns[i].value;
    std::strncpy(e.text, kBuiltIns[i].text, kSettingTextSize - 1);
  }
  for (int v = 0; v < 3; ++v) {
    entries_[kClientForeground].value[v] = profile_.foreground[v];
    entries_[kClientBackground].value[v] = profile_.background[v];
  }
}

void SettingsTable::keepInRange() {
  for (SettingEntry& e : entries_) {
    switch (e.type) {
      case kSettingOnOff:
        e.value[0] = e.value[0] != 0 ? 1 : 0;
        break;
      case kSettingNumber:
        // The only number is the tab spacing, which is at least 1.
        if (e.value[0] < 1) e.value[0] = 1;
        break;
      case kSettingColour:
        for (std::uint16_t v = 0; v < profile_.colourValuesUsed && v < 3; ++v)
          e.value[v] = clamped(e.value[v], 0, profile_.colourMaximum);
        break;
      default:
        if (!std::memchr(e.text, '\0', kSettingTextSize)) e.text[kSettingTextSize - 1] = '\0';
        break;
    }
  }
}

}  // namespace zt
