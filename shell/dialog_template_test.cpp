/*
 * Checks the template bytes at their exact offsets: header, font entry, control records and
 * rewritten fields. Sizes are asserted along the way because the offset of a control depends on
 * the lengths of all text before it. The last test drives a template past each of its two limits
 * and expects the process to exit.
 */
#include "shell/dialog_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/error_report.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const DialogTemplate& dialog) {
  return Bytes(dialog.bytes(), dialog.bytes() + dialog.size());
}

TEST(DialogTemplate, FiveCharacterTitleAndAnOkButtonMakeFortySevenBytes) {
  DialogTemplate dialog("About", 0x00000080, {10, 20, 120, 64});
  EXPECT_EQ(dialog.size(), 21);
  EXPECT_EQ(dialog.controlCount(), 0);

  // The header is 15 + 6 = 21 bytes; the control adds 14 fixed bytes, 7 for the class, 4 for the
  // text and 1 for the creation data length.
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

TEST(DialogTemplate, SetFontStyleEndsTheHeaderWithEightPointCourier) {
  DialogTemplate dialog("Go", 0x000000C0, {0, 0, 1, 2});
  // The 26 bytes are 15 fixed, 1 caption terminator and 10 for the font entry; the other 2 are the
  // caption's letters.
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
  const std::uint8_t* first = dialog.bytes() + 16;
  // The y coordinate lies 2 bytes into the control, and -2 is 0xFFFE with its low byte first.
  EXPECT_EQ(first[2], 0xFE);
  EXPECT_EQ(first[3], 0xFF);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first + 14)), "edit");
  // The text starts at 14 + 5 = 19, behind "edit" and its terminator.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first + 19)), "123");
  // Steps over the first control: 4 and 3 letters, plus 17 bytes that each control has, namely 14
  // fixed, two terminators and the creation data length.
  const std::uint8_t* second = first + 4 + 3 + 17;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(second + 14)), "listbox");
  EXPECT_EQ(second[22], 0);  // empty text
  EXPECT_EQ(dialog.size(), 16 + 24 + 7 + 17);
}

TEST(DialogTemplate, ClassIndexesNameTheFiveClasses) {
  const std::vector<std::string> names = {"static", "button", "combobox", "edit", "listbox"};
  for (int i = 0; i < kControlClassCount; ++i) EXPECT_EQ(ControlClassName(i), names[i]);
  EXPECT_EQ(ControlClassName(-1), nullptr);
  EXPECT_EQ(ControlClassName(5), nullptr);
}

TEST(DialogTemplate, HeaderFieldsCanBeRewrittenInPlace) {
  DialogTemplate dialog("T", 0x80, {1, 2, 3, 4});
  dialog.addControl(kControlStatic, {0, 0, 0, 0}, 0, 0, "x");
  // A control is added first so that the comparison would also catch a setter that spilled into
  // the bytes behind the header.
  Bytes before = bytesOf(dialog);
  dialog.addStyle(0x00000002);
  dialog.setHorizontal(40, 200);
  dialog.setVertical(-1, 56);
  EXPECT_EQ(dialog.style(), 0x82u);
  DialogUnitRect frame = dialog.frame();
  EXPECT_EQ(frame.x, 40);
  EXPECT_EQ(frame.y, -1);
  EXPECT_EQ(frame.cx, 200);
  EXPECT_EQ(frame.cy, 56);
  Bytes after = bytesOf(dialog);
  // Only the style and the rectangle moved; the control count and the rest stay.
  after[0] = before[0];
  // Puts back the rectangle, bytes 5 to 12. Going from style 0x80 to 0x82 changes byte 0 only, so
  // after this both copies must be equal.
  for (int i = 5; i < 13; ++i) after[i] = before[i];
  EXPECT_EQ(after, before);
}

TEST(DialogTemplateDeath, TemplateMemoryRunningOutIsFatal) {
  setReportPresenter(nullptr);
  // Each such control takes 14 + 7 + 4001 + 1 = 4023 bytes. Sixteen fit behind the 19-byte header,
  // at 64387 bytes, and the seventeenth would pass 65535.
  const std::string text(4000, 't');
  EXPECT_EXIT(
      {
        DialogTemplate dialog("Big", 0x80, {0, 0, 0, 0});
        for (int i = 0; i < 20; ++i) dialog.addControl(kControlStatic, {}, 0, 0, text.c_str());
      },
      ::testing::ExitedWithCode(1), "Fatal Error: Out of memory");
  // Empty controls take 23 bytes each, so 255 of them stay far below the size limit and it is the
  // count that stops the 256th.
  EXPECT_EXIT(
      {
        DialogTemplate dialog("Many", 0x80, {0, 0, 0, 0});
        for (int i = 0; i < 256; ++i) dialog.addControl(kControlStatic, {}, 0, 0, nullptr);
      },
      ::testing::ExitedWithCode(1), "Fatal Error: Out of memory for a dialog template\\.");
}

}  // namespace
}  // namespace zt
