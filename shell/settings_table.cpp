/*
 * Holds the built-in settings and keeps the values within their limits. Construction and
 * restoreBuiltIns fill the entries from a common list, then take the colours from the profile.
 * Colours are limited as they enter through setStoredColour, while keepInRange handles the other
 * types after a decode.
 */
#include "shell/settings_table.h"

#include <cstring>

#include "support/text_colours.h"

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

// The second and third words of a terminal colour are unused but still reach the file.
const SettingsProfile kTerminalSettings = {{15, 0, 0}, {0, 255, 255}, true};
const SettingsProfile kDesktopSettings = {{0, 0, 0}, {255, 255, 255}, false};

// Only a reference to the profile is kept, so the profile must outlive the table.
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
    // Copies at most 79 bytes; the memset above leaves the last one as the terminator.
    std::strncpy(e.text, kBuiltIns[i].text, kSettingTextSize - 1);
  }
  // Must follow the loop, which sets the first colour value to 0.
  setStoredColour(kClientForeground, profile_.foreground);
  setStoredColour(kClientBackground, profile_.background);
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
        // Colours come in through setStoredColour only.
        break;
      default:
        if (!std::memchr(e.text, '\0', kSettingTextSize)) e.text[kSettingTextSize - 1] = '\0';
        break;
    }
  }
}

void SettingsTable::setStoredColour(int index, const ColourWords& words) {
  SettingEntry& e = entries_[index];
  if (!profile_.textColourNumbers) {
    for (int v = 0; v < 3; ++v) e.value[v] = clamped(words[v], 0, 255);
    return;
  }
  // Limiting the number first keeps the lookup within the sixteen colours: 16 becomes 15 and -3
  // becomes 0.
  TextColourRgb colour =
      TextColour(clamped(words[0], 0, static_cast<std::int16_t>(kTextColourCount - 1)));
  e.value[0] = colour.red;
  e.value[1] = colour.green;
  e.value[2] = colour.blue;
  e.unusedWords[0] = words[1];
  e.unusedWords[1] = words[2];
}

void SettingsTable::storedColour(int index, ColourWords& words) const {
  const SettingEntry& e = entries_[index];
  if (!profile_.textColourNumbers) {
    for (int v = 0; v < 3; ++v) words[v] = e.value[v];
    return;
  }
  // Values of 0-255 pass through the mask unchanged.
  auto part = [](std::int16_t value) { return static_cast<std::uint8_t>(value & 0xFF); };
  // A colour outside the sixteen changes when saved: 0, 0, 128 is written as number 1 and reads
  // back as that number's colour.
  words[0] = static_cast<std::int16_t>(
      NearestTextColour(part(e.value[0]), part(e.value[1]), part(e.value[2])));
  words[1] = e.unusedWords[0];
  words[2] = e.unusedWords[1];
}

}  // namespace zt
