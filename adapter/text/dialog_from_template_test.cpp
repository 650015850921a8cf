/*
 * Builds dialog templates in memory, has DialogFromTemplate read them and compares the resulting
 * description as text. read() hands over a copy of the wanted size, and items() turns the controls
 * into one line each, so a whole dialog is checked with one string comparison. The cases cover the
 * class table, the step from dialog units to character cells, widening and clipping, and templates
 * whose counts, lengths or ends do not fit.
 */
#include "adapter/text/dialog_from_template.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "adapter/dialog_template_reader.h"
#include "adapter/text/adapter_test_fixture.h"
#include "textwin/controls/dialog.h"

namespace zt::testing {
namespace {

using DialogFromTemplateTest = AdapterTest;

// Frees through DestroyDialogDescription also when a failed ASSERT leaves the test early.
struct DescriptionDeleter {
  void operator()(DialogDescription* d) const { DestroyDialogDescription(d); }
};
using Description = std::unique_ptr<DialogDescription, DescriptionDeleter>;

// The first `size` bytes.
Description read(const TemplateBytes& bytes, std::size_t size) {
  // The copy is a temporary that lasts until the end of this statement, so the description has to
  // stand without the block it was read from.
  return Description(DialogFromTemplate(bytes.exactCopy(size).get(), size));
}
Description read(const TemplateBytes& bytes) { return read(bytes, bytes.bytes().size()); }

// One line per item: class, column, row, width, height, id, flags, label.
std::string items(const DialogDescription& d) {
  std::string out;
  for (int i = 0; i < d.itemCount; ++i) {
    const DialogItem& item = d.items[i];
    // For example "10 1,1 8x1 id5 f0 'Hi'" is class 10 at column 1, row 1, 8 cells wide and 1
    // high. A null label prints as an empty one.
    out += std::to_string(item.itemClass) + " " + std::to_string(item.column) + "," +
           std::to_string(item.row) + " " + std::to_string(item.width) + "x" +
           std::to_string(item.height) + " id" + std::to_string(item.id) + " f" +
           std::to_string(item.flags) + " '" + (item.label ? item.label : "") + "'\n";
  }
  return out;
}

struct ControlCase {
  const char* name;
  std::string className;
  std::uint32_t style;
  // In dialog units, so 16 is two rows.
  int cy;
  std::string expected;
};

TEST_F(DialogFromTemplateTest, ClassTableGivesNativeClassesFlagsAndHeights) {
  // The control lies at (8, 8) and is 64 wide, hence "1,1" and width 8 throughout. The height
  // depends on the class: 16 units stay 2 rows for a push button but become 1 for a static, and 24
  // become 1 for a check box or an edit field. Push button labels are centred with blanks to the
  // full width.
  const ControlCase cases[] = {
      {"static", "static", 0, 16, "10 1,1 8x1 id5 f0 'Hi'\n"},
      {"static centred, no prefix", "STATIC", SS_CENTER | SS_NOPREFIX, 16,
       "10 1,1 8x1 id5 f5 'Hi'\n"},
      {"lower-case push button", "button", BS_PUSHBUTTON, 16, "9 1,1 8x2 id5 f0 '   Hi   '\n"},
      {"default push button", "Button", BS_DEFPUSHBUTTON, 16, "9 1,1 8x2 id5 f2 '   Hi   '\n"},
      {"check box", "BUTTON", BS_AUTOCHECKBOX, 24, "11 1,1 8x1 id5 f0 'Hi'\n"},
      {"edit", "edit", ES_AUTOHSCROLL, 24, "4 1,1 8x1 id5 f0 'Hi'\n"},
      {"list box", "listbox", LBS_NOTIFY, 32, "3 1,1 8x4 id5 f0 'Hi'\n"},
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    TemplateBytes bytes;
    bytes.header(DS_MODALFRAME, 1, 80, 40, 240, 80, "Title")
        .control(8, 8, 64, c.cy, 5, c.style, c.className, "Hi");
    Description d = read(bytes);
    // ASSERT rather than EXPECT, since items() dereferences the description.
    ASSERT_TRUE(d);
    EXPECT_EQ(items(*d), c.expected);
  }
}

TEST_F(DialogFromTemplateTest, HeaderGivesTitleAndCellRectangle) {
  TemplateBytes bytes;
  // DS_SETFONT puts a point size and a typeface name between the caption and the first control;
  // the button is found only if the reader steps over both.
  bytes.header(DS_MODALFRAME | DS_SETFONT, 1, 80, 40, 240, 64, "Search")
      .word(8)
      .text("Courier")
      .control(8, 8, 64, 16, 7, BS_PUSHBUTTON, "button", "&Ok");
  Description d = read(bytes);
  ASSERT_TRUE(d);
  EXPECT_STREQ(d->title, "Search");
  // Half a cell up and left of (80, 40).
  EXPECT_EQ(d->left, 9);
  EXPECT_EQ(d->top, 4);
  // 240 / 8 and 64 / 8.
  EXPECT_EQ(d->width, 30);
  EXPECT_EQ(d->height, 8);
  // The ampersand counts as one of the eight characters: three blanks, "&Ok", two blanks.
  EXPECT_EQ(items(*d), "9 1,1 8x2 id7 f0 '   &Ok  '\n");
}

// The builder lays an edit field 2 units above its row and a list box 1
// below; both stay on the row they were laid out on.
TEST_F(DialogFromTemplateTest, ControlsNudgedOffTheirRowStayOnIt) {
  TemplateBytes bytes;
  bytes.header(0, 2, 0, 0, 240, 80, "T")
      .control(8, 16 - 2, 48, 8 + 4, 1, ES_AUTOHSCROLL, "edit", "e")
      .control(8, 32 + 1, 48, 16 - 2, 2, LBS_NOTIFY, "listbox", "l");
  Description d = read(bytes);
  ASSERT_TRUE(d);
  std::string listed = items(*d);
  // The field starts at 14 units, 1.75 rows, which cutting off would put on row 1. The list starts
  // at 33, a little over 4 rows.
  EXPECT_NE(listed.find(" 1,2 "), std::string::npos) << listed;
  EXPECT_NE(listed.find(" 1,4 "), std::string::npos) << listed;
}

TEST_F(DialogFromTemplateTest, AButtonPastTheRightEdgeWidensTheDialog) {
  TemplateBytes bytes;
  bytes.header(0, 1, 0, 0, 160, 80, "W").control(136, 8, 48, 16, 1, 0, "button", "&Ok");
  Description d = read(bytes);
  ASSERT_TRUE(d);
  // The button starts at cell 17 and is 6 wide, so it ends at 23, beyond the 160 / 8 = 20 cells
  // asked for. The expected left of 27 centres the widened dialog in 80 columns.
  EXPECT_EQ(d->width, 26);
  EXPECT_EQ(d->left, (80 - 26) / 2);
}

struct BadCase {
  const char* name;
  TemplateBytes bytes;
  std::size_t cut;  // bytes handed over; 0 for all of them
  // False expects a null description; title and expected are then not compared.
  bool readable;
  std::string title;
  std::string expected;
};

// The count goes into the header only. Two buttons follow whatever it says, so 5 promises too many
// and 1 too few.
TemplateBytes twoButtons(int count) {
  TemplateBytes bytes;
  bytes.header(0, count, 0, 0, 240, 80, "T")
      .control(8, 8, 64, 16, 1, 0, "button", "A")
      .control(8, 32, 64, 16, 2, 0, "button", "B");
  return bytes;
}

TEST_F(DialogFromTemplateTest, BadTemplatesAreReadWithinTheirBlock) {
  // Has to be longer than kTemplateTextLimit, or the cut would not show.
  const std::string longText(400, 'x');
  TemplateBytes longCaption;
  longCaption.header(0, 0, 0, 0, 240, 80, longText);
  TemplateBytes longLabel;
  longLabel.header(0, 1, 0, 0, 240, 80, "T").control(8, 8, 64, 16, 1, 0, "static", longText);
  TemplateBytes outside;
  // The dialog is 10 rows high, of which 8 are client rows. "below" starts at row 10 and is
  // dropped, "cut" spans rows 5 to 8 and loses its last one, and "left" starts at column -2 and is
  // dropped although part of it would reach into the dialog.
  outside.header(0, 3, 0, 0, 240, 80, "T")
      .control(8, 80, 64, 16, 1, 0, "button", "below")
      .control(8, 40, 64, 32, 2, 0, "listbox", "cut")
      .control(-16, 8, 64, 16, 3, 0, "button", "left");
  const BadCase cases[] = {
      {"count larger than the controls", twoButtons(5), 0, true, "T",
       "9 1,1 8x2 id1 f0 '   A    '\n9 1,4 8x2 id2 f0 '   B    '\n"},
      {"count smaller than the controls", twoButtons(1), 0, true, "T",
       "9 1,1 8x2 id1 f0 '   A    '\n"},
      {"second control cut by the block end", twoButtons(2), twoButtons(2).bytes().size() - 3, true,
       "T", "9 1,1 8x2 id1 f0 '   A    '\n"},
      {"header cut", twoButtons(2), 12, false, "", ""},
      {"caption without its zero", twoButtons(2), 17, true, "T", ""},
      {"over-long caption", longCaption, 0, true, std::string(kTemplateTextLimit, 'x'), ""},
      {"over-long text", longLabel, 0, true, "T",
       "10 1,1 8x1 id1 f0 '" + std::string(kTemplateTextLimit, 'x') + "'\n"},
      {"controls outside the client rows", outside, 0, true, "T", "3 1,5 8x3 id2 f0 'cut'\n"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Description d = read(c.bytes, c.cut ? c.cut : c.bytes.bytes().size());
    ASSERT_EQ(d != nullptr, c.readable);
    // A null that was expected has passed already and leaves nothing to compare.
    if (!d) continue;
    EXPECT_EQ(std::string(d->title ? d->title : ""), c.title);
    EXPECT_EQ(items(*d), c.expected);
  }
}

using DialogFromTemplateDeathTest = DialogFromTemplateTest;

// EXPECT_EXIT runs the read in a child process, so the exit does not end the test program;
// GoogleTest runs suites named DeathTest before the others.
TEST_F(DialogFromTemplateDeathTest, AClassOutsideTheTableIsFatal) {
  TemplateBytes bytes;
  bytes.header(0, 1, 0, 0, 240, 80, "T").control(8, 8, 64, 16, 1, 0, "combobox", "x");
  EXPECT_EXIT(read(bytes), ::testing::ExitedWithCode(1), "Bad class name combobox.");
}

}  // namespace
}  // namespace zt::testing
