/*
 * Writes each case's bytes to a temporary file, runs isUtf8File on it and checks both the verdict
 * and how far the file was read. Cases built with placed() put a sequence exactly before, across
 * or after the 64 KB end.
 */
#include "engine/stream/utf8_detection.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"

namespace zt {
namespace {

using zt::testing::TempDir;

// ASCII letters up to `at`, then `bytes`, then `after`; with `accent` the
// file starts with an "\xC3\xA9" of those `at` bytes.
std::string placed(std::size_t at, const std::string& bytes, const std::string& after = "",
                   bool accent = false) {
  // The accent makes the head valid UTF-8 by itself, so the verdict then hangs on what follows. It
  // needs `at` to be 2 or more, or the subtraction below wraps around.
  std::string head = accent ? "\xC3\xA9" : "";
  return head + std::string(at - head.size(), 'x') + bytes + after;
}

TEST(Utf8DetectionTest, TheFirst64KBDecide) {
  const std::size_t end = kUtf8DetectionBytes;
  struct Case {
    const char* what;
    // A std::string, since one case holds NUL bytes that would end a C string early.
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"empty", "", false},
      {"ASCII only", placed(100000, ""), false},
      {"accents", "Caf\xC3\xA9 na\xC3\xAFve", true},
      {"Chinese and emoji", "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80", true},
      {"Latin-1", "Caf\xE9", false},
      {"UTF-8, then Latin-1", "Caf\xC3\xA9 Caf\xE9", false},
      {"NULs in UTF-8", std::string("a\0\xC3\xA9\0", 5), true},
      {"a lone continuation byte", "\xC3\xA9\x80", false},
      {"an over-long form", "\xC3\xA9\xC0\xAF", false},
      {"a surrogate", "\xC3\xA9\xED\xA0\x80", false},
      {"above U+10FFFF", "\xC3\xA9\xF4\x90\x80\x80", false},
      {"cut by the end of the file", "\xC3\xA9\xE4\xB8", false},
      {"binary after 64 KB", placed(end, "", "\xFF\xFE\x80", true), true},
      {"cut by the 64 KB end", placed(end - 1, "\xC3\xA9", "rest", true), true},
      {"a multi-byte sequence only past 64 KB", placed(end, "\xC3\xA9"), false},
      {"only one, cut by the 64 KB end", placed(end - 1, "\xC3\xA9"), false},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string name = dir.write("f", c.bytes);
    FileStream file(name.c_str());
    ASSERT_EQ(file.open(FileStream::kRead, false), 1);
    EXPECT_EQ(isUtf8File(file), c.utf8) << c.what;
    // The position after the call shows that nothing past the 64 KB was read.
    EXPECT_LE(file.tell(), static_cast<std::int64_t>(end)) << c.what;
  }
}

}  // namespace
}  // namespace zt
