/*
 * Tries tabSpacingFrom alone on a table of strings, then the whole command through the test
 * desktop. There an answer is typed into the dialog and the spacing is read back from the blanks
 * in the view's rows. A view keeps its spacing between answers, so each step starts from the last
 * one's.
 */
#include "viewer/tab_stops.h"

#include <gtest/gtest.h>

#include "viewer/view_layout_test_fixture.h"

namespace zt::testing {
namespace {

struct SpacingCase {
  const char* answer;
  std::int16_t spacing;
};

TEST(TabSpacingFrom, KeepsTheSpacingBetweenOneAndTheLargest16BitValue) {
  // The two longest numbers lie outside a 64-bit long, so strtol stops at the end of its range and
  // the sign decides the spacing.
  const SpacingCase cases[] = {
      {"4", 4},
      {"0", 1},
      {"-3", 1},
      {"", 1},
      {"1000", 1000},
      {"12 and", 12},
      {"abc", 1},
      {" 7", 7},
      {"32767", 32767},
      {"32768", 32767},
      {"123456789012345678901234", 32767},
      {"-99999999999999999999", 1},
  };
  for (const SpacingCase& c : cases) EXPECT_EQ(tabSpacingFrom(c.answer), c.spacing) << c.answer;
}

class TabStopsTest : public ViewLayoutTest {
 protected:
  // Alt+T, then `answer` and Enter.
  void answer(const char* text) {
    desktop_.altLetter('t');
    desktop_.type(text);
    desktop_.key(VK_RETURN);
    desktop_.runUntilIdle();
  }
};

TEST_F(TabStopsTest, TheAnswerSetsTheStopsOfTheShownText) {
  ViewWindow* view = open("q\tz\n\tw\n");
  ASSERT_NE(view, nullptr);
  // Before any answer z stands on column 8, after 7 blanks.
  EXPECT_EQ(row(*view, 0), "q       z");

  struct Step {
    const char* answer;
    const char* first;
    const char* second;
  };
  const Step steps[] = {
      {"4", "q   z", "    w"},
      {"0", "q z", " w"},
      {"-3", "q z", " w"},
      {"", "q z", " w"},
      {"3", "q  z", "   w"},
      // The stop lies past the view: the rest of the line is out of sight.
      {"1000", "q", ""},
  };
  for (const Step& s : steps) {
    answer(s.answer);
    EXPECT_EQ(row(*view, 0), s.first) << '"' << s.answer << '"';
    EXPECT_EQ(row(*view, 1), s.second) << '"' << s.answer << '"';
  }
}

TEST_F(TabStopsTest, CancelKeepsTheSpacing) {
  ViewWindow* view = open("q\tz\n");
  ASSERT_NE(view, nullptr);
  answer("2");
  desktop_.altLetter('t');
  bool asked = false;
  // Looked up while the box is still open, since it is gone once the loop is idle.
  desktop_.whenReached([&] { asked = desktop_.shows("Enter Tab Stops"); });
  desktop_.type("6");
  desktop_.key(VK_ESCAPE);
  desktop_.runUntilIdle();
  EXPECT_TRUE(asked);
  EXPECT_EQ(row(*view, 0), "q z");
  EXPECT_FALSE(desktop_.shows("Enter Tab Stops"));
}

}  // namespace
}  // namespace zt::testing
