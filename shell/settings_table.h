// The seven user settings: typed entries in a fixed order, with built-in
// values that differ between the two builds only where the profile says.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory/heap/heap_object.h"

namespace zt {

enum SettingType : std::uint16_t {
  kSettingOnOff = 0,   // value 1 is 0 or 1
  kSettingNumber = 1,  // value 1
  kSettingText = 2,    // the text
  kSettingColour = 3,  // values 1, 2, 3: red, green, blue, or a colour index in value 1
  kSettingFont = 4,    // the text: a font description, face and height
};

inline constexpr std::size_t kSettingTextSize = 80;

// The font every window starts with and the built-in "Default Font".
inline constexpr char kSystemFontDescription[] = "System\t8";

struct SettingEntry {
  const char* label;
  std::uint16_t type;
  std::int16_t value[3];
  char text[kSettingTextSize];  // NUL-terminated
  std::uint16_t controlId[3];   // of the dialog controls that show values 1, 2, 3
};

// What differs between the builds.
struct SettingsProfile {
  std::int16_t foreground[3];
  std::int16_t background[3];
  // A colour entry uses its first `colourValuesUsed` values, each from 0
  // to `colourMaximum`; the others are kept as they are.
  std::uint16_t colourValuesUsed;
  std::int16_t colourMaximum;
};

// Text-mode colour indexes: white on black.
extern const SettingsProfile kTerminalSettings;
// Red, green, blue: black on white.
extern const SettingsProfile kDesktopSettings;

class SettingsTable : public HeapObject {
 public:
  enum Index : int {
    kClientForeground,
    kClientBackground,
    kTabSpaces,
    kColumnGuides,
    kRegularExpressions,
    kCaseSensitive,
    kDefaultFont,
    kCount,
  };

  explicit SettingsTable(const SettingsProfile& profile);

  const SettingsProfile& profile() const { return profile_; }
  SettingEntry& entry(int index) { return entries_[index]; }
  const SettingEntry& entry(int index) const { return entries_[index]; }

  // Every entry back to its built-in value; control ids become 0.
  void restoreBuiltIns();
  // Brings values from outside (the file, the dialog) into what their
  // users can take: an on/off value other than 0 is 1, a tab spacing
  // below 1 is 1, a used colour value is clamped to the profile's range,
  // and a text without a terminator loses its last byte to one.
  void keepInRange();

 private:
  const SettingsProfile& profile_;
  SettingEntry entries_[kCount];
};

}  // namespace zt
