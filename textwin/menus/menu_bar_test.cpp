#include "textwin/menus/menu_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textwin/menus/menu_test_fixture.h"
#include "textwin/menus/popup_menu.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

using testing::SeenEvent;

// A frame with the bar "File Search" over a document window; Search holds
// a checkable item and a nested menu, File a disabled item and a separator.
class MenuBarTest : public testing::MenuTest {
 protected:
  MenuBarTest() {
    MenuObject* file = menu();
    AppendMenuItem(file, "&Open", 101, 0, 0, nullptr);
    AppendMenuItem(file, "&Save", 102, 0, kMenuItemDisabled, nullptr);
    AppendMenuItem(file, "\xC4", 0, 0, 0, nullptr);
    AppendMenuItem(file, "E&xit", 103, 0, 0, nullptr);
    MenuObject* options = menu();
    AppendMenuItem(options, "&Case", 301, 0, 0, nullptr);
    AppendMenuItem(options, "&Regex", 302, 0, 0, nullptr);
    search_ = menu();
    AppendMenuItem(search_, "&Find", 201, 0, 0, nullptr);
    AppendMenuItem(search_, "&Wrap", 202, 0, kMenuItemToggles | kMenuItemChecked, nullptr);
    AppendMenuItem(search_, "&Options", 0, 0, 0, options);
    MenuObject* top = menu();
    AppendMenuItem(top, "&File", 0, 0, 0, file);
    AppendMenuItem(top, "&Search", 0, 0, 0, search_);
    frame_ = frame(TS_MENU_BAR);
    bar_ = CreateMenuBar(frame_, top);
    doc_ = recorded(CLASS_DOCUMENT, "Doc", 20, 6, 6, 20, frame_, TS_BORDER | TS_VISIBLE);
    SendEvent(doc_, EV_ACTIVATE, 1);
    takeSeen();
  }

  // The commands that reached the frame, as (id, item index).
  std::vector<std::pair<EventArg, EventArg>> commands() {
    std::vector<std::pair<EventArg, EventArg>> out;
    for (const SeenEvent& e : seen(EV_COMMAND)) {
      if (e.window == "Frame") out.emplace_back(e.a, e.b);
    }
    return out;
  }

  MenuObject* search_;
  TextWindow* frame_;
  TextWindow* bar_;
  TextWindow* doc_;
};

const char kBarAtRest[] = "{07}   {47}F{07}ile   {47}S{07}earch                                \n";

TEST_F(MenuBarTest, ItemsFromColumnThreeWithHotLettersInTheirColour) {
  EXPECT_EQ(rows(1, 1, true), kBarAtRest);
}

TEST_F(MenuBarTest, AltLetterOpensAndArrowsWalkTheItemsAndTheBar) {
  altKey('f');
  EXPECT_EQ(rows(1, 7),
            "   File   Search                                \n"
            "░░░┌───────┐░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░│ Open  │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░│ Save  │░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░├───────┤░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░│ Exit  │░░░░░░░░┌       Doc        ┐░░░░░░░░\n"
            "░░░└───────┘░░░░░░░░│                  │░░░░░░░░\n");
  keys({kKeyDown, kKeyDown});
  // The bar item stays highlighted; the disabled item, selected, keeps its
  // disabled colour; hot letters show on the lines drawn normally.
  EXPECT_EQ(dump(0, 1, 11, 6, true),
            "{07}   {03}File {07}  {47}S{07}e\n"
            "{71}░░░{03}┌───────┐\n"
            "{71}░░░{03}│ {43}O{03}pen  │\n"
            "{71}░░░{03}│{87} Save  {03}│\n"
            "{71}░░░{03}├───────┤\n"
            "{71}░░░{03}│ E{43}x{03}it  │\n");
  keys({kKeyDown});  // over the separator
  EXPECT_EQ(PopupMenuOf(openPulldown())->selected, 3);
  keys({kKeyDown});  // and round to the top
  EXPECT_EQ(PopupMenuOf(openPulldown())->selected, 0);
  keys({kKeyUp});  // and back round to the bottom
  EXPECT_EQ(PopupMenuOf(openPulldown())->selected, 3);

  keys({kKeyRight});
  EXPECT_EQ(rows(1, 6),
            "   File   Search                                \n"
            "░░░░░░░░░░┌──────────┐░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░│ Find     │░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░│√Wrap     │░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░│ Options  │░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░└──────────┘      Doc        ┐░░░░░░░░\n");
  keys({kKeyRight});  // from the last item round to the first
  EXPECT_EQ(PopupMenuOf(openPulldown())->items[0].commandId, 101);
  keys({kKeyLeft});
  EXPECT_EQ(PopupMenuOf(openPulldown()), search_);
}

struct ChoiceCase {
  const char* name;
  std::vector<std::pair<std::uint16_t, std::uint8_t>> keys;
  std::vector<std::pair<EventArg, EventArg>> commands;
  int bells;
  bool stillOpen;
};

class MenuChoiceTest : public MenuBarTest, public ::testing::WithParamInterface<ChoiceCase> {};

constexpr std::uint8_t kAlt = kShiftAlt;
std::pair<std::uint16_t, std::uint8_t> alt(char letter) {
  return {altKey(usScanCode(letter)), kAlt};
}
std::pair<std::uint16_t, std::uint8_t> plain(std::uint16_t key) { return {key, 0}; }
std::pair<std::uint16_t, std::uint8_t> letter(char c) {
  return {static_cast<std::uint16_t>(usScanCode(c) << 8 | static_cast<std::uint8_t>(c)), 0};
}

TEST_P(MenuChoiceTest, ChoosesAnItem) {
  const ChoiceCase& c = GetParam();
  for (auto [key, shift] : c.keys) keys({key}, shift);
  EXPECT_EQ(commands(), c.commands);
  EXPECT_EQ(screen_.bells(), c.bells);
  EXPECT_EQ(openPulldown() != nullptr, c.stillOpen);
  if (!c.stillOpen) {
    // The highlight is gone from the bar and the document has the focus again.
    EXPECT_EQ(rows(1, 1, true), kBarAtRest);
    EXPECT_EQ(ActiveWindow(), doc_);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuChoiceTest,
    ::testing::Values(
        ChoiceCase{"EnterOnTheSelection",
                   {alt('f'), plain(kKeyDown), plain(kKeyEnter)},
                   {{101, 0}},
                   0,
                   false},
        ChoiceCase{"HotLetter", {alt('f'), letter('x')}, {{103, 3}}, 0, false},
        ChoiceCase{"AltHotLetterInThePulldown", {alt('f'), alt('x')}, {{103, 3}}, 0, false},
        ChoiceCase{"DisabledOnlyBeeps", {alt('f'), letter('s')}, {}, 1, true},
        ChoiceCase{"NestedMenu", {alt('s'), letter('o'), letter('r')}, {{302, 1}}, 0, false},
        ChoiceCase{"EscClosesWithoutCommand", {alt('s'), plain(kKeyEsc)}, {}, 0, false},
        ChoiceCase{"BarLetterNeedsTheFocus", {letter('f')}, {}, 0, false},
        ChoiceCase{"F10ThenEscGivesTheFocusBack", {plain(kKeyF10), plain(kKeyEsc)}, {}, 0, false},
        ChoiceCase{
            "F10ThenEnter",
            {plain(kKeyF10), plain(kKeyRight), plain(kKeyEnter), plain(kKeyDown), plain(kKeyEnter)},
            {{201, 0}},
            0,
            false}),
    [](const auto& test) { return test.param.name; });

// A sub-menu opens right of its pull-down with its first item level with
// the item that opened it; Esc there closes it alone.
TEST_F(MenuBarTest, NestedPulldownOpensBesideItsItem) {
  altKey('s');
  TextWindow* search = openPulldown();
  keys({letter('o').first});
  EXPECT_EQ(rows(2, 7),
            "░░░░░░░░░░┌──────────┐░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░│ Find     │░░░░░░░░░░░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░│√Wrap     │┌────────┐░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░│ Options  ││ Case   │░░░░░░░░░░░░░░░░\n"
            "░░░░░░░░░░└──────────┘│ Regex  │       ┐░░░░░░░░\n"
            "░░░░░░░░░░░░░░░░░░░░│ └────────┘       │░░░░░░░░\n");
  EXPECT_EQ(openPulldown()->parent, search);
  keys({kKeyEsc});
  EXPECT_EQ(openPulldown(), search);
  keys({kKeyEsc});
  EXPECT_EQ(openPulldown(), nullptr);
  EXPECT_TRUE(commands().empty());
}

// Twenty-three items on a screen of sixteen rows: the pull-down stops at
// the screen's foot with a scroll bar, and scrolls to every item.
TEST_F(MenuBarTest, APulldownTallerThanTheScreenScrollsToEveryItem) {
  for (int i = 0; i < 20; ++i) {
    std::string text = "Item " + std::to_string(i);
    AppendMenuItem(search_, text.c_str(), static_cast<std::uint16_t>(400 + i), 0, 0, nullptr);
  }
  ASSERT_EQ(search_->count, 23);
  altKey('s');
  TextWindow* pulldown = openPulldown();
  ASSERT_NE(pulldown, nullptr);
  EXPECT_EQ(pulldown->top, 2);
  EXPECT_EQ(pulldown->bottom, 15);
  EXPECT_EQ(rows(15, 15), "░░░░░░░░░░└──────────┘░░░░░░░░░░░░░░░░░░░░░░░░░░\n");
  for (int i = 0; i < 30; ++i) keys({kKeyDown});
  EXPECT_NE(rows(14, 14).find("Item 19"), std::string::npos) << rows(2, 15);
  EXPECT_EQ(rows(3, 3).find("Find"), std::string::npos);
  keys({kKeyPgUp});
  EXPECT_NE(rows(3, 3).find("Find"), std::string::npos) << rows(2, 15);
  keys({kKeyPgDn, kKeyPgDn, kKeyEnter});
  EXPECT_EQ(commands(), (std::vector<std::pair<EventArg, EventArg>>{{419, 22}}));
  EXPECT_EQ(openPulldown(), nullptr);
}

TEST_F(MenuBarTest, CheckableItemTogglesItsMarkAndSendsItsCommand) {
  altKey('s');
  keys({letter('w').first});
  EXPECT_EQ(commands(), (std::vector<std::pair<EventArg, EventArg>>{{202, 1}}));
  EXPECT_EQ(search_->items[1].flags & kMenuItemChecked, 0);
  altKey('s');
  EXPECT_EQ(rows(4, 4), "░░░░░░░░░░│ Wrap     │░░░░░░░░░░░░░░░░░░░░░░░░░░\n");
}

TEST_F(MenuBarTest, MouseOpensChoosesAndClosesOutside) {
  click(4, 1);
  ASSERT_NE(openPulldown(), nullptr);
  click(5, 6);  // Exit
  EXPECT_EQ(commands(), (std::vector<std::pair<EventArg, EventArg>>{{103, 3}}));
  EXPECT_EQ(openPulldown(), nullptr);

  click(4, 1);
  click(12, 1);  // on Search in the bar: its pull-down replaces File's
  ASSERT_NE(openPulldown(), nullptr);
  EXPECT_EQ(PopupMenuOf(openPulldown()), search_);
  click(40, 14);  // outside everything
  EXPECT_EQ(openPulldown(), nullptr);
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(rows(1, 1, true), kBarAtRest);
  EXPECT_EQ(ActiveWindow(), doc_);
}

// The release after a choice reaches whatever lies under the pointer once
// the pull-down is gone; the next press on the same cell is a new one.
TEST_F(MenuBarTest, SameItemClickedTwiceChoosesItTwice) {
  for (int i = 0; i < 2; ++i) {
    altKey('f');
    click(5, 6);  // Exit
  }
  EXPECT_EQ(commands(), (std::vector<std::pair<EventArg, EventArg>>{{103, 3}, {103, 3}}));
}

// A release on the pull-down itself ends the press as well.
TEST_F(MenuBarTest, DisabledItemClickedTwiceBeepsTwice) {
  altKey('f');
  click(5, 4);  // Save
  click(5, 4);
  EXPECT_EQ(screen_.bells(), 2);
  EXPECT_NE(openPulldown(), nullptr);
}

TEST_F(MenuBarTest, HoldingTheButtonOnAnItemKeepsItsPulldown) {
  press(4, 1);
  TextWindow* opened = openPulldown();
  ASSERT_NE(opened, nullptr);
  // The held button repeats the press every 4 ticks.
  for (int i = 0; i < 3; ++i) {
    clock_.advanceTicks(4);
    pump();
  }
  EXPECT_EQ(openPulldown(), opened);
  release(4, 1);
  EXPECT_EQ(openPulldown(), opened);
}

// The repeats reach the sub-menu, which holds the mouse; handed on to its
// parent they would close it and open it again.
TEST_F(MenuBarTest, HoldingTheButtonOnASubMenuItemKeepsItsSubMenu) {
  altKey('s');
  TextWindow* search = openPulldown();
  press(12, 5);  // Options
  TextWindow* options = openPulldown();
  ASSERT_NE(options, search);
  ASSERT_EQ(options->parent, search);
  // Told when its sub-menu closes.
  search->procedure = testing::RecordingProcedure;
  for (int i = 0; i < 3; ++i) {
    clock_.advanceTicks(4);
    pump();
  }
  EXPECT_EQ(openPulldown(), options);
  EXPECT_TRUE(seen(EV_POPUP_CLOSED).empty());
  release(12, 5);
  EXPECT_EQ(openPulldown(), options);
  EXPECT_TRUE(commands().empty());
}

TEST(CheckMark, DependsOnTheScreenRows) {
  for (auto [rows, mark] : {std::pair{25, 251}, std::pair{50, 4}}) {
    MemoryScreen screen(rows, 80);
    installScreen(&screen);
    EXPECT_EQ(CheckMarkChar(), mark) << rows;
    installScreen(nullptr);
  }
}

// A press on a bar item opens its pull-down and gives the bar the focus;
// Escape before the release gives up the press.  The focus, the frames'
// colours and the grabs are then as before the press, whatever the held
// button repeats and whenever the late release comes, and the keys work:
// Alt+F4 reaches the frame.
struct EscapeBeforeReleaseCase {
  const char* name;
  int heldBefore;  // repeats of the held button before Escape
  int heldAfter;   // and after it
  bool released;   // the late release comes before the checks
};

class EscapeBeforeReleaseTest : public MenuBarTest,
                                public ::testing::WithParamInterface<EscapeBeforeReleaseCase> {
 protected:
  void hold(int repeats) {
    for (int i = 0; i < repeats; ++i) {
      clock_.advanceTicks(5);
      pump();
    }
  }
};

TEST_P(EscapeBeforeReleaseTest, PutsTheFocusTheFramesAndTheGrabsBack) {
  const EscapeBeforeReleaseCase& c = GetParam();
  const std::string before = rows(0, 15, true);
  press(4, 1);
  ASSERT_NE(openPulldown(), nullptr);
  hold(c.heldBefore);
  keys({kKeyEsc});
  hold(c.heldAfter);
  if (c.released) release(4, 1);
  EXPECT_EQ(openPulldown(), nullptr);
  EXPECT_EQ(ActiveWindow(), doc_);
  EXPECT_EQ(MouseGrab().holder, nullptr);
  EXPECT_EQ(KeyboardGrab().holder, nullptr);
  EXPECT_EQ(rows(0, 15, true), before);
  takeSeen();
  keys({kKeyAltF4}, kShiftAlt);
  std::vector<SeenEvent> closed = seen(EV_CLOSE);
  ASSERT_FALSE(closed.empty());
  EXPECT_EQ(closed.front().window, "Frame");
}

INSTANTIATE_TEST_SUITE_P(
    PressOnTheBar, EscapeBeforeReleaseTest,
    ::testing::Values(EscapeBeforeReleaseCase{"EscapeAtOnceNoRelease", 0, 0, false},
                      EscapeBeforeReleaseCase{"EscapeAtOnceLateRelease", 0, 0, true},
                      EscapeBeforeReleaseCase{"HeldEscapeHeldLateRelease", 2, 3, true},
                      EscapeBeforeReleaseCase{"HeldEscapeHeldNoRelease", 2, 3, false}),
    [](const ::testing::TestParamInfo<EscapeBeforeReleaseCase>& param) {
      return param.param.name;
    });

}  // namespace
}  // namespace zt
