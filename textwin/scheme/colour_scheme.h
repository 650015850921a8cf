// The colour scheme: eight colour numbers (0-15) for each of the 14 window
// classes, the screen-line setting and whether windows cast shadows.  It
// lives in "ZODEZODE.CFG", 116 bytes, little-endian:
//   offset   0  14 x 8 bytes  the table, class 0 first, slots 1-8 each
//   offset 112  16-bit        screen lines (25, 43 or 50)
//   offset 114  16-bit        shadows (1 = on)
//
// Slots: 1, 2 normal foreground and background; 3, 4 selection; 5, 6
// frame; 7 disabled-item foreground (active title foreground for the
// title-bar class); 8 hot-letter foreground (active title background).
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory/heap/heap_object.h"
#include "support/char_buf.h"

namespace zt {

inline constexpr int kSchemeClasses = 14;
inline constexpr int kSchemeSlots = 8;
inline constexpr int kSchemeFileSize = 116;
inline constexpr char kSchemeFileName[] = "ZODEZODE.CFG";

// Slot numbers, 1-based as the panel counts them.
inline constexpr int kSlotNormalFg = 1;
inline constexpr int kSlotNormalBg = 2;
inline constexpr int kSlotSelectFg = 3;
inline constexpr int kSlotSelectBg = 4;
inline constexpr int kSlotFrameFg = 5;
inline constexpr int kSlotFrameBg = 6;
inline constexpr int kSlotHiliteFg = 7;
inline constexpr int kSlotHiliteBg = 8;

class ColourScheme : public HeapObject {
 public:
  // The defaults: the built-in table, 50 screen lines, no shadows, and no
  // file name yet.
  ColourScheme();

  // Colour 0-15 of (class 0-13, slot 1-8), the stored byte's low four
  // bits; 0 for a class or slot out of range.
  std::uint8_t colour(int windowClass, int slot) const;
  void setColour(int windowClass, int slot, std::uint8_t value);
  int screenLines() const { return screenLines_; }
  // Only 25, 43 and 50 are screen line counts; any other number leaves
  // the setting as it was.
  void setScreenLines(int lines);
  static bool isScreenLineCount(int lines);
  bool shadows() const { return shadows_ != 0; }
  void setShadows(bool on) { shadows_ = on ? 1 : 0; }
  // Back to the built-in table (lines and shadows stay).
  void resetTable();

  // Finds the scheme file (current directory, the per-user directory, then
  // PATH) and reads it, and remembers where it is to be written
  // (system/data_file.h: never along PATH).  A missing or unreadable file
  // leaves the defaults; a short one fills what it holds; one that holds a
  // value out of range is refused whole (takeFileBytes).  Answers true when
  // a file was taken.
  bool load();
  // Reads `fileName` and remembers it as the file to write.
  bool loadFrom(const char* fileName);
  // Takes the fields that the first `size` bytes of a scheme file hold
  // (bytes past 116 are not looked at) when every one is in range: colours
  // 0-15, a screen line count, shadows 0 or 1.  Otherwise nothing changes
  // and it answers false.
  bool takeFileBytes(const std::uint8_t* bytes, std::size_t size);
  void fileBytes(std::uint8_t (&bytes)[kSchemeFileSize]) const;

  // A refused file is left as the user has it: save() does not write over
  // it, unless the user changed the scheme since (noteUserChange).
  void noteUserChange() { refused_ = false; }
  // Writes the 116 bytes under the remembered name, atomically.  A failure
  // is not reported; answers false then, and for a refused file.
  bool save() const;
  const char* fileName() const { return fileName_.data(); }

  // The panel's name of a class ("&Text box"); empty for classes 0, 1 and
  // 13, which the panel does not offer.
  static const char* elementName(int windowClass);

 private:
  bool read(const char* fileName);

  std::uint8_t table_[kSchemeClasses][kSchemeSlots];
  std::uint16_t screenLines_;
  std::uint16_t shadows_;
  bool refused_ = false;
  CharBuf fileName_;
};

// The program's one scheme, made and read by LoadColourScheme at start,
// written and freed by SaveColourScheme at the end.
void LoadColourScheme();
void SaveColourScheme();
// Puts `scheme` in place of the program's one (null: none) without any
// file, and answers the one before; for tests and tools.
ColourScheme* installColourScheme(ColourScheme* scheme);
// Fatal when no scheme is loaded.
ColourScheme& theColourScheme();

}  // namespace zt
