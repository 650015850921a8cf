/*
 * Keeps a colour table, a screen line count and a shadow flag in memory and moves them to and from
 * a 116-byte file. Bytes read pass through takeFileBytes, which checks before it stores, so a
 * refused file leaves the object as it was. read() records the refusal, and save() then writes
 * nothing until noteUserChange clears it. The program's scheme is a single heap pointer:
 * LoadColourScheme sets it, theColourScheme hands it out, and SaveColourScheme writes and frees
 * it.
 */
#include "textwin/scheme/colour_scheme.h"

#include <algorithm>
#include <cstring>

#include "support/error_report.h"
#include "system/atomic_write.h"
#include "system/data_file.h"
#include "system/file_access.h"
#include "system/path_name.h"

namespace zt {
namespace {

// The row is the class and the column is the slot minus one, so class 6, slot 8 is 4. This is also
// the order of the file.
constexpr std::uint8_t kDefaultTable[kSchemeClasses][kSchemeSlots] = {
    {7, 0, 7, 0, 7, 0, 7, 0},      // 0 base
    {7, 1, 7, 1, 7, 1, 7, 1},      // 1 frame
    {0, 7, 7, 0, 0, 7, 0, 7},      // 2 text box
    {0, 7, 7, 0, 7, 1, 0, 7},      // 3 list box
    {0, 7, 7, 0, 7, 1, 0, 7},      // 4 edit box
    {15, 0, 0, 15, 15, 0, 0, 15},  // 5 child window
    {0, 7, 0, 3, 0, 7, 8, 4},      // 6 menu bar
    {0, 3, 0, 7, 0, 3, 8, 4},      // 7 pull-down menu
    {7, 1, 0, 7, 7, 1, 7, 1},      // 8 dialog
    {0, 3, 15, 3, 0, 3, 8, 4},     // 9 button
    {7, 1, 0, 7, 7, 1, 7, 1},      // 10 static text
    {7, 1, 0, 7, 7, 1, 7, 1},      // 11 check box
    {0, 3, 0, 3, 0, 3, 15, 3},     // 12 title bar
    {2, 7, 2, 7, 2, 7, 2, 7},      // 13 tracker
};

// Indexed by class number, so the empty entries must stay to keep the later names in line.
constexpr const char* kElementNames[kSchemeClasses] = {
    "",
    "",
    "&Text box",
    "&List box",
    "&Edit box",
    "&Child window",
    "&Menu bar",
    "&Pulldown menu",
    "&Dialog",
    "&Button",
    "&Static text",
    "c&Heck box",
    "t&Itle bar",
    "",
};

// 14 x 8 = 112, the offset where the screen lines start; the literal offsets 112 to 115 below
// depend on it.
constexpr std::size_t kTableBytes = std::size_t{kSchemeClasses} * kSchemeSlots;
constexpr std::uint8_t kLastColour = 15;

// Classes count from 0 but slots from 1, which is why the accessors subtract one from the slot.
bool inRange(int windowClass, int slot) {
  return windowClass >= 0 && windowClass < kSchemeClasses && slot >= 1 && slot <= kSchemeSlots;
}

// Load and save delete what this points to, so a scheme put here by installColourScheme must come
// from new or be swapped out before either runs.
ColourScheme* theScheme = nullptr;

}  // namespace

// The one byte holds the terminator; save() takes the empty name to mean there is nowhere to
// write.
ColourScheme::ColourScheme() : screenLines_(50), shadows_(0), fileName_(1) {
  fileName_.data()[0] = '\0';
  resetTable();
}

std::uint8_t ColourScheme::colour(int windowClass, int slot) const {
  // setColour keeps whatever byte it was given; a colour is four bits.
  return inRange(windowClass, slot) ? table_[windowClass][slot - 1] & 0x0F : 0;
}

bool ColourScheme::isScreenLineCount(int lines) {
  return lines == 25 || lines == 43 || lines == 50;
}

void ColourScheme::setScreenLines(int lines) {
  if (isScreenLineCount(lines)) screenLines_ = static_cast<std::uint16_t>(lines);
}

void ColourScheme::setColour(int windowClass, int slot, std::uint8_t value) {
  if (inRange(windowClass, slot)) table_[windowClass][slot - 1] = value;
}

void ColourScheme::resetTable() { std::memcpy(table_, kDefaultTable, sizeof table_); }

// The name to write is settled before the search, so save() has a target even when no file is
// found. The file read may be another one.
bool ColourScheme::load() {
  sys::dataFileTarget(kSchemeFileName, fileName_);
  CharBuf found(1);
  return sys::locateDataFile(kSchemeFileName, found) && read(found.data());
}

bool ColourScheme::loadFrom(const char* fileName) {
  return sys::copyText(fileName_, fileName) && read(fileName_.data());
}

// A file that cannot be opened or gives no bytes returns before refused_ is set, so a missing file
// does not block a later save.
bool ColourScheme::read(const char* fileName) {
  int handle = sys::openFile(fileName, sys::Access::Read);
  if (handle < 0) return false;
  std::uint8_t bytes[kSchemeFileSize];
  std::int64_t got = sys::readFile(handle, bytes, sizeof bytes);
  sys::closeFile(handle);
  if (got <= 0) return false;
  refused_ = !takeFileBytes(bytes, static_cast<std::size_t>(got));
  return !refused_;
}

bool ColourScheme::takeFileBytes(const std::uint8_t* bytes, std::size_t size) {
  size = std::min<std::size_t>(size, kSchemeFileSize);
  std::size_t colours = std::min(size, kTableBytes);
  for (std::size_t i = 0; i < colours; ++i) {
    if (bytes[i] > kLastColour) return false;
  }
  // Held in locals until the last check has passed; storing them earlier would leave part of a
  // refused file behind.
  std::uint16_t lines = screenLines_;
  std::uint16_t shadows = shadows_;
  // A field counts only when both its bytes are there: of 113 bytes, the last is ignored.
  if (size >= kTableBytes + 2) {
    lines = static_cast<std::uint16_t>(bytes[112] | bytes[113] << 8);
    if (!isScreenLineCount(lines)) return false;
  }
  if (size >= kTableBytes + 4) {
    shadows = static_cast<std::uint16_t>(bytes[114] | bytes[115] << 8);
    if (shadows > 1) return false;
  }
  // As many fields as the file holds; the rest keep their defaults.
  std::memcpy(table_, bytes, colours);
  screenLines_ = lines;
  shadows_ = shadows;
  return true;
}

void ColourScheme::fileBytes(std::uint8_t (&bytes)[kSchemeFileSize]) const {
  std::memcpy(bytes, table_, kTableBytes);
  bytes[112] = static_cast<std::uint8_t>(screenLines_);
  bytes[113] = static_cast<std::uint8_t>(screenLines_ >> 8);
  bytes[114] = static_cast<std::uint8_t>(shadows_);
  bytes[115] = static_cast<std::uint8_t>(shadows_ >> 8);
}

bool ColourScheme::save() const {
  if (fileName_.data()[0] == '\0' || refused_) return false;
  std::uint8_t bytes[kSchemeFileSize];
  fileBytes(bytes);
  // A scheme that cannot be written at the end is not reported.
  SilentPresenter silent;
  ReportPresenter* before = setReportPresenter(&silent);
  sys::AtomicWrite file(fileName_.data());
  bool written = file.begin();
  if (written) {
    file.write(bytes, sizeof bytes);
    written = file.commit();
  }
  // Needed before the return, because silent is a local and must not stay installed once it is
  // gone.
  setReportPresenter(before);
  return written;
}

const char* ColourScheme::elementName(int windowClass) {
  return windowClass >= 0 && windowClass < kSchemeClasses ? kElementNames[windowClass] : "";
}

// The result of load() can be dropped, since a failed load leaves a usable built-in scheme.
void LoadColourScheme() {
  delete theScheme;
  theScheme = new ColourScheme;
  theScheme->load();
}

void SaveColourScheme() {
  if (!theScheme) return;
  theScheme->save();
  delete theScheme;
  theScheme = nullptr;
}

// Frees nothing: the scheme handed back is the caller's to delete or reinstall.
ColourScheme* installColourScheme(ColourScheme* scheme) {
  ColourScheme* before = theScheme;
  theScheme = scheme;
  return before;
}

ColourScheme& theColourScheme() {
  if (!theScheme) fatalError("No colour scheme.");
  return *theScheme;
}

}  // namespace zt
