// The window list of the whole program: names kept exactly as given, and
// more files than the menus and the command table hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/program/file_list.h"
#include "shell/ztd/program_desktop_test_fixture.h"
#include "testing/recording_presenter.h"

namespace zt::testing {
namespace {

using WindowListTest = ProgramDesktopTest;

// A menu shows a tab as blanks and takes an "&" for the mark of a key;
// the list keeps the names themselves, so Prev and the Window menu reach
// these files and the environment file keeps their names.
TEST_F(WindowListTest, NamesWithATabOrAnAmpersandAreReachedExactly) {
  std::string plain = write("plain.txt", "plain\n");
  std::string tab = write("a\ttab&amp.txt", "tab\n");
  std::string last = write("last\t.txt", "last\n");
  start({"plain.txt", "a\ttab&amp.txt", "last\t.txt"});
  desktop_.altLetter('u');  // Prev, the next name down the list
  desktop_.runUntilIdle();
  ASSERT_NE(focusedView(), nullptr);
  EXPECT_STREQ(focusedView()->fileName(), tab.c_str());
  chooseListed(3);
  ASSERT_NE(focusedView(), nullptr);
  EXPECT_STREQ(focusedView()->fileName(), last.c_str());
  exitConfirmed();
  EXPECT_EQ(recordOf(tab), "0,0,0");
  EXPECT_EQ(recordOf(last), "0,0,0");
}

// Thousands of names: every one is listed and recorded, the pull-down
// shows as many as its text holds, and Next from the first view reaches
// the last name.
TEST_F(WindowListTest, ThousandsOfFilesAreListedAndReached) {
  constexpr int kFiles = 3000;
  std::vector<std::string> names;
  for (int i = 1; i <= kFiles; ++i) {
    names.push_back("file" + std::to_string(i) + ".txt");
    write(names.back(), "text of " + names.back() + "\n");
  }
  start(names);
  ASSERT_EQ(windowMenu().count(), kFiles + 1);
  int shown = windowMenu().shown();
  EXPECT_GT(shown, 100);
  EXPECT_LT(shown, kFiles + 1);
  chooseListed(shown - 1);
  ASSERT_NE(focusedView(), nullptr);
  EXPECT_STREQ(focusedView()->fileName(), root_.file("work/" + names[shown - 2]).c_str());

  desktop_.altLetter('m');  // Next: from the last shown name on
  desktop_.runUntilIdle();
  EXPECT_STREQ(focusedView()->fileName(), root_.file("work/" + names[shown - 3]).c_str());
  chooseListed(1);
  desktop_.altLetter('m');  // from the first, round to the last
  desktop_.runUntilIdle();
  EXPECT_STREQ(focusedView()->fileName(), root_.file("work/" + names.back()).c_str());

  // The pull-down's last item finds any name: typed in part, then Enter.
  HMENU menu = Application::current()->windowListMenu();
  ASSERT_NE(windowMenu().moreId(), 0);
  ASSERT_EQ(GetMenuItemID(menu, shown), windowMenu().moreId());
  desktop_.whenReached(
      [&] { EXPECT_TRUE(screenShows(" of 3000 names shown: type to narrow them")); });
  desktop_.type("LE2999");
  desktop_.whenReached([&] { EXPECT_TRUE(screenShows("1 of 1 names shown")); });
  desktop_.key(kKeyEnter);
  chooseListed(shown);
  EXPECT_STREQ(focusedView()->fileName(), root_.file("work/file2999.txt").c_str());
  exitConfirmed();
  KeyedStrings saved;
  saved.load(userFile("ztenv.dat").c_str());
  EXPECT_EQ(saved.count(), kFiles + 1);
}

// A command line of more names than a run lists: the first are listed,
// the user is told of the rest, and the program goes on.
TEST_F(WindowListTest, NamesPastTheMostARunListsAreToldOf) {
  write("first.txt", "first\n");
  std::vector<std::string> names{"first.txt"};
  for (unsigned i = 0; i < FileList::mostNames() + 13u; ++i)
    names.push_back("missing" + std::to_string(i));
  RecordingPresenter presenter;
  start(names);
  session_->tellAfterStart();
  ASSERT_EQ(presenter.texts().size(), 1u);
  EXPECT_EQ(presenter.texts()[0].find("Only the first " + std::to_string(FileList::mostNames()) +
                                      " names are listed; 14 more were left out.\n"
                                      "Can't open missing0: no such file or directory."),
            0u)
      << presenter.texts()[0];
  ASSERT_NE(focusedView(), nullptr);
  exitConfirmed();
}

// Each view takes commands for its menus from a table of 300: once the
// table could not hold another view and a dialog besides, a new view is
// refused with a message, and the program goes on.
TEST_F(WindowListTest, ViewsPastTheCommandTablesRoomAreRefused) {
  std::vector<std::string> names;
  for (int i = 1; i <= 30; ++i) {
    names.push_back("file" + std::to_string(i) + ".txt");
    write(names.back(), "text\n");
  }
  RecordingPresenter presenter;
  start(names);
  for (int position = 2; position <= 30; ++position) chooseListed(position);
  std::size_t views = 0;
  for (HWND child = GetWindow(Application::current()->frame()->window(), GW_CHILD); child;
       child = GetNextWindow(child, GW_HWNDNEXT)) {
    if (dynamic_cast<ViewWindow*>(reinterpret_cast<WindowObject*>(GetWindowLongPtr(child, 0))))
      ++views;
  }
  EXPECT_GE(views, 12u);
  EXPECT_EQ(presenter.texts(),
            std::vector<std::string>(30 - views, "Too many windows are open: close one first."));
  EXPECT_NE(focusedView(), nullptr);
  desktop_.altLetter('c');  // the calculator still has its commands
  desktop_.whenReached([] {});
  desktop_.key(kKeyEsc);
  desktop_.runUntilIdle();
  exitConfirmed();
}

}  // namespace
}  // namespace zt::testing
