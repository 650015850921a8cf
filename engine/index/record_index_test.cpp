/*
 * Checks where dump lines start in small files: the last line accepted, the first one refused, and
 * a line number too large to multiply.
 */
#include "engine/index/record_index.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"

namespace zt {
namespace {

TEST(RecordIndex, DumpLinesUpToTheEndOfTheFile) {
  struct Case {
    std::size_t fileSize;
    std::uint16_t recordLength;
    std::int64_t line;
    std::int64_t offset;
  };
  const Case cases[] = {
      {100, 16, 0, 0},  {100, 16, 6, 96},  {100, 16, 7, -1},         {96, 16, 6, 96},
      {96, 16, 7, -1},  {0, 16, 0, 0},     {0, 16, 1, -1},           {100, 7, 14, 98},
      {100, 7, 15, -1}, {100, 16, -1, -1}, {100, 16, INT64_MAX, -1}, {100, 1, 100, 100},
  };
  testing::TempDir dir;
  for (const Case& c : cases) {
    std::string name = dir.write("dump.bin", std::string(c.fileSize, 'x'));
    RecordIndex index(name.c_str());
    ASSERT_EQ(index.open(FileStream::kRead, false), 1);
    EXPECT_EQ(index.recordLength(), 16);
    index.setRecordLength(c.recordLength);
    EXPECT_EQ(index.recordOffset(c.line), c.offset)
        << c.fileSize << " bytes, length " << c.recordLength << ", line " << c.line;
  }
}

TEST(RecordIndex, NoDumpLineWithoutAFile) {
  testing::TempDir dir;
  testing::RecordingPresenter shown;
  RecordIndex index(dir.file("missing.bin").c_str());
  EXPECT_EQ(index.open(FileStream::kRead, false), 0);
  EXPECT_EQ(index.recordOffset(0), -1);
  // The missing file is noticed before the record length is looked at; with a file, a length of 0
  // would answer 0.
  index.setRecordLength(0);
  EXPECT_EQ(index.recordOffset(0), -1);
}

}  // namespace
}  // namespace zt
