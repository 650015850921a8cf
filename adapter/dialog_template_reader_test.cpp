/*
 * Builds templates with TemplateBytes, whole or damaged, and compares what the reader makes of
 * them. read() copies the bytes into a block of exact size, runs the reader to its end and turns
 * the controls into one string, so that a single comparison covers their number, order, fields and
 * byte spans. The expected spans are worked out by hand from the format, which makes them change
 * with any text in a template.
 */
#include "adapter/dialog_template_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "adapter/dialog_template_bytes_test.h"
#include "adapter/windows_interface.h"

namespace zt::testing {
namespace {

// What the reader gives, as text: the header line, then a line per control
// with its class index, place, id, style, class name, text and byte span.
struct Reading {
  bool valid = false;
  TemplateHeader header;
  std::string controls;
};

// The first `size` bytes.
Reading read(const TemplateBytes& bytes, std::size_t size) {
  // The reader works on this block without a copy of its own, so the block has to outlive it; the
  // Reading holds only copies and may be returned.
  auto block = bytes.exactCopy(size);
  DialogTemplateReader reader(block.get(), size);
  Reading reading;
  reading.valid = reader.valid();
  reading.header = reader.header();
  TemplateControl c;
  while (reader.next(c)) {
    reading.controls += std::to_string(c.classIndex) + " " + std::to_string(c.x) + "," +
                        std::to_string(c.y) + " " + std::to_string(c.cx) + "x" +
                        std::to_string(c.cy) + " id" + std::to_string(c.id) + " s" +
                        std::to_string(c.style) + " " + c.className + " '" + c.text + "' @" +
                        std::to_string(c.start) + "-" + std::to_string(c.end) + "\n";
  }
  return reading;
}
Reading read(const TemplateBytes& bytes) { return read(bytes, bytes.bytes().size()); }

// Values at the edges of their fields show the signs: -8 is stored as 0xFFF8 and must come back
// negative, while the id 0xFFFF must stay 65535 because ids are unsigned.
TEST(DialogTemplateReader, ReadsEveryFieldOfAWellFormedTemplate) {
  TemplateBytes bytes;
  bytes.header(DS_MODALFRAME | DS_SETFONT, 3, -8, 40, 240, 0x7FFF, "Find")
      .word(8)
      .text("Courier")
      .control(8, -2, 64, 12, 300, 0x50810080, "edit", "abc")
      .control(0, 0, 0, 0, 0xFFFF, 0xFFFFFFFF, "button", "")
      .control(1, 2, 3, 4, 5, 6, "listbox", "&List");
  Reading r = read(bytes);
  ASSERT_TRUE(r.valid);
  EXPECT_EQ(r.header.style, DS_MODALFRAME | DS_SETFONT);
  EXPECT_EQ(r.header.controlCount, 3);
  EXPECT_EQ(r.header.x, -8);
  EXPECT_EQ(r.header.y, 40);
  EXPECT_EQ(r.header.cx, 240);
  EXPECT_EQ(r.header.cy, 0x7FFF);
  EXPECT_STREQ(r.header.caption, "Find");
  EXPECT_EQ(r.header.pointSize, 8);
  EXPECT_STREQ(r.header.face, "Courier");
  // The header takes 15 + 5 + 2 + 8 bytes; each control 17 + C + T.
  EXPECT_EQ(r.controls,
            "3 8,-2 64x12 id300 s1350631552 edit 'abc' @30-54\n"
            "1 0,0 0x0 id65535 s4294967295 button '' @54-77\n"
            "4 1,2 3x4 id5 s6 listbox '&List' @77-106\n");
}

// "edi" and "edits" fall one letter short of and one beyond "edit", so a comparison that stops at
// the shorter name would fail here. Each name also goes through a template, where its own case
// must be kept.
TEST(DialogTemplateReader, ClassNamesInAnyCaseGiveTheirIndex) {
  const struct {
    const char* name;
    int index;
  } cases[] = {
      {"static", kControlStatic}, {"BUTTON", kControlButton},   {"ComboBox", kControlComboBox},
      {"edit", kControlEdit},     {"listBOX", kControlListBox}, {"scrollbar", kControlUnknown},
      {"edi", kControlUnknown},   {"edits", kControlUnknown},   {"", kControlUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ControlClassOf(c.name), c.index);
    TemplateBytes bytes;
    bytes.header(0, 1, 0, 0, 0, 0, "T").control(0, 0, 0, 0, 1, 0, c.name, "x");
    TemplateControl control;
    auto block = bytes.exactCopy(bytes.bytes().size());
    DialogTemplateReader reader(block.get(), bytes.bytes().size());
    ASSERT_TRUE(reader.next(control));
    EXPECT_EQ(control.classIndex, c.index);
    EXPECT_STREQ(control.className, c.name);
  }
  const char* names[] = {"static", "button", "combobox", "edit", "listbox"};
  for (int i = 0; i < kControlClassCount; ++i) EXPECT_STREQ(ControlClassName(i), names[i]);
  EXPECT_EQ(ControlClassName(kControlUnknown), nullptr);
  EXPECT_EQ(ControlClassName(kControlClassCount), nullptr);
}

// Writes two controls whatever `count` claims. Without a font the header takes 15 + 2 = 17 bytes
// and each button 17 + 6 + 1 = 24, so the controls lie at 17-41 and 41-65; the cuts below count
// from these.
TemplateBytes twoButtons(int count, std::uint32_t style = 0) {
  TemplateBytes bytes;
  bytes.header(style, count, 0, 0, 240, 80, "T");
  if (style & DS_SETFONT) bytes.word(8).text("Courier");
  bytes.control(8, 8, 64, 16, 1, 0, "button", "A").control(8, 32, 64, 16, 2, 0, "button", "B");
  return bytes;
}

struct BadCase {
  const char* name;
  TemplateBytes bytes;
  // 0xFFFF stands for a block of no bytes, since 0 already means no cut.
  std::size_t cut;  // bytes handed over; 0 for all of them
  bool valid;
  std::string caption;
  std::string face;
  std::string controls;
};

TEST(DialogTemplateReader, DamagedTemplatesGiveLessAndNeverReadPastTheBlock) {
  const std::string first = "1 8,8 64x16 id1 s0 button 'A' @17-41\n";
  const std::string both = first + "1 8,32 64x16 id2 s0 button 'B' @41-65\n";
  const std::string longText(400, 'x');
  // The 400 characters written come back as the first 255.
  const std::string kept(kTemplateTextLimit, 'x');
  TemplateBytes longCaption;
  longCaption.header(0, 0, 0, 0, 240, 80, longText);
  // The header ends at 17 + 2 + 41 = 60. The control takes 14 fixed bytes, 27 of class name, 401
  // of text and 1 more, 443 in all, and so ends at 503: the span counts the bytes in the block,
  // not those kept. The class name is cut to 16 characters, which match no class, hence the index
  // -1.
  TemplateBytes longFields;
  longFields.header(DS_SETFONT, 1, 0, 0, 240, 80, "T")
      .word(8)
      .text(std::string(40, 'f'))
      .control(1, 2, 3, 4, 5, 6, "static" + std::string(20, 'c'), longText);
  TemplateBytes namedHeader;
  // Written field by field because header() always leaves both names empty. They take 5 and 6
  // bytes here, so the control starts at 13 + 5 + 6 + 2 = 26.
  namedHeader.dword(0).byte(1).word(0).word(0).word(240).word(80).text("menu").text("class").text(
      "T");
  namedHeader.control(8, 8, 64, 16, 1, 0, "button", "A");
  const std::size_t fontStart = 15 + 2;  // past the caption "T"
  // Each cut falls inside one field: 12 is one byte short of the fixed part, 14 leaves out the
  // class name's zero, and 16 the caption's. 65 - 2 drops the second text's zero along with the
  // creation byte, 65 - 1 the creation byte alone. With a font, 1 byte is half the point size, and
  // 5 bytes are the size and "Cou".
  const BadCase cases[] = {
      {"count larger than the controls", twoButtons(5), 0, true, "T", "", both},
      {"count smaller than the controls", twoButtons(1), 0, true, "T", "", first},
      {"no controls counted", twoButtons(0), 0, true, "T", "", ""},
      {"second control cut in its fixed part", twoButtons(2), 41 + 10, true, "T", "", first},
      {"second control cut in its text", twoButtons(2), 65 - 2, true, "T", "", first},
      {"second control without its creation byte", twoButtons(2), 65 - 1, true, "T", "", first},
      {"empty block", twoButtons(2), 0xFFFF, false, "", "", ""},
      {"header cut in its fixed part", twoButtons(2), 12, false, "", "", ""},
      {"header cut in its names", twoButtons(2), 14, false, "", "", ""},
      {"caption without its zero", twoButtons(2), 16, true, "T", "", ""},
      {"font cut in its size", twoButtons(2, DS_SETFONT), fontStart + 1, true, "T", "", ""},
      {"font cut in its face", twoButtons(2, DS_SETFONT), fontStart + 5, true, "T", "", ""},
      {"header names that are not empty", namedHeader, 0, true, "T", "",
       "1 8,8 64x16 id1 s0 button 'A' @26-50\n"},
      {"over-long caption", longCaption, 0, true, kept, "", ""},
      {"over-long face, class name and text", longFields, 0, true, "T", std::string(31, 'f'),
       "-1 1,2 3x4 id5 s6 staticcccccccccc '" + kept + "' @60-503\n"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t size = c.cut == 0xFFFF ? 0 : c.cut ? c.cut : c.bytes.bytes().size();
    Reading r = read(c.bytes, size);
    EXPECT_EQ(r.valid, c.valid);
    EXPECT_EQ(r.header.caption, c.caption);
    EXPECT_EQ(r.header.face, c.face);
    // The point size is given only together with a whole face, so an empty face must mean 0.
    EXPECT_EQ(r.header.pointSize, c.face.empty() ? 0 : 8);
    EXPECT_EQ(r.controls, c.controls);
  }
}

// The size of 100 is claimed on purpose: the null pointer must outweigh it.
TEST(DialogTemplateReader, ANullBlockIsNoTemplate) {
  DialogTemplateReader reader(nullptr, 100);
  EXPECT_FALSE(reader.valid());
  TemplateControl control;
  EXPECT_FALSE(reader.next(control));
}

}  // namespace
}  // namespace zt::testing
