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
  kSettingColour = 3,  // values 1, 2, 3: red, green, blue, each 0-255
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
  // A colour stored as a text colour number: the two further words the
  // file holds for it, which nothing reads, kept to be written back.
  std::int16_t unusedWords[2];
};

// The three 16-bit words the settings file (and the dialog) hold for a
// colour entry.
using ColourWords = std::int16_t[3];

// What differs between the builds.
struct SettingsProfile {
  // The built-in colours, as stored.
  ColourWords foreground;
  ColourWords background;
  // Stored colours are text colour numbers (support/text_colours.h) in
  // their first word, else red, green and blue.
  bool textColourNumbers;
};

// Text colour numbers: white on black.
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
  // below 1 is 1, and a text without a terminator loses its last byte to
  // one.
  void keepInRange();

  // The one place where a stored colour and the table's red, green and
  // blue meet.  Setting takes the words as the file or the dialog holds
  // them: a number is kept to 0-15 and becomes its colour, the other two
  // words kept as they are; red, green and blue are each kept to 0-255.
  // Reading gives them back: the nearest number, the kept words.
  void setStoredColour(int index, const ColourWords& words);
  void storedColour(int index, ColourWords& words) const;

 private:
  const SettingsProfile& profile_;
  SettingEntry entries_[kCount];
};

}  // namespace zt
