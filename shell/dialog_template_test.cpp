/*
 * Pins down the template writer in three ways: exact bytes for small dialogs, a round trip through
 * DialogTemplateReader, and in-place header edits compared with a snapshot. The death tests at the
 * end drive the writer past its byte limit and its control limit, each expecting exit code 1 and
 * the fatal message.
 */
#include "shell/dialog_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapter/dialog_template_reader.h"
#include "adapter/windows_interface.h"
#include "support/error_report.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A copy, so a snapshot taken before an edit keeps the old bytes.
Bytes bytesOf(const DialogTemplate& dialog) {
  return Bytes(dialog.bytes(), dialog.bytes() + dialog.size());
}

TEST(DialogTemplate, FiveCharacterTitleAndAnOkButtonMakeFortySevenBytes) {
  DialogTemplate dialog("About", 0x00000080, {10, 20, 120, 64});
  EXPECT_EQ(dialog.size(), 21);
  EXPECT_EQ(dialog.controlCount(), 0);

  // The answer is the whole template's size, not the record's: 21 for the header, then 14 fixed
  // bytes, 7 for "button", 4 for "&Ok" and 1 for the creation data length make 47.
  EXPECT_EQ(dialog.addControl(kControlButton, {4, 8, 32, 16}, 101, 0x50010001, "&Ok"), 47);
  const Bytes expected = {
      // header
      0x80, 0x00, 0x00, 0x00,       // style
      0x01,                         // control count
      10, 0, 20, 0, 120, 0, 64, 0,  // x, y, cx, cy
      0x00, 0x00,                   // menu name, class name
      'A', 'b', 'o', 'u', 't', 0,   // caption
      // control
      4, 0, 8, 0, 32, 0, 16, 0,                           // x, y, cx, cy
      101, 0,                                             // id
      0x01, 0x00, 0x01, 0x50,                             // style
      'b', 'u', 't', 't', 'o', 'n', 0, '&', 'O', 'k', 0,  // class, text
      0x00,                                               // creation data length
  };
  EXPECT_EQ(bytesOf(dialog), expected);
}

// 0xC0 is DS_MODALFRAME (0x80) with DS_SETFONT (0x40).
TEST(DialogTemplate, SetFontStyleEndsTheHeaderWithEightPointCourier) {
  DialogTemplate dialog("Go", 0x000000C0, {0, 0, 1, 2});
  // Two caption letters, plus 15 fixed bytes, 1 caption terminator and 10 bytes of font entry.
  ASSERT_EQ(dialog.size(), 2 + 26);
  const Bytes tail(dialog.bytes() + 15, dialog.bytes() + dialog.size());
  const Bytes expected = {'G', 'o', 0, 8, 0, 'C', 'o', 'u', 'r', 'i', 'e', 'r', 0};
  EXPECT_EQ(tail, expected);
}

TEST(DialogTemplate, ControlsFollowInOrderWithNegativeCoordinatesAsTwosComplement) {
  DialogTemplate dialog(nullptr, 0x80, {0, 0, 0, 0});
  ASSERT_EQ(dialog.size(), 16);  // empty caption
  dialog.addControl(kControlEdit, {8, -2, 304, 12}, 300, 0x50810080, "123");
  dialog.addControl(kControlListBox, {0, 9, 8, 6}, 0, 0, nullptr);
  EXPECT_EQ(dialog.controlCount(), 2);
  // The first record starts right after the header: 15 fixed bytes and the terminator of the empty
  // caption.
  const std::uint8_t* first = dialog.bytes() + 16;
  // Bytes 2 and 3 of a record are y; -2 is 0xFFFE, low byte first.
  EXPECT_EQ(first[2], 0xFE);
  EXPECT_EQ(first[3], 0xFF);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first + 14)), "edit");
  // The text follows the class name: 14 + 5 for "edit" with its terminator.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first + 19)), "123");
  // Any record is its two string lengths plus 17: 14 fixed bytes, two terminators and the creation
  // data length. Here 4 + 3 + 17 = 24.
  const std::uint8_t* second = first + 4 + 3 + 17;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(second + 14)), "listbox");
  EXPECT_EQ(second[22], 0);  // empty text
  EXPECT_EQ(dialog.size(), 16 + 24 + 7 + 17);
}

// The interface's reader gives back every field written, each control
// exactly where the writer put it.
TEST(DialogTemplate, TheReaderReadsBackWhatWasWritten) {
  DialogTemplate dialog("Search", DS_MODALFRAME | DS_SETFONT, {-4, 40, 240, 64});
  struct Control {
    int classIndex;
    DialogUnitRect place;
    std::uint16_t id;
    std::uint32_t style;
    const char* text;
  };
  // The rows cover a null text, a negative y, an id and style with every bit set, and an index
  // just past the last class, which the writer turns into "static".
  const Control controls[] = {
      {kControlStatic, {4, 8, 60, 8}, 0, SS_CENTER, "Find what:"},
      {kControlEdit, {68, 6, 160, 12}, 301, 0x50810080, nullptr},
      {kControlComboBox, {0, -8, 8, 8}, 302, 0, "c"},
      {kControlListBox, {4, 25, 224, 30}, 0xFFFF, 0xFFFFFFFF, "x"},
      {kControlClassCount, {1, 2, 3, 4}, 303, 0, "as static"},
  };
  // Holds the size after the header and after each addition, so control i must span ends[i] to
  // ends[i + 1].
  std::vector<std::size_t> ends = {dialog.size()};
  for (const Control& c : controls)
    ends.push_back(dialog.addControl(c.classIndex, c.place, c.id, c.style, c.text));
  ends.push_back(dialog.addNamedControl("Scrollbar", {9, 9, 9, 9}, 304, 1, "named"));

  DialogTemplateReader reader(dialog.bytes(), dialog.size());
  ASSERT_TRUE(reader.valid());
  const TemplateHeader& header = reader.header();
  EXPECT_EQ(header.style, DS_MODALFRAME | DS_SETFONT);
  // Five from the table and the one added by name.
  EXPECT_EQ(header.controlCount, 6);
  EXPECT_EQ(header.x, -4);
  EXPECT_EQ(header.y, 40);
  EXPECT_EQ(header.cx, 240);
  EXPECT_EQ(header.cy, 64);
  EXPECT_STREQ(header.caption, "Search");
  EXPECT_EQ(header.pointSize, 8);
  EXPECT_STREQ(header.face, "Courier");
  TemplateControl read;
  for (std::size_t i = 0; i < std::size(controls); ++i) {
    SCOPED_TRACE(i);
    const Control& c = controls[i];
    ASSERT_TRUE(reader.next(read));
    EXPECT_EQ(read.classIndex, c.classIndex == kControlClassCount ? kControlStatic : c.classIndex);
    EXPECT_EQ(read.x, c.place.x);
    EXPECT_EQ(read.y, c.place.y);
    EXPECT_EQ(read.cx, c.place.cx);
    EXPECT_EQ(read.cy, c.place.cy);
    EXPECT_EQ(read.id, c.id);
    EXPECT_EQ(read.style, c.style);
    EXPECT_STREQ(read.text, c.text ? c.text : "");
    EXPECT_EQ(read.start, ends[i]);
    EXPECT_EQ(read.end, ends[i + 1]);
  }
  // The class name matches none of the known classes, yet it is kept as written and only its index
  // reads back as unknown.
  ASSERT_TRUE(reader.next(read));
  EXPECT_EQ(read.classIndex, kControlUnknown);
  EXPECT_STREQ(read.className, "Scrollbar");
  EXPECT_EQ(read.end, dialog.size());
  EXPECT_FALSE(reader.next(read));
}

TEST(DialogTemplate, HeaderFieldsCanBeRewrittenInPlace) {
  DialogTemplate dialog("T", 0x80, {1, 2, 3, 4});
  dialog.addControl(kControlStatic, {0, 0, 0, 0}, 0, 0, "x");
  Bytes before = bytesOf(dialog);
  dialog.addStyle(0x00000002);
  dialog.setHorizontal(40, 200);
  dialog.setVertical(-1, 56);
  // 0x80 from the constructor with 0x02 added.
  EXPECT_EQ(dialog.style(), 0x82u);
  DialogUnitRect frame = dialog.frame();
  EXPECT_EQ(frame.x, 40);
  EXPECT_EQ(frame.y, -1);
  EXPECT_EQ(frame.cx, 200);
  EXPECT_EQ(frame.cy, 56);
  Bytes after = bytesOf(dialog);
  // Only the style and the rectangle moved; the control count and the rest stay.
  after[0] = before[0];
  // Bytes 5 to 12 are x, y, cx and cy. For the style, putting back byte 0 is enough because 0x02
  // changes only the lowest byte. The count at byte 4 is not restored, so the comparison still
  // covers it.
  for (int i = 5; i < 13; ++i) after[i] = before[i];
  EXPECT_EQ(after, before);
}

TEST(DialogTemplateDeath, TemplateMemoryRunningOutIsFatal) {
  setReportPresenter(nullptr);
  // Each record takes 14 + 7 + 4001 + 1 = 4023 bytes. With the 19-byte header, 16 records reach
  // 64387, so the 17th addition passes 65535 and the loop of 20 never completes.
  const std::string text(4000, 't');
  EXPECT_EXIT(
      {
        DialogTemplate dialog("Big", 0x80, {0, 0, 0, 0});
        for (int i = 0; i < 20; ++i) dialog.addControl(kControlStatic, {}, 0, 0, text.c_str());
      },
      ::testing::ExitedWithCode(1), "Fatal Error: Out of memory");
  // These records are only 23 bytes each, so 255 of them stay far below the byte limit and it is
  // the 256th that trips the control count.
  EXPECT_EXIT(
      {
        DialogTemplate dialog("Many", 0x80, {0, 0, 0, 0});
        for (int i = 0; i < 256; ++i) dialog.addControl(kControlStatic, {}, 0, 0, nullptr);
      },
      ::testing::ExitedWithCode(1), "Fatal Error: Out of memory for a dialog template\\.");
}

}  // namespace
}  // namespace zt
