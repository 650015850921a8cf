/*
 * Runs the scheme class against real files in a temporary directory tree. The fixture points the
 * current directory, the per-user directory and PATH into that tree, so load() meets just the
 * files a test puts there. Tests write raw bytes, load them and compare the values, the remembered
 * name or the bytes on disk after save(). The last test covers the program-wide pointer from load
 * to release.
 */
#include "textwin/scheme/colour_scheme.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>

#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"
#include "testing/test_scopes.h"

namespace zt {
namespace {

using testing::CurrentDirectoryScope;
using testing::EnvironmentScope;
using testing::TempDir;

// Builds a full 116-byte file with one value for every colour, then the two numbers low byte
// first: 21120 is 0x5280 and goes in as 0x80, 0x52. Nothing is checked, so it can also build files
// that must be refused.
std::string schemeBytes(std::uint8_t fill, int lines, int shadows) {
  std::string bytes(112, static_cast<char>(fill));
  bytes += static_cast<char>(lines & 0xFF);
  bytes += static_cast<char>(lines >> 8);
  bytes += static_cast<char>(shadows & 0xFF);
  bytes += static_cast<char>(shadows >> 8);
  return bytes;
}

// Each test works in a fresh current directory with its own per-user
// directory and a PATH that finds nothing.
class ColourSchemeTest : public ::testing::Test {
 protected:
  // Creates the work directory alone; the config directory does not exist until a test or a save
  // makes it.
  ColourSchemeTest()
      : config_("XDG_CONFIG_HOME", dir_.file("config")), path_("PATH", dir_.file("nothing")) {
    ::mkdir(dir_.file("work").c_str(), 0700);
    EXPECT_EQ(::chdir(dir_.file("work").c_str()), 0);
  }

  // Must stay the first member: members are built in order of declaration, and both environment
  // scopes take their paths from it.
  TempDir dir_;
  CurrentDirectoryScope cwd_;
  EnvironmentScope config_;
  EnvironmentScope path_;
};

TEST_F(ColourSchemeTest, DefaultsWithoutAFile) {
  ColourScheme scheme;
  EXPECT_FALSE(scheme.load());
  EXPECT_EQ(scheme.screenLines(), 50);
  EXPECT_FALSE(scheme.shadows());
  // A sample of rows repeated from the built-in table; a change to one of them there has to be
  // made here too.
  struct Row {
    int windowClass;
    int slots[8];
  } rows[] = {{0, {7, 0, 7, 0, 7, 0, 7, 0}},   {5, {15, 0, 0, 15, 15, 0, 0, 15}},
              {6, {0, 7, 0, 3, 0, 7, 8, 4}},   {9, {0, 3, 15, 3, 0, 3, 8, 4}},
              {12, {0, 3, 0, 3, 0, 3, 15, 3}}, {13, {2, 7, 2, 7, 2, 7, 2, 7}}};
  for (const Row& row : rows)
    for (int slot = 1; slot <= 8; ++slot)
      EXPECT_EQ(scheme.colour(row.windowClass, slot), row.slots[slot - 1])
          << row.windowClass << "/" << slot;
  EXPECT_EQ(scheme.colour(14, 1), 0);
  EXPECT_EQ(scheme.colour(2, 0), 0);
  EXPECT_EQ(scheme.colour(2, 9), 0);
  // A scheme found nowhere goes to the per-user directory.
  EXPECT_EQ(std::string(scheme.fileName()), dir_.file("config") + "/zt/ZODEZODE.CFG");
}

TEST_F(ColourSchemeTest, ElementNamesOfThePanel) {
  EXPECT_STREQ(ColourScheme::elementName(2), "&Text box");
  EXPECT_STREQ(ColourScheme::elementName(11), "c&Heck box");
  EXPECT_STREQ(ColourScheme::elementName(12), "t&Itle bar");
  EXPECT_STREQ(ColourScheme::elementName(0), "");
  EXPECT_STREQ(ColourScheme::elementName(13), "");
}

TEST_F(ColourSchemeTest, SaveWritesTheLayoutThatLoadReads) {
  ColourScheme scheme;
  // Finds no file, but gives the scheme its file name, without which save() would answer false.
  scheme.load();
  scheme.setColour(0, 1, 9);
  scheme.setColour(13, 8, 14);
  scheme.setScreenLines(25);
  scheme.setShadows(true);
  ASSERT_TRUE(scheme.save());
  std::string bytes = TempDir::read(scheme.fileName());
  ASSERT_EQ(bytes.size(), 116u);
  EXPECT_EQ(bytes[0], 9);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[8], 7);  // class 1, slot 1
  // Class 13, slot 8 is byte 13 x 8 + 7 = 111, the last colour in the file.
  EXPECT_EQ(bytes[111], 14);
  // 0x19 is 25. The length of 4 is spelled out because the text contains zero bytes, which would
  // otherwise end it early.
  EXPECT_EQ(bytes.substr(112), std::string("\x19\0\x01\0", 4));

  ColourScheme again;
  EXPECT_TRUE(again.load());
  EXPECT_EQ(again.colour(0, 1), 9);
  EXPECT_EQ(again.colour(13, 8), 14);
  EXPECT_EQ(again.screenLines(), 25);
  EXPECT_TRUE(again.shadows());
}

TEST_F(ColourSchemeTest, TheCurrentDirectoryComesFirst) {
  dir_.write("work/ZODEZODE.CFG", schemeBytes(3, 43, 0));
  ::mkdir(dir_.file("config").c_str(), 0700);
  ::mkdir(dir_.file("config/zt").c_str(), 0700);
  // Differs from the first file in colours, lines and shadows, so the values checked below tell
  // which of the two was read.
  dir_.write("config/zt/ZODEZODE.CFG", schemeBytes(4, 50, 1));
  ColourScheme scheme;
  EXPECT_TRUE(scheme.load());
  EXPECT_EQ(scheme.colour(7, 5), 3);
  EXPECT_EQ(scheme.screenLines(), 43);
  EXPECT_EQ(std::string(scheme.fileName()), dir_.file("work/ZODEZODE.CFG"));
}

TEST_F(ColourSchemeTest, ASchemeAlongPathIsReadButWrittenToTheUserDirectory) {
  ::mkdir(dir_.file("bin").c_str(), 0700);
  std::string shared = dir_.write("bin/ZODEZODE.CFG", schemeBytes(3, 43, 0));
  // Replaces the fixture's PATH for this test, so the bin directory becomes the one place where a
  // scheme can be found.
  EnvironmentScope path("PATH", dir_.file("bin"));
  ColourScheme scheme;
  EXPECT_TRUE(scheme.load());
  EXPECT_EQ(scheme.screenLines(), 43);
  // Makes the saved bytes differ from the shared file in the last field, so a write to the wrong
  // place would show.
  scheme.setShadows(true);
  ASSERT_TRUE(scheme.save());
  EXPECT_EQ(TempDir::read(shared), schemeBytes(3, 43, 0));
  EXPECT_EQ(std::string(scheme.fileName()), dir_.file("config/zt/ZODEZODE.CFG"));
  EXPECT_EQ(TempDir::read(scheme.fileName()), schemeBytes(3, 43, 1));
}

TEST_F(ColourSchemeTest, AShortFileFillsOnlyWhatItHolds) {
  // Ten bytes cover class 0 and the first two slots of class 1, ending in the middle of a row.
  dir_.write("work/ZODEZODE.CFG", std::string(10, '\x05'));
  ColourScheme scheme;
  EXPECT_TRUE(scheme.load());
  EXPECT_EQ(scheme.colour(1, 2), 5);  // byte 9
  EXPECT_EQ(scheme.colour(1, 3), 7);  // byte 10: the default
  EXPECT_EQ(scheme.screenLines(), 50);
}

// The whole scheme as the file would hold it.
std::string bytesOf(const ColourScheme& scheme) {
  std::uint8_t bytes[kSchemeFileSize];
  scheme.fileBytes(bytes);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The seed is fixed and the standard defines the generator's sequence, so each run gets the same
// bytes and a failure can be repeated.
std::string randomBytes(std::size_t size) {
  std::mt19937 generator(1000);
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(generator() & 0xFF);
  return bytes;
}

struct DamagedCase {
  const char* name;
  std::string bytes;
};

// A file holding any value out of range is refused whole: the built-in
// scheme is used, and the end leaves the file as the user has it.
TEST_F(ColourSchemeTest, AFileWithAValueOutOfRangeIsRefusedAndLeftAsItIs) {
  // Only byte 57 (class 7, slot 2) is wrong, and 16 is the first value past the limit, so that
  // byte alone must cause the refusal.
  std::string oneBadColour = schemeBytes(7, 25, 1);
  oneBadColour[57] = 16;
  // The short case has nine good colours before the bad one, which shows that a file ending inside
  // the table is checked as well.
  const DamagedCase cases[] = {
      {"a colour of 16", oneBadColour},
      {"colour bytes of 0xFE", schemeBytes(0xFE, 50, 0)},
      {"21120 screen lines", schemeBytes(7, 21120, 0)},
      {"no screen lines", schemeBytes(7, 0, 0)},
      {"shadows 2", schemeBytes(7, 43, 2)},
      {"a short file with a bad colour", std::string(9, '\x05') + '\x40'},
      {"1000 random bytes", randomBytes(1000)},
  };
  const std::string builtIn = bytesOf(ColourScheme());
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = dir_.write("work/ZODEZODE.CFG", c.bytes);
    ColourScheme scheme;
    EXPECT_FALSE(scheme.load());
    EXPECT_EQ(bytesOf(scheme), builtIn);
    // Changing a colour does not lift the refusal by itself; noteUserChange does, and it is not
    // called here, so save() must leave the file alone.
    scheme.setColour(2, 1, 4);
    EXPECT_FALSE(scheme.save());
    EXPECT_EQ(TempDir::read(name), c.bytes);
  }
}

TEST_F(ColourSchemeTest, EachScreenLineCountIsTakenAndNoOtherIsSet) {
  for (int lines : {25, 43, 50}) {
    dir_.write("work/ZODEZODE.CFG", schemeBytes(1, lines, 0));
    ColourScheme scheme;
    EXPECT_TRUE(scheme.load()) << lines;
    EXPECT_EQ(scheme.screenLines(), lines);
  }
  ColourScheme scheme;
  // 43 is not the default, so a setter that fell back to 50 on a bad number would be caught.
  scheme.setScreenLines(43);
  for (int lines : {0, 24, 26, 51, 21120}) scheme.setScreenLines(lines);
  EXPECT_EQ(scheme.screenLines(), 43);
}

TEST_F(ColourSchemeTest, AFailedSaveIsNotReported) {
  ColourScheme scheme;
  // The read fails but the name is kept, so the save() below gets past its empty-name check and
  // really tries to write into a directory that does not exist.
  EXPECT_FALSE(scheme.loadFrom(dir_.file("missing/ZODEZODE.CFG").c_str()));
  testing::RecordingPresenter presenter;
  EXPECT_FALSE(scheme.save());
  EXPECT_TRUE(presenter.reports().empty());
}

TEST_F(ColourSchemeTest, TheProgramsSchemeIsLoadedAtStartAndWrittenAtTheEnd) {
  LoadColourScheme();
  // No file exists yet, so this is the built-in value of class 8, slot 2.
  EXPECT_EQ(theColourScheme().colour(8, 2), 1);
  theColourScheme().setShadows(true);
  SaveColourScheme();
  EXPECT_EQ(TempDir::read(dir_.file("config/zt/ZODEZODE.CFG")).substr(114),
            std::string("\x01\0", 2));
  // SaveColourScheme has cleared the pointer, so asking for the scheme is fatal. EXPECT_EXIT runs
  // the call in a child process, which lets the test program go on.
  EXPECT_EXIT(theColourScheme(), ::testing::ExitedWithCode(1), "No colour scheme");
}

}  // namespace
}  // namespace zt
