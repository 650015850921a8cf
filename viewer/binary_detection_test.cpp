/*
 * Runs one table of byte strings through the check, with both verdicts among them.
 */
#include "viewer/binary_detection.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

TEST(BinaryDetection, ControlsOtherThanWhiteSpaceAndEndOfFileMakeADump) {
  using namespace std::string_literals;
  struct Case {
    std::string bytes;
    bool binary;
  };
  // The s suffix makes a string of the literal's full length, so "text\0"s keeps its NUL. "ELF"
  // stands apart because E would otherwise join the hex escape before it.
  const Case cases[] = {
      {"plain text\r\n\ttabbed\n", false},
      {"page one\fpage two\v\n", false},
      {"ends with the mark\x1a", false},
      {"\x7f\x80\xff high bytes", false},
      {"", false},
      {"\x7f"
       "ELF\x02\x01\x01\0"s,
       true},
      {"text\0"s, true},
      {"escape \x1b[2J", true},
      {"bell \x07", true},
      {"\x1f", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(looksBinary(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
              c.binary)
        << c.bytes;
  }
}

}  // namespace
}  // namespace zt
