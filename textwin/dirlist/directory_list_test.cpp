/*
 * Drives FillDirectoryList against a real temporary directory and a real dialog, then reads the
 * outcome back from the controls, the process and the screen. The fixture lays out the files and
 * opens the dialog with a static text and a list box; each test fills the list and compares its
 * lines. The current directory, the noted device error and the input source are shared by the
 * whole process, so the fixture and the device error test put them back or clear them. Places come
 * from the machine running the test, so only the root is expected by name.
 */
#include "textwin/dirlist/directory_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "memory/heap/segment_heap.h"
#include "system/directory_search.h"
#include "testing/temp_dir.h"
#include "textwin/controls/control_test_fixture.h"
#include "textwin/controls/dialog.h"
#include "textwin/controls/text_box.h"
#include "textwin/screen/screen_dump.h"
#include "textwin/windows/input_poll.h"

namespace zt {
namespace {

constexpr std::uint16_t kListId = 10;
constexpr std::uint16_t kDirectoryId = 11;

// Hands on the scripted input and keeps a picture of the screen as it was
// when the first modal loop asked for input.
class PictureTakingInput : public InputSource {
 public:
  PictureTakingInput(InputSource& inner, const ScreenBackend& screen)
      : inner_(inner), screen_(screen) {}
  bool nextInput(InputEvent& event, int timeoutMs) override {
    // The picture is taken before the inner source hands over its event, so the key that closes
    // the box cannot have acted yet. Later polls leave it alone.
    if (picture_.empty()) picture_ = dumpScreen(screen_);
    return inner_.nextInput(event, timeoutMs);
  }
  const std::string& picture() const { return picture_; }

 private:
  InputSource& inner_;
  const ScreenBackend& screen_;
  std::string picture_;
};

class DirectoryListTest : public testing::ControlTest {
 protected:
  DirectoryListTest() : ControlTest(20, 60) {
    // With a null buffer getcwd allocates the result, which therefore has to be freed after the
    // copy.
    char* cwd = ::getcwd(nullptr, 0);
    startDirectory_ = cwd;
    std::free(cwd);
    for (const char* name : {"b.txt", "A.txt", "c.log"}) dir_.write(name, "x");
    for (const char* name : {"sub", "Docs"}) ::mkdir(dir_.file(name).c_str(), 0755);
    description_ = CreateDialogDescription("Files", 0, 0, 18, 50);
    AddDialogItem(description_, CLASS_STATIC, 1, 0, 46, 1, "", kDirectoryId, kItemLiteral);
    AddDialogItem(description_, CLASS_LIST, 1, 2, 30, 12, nullptr, kListId, 0);
    // The dialog is returned still open for the tests to fill, unlike the box of CheckDriveError,
    // which passes 1 here and runs modally.
    dialog_ = RunDialog(nullptr, description_, 0, nullptr, nullptr);
    // A device error left over from elsewhere would raise the box.
    sys::takeDirectoryError();
  }
  ~DirectoryListTest() override {
    // A successful fill leaves the process inside dir_, and members are destroyed after this body,
    // so the way back comes first. ADD_FAILURE is used because fatal assertions do not work in a
    // destructor.
    if (::chdir(startDirectory_.c_str()) != 0) ADD_FAILURE() << "cannot go back";
    SendEvent(dialog_, EV_CLOSE, 1);
    DestroyDialogDescription(description_);
  }

  TextWindow* list() const { return DialogControl(dialog_, kListId); }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < list()->lineCount; ++i) {
      int length = 0;
      // The line comes as a pointer and a length, so the string is built from both rather than
      // read up to a null.
      const char* text = LineText(list(), i, &length);
      out.emplace_back(text, static_cast<std::size_t>(length));
    }
    return out;
  }
  std::string directoryShown() const {
    int length = 0;
    const char* text = LineText(DialogControl(dialog_, kDirectoryId), 0, &length);
    return text ? std::string(text, static_cast<std::size_t>(length)) : "";
  }
  // getcwd answers a resolved path, so comparing it with dir_.path() relies on that path holding
  // no symbolic links.
  static std::string currentDirectory() {
    char* cwd = ::getcwd(nullptr, 0);
    std::string out = cwd;
    std::free(cwd);
    return out;
  }

  testing::TempDir dir_;
  std::string startDirectory_;
  DialogDescription* description_;
  TextWindow* dialog_;
};

TEST_F(DirectoryListTest, FillsTheListAndTheDirectoryStatic) {
  std::string spec = dir_.path() + "/*.txt";
  ASSERT_EQ(FillDirectoryList(dialog_, spec.c_str(), kListId, kDirectoryId, 0x0010), 1);
  // The pattern hides the subdirectories; the parent is listed all the same.
  EXPECT_EQ(lines(), (std::vector<std::string>{"A.txt", "b.txt", "[..]"}));
  EXPECT_EQ(currentDirectory(), dir_.path());
  EXPECT_EQ(directoryShown(), dir_.path());
  const TextWindow* box = list();
  // Five rows are dumped: the top border, the three entries and one blank row, which shows that
  // nothing follows the parent entry.
  EXPECT_EQ(dump(box->left, box->top, box->right, box->top + 4),
            "╔════════════════════════════╗\n"
            "║A.txt                       ║\n"
            "║b.txt                       ║\n"
            "║[..]                        ║\n"
            "║                            ║\n");
  // Clearing leaves no selection, and addEntries then selects the first line.
  EXPECT_EQ(box->selection, 0);
}

TEST_F(DirectoryListTest, PlacesComeFirstAndDirectoriesOnly) {
  ASSERT_EQ(FillDirectoryList(dialog_, dir_.path().c_str(), kListId, 0, 0xC010), 1);
  std::vector<std::string> listed = lines();
  // The root and the three directory entries make four. The check also keeps listed.end() - 3
  // inside the vector below; how many mounts lie between depends on the machine.
  ASSERT_GE(listed.size(), 4u);
  EXPECT_EQ(listed.front(), "[/]");
  EXPECT_EQ(std::vector<std::string>(listed.end() - 3, listed.end()),
            (std::vector<std::string>{"[..]", "[Docs]", "[sub]"}));
  // Only the first character is tested, since a place may end in a note such as " (Network)"
  // instead of a bracket.
  for (const std::string& line : listed) EXPECT_EQ(line.front(), '[') << line;
  // No static asked for: it keeps its text.
  EXPECT_EQ(directoryShown(), "");
}

TEST_F(DirectoryListTest, ScrollBarOnlyWhenTheListIsLongerThanTheBox) {
  // Places are left out so that the line count is known: three files, two subdirectories and the
  // parent make 6 lines, which fit a box 12 high. The 12 files added below make 18, which do not.
  ASSERT_EQ(FillDirectoryList(dialog_, dir_.path().c_str(), kListId, 0, 0x0010), 1);
  EXPECT_FALSE(list()->style & TS_VSCROLL);
  for (int i = 0; i < 12; ++i) dir_.write("f" + std::to_string(i), "");
  ASSERT_EQ(FillDirectoryList(dialog_, dir_.path().c_str(), kListId, 0, 0x0010), 1);
  EXPECT_TRUE(list()->style & TS_VSCROLL);
}

// More names than one heap block holds: the places stay, the names that
// sort first follow them whole, and the text fits the block.
TEST_F(DirectoryListTest, LargeDirectoryKeepsThePlacesAndTheFirstNames) {
  std::vector<std::string> names;
  // Each name has 5 + 45 = 50 characters, 51 with its newline, so 1500 of them need 76500 bytes,
  // more than a 16-bit size can express. The zero-padded number makes the order of creation the
  // sorted order too.
  for (int i = 0; i < 1500; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "f%04d%s", i, std::string(45, 'x').c_str());
    names.emplace_back(name);
    dir_.write(name, "");
  }
  ASSERT_EQ(FillDirectoryList(dialog_, dir_.path().c_str(), kListId, 0, 0x8010), 1);
  EXPECT_LE(std::strlen(list()->text.data()), theHeap().largestRequest());
  std::vector<std::string> listed = lines();
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.front(), "[/]");
  // Places and the fixture's own files can stand ahead of the first generated name, so the
  // comparison starts where that name is found.
  auto first = std::find(listed.begin(), listed.end(), names.front());
  ASSERT_NE(first, listed.end());
  std::vector<std::string> entries(first, listed.end());
  EXPECT_GT(entries.size(), 1000u);
  // Fewer entries than names proves that the listing was cut; the equality below proves that it
  // was cut between names and without gaps.
  EXPECT_LT(entries.size(), names.size());
  EXPECT_EQ(entries, std::vector<std::string>(names.begin(), names.begin() + entries.size()));
}

TEST_F(DirectoryListTest, DirectoryThatCannotBeEnteredChangesNothing) {
  // A first successful fill gives the list and the current directory something to lose. The second
  // call must fail before the list is cleared.
  ASSERT_EQ(FillDirectoryList(dialog_, dir_.path().c_str(), kListId, kDirectoryId, 0x0010), 1);
  std::vector<std::string> before = lines();
  std::string missing = dir_.path() + "/gone/*.txt";
  EXPECT_EQ(FillDirectoryList(dialog_, missing.c_str(), kListId, kDirectoryId, 0x0010), 0);
  EXPECT_EQ(lines(), before);
  EXPECT_EQ(currentDirectory(), dir_.path());
}

TEST_F(DirectoryListTest, DeviceErrorAsksToRetryOrCancel) {
  struct Case {
    std::uint16_t key;
    int result;
    bool entriesListed;
  };
  const Case cases[] = {
      {kKeyEnter, 1, true},  // "&Ok" is the default button: list again
      {kKeyEsc, 0, false},   // cancel: nothing but the places
  };
  for (const Case& c : cases) {
    // A new object for each case starts with an empty picture, so the second case does not see the
    // box of the first.
    PictureTakingInput input(input_, screen_);
    SetInputSource(&input);
    // The key has to be queued beforehand, because FillDirectoryList does not return until the box
    // is answered.
    input_.pushKey(c.key);
    // The directory itself is readable; the noted error alone raises the box. CheckDriveError
    // takes it, so after Enter the second pass finds none and the entries go in.
    sys::noteDirectoryError(EIO);
    int result = FillDirectoryList(dialog_, dir_.path().c_str(), kListId, 0, 0x8010);
    // The wrapper dies at the end of this iteration, so the fixture's source must be back in place
    // first.
    SetInputSource(&input_);
    EXPECT_EQ(result, c.result);
    std::vector<std::string> listed = lines();
    // "[sub]" sorts last, so finding it at the end stands for the entries having been added.
    EXPECT_EQ(!listed.empty() && listed.back() == "[sub]", c.entriesListed);
    EXPECT_EQ(listed.front(), "[/]");
    // The box names the current directory, which is already dir_ when the listing starts. The path
    // must fit the box whole to be found, as a long one is cut.
    EXPECT_NE(input.picture().find("Error accessing drive " + dir_.path()), std::string::npos)
        << input.picture();
    EXPECT_NE(input.picture().find("Ok"), std::string::npos);
    EXPECT_NE(input.picture().find("Cancel"), std::string::npos);
  }
}

}  // namespace
}  // namespace zt
