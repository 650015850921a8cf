/*
 * Exercises the definitions file on its own and then through the dialog. The first tests call
 * readDefinitions and writeDefinitions directly on files in a temporary directory; the fixture
 * tests open a view of 32 known bytes, play keys into the dialog, and check three results: the
 * file's bytes, the view's rows and the reported messages. Input is queued and takes effect when
 * the desktop runs until idle, so the checks come after that.
 */
#include "viewer/field_definitions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/test_scopes.h"
#include "viewer/field_definitions_file.h"
#include "viewer/view_layout_test_fixture.h"

namespace zt::testing {
namespace {

// Copies the entries out as strings, so that a whole list is compared by value and in order with
// one expectation.
std::vector<std::string> texts(const StringCollection& definitions) {
  std::vector<std::string> out;
  for (std::uint16_t i = 0; i < definitions.count(); ++i)
    out.emplace_back(definitions.at(i)->data());
  return out;
}

struct ReadCase {
  const char* name;
  std::string bytes;
  DefinitionsFile result;
  std::vector<std::string> definitions;
};

// Most cases sit on either side of a limit: the length of a piece, the number of definitions a
// collection takes, the size of the file as it is, and its size once written back.
TEST(ReadDefinitions, SplitsLinesAndRefusesFilesOfAnotherKind) {
  TempDir dir;
  const std::string longLine(300, 'x');
  const std::uint16_t most = StringCollection().maxCount();
  std::string fullList;
  for (std::uint16_t i = 0; i < most; ++i) fullList += "a\n";
  // 256 lines of 126 characters and CR LF make 256 * 128 = 32768 bytes, just the limit, and the
  // same size when written back.
  std::string fullFile;
  for (int i = 0; i < 256; ++i) fullFile += std::string(126, 'c') + "\r\n";
  // 8000 lines of 4 bytes are 32000 bytes and pass as they are, but with CR LF they would be 8000
  // * 5 = 40000, over 32768.
  std::string growing;
  for (int i = 0; i < 8000; ++i) growing += "abc\n";
  // The byte strings with a NUL are built with an explicit length, since a plain literal would end
  // there. In the long-line case substr(2) drops one "a" line, and 129 characters give two pieces,
  // so the total is one above the most.
  const ReadCase cases[] = {
      {"empty", "", DefinitionsFile::kRead, {}},
      {"two lines", "%c\r\n$Ofs %c\r\n", DefinitionsFile::kRead, {"%c", "$Ofs %c"}},
      {"truncated last line", "%c\r\n$Dup(\"%c\",", DefinitionsFile::kRead, {"%c", "$Dup(\"%c\","}},
      {"lone line feeds, blank lines", "a\n\r\n\nb\n", DefinitionsFile::kRead, {"a", "b"}},
      {"a line longer than a read",
       longLine + "\r\n",
       DefinitionsFile::kRead,
       {longLine.substr(0, 128), longLine.substr(128, 128), longLine.substr(256)}},
      {"a NUL byte", std::string("%c\r\n\0\1\2", 7), DefinitionsFile::kForeign, {}},
      {"binary",
       "\x7f"
       "ELF\x02\x01\x01",
       DefinitionsFile::kForeign,
       {}},
      {"too large", std::string(kDefinitionsFileLimit + 1, 'a'), DefinitionsFile::kForeign, {}},
      {"as many definitions as a list holds", fullList, DefinitionsFile::kRead,
       std::vector<std::string>(most, "a")},
      {"one definition more", fullList + "a", DefinitionsFile::kForeign, {}},
      {"one more as the piece of a long line",
       fullList.substr(2) + std::string(129, 'b'),
       DefinitionsFile::kForeign,
       {}},
      {"as large as a definitions file is", fullFile, DefinitionsFile::kRead,
       std::vector<std::string>(256, std::string(126, 'c'))},
      {"lines that pass the limit once written back", growing, DefinitionsFile::kForeign, {}},
  };
  for (const ReadCase& c : cases) {
    // A new collection for each case: readDefinitions appends, and counts what is already there
    // against the room left.
    StringCollection definitions;
    EXPECT_EQ(readDefinitions(dir.write("ztfld.dat", c.bytes).c_str(), definitions), c.result)
        << c.name;
    EXPECT_EQ(texts(definitions), c.definitions) << c.name;
  }
  StringCollection none;
  // Only a failure with ENOENT counts as missing. Other failures to open, and handles that are not
  // of a regular file, are foreign, so the two must not be merged.
  EXPECT_EQ(readDefinitions(dir.file("missing").c_str(), none), DefinitionsFile::kMissing);
  EXPECT_EQ(readDefinitions(dir.file("").c_str(), none), DefinitionsFile::kForeign);
  EXPECT_EQ(none.count(), 0);
}

// The second write fails because its directory does not exist; the report names the file without
// its path.
TEST(WriteDefinitions, EndsEveryLineInCarriageReturnLineFeedOrReportsTheFailure) {
  TempDir dir;
  RecordingPresenter reports;
  StringCollection definitions;
  definitions.addCopy("%c");
  definitions.addCopy("$Ofs %c");
  std::string path = dir.file("ztfld.dat");
  ASSERT_TRUE(writeDefinitions(path.c_str(), definitions));
  EXPECT_EQ(TempDir::read(path), "%c\r\n$Ofs %c\r\n");
  EXPECT_FALSE(writeDefinitions(dir.file("no/such/dir/ztfld.dat").c_str(), definitions));
  EXPECT_EQ(reports.texts(),
            std::vector<std::string>{"Can't open ztfld.dat: no such file or directory."});
}

// 8 bytes "ABCDEFGH" repeated; the dump view shows them.
const std::string kRecords = "ABCDEFGHABCDEFGHABCDEFGHABCDEFGH";

// Drives the dialog by keys on a view in dump mode. dumpView answers null when the view did not
// open or did not enter dump mode, so each test asserts on it before going on.
class FieldDefinitionsTest : public ViewLayoutTest {
 protected:
  // A view in dump mode on kRecords, with `file` as "ztfld.dat" here.
  ViewWindow* dumpView(const std::string& file) {
    dir_.write("ztfld.dat", file);
    ViewWindow* view = open(kRecords);
    if (!view) return nullptr;
    desktop_.altLetter('h');
    desktop_.runUntilIdle();
    return view->dumpMode() ? view : nullptr;
  }
  std::string fieldFile() { return TempDir::read(dir_.file("ztfld.dat")); }
  // Alt+D, `script` in the dialog, everything run; answers whether the
  // dialog showed `shown` when it opened.
  bool inDialog(const std::function<void()>& script, const std::string& shown = "") {
    // The check is queued between Alt+D and the script's keys, so it sees the dialog before they
    // change it. It writes to the local `seen`, so the queue has to run empty before this returns.
    // A script must close the dialog itself, or the expectation after it fails.
    desktop_.altLetter('d');
    bool seen = false;
    desktop_.whenReached(
        [&] { seen = desktop_.shows("Field Definitions") && desktop_.shows(shown); });
    script();
    desktop_.runUntilIdle();
    EXPECT_FALSE(desktop_.shows("Field Definitions"));
    return seen;
  }
  // The offset and the 16 bytes of the first built-in line. Tests skip the row's first column and
  // compare only this length, leaving the rest of the row open.
  const std::string kBuiltInRow = "00000000 41 42 43 44 45 46 47 48 41 42 43 44 45 46 47 48";
};

// Follows the top line through changes of line length: the byte at the top is kept, and the line
// number is worked out anew from it.
TEST_F(FieldDefinitionsTest, OkGivesTheViewTheSelectedDefinition) {
  ViewWindow* view = dumpView("$Dup(\"%c\",4)\r\n[$Dup(\"%c\",8)]\r\n");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(row(*view, 0).substr(1, kBuiltInRow.size()), kBuiltInRow);
  EXPECT_TRUE(inDialog(
      [&] {
        // The first definition is selected when the dialog opens, so one Down reaches the second,
        // which shows 8 bytes a line: rows 0 to 3 cover the 32 bytes.
        desktop_.key(VK_DOWN);
        desktop_.altLetter('o');
      },
      "[$Dup(\"%c\",8)]"));
  EXPECT_FALSE(view->lineTemplate().hasOffset());
  EXPECT_EQ(row(*view, 0), " [ABCDEFGH]");
  EXPECT_EQ(row(*view, 3), " [ABCDEFGH]");
  EXPECT_EQ(fieldFile(), "$Dup(\"%c\",4)\r\n[$Dup(\"%c\",8)]\r\n");

  // The top keeps the byte it showed: 16 bytes in, the second 8-byte line.
  inDialog([&] { desktop_.altLetter('f'); });
  desktop_.key(VK_DOWN);
  desktop_.runUntilIdle();
  ASSERT_EQ(view->topLine(), 1);
  inDialog([&] {
    desktop_.key(VK_DOWN);
    desktop_.altLetter('o');
  });
  EXPECT_EQ(view->topLine(), 2);
  EXPECT_EQ(row(*view, 0), " [ABCDEFGH]");

  // de&Fault brings the built-in layout back, with its offsets, still at
  // byte 16.
  inDialog([&] { desktop_.altLetter('f'); });
  EXPECT_TRUE(view->lineTemplate().hasOffset());
  EXPECT_EQ(view->topLine(), 1);
  // The data repeats every 8 bytes, so the row at byte 16 differs from the first one only in its
  // offset.
  EXPECT_EQ(row(*view, 0).substr(1, kBuiltInRow.size()), "00000010" + kBuiltInRow.substr(8));
}

TEST_F(FieldDefinitionsTest, AddOffersTheSelectedDefinitionAndCancelKeepsTheChangedList) {
  ViewWindow* view = dumpView("%c\r\n");
  ASSERT_NE(view, nullptr);
  bool offered = false;
  inDialog([&] {
    desktop_.altLetter('a');
    desktop_.whenReached([&] { offered = desktop_.shows("New Definition"); });
    // Accepting the offered text adds a second "%c": duplicates are kept.
    desktop_.key(VK_RETURN);  // the offered text, unchanged
    desktop_.altLetter('a');
    // Typing replaces the offered text instead of extending it, so the new entry is only what is
    // typed here.
    desktop_.type("$Ofs %c%c");
    desktop_.key(VK_RETURN);
    desktop_.altLetter('c');
  });
  EXPECT_TRUE(offered);
  EXPECT_EQ(fieldFile(), "%c\r\n%c\r\n$Ofs %c%c\r\n");
  EXPECT_EQ(row(*view, 0).substr(1, kBuiltInRow.size()), kBuiltInRow);

  // Delete takes out one of the two equal entries, and Cancel afterwards does not bring it back.
  inDialog([&] {
    desktop_.altLetter('d');
    desktop_.altLetter('c');
  });
  EXPECT_EQ(fieldFile(), "%c\r\n$Ofs %c%c\r\n");
}

TEST_F(FieldDefinitionsTest, EditReplacesTheItemInPlaceAndAnEmptyAnswerKeepsIt) {
  ViewWindow* view = dumpView("one\r\ntwo\r\nthree\r\n");
  ASSERT_NE(view, nullptr);
  inDialog([&] {
    desktop_.key(VK_DOWN);
    desktop_.altLetter('e');
    desktop_.type("2nd");
    desktop_.key(VK_RETURN);
    desktop_.altLetter('e');
    desktop_.key(VK_END);
    // Five Backspaces outnumber the three characters of "2nd", so the answer is empty and the item
    // stays.
    for (int i = 0; i < 5; ++i) desktop_.key(VK_BACK);
    desktop_.key(VK_RETURN);
    desktop_.altLetter('c');
  });
  EXPECT_EQ(fieldFile(), "one\r\n2nd\r\nthree\r\n");
}

TEST_F(FieldDefinitionsTest, AMissingFileIsAnEmptyListMadeByTheFirstSave) {
  // The call is expected to fail: it proves that no list lies in the current directory, where it
  // would be found.
  ASSERT_EQ(::unlink("ztfld.dat"), -1);
  ViewWindow* view = open(kRecords);
  ASSERT_NE(view, nullptr);
  desktop_.altLetter('h');
  desktop_.runUntilIdle();
  std::string made = dir_.file("config/zt/ztfld.dat");
  // Cancel is the one button that does not save, so no file may appear; the Ok below then makes
  // one of 0 bytes.
  inDialog([&] { desktop_.altLetter('c'); });
  struct stat info {};
  EXPECT_NE(::stat(made.c_str(), &info), 0);
  // Ok with nothing to select keeps the view's template.
  inDialog([&] { desktop_.altLetter('o'); });
  EXPECT_EQ(::stat(made.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 0);
  EXPECT_EQ(row(*view, 0).substr(1, kBuiltInRow.size()), kBuiltInRow);
}

// Reading and writing use different paths here: the list comes from the directory in PATH, and Ok
// makes the copy in the user's directory.
TEST_F(FieldDefinitionsTest, AListFoundAlongPathIsWrittenToTheUserDirectory) {
  ASSERT_EQ(::mkdir(dir_.file("bin").c_str(), 0700), 0);
  std::string shared = dir_.write("bin/ztfld.dat", "%c\r\n");
  EnvironmentScope path("PATH", dir_.file("bin"));
  ViewWindow* view = open(kRecords);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(inDialog([&] { desktop_.altLetter('o'); }, "%c"));
  EXPECT_EQ(TempDir::read(shared), "%c\r\n");
  EXPECT_EQ(TempDir::read(dir_.file("config/zt/ztfld.dat")), "%c\r\n");
}

TEST_F(FieldDefinitionsTest, AnEmptyOrTruncatedFileIsReadAndWrittenBackWhole) {
  ViewWindow* view = dumpView("");
  ASSERT_NE(view, nullptr);
  inDialog([&] { desktop_.altLetter('o'); });
  EXPECT_EQ(fieldFile(), "");
  EXPECT_EQ(row(*view, 0).substr(1, kBuiltInRow.size()), kBuiltInRow);

  // Replacing the file between two runs works because the list is read anew each time the dialog
  // opens.
  dir_.write("ztfld.dat", "%c\r\n$Dup(\"%c\",2");
  inDialog(
      [&] {
        desktop_.key(VK_DOWN);
        desktop_.altLetter('o');
      },
      "$Dup(\"%c\",2");
  // The last line gets its line end; the command without its ")" still
  // repeats its run.
  EXPECT_EQ(fieldFile(), "%c\r\n$Dup(\"%c\",2\r\n");
  EXPECT_EQ(row(*view, 0), " AB");
  EXPECT_EQ(row(*view, 1), " CD");
}

TEST_F(FieldDefinitionsTest, AForeignFileIsNeitherListedNorWrittenOver) {
  // The literal is split after "\x7f" because E would be read as a further hex digit. The length
  // of 14 keeps the NULs and the valid line behind them, which must not be listed either.
  const std::string foreign(
      "\x7f"
      "ELF\x02\x01\x01\0\0\0%c\r\n",
      14);
  ViewWindow* view = dumpView(foreign);
  ASSERT_NE(view, nullptr);
  inDialog([&] {
    desktop_.altLetter('a');
    desktop_.type("%c");
    desktop_.key(VK_RETURN);
    desktop_.altLetter('o');
  });
  // One report for the whole run, though both Add and Ok would otherwise save.
  EXPECT_EQ(reports_.texts(), std::vector<std::string>{"Can't read ztfld.dat."});
  EXPECT_EQ(fieldFile(), foreign);
  // The definition added is in the list, and Ok gives it to the view.
  EXPECT_EQ(row(*view, 0), " A");
}

TEST_F(FieldDefinitionsTest, ADefinitionThatDoesNotParseIsReportedAndTheViewStillShowsTheFile) {
  // The unknown command's word stays as text, once reported.
  ViewWindow* view = dumpView("$Bad %c%c\r\n$Dup(\"%c\r\nplain\r\n");
  ASSERT_NE(view, nullptr);
  inDialog([&] { desktop_.altLetter('o'); });
  EXPECT_EQ(reports_.texts(), std::vector<std::string>{"Unknown $ command.\n"});
  EXPECT_EQ(row(*view, 0), " Bad AB");
  // Two bytes a line make 16 lines of the 32 bytes; the last, row 15, holds bytes 30 and 31, "GH".
  EXPECT_EQ(row(*view, 15), " Bad GH");

  // A run without its count and a template without conversions read no
  // bytes: refused, the view keeps its template.
  reports_.clear();
  // Each run starts at the first definition again, so one Down picks the unfinished run and two
  // pick "plain".
  for (int down = 1; down <= 2; ++down) {
    inDialog([&] {
      for (int k = 0; k < down; ++k) desktop_.key(VK_DOWN);
      desktop_.altLetter('o');
    });
  }
  EXPECT_EQ(reports_.texts(), std::vector<std::string>(2, "Template shows no bytes."));
  EXPECT_EQ(row(*view, 0), " Bad AB");
}

}  // namespace
}  // namespace zt::testing
