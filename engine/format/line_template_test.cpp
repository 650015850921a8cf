/*
 * Expands template sources and compares the format, offset flag and byte count they give, then
 * formats lines with the result to check the text. A LineTemplate only stores its source until
 * expandTemplate runs, so each view is expanded before its format is read or a line is made from
 * it. Warnings are read back from a presenter created before the expansion.
 */
#include "engine/format/line_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format/line_formatter.h"
#include "testing/recording_presenter.h"

namespace zt {
namespace {

std::string repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// The length is narrowed to 16 bits, so `bytes` must stay below 65536. The result ends at the
// line's first NUL, so a zero byte copied out as it stands would cut it short.
std::string dumpLine(const LineTemplate& view, std::uint64_t offset, const std::string& bytes,
                     int* consumed = nullptr) {
  std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  char line[kLineLimit];
  int n = formatDumpLine(view, offset, data.data(), static_cast<std::uint16_t>(data.size()), line,
                         sizeof line);
  if (consumed) *consumed = n;
  return line;
}

TEST(LineTemplate, BuiltInTemplate) {
  LineTemplate view;
  expandTemplate(view);
  // $Ofs sets the flag and leaves no text, so the format begins with the space that followed it.
  EXPECT_EQ(std::string(view.text().data()),
            " " + repeat("%02HX ", 16) + " %16r" + repeat("%c", 16));
  EXPECT_TRUE(view.hasOffset());
  EXPECT_EQ(view.bytesPerLine(), 16);

  std::string bytes;
  for (char c = 0x41; c <= 0x50; ++c) bytes += c;
  int consumed = 0;
  EXPECT_EQ(dumpLine(view, 0, bytes, &consumed),
            "00000000 41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50  ABCDEFGHIJKLMNOP");
  EXPECT_EQ(consumed, 16);

  // A short last line keeps its layout.
  EXPECT_EQ(dumpLine(view, 0x1A2B3C40, bytes.substr(0, 10), &consumed),
            "1A2B3C40 41 42 43 44 45 46 47 48 49 4a " + std::string(18, ' ') + " ABCDEFGHIJ" +
                std::string(6, ' '));
  // Ten bytes were given, but the count follows the conversions; each of the six missing pairs
  // still takes three columns, hence the 18 blanks.
  EXPECT_EQ(consumed, 16);
  // Offsets past 32 bits keep every digit.
  EXPECT_EQ(dumpLine(view, 0x123456789ABull, bytes).substr(0, 12), "123456789AB ");
  // Zero bytes show as blanks among the characters, as 00 among the pairs.
  EXPECT_EQ(dumpLine(view, 16, std::string(16, '\0')),
            "00000010 " + repeat("00 ", 16) + " " + std::string(16, ' '));
}

TEST(LineTemplate, Expansion) {
  struct Case {
    const char* source;
    std::string expanded;
    bool offset;
    int bytesPerLine;
  };
  // In the last row the conversions take 3 bytes and the rewind gives back 16, so the count is
  // -13.
  const Case cases[] = {
      {"%c$Ofs", "%c", true, 1},
      {"a$Dup(\"xy\",0)b", "ab", false, 0},
      {"$Dup(\"%c-\",3)|", "%c-%c-%c-|", false, 3},
      {"$Dup(\"%lx\", 2)", "%lx%lx", false, 8},
      {"\"$Ofs $Dup\"%d", "$Ofs $Dup%d", false, 2},
      {"say \"hi", "say hi", false, 0},
      {"$Dup(\"%c", "", false, 0},  // the run runs to the end: no count
      {"%*s %16r", "%*s %16r", false, 3 - 16},
  };
  for (const auto& c : cases) {
    testing::RecordingPresenter presenter;
    LineTemplate view(c.source);
    expandTemplate(view);
    EXPECT_EQ(std::string(view.text().data()), c.expanded) << c.source;
    EXPECT_EQ(view.hasOffset(), c.offset) << c.source;
    EXPECT_EQ(view.bytesPerLine(), c.bytesPerLine) << c.source;
    EXPECT_TRUE(presenter.texts().empty()) << c.source;
  }
}

TEST(LineTemplate, UnknownCommandIsKeptAsText) {
  struct Case {
    const char* source;
    const char* expanded;
    std::size_t warnings;
  };
  // In "$$Ofs" the first $ is warned about and skipped alone, so the walk then meets a whole $Ofs,
  // which leaves no text.
  const Case cases[] = {
      {"$Foo %c", "Foo %c", 1},
      {"$ofs%c", "ofs%c", 1},  // the commands are case-sensitive
      {"x$", "x", 1},
      {"$$Ofs", "", 1},
  };
  for (const auto& c : cases) {
    testing::RecordingPresenter presenter;
    LineTemplate view(c.source);
    expandTemplate(view);
    EXPECT_EQ(std::string(view.text().data()), c.expanded) << c.source;
    ASSERT_EQ(presenter.reports().size(), c.warnings) << c.source;
    EXPECT_EQ(presenter.reports()[0].caption, "Warning");
    EXPECT_EQ(presenter.reports()[0].text, "Unknown $ command.\n");
  }
}

TEST(LineTemplate, LimitsCutTheTemplate) {
  // An expansion past the limit stops at it; the cut conversion at the end
  // shows nothing.
  LineTemplate many("$Dup(\"%c\",5000)$Ofs");
  expandTemplate(many);
  // 1023 characters fit before the NUL: 511 conversions take 1022, and the last place gets a lone
  // percent sign.
  EXPECT_EQ(std::string(many.text().data()), repeat("%c", 511) + "%");
  EXPECT_EQ(many.bytesPerLine(), 511);
  EXPECT_TRUE(many.hasOffset());

  LineTemplate longSource(std::string(3000, 'a').c_str());
  expandTemplate(longSource);
  EXPECT_EQ(std::string(longSource.text().data()), std::string(kLineTemplateLimit - 1, 'a'));

  std::string run(200, 'r');
  LineTemplate quoted(("\"" + run + "\"$Dup(\"" + run + "\",2)").c_str());
  expandTemplate(quoted);
  // Each run of 200 is cut to 127, but the walk resumes after its closing quote, so the other 73
  // characters do not return as plain text.
  EXPECT_EQ(std::string(quoted.text().data()), std::string(3 * kQuotedRunLimit, 'r'));

  // Every line fits the line limit, however wide its fields.
  LineTemplate wide("$Ofs%60000d");
  expandTemplate(wide);
  std::string line = dumpLine(wide, 0, std::string("\x01\x00", 2));
  EXPECT_EQ(line.size(), kLineLimit - 1);
  // The template has no space after $Ofs: the ninth character is padding from the wide field.
  EXPECT_EQ(line.substr(0, 9), "00000000 ");
}

TEST(LineTemplate, SetSourceStartsAgain) {
  LineTemplate view;
  expandTemplate(view);
  view.setSource("%u");
  EXPECT_FALSE(view.hasOffset());
  expandTemplate(view);
  EXPECT_EQ(std::string(view.text().data()), "%u");
  EXPECT_EQ(view.bytesPerLine(), 2);
  // The two bytes are read low byte first, giving 16, and no offset precedes it.
  EXPECT_EQ(dumpLine(view, 0, std::string("\x10\x00", 2)), "16");
}

}  // namespace
}  // namespace zt
