/*
 * Checks that the settings table and its file agree, using file contents put together by hand
 * rather than by the encoder. Typically a test writes a file into one of the fixture's
 * directories, makes a SettingsFile, which looks the name up and reads it at once, then inspects
 * the table, saves it and compares bytes. A few tests work on a SettingsTable directly, with no
 * file. The fixture points the working directory and the search variables into a temporary
 * directory, and this must be done before a SettingsFile is made, since its constructor fixes the
 * path that save() uses later.
 */
#include "shell/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/settings_layout.h"
#include "support/text_colours.h"
#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"
#include "testing/test_scopes.h"

namespace zt {
namespace {

using zt::testing::TempDir;

// Gives the two's complement bits, low byte first: -4 becomes 0xFFFC and is stored as FC FF.
std::string word(int value) {
  auto bits = static_cast<unsigned>(value) & 0xFFFF;
  return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

// Pads with NULs to the fixed 80 bytes; a shorter field would shift the closing word and make the
// file the wrong size.
std::string textField(const std::string& text) {
  std::string field = text;
  field.resize(kSettingTextSize, '\0');
  return field;
}

// The file laid out by hand: colour, colour, tab, three flags, font, 0.
std::string settingsBytes(const std::vector<int>& foreground, const std::vector<int>& background,
                          int tab, int guides, int pattern, int exact,
                          const std::string& fontField) {
  // The parts add up to 6 + 6 + 6 + 8 + 80 + 2 = 108 bytes, provided each colour has three words
  // and the font field is 80 bytes long. That puts the tab spacing at offset 18 and the font at
  // 26.
  std::string bytes = "VOVEVE";
  for (int v : foreground) bytes += word(v);
  for (int v : background) bytes += word(v);
  for (int v : {tab, guides, pattern, exact}) bytes += word(v);
  return bytes + fontField + word(0);
}

// In the terminal's file only the first word of a colour counts: 15 is white and 0 is black. The
// 255, 255 after the background number are unused words that come from the profile and are still
// written.
std::string terminalDefaults() {
  return settingsBytes({15, 0, 0}, {0, 255, 255}, 8, 0, 0, 0, textField("System\t8"));
}

// An empty working directory, an empty per-user directory and an empty
// PATH directory, all inside a fresh temporary directory.
class SettingsFileTest : public ::testing::Test {
 protected:
  // The variables are set by the member initialisers, from paths below root_; the directories
  // themselves are made in the body.
  SettingsFileTest()
      : xdg_("XDG_CONFIG_HOME", root_.file("config")),
        home_("HOME", root_.file("home")),
        path_("PATH", root_.file("bin")) {
    // mkdir makes one level at a time, so "config" has to come before "config/zt".
    for (const char* d : {"work", "config", "config/zt", "home", "bin"})
      ::mkdir(root_.file(d).c_str(), 0700);
    // A constructor cannot use the ASSERT macros, which return from the function, so a failure is
    // recorded with ADD_FAILURE instead.
    if (::chdir(root_.file("work").c_str()) != 0) ADD_FAILURE() << "chdir";
  }

  std::string userFile() const { return root_.file("config/zt/ztcfgd.dat"); }

  // Declared first because the environment scopes are initialised from its paths. Members are
  // destroyed in reverse order, so the directory object also outlives the scopes that refer to it.
  TempDir root_;
  zt::testing::CurrentDirectoryScope keep_;
  zt::testing::EnvironmentScope xdg_, home_, path_;
  zt::testing::RecordingPresenter shown_;
};

// Reads the table's own red, green and blue, which have the same meaning in both builds;
// storedWords gives the file's view of the same entry.
std::vector<int> rgbOf(const SettingEntry& entry) {
  return {entry.value[0], entry.value[1], entry.value[2]};
}

std::vector<int> rgbOfNumber(int number) {
  TextColourRgb colour = TextColour(number);
  return {colour.red, colour.green, colour.blue};
}

// Goes through storedColour, so a terminal entry gives its colour number and the two kept words,
// not red, green and blue. The array is copied into a vector because arrays can be neither
// returned nor compared by value.
std::vector<int> storedWords(const SettingsTable& table, int index) {
  ColourWords words;
  table.storedColour(index, words);
  return {words[0], words[1], words[2]};
}

// The length is passed explicitly because the encoded bytes contain NULs, at which a plain C
// string would end.
std::string encoded(const SettingsTable& table) {
  unsigned char bytes[kSettingsFileSize];
  encodeSettings(table, bytes);
  return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

// Comparing the encoded form covers the values, the unused colour words and the whole font field
// in one step. Labels and control ids are not part of it.
void expectTerminalBuiltIns(const SettingsTable& table) {
  unsigned char bytes[kSettingsFileSize];
  encodeSettings(table, bytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), sizeof bytes), terminalDefaults());
}

TEST_F(SettingsFileTest, BuiltInValuesOfBothBuilds) {
  SettingsTable terminal(kTerminalSettings);
  SettingsTable desktop(kDesktopSettings);
  const char* labels[] = {"Client Foreground", "Client Background", "Tab spaces:", "column &Guides",
                          "&Regular exp",      "case &Sensitive",   "Default Font"};
  // Plain numbers instead of the enumerators, so that renumbering SettingType fails here.
  const std::uint16_t types[] = {3, 3, 1, 0, 0, 0, 4};
  for (int i = 0; i < SettingsTable::kCount; ++i) {
    EXPECT_STREQ(terminal.entry(i).label, labels[i]);
    EXPECT_EQ(terminal.entry(i).type, types[i]) << labels[i];
    EXPECT_EQ(desktop.entry(i).type, types[i]) << labels[i];
  }
  // White on black and black on white, as red, green and blue in both.
  EXPECT_EQ(rgbOf(terminal.entry(SettingsTable::kClientForeground)),
            (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(rgbOf(terminal.entry(SettingsTable::kClientBackground)), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(rgbOf(desktop.entry(SettingsTable::kClientForeground)), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(rgbOf(desktop.entry(SettingsTable::kClientBackground)),
            (std::vector<int>{255, 255, 255}));
  expectTerminalBuiltIns(terminal);

  // The desktop stores red, green and blue themselves, so its white background is three words of
  // 255 where the terminal has one colour number.
  unsigned char bytes[kSettingsFileSize];
  encodeSettings(desktop, bytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), sizeof bytes),
            settingsBytes({0, 0, 0}, {255, 255, 255}, 8, 0, 0, 0, textField("System\t8")));
}

TEST_F(SettingsFileTest, AFreshStartWritesTheBuiltInsToTheUserDirectory) {
  // No directory holds the file yet, so the table keeps its built-in values and the path falls to
  // the per-user directory.
  SettingsFile settings(kTerminalSettings, "ztcfgd.dat");
  EXPECT_EQ(std::string(settings.path()), userFile());
  expectTerminalBuiltIns(settings.table());
  ASSERT_TRUE(settings.save());
  EXPECT_EQ(TempDir::read(userFile()), terminalDefaults());
  EXPECT_TRUE(shown_.reports().empty());
}

TEST_F(SettingsFileTest, ReadsEveryEntryAndWritesItBackByteForByte) {
  // Bytes after the font's terminator belong to the field and survive.
  std::string font = textField("Courier\tHt: 12");
  // The text is 14 characters long, so index 40 lies past its terminator and the font still reads
  // as "Courier\tHt: 12".
  font[40] = 'x';
  // The words in use are within range, which is why the saved file can match exactly. 300 and 4000
  // are above any colour limit and would change if the unused words were clamped too.
  std::string stored = settingsBytes({7, 300, 4000}, {1, 2, 3}, 4, 1, 0, 1, font);
  root_.write("work/ztcfgd.dat", stored);

  SettingsFile settings(kTerminalSettings, "ztcfgd.dat");
  const SettingsTable& table = settings.table();
  // The table holds the colours the numbers stand for; the two further
  // words of a terminal colour are kept, unused.
  EXPECT_EQ(rgbOf(table.entry(SettingsTable::kClientForeground)), rgbOfNumber(7));
  EXPECT_EQ(storedWords(table, SettingsTable::kClientForeground), (std::vector<int>{7, 300, 4000}));
  EXPECT_EQ(rgbOf(table.entry(SettingsTable::kClientBackground)), rgbOfNumber(1));
  EXPECT_EQ(table.entry(SettingsTable::kTabSpaces).value[0], 4);
  EXPECT_EQ(table.entry(SettingsTable::kColumnGuides).value[0], 1);
  EXPECT_EQ(table.entry(SettingsTable::kRegularExpressions).value[0], 0);
  EXPECT_EQ(table.entry(SettingsTable::kCaseSensitive).value[0], 1);
  EXPECT_STREQ(table.entry(SettingsTable::kDefaultFont).text, "Courier\tHt: 12");

  // Found in the current directory, so written back there.
  EXPECT_EQ(std::string(settings.path()), root_.file("work/ztcfgd.dat"));
  ASSERT_TRUE(settings.save());
  EXPECT_EQ(TempDir::read(root_.file("work/ztcfgd.dat")), stored);
  // Saving wrote to the place of the find only, not to the per-user directory as well.
  EXPECT_EQ(TempDir::read(userFile()), "");
}

TEST_F(SettingsFileTest, AFileAlongPathIsReadButWrittenToTheUserDirectory) {
  std::string stored = settingsBytes({0, 0, 0}, {0, 0, 128}, 3, 0, 0, 0, textField("System\t8"));
  root_.write("bin/ztcfgw.dat", stored);
  SettingsFile settings(kDesktopSettings, "ztcfgw.dat");
  EXPECT_EQ(rgbOf(settings.table().entry(SettingsTable::kClientBackground)),
            (std::vector<int>{0, 0, 128}));
  EXPECT_EQ(std::string(settings.path()), root_.file("config/zt/ztcfgw.dat"));
  // The change makes the new file differ from the one along PATH, so the two checks below can tell
  // which of them was written.
  settings.table().entry(SettingsTable::kTabSpaces).value[0] = 5;
  ASSERT_TRUE(settings.save());
  EXPECT_EQ(TempDir::read(root_.file("bin/ztcfgw.dat")), stored);
  std::string changed = stored;
  // Offset 18 is the 6-byte signature plus two colours of 6 bytes. The low byte comes first, so 3
  // becomes 5 here while the high byte stays 0.
  changed[18] = 5;  // the tab spacing
  EXPECT_EQ(TempDir::read(root_.file("config/zt/ztcfgw.dat")), changed);
}

struct BrokenFile {
  const char* name;
  std::string bytes;
};

TEST_F(SettingsFileTest, ABrokenFileLeavesTheBuiltInsAndIsReplacedAtTheEnd) {
  // Each entry differs from its built-in value, so even a partly decoded file would show up in the
  // table.
  std::string good = settingsBytes({1, 0, 0}, {2, 0, 0}, 3, 1, 1, 1, textField("Other\t9"));
  // The first seven cases fail on size and the last two, at the full 108 bytes, on the signature.
  // For the doubled file the reader stops after 109 bytes, which is already enough to tell that it
  // is too long.
  const BrokenFile cases[] = {
      {"empty", ""},
      {"one byte", "V"},
      {"the signature alone", "VOVEVE"},
      {"one byte short", good.substr(0, good.size() - 1)},
      {"the entries without the closing word", good.substr(0, good.size() - 2)},
      {"one byte long", good + "!"},
      {"twice as long", good + good},
      {"another signature", "VERIRU" + good.substr(6)},
      {"the signature in another case", "voveve" + good.substr(6)},
  };
  for (const BrokenFile& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces what the previous case saved, so each round starts from its own broken bytes.
    std::string name = root_.write("work/ztcfgd.dat", c.bytes);
    SettingsFile settings(kTerminalSettings, "ztcfgd.dat");
    expectTerminalBuiltIns(settings.table());
    // Making the object must leave the broken file as it is; only save() replaces it.
    EXPECT_EQ(TempDir::read(name), c.bytes);
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(TempDir::read(name), terminalDefaults());
  }
  EXPECT_TRUE(shown_.reports().empty());
}

TEST_F(SettingsFileTest, ADirectoryOrFifoOfThatNameIsNoSettingsFile) {
  ::mkdir(root_.file("work/ztcfgd.dat").c_str(), 0700);
  // Opening a FIFO for reading can block until a writer appears, so an attempt to read this one
  // would hang the test instead of failing an expectation.
  ASSERT_EQ(::mkfifo(root_.file("config/zt/ztcfgd.dat").c_str(), 0600), 0);
  SettingsFile settings(kTerminalSettings, "ztcfgd.dat");
  expectTerminalBuiltIns(settings.table());
  EXPECT_TRUE(shown_.reports().empty());
}

TEST_F(SettingsFileTest, AnUnreadableFileLeavesTheBuiltInsWithoutAMessage) {
  // Permission bits do not stop root, so the file would be read and the expectations below would
  // not hold.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  // A well-formed file with values other than the built-in ones: finding the built-ins in the
  // table shows that it was not read.
  std::string name = root_.write(
      "work/ztcfgd.dat", settingsBytes({1, 0, 0}, {2, 0, 0}, 3, 1, 1, 1, textField("Other\t9")));
  ASSERT_EQ(::chmod(name.c_str(), 0), 0);
  SettingsFile settings(kTerminalSettings, "ztcfgd.dat");
  expectTerminalBuiltIns(settings.table());
  EXPECT_TRUE(shown_.reports().empty());
}

// The directory the file was found in is replaced by a plain file, which
// no one, root included, can make a file in.
TEST_F(SettingsFileTest, AnUnwritableDirectorySaysSoOnceAndKeepsTheOldFile) {
  root_.write("config/zt/ztcfgd.dat", terminalDefaults());
  SettingsFile settings(kTerminalSettings, "ztcfgd.dat");
  ASSERT_EQ(std::string(settings.path()), userFile());
  // Makes the table differ from the file, so the last check would notice if the old file had been
  // overwritten.
  settings.table().entry(SettingsTable::kTabSpaces).value[0] = 2;
  // The path was fixed when the object was made, so after the rename it leads through a plain file
  // and save() cannot make anything there.
  ASSERT_EQ(::rename(root_.file("config/zt").c_str(), root_.file("config/old").c_str()), 0);
  root_.write("config/zt", "not a directory");
  EXPECT_FALSE(settings.save());
  // Comparing the whole list also proves that there is just one message.
  EXPECT_EQ(shown_.texts(), std::vector<std::string>{"Can't open ztcfgd.dat: not a directory."});
  EXPECT_EQ(TempDir::read(root_.file("config/old/ztcfgd.dat")), terminalDefaults());
}

// `valueIndex` of a colour is that of its stored words.
struct RangeCase {
  const char* name;
  std::string bytes;
  // An index into the table, that is, a SettingsTable::Index.
  int entry;
  int valueIndex;
  int expected;
};

// Colours are compared as stored words because the limit applies to the number: 16 must come back
// as 15, which the entry's red, green and blue would not show directly.
int storedValue(const SettingsTable& table, const RangeCase& c) {
  if (table.entry(c.entry).type == kSettingColour) return storedWords(table, c.entry)[c.valueIndex];
  return table.entry(c.entry).value[c.valueIndex];
}

TEST_F(SettingsFileTest, ValuesOutOfRangeAreBroughtIntoRange) {
  const std::string font = textField("System\t8");
  // The files have the right size and signature, so they are decoded and only the range rules
  // decide the result. The last two cases use the same bytes and look at different flags, 2 and
  // -1, which both become 1.
  const RangeCase terminal[] = {
      {"negative tab spacing", settingsBytes({15, 0, 0}, {0, 0, 0}, -4, 0, 0, 0, font),
       SettingsTable::kTabSpaces, 0, 1},
      {"tab spacing 0", settingsBytes({15, 0, 0}, {0, 0, 0}, 0, 0, 0, 0, font),
       SettingsTable::kTabSpaces, 0, 1},
      {"a large tab spacing stays", settingsBytes({15, 0, 0}, {0, 0, 0}, 200, 0, 0, 0, font),
       SettingsTable::kTabSpaces, 0, 200},
      {"colour index above 15", settingsBytes({16, 0, 0}, {0, 0, 0}, 8, 0, 0, 0, font),
       SettingsTable::kClientForeground, 0, 15},
      {"negative colour index", settingsBytes({15, 0, 0}, {-3, 0, 0}, 8, 0, 0, 0, font),
       SettingsTable::kClientBackground, 0, 0},
      {"unused colour values stay", settingsBytes({15, -7, 0}, {0, 0, 0}, 8, 0, 0, 0, font),
       SettingsTable::kClientForeground, 1, -7},
      {"a flag other than 0 or 1", settingsBytes({15, 0, 0}, {0, 0, 0}, 8, 2, 0, -1, font),
       SettingsTable::kColumnGuides, 0, 1},
      {"a negative flag", settingsBytes({15, 0, 0}, {0, 0, 0}, 8, 2, 0, -1, font),
       SettingsTable::kCaseSensitive, 0, 1},
  };
  for (const RangeCase& c : terminal) {
    SCOPED_TRACE(c.name);
    root_.write("work/ztcfgd.dat", c.bytes);
    SettingsFile settings(kTerminalSettings, "ztcfgd.dat");
    EXPECT_EQ(storedValue(settings.table(), c), c.expected);
  }

  // With red, green and blue all three words are limited: 256 and 1000 become 255. The -1 is
  // stored as FF FF and must be read as signed, giving 0 rather than 255.
  root_.write("work/ztcfgw.dat", settingsBytes({256, -1, 1000}, {0, 0, 0}, 8, 0, 0, 0, font));
  SettingsFile desktop(kDesktopSettings, "ztcfgw.dat");
  EXPECT_EQ(rgbOf(desktop.table().entry(SettingsTable::kClientForeground)),
            (std::vector<int>{255, 0, 255}));
}

// The terminal's file holds colour numbers, the table the colours they
// stand for: every number reads as its colour and is written back as the
// same bytes.
TEST_F(SettingsFileTest, EveryTerminalColourNumberReadsAsItsColourAndWritesBackTheSame) {
  const std::string font = textField("System\t8");
  for (int number = 0; number < kTextColourCount; ++number) {
    SCOPED_TRACE(number);
    // The background runs the other way, from 15 down to 0, so both entries go through the sixteen
    // numbers and differ from each other in each round.
    std::string stored = settingsBytes({number, 0, 0}, {15 - number, 255, 255}, 8, 0, 0, 0, font);
    root_.write("work/ztcfgd.dat", stored);
    SettingsFile settings(kTerminalSettings, "ztcfgd.dat");
    const SettingsTable& table = settings.table();
    EXPECT_EQ(rgbOf(table.entry(SettingsTable::kClientForeground)), rgbOfNumber(number));
    EXPECT_EQ(rgbOf(table.entry(SettingsTable::kClientBackground)), rgbOfNumber(15 - number));
    // Holds only if the nearest colour to one of the sixteen is that colour itself, so that number
    // to colour to number loses nothing.
    EXPECT_EQ(encoded(table), stored);
  }
}

// A colour the table holds that is none of the 16 (a desktop's, say) is
// written as the number of the nearest; the unused words stay.
TEST_F(SettingsFileTest, AColourOffTheTerminalsSixteenIsWrittenAsTheNearestNumber) {
  struct Case {
    const char* name;
    // The same type as SettingEntry::value, so the assignments below convert nothing.
    std::int16_t red, green, blue;
    int number;
  };
  const Case cases[] = {
      {"navy", 0, 0, 128, 1},     {"grey", 128, 128, 128, 7},  {"dark grey", 100, 100, 100, 8},
      {"pure red", 255, 0, 0, 4}, {"pink", 255, 192, 203, 15}, {"white", 255, 255, 255, 15},
  };
  const std::string font = textField("System\t8");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsTable table(kTerminalSettings);
    SettingEntry& background = table.entry(SettingsTable::kClientBackground);
    // Writing to the entry directly bypasses setStoredColour, so the unused words keep the
    // profile's 255, 255, which the expected bytes contain.
    background.value[0] = c.red;
    background.value[1] = c.green;
    background.value[2] = c.blue;
    EXPECT_EQ(encoded(table), settingsBytes({15, 0, 0}, {c.number, 255, 255}, 8, 0, 0, 0, font));
  }
}

TEST_F(SettingsFileTest, AFontTextWithoutTerminatorIsCutToTheField) {
  // Fills the 80 bytes with no room for a NUL; the last one is overwritten by the terminator,
  // which leaves 79 letters.
  std::string font(kSettingTextSize, 'F');
  root_.write("work/ztcfgd.dat", settingsBytes({15, 0, 0}, {0, 0, 0}, 8, 0, 0, 0, font));
  SettingsFile settings(kTerminalSettings, "ztcfgd.dat");
  EXPECT_EQ(std::string(settings.table().entry(SettingsTable::kDefaultFont).text),
            std::string(kSettingTextSize - 1, 'F'));
}

TEST_F(SettingsFileTest, RestoringTheBuiltInsClearsTheControlIds) {
  SettingsTable table(kTerminalSettings);
  table.entry(SettingsTable::kTabSpaces).value[0] = 3;
  // An arbitrary id other than 0, so that the reset can be seen.
  table.entry(SettingsTable::kTabSpaces).controlId[0] = 140;
  table.restoreBuiltIns();
  EXPECT_EQ(table.entry(SettingsTable::kTabSpaces).value[0], 8);
  EXPECT_EQ(table.entry(SettingsTable::kTabSpaces).controlId[0], 0);
}

}  // namespace
}  // namespace zt
