/*
 * Exercises the file calls on real files, FIFOs, pipes and /dev/null. Each test makes a TempDir of
 * its own, so none depends on what another left behind. Within a test the steps often build on
 * each other through the handle's position or the name's current file, so their order matters.
 * ASSERT guards what later lines need, while EXPECT lets the test go on.
 */
#include "system/file_access.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "testing/temp_dir.h"

namespace zt::sys {
namespace {

TEST(FileAccess, WriteReadSeekAndSizeRoundTrip) {
  zt::testing::TempDir dir;
  std::string name = dir.file("data");
  int handle = createFile(name.c_str());
  ASSERT_GE(handle, 0);
  // Close-on-exec is a descriptor flag, read with F_GETFD; F_GETFL would show only the status
  // flags.
  EXPECT_NE(::fcntl(handle, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(writeFile(handle, "0123456789", 10), 10);
  EXPECT_EQ(handleSize(handle), 10);
  EXPECT_EQ(seekFile(handle, 3, SEEK_SET), 3);
  // Zeroed and longer than the 4 bytes read, so the text is NUL-terminated for EXPECT_STREQ.
  char got[8] = {};
  EXPECT_EQ(readFile(handle, got, 4), 4);
  EXPECT_STREQ(got, "3456");
  // Asks for 8 bytes at offset 8 of 10, so only "89" is left to read.
  EXPECT_EQ(readFileAt(handle, got, 8, 8), 2);  // pread leaves the position
  // The seek to 3 and the read of 4 bytes make 7. Three bytes then remain for the next read, and
  // the one after it answers 0 for the end.
  EXPECT_EQ(seekFile(handle, 0, SEEK_CUR), 7);
  EXPECT_EQ(readFile(handle, got, 8), 3);
  EXPECT_EQ(readFile(handle, got, 8), 0);
  closeFile(handle);

  EXPECT_EQ(fileSize(name.c_str()), 10);
  // Creating again truncates; openOrCreate keeps what is there.
  handle = openOrCreateFile(name.c_str());
  EXPECT_EQ(handleSize(handle), 10);
  closeFile(handle);
  handle = createFile(name.c_str());
  EXPECT_EQ(handleSize(handle), 0);
  closeFile(handle);
}

TEST(FileAccess, KindsOfNames) {
  zt::testing::TempDir dir;
  std::string file = dir.write("file", "x");
  std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string missing = dir.file("missing");

  EXPECT_TRUE(isRegularFile(file.c_str()));
  EXPECT_FALSE(isRegularFile(dir.path().c_str()));
  // A FIFO is an existing entry but not a regular file, which separates isRegularFile from
  // fileExists.
  EXPECT_FALSE(isRegularFile(fifo.c_str()));
  EXPECT_FALSE(isRegularFile(missing.c_str()));
  EXPECT_TRUE(isDirectory(dir.path().c_str()));
  EXPECT_FALSE(isDirectory(file.c_str()));
  EXPECT_TRUE(fileExists(fifo.c_str()));
  EXPECT_FALSE(fileExists(missing.c_str()));
  EXPECT_EQ(fileSize(missing.c_str()), -1);
  EXPECT_EQ(openFile(missing.c_str(), Access::Read), -1);
}

TEST(FileAccess, OpeningAFifoWithoutWriterDoesNotBlock) {
  zt::testing::TempDir dir;
  std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Nothing holds the FIFO open for writing, so an open that waited would hang here and not merely
  // fail.
  int handle = openFile(fifo.c_str(), Access::Read);
  ASSERT_GE(handle, 0);
  EXPECT_FALSE(isRegularHandle(handle));
  closeFile(handle);
}

TEST(FileAccess, RenameAndDelete) {
  zt::testing::TempDir dir;
  std::string from = dir.write("from", "abc");
  std::string to = dir.file("to");
  EXPECT_TRUE(renameFile(from.c_str(), to.c_str()));
  EXPECT_FALSE(fileExists(from.c_str()));
  EXPECT_EQ(zt::testing::TempDir::read(to), "abc");
  // `from` is gone after the first rename, so this one fails and leaves `to` in place for the
  // delete below.
  EXPECT_FALSE(renameFile(from.c_str(), to.c_str()));
  EXPECT_TRUE(deleteFile(to.c_str()));
  EXPECT_FALSE(deleteFile(to.c_str()));
}

// A version tells the file a name leads to apart from the one a handle
// holds open, and a file from itself after it grew or was rewritten.
TEST(FileAccess, VersionsTellFilesAndChangesApart) {
  zt::testing::TempDir dir;
  std::string name = dir.write("v.txt", "abc");
  int handle = openFile(name.c_str(), Access::Read);
  ASSERT_GE(handle, 0);
  FileVersion open;
  FileVersion named;
  ASSERT_TRUE(versionOf(handle, open));
  ASSERT_TRUE(versionOf(name.c_str(), named));
  EXPECT_EQ(open, named);
  EXPECT_EQ(open.size, 3);

  dir.write("v.txt", "abcd");  // the same file, rewritten longer
  ASSERT_TRUE(versionOf(name.c_str(), named));
  // The size went from 3 to 4, so the versions differ even if the clock is too coarse to show a
  // new time.
  EXPECT_NE(open, named);
  // The handle still leads to the rewritten file, so asking again gives the new size and time.
  ASSERT_TRUE(versionOf(handle, open));
  EXPECT_EQ(open, named);

  std::string other = dir.write("w.txt", "abcd");
  ASSERT_TRUE(renameFile(other.c_str(), name.c_str()));  // another file under the name
  ASSERT_TRUE(versionOf(name.c_str(), named));
  // Compares inodes because both files are 4 bytes long. The handle keeps the replaced file alive,
  // now without a name.
  EXPECT_NE(open.inode, named.inode);

  // Saved first, to show that a failed versionOf leaves its argument untouched.
  FileVersion kept = named;
  EXPECT_FALSE(versionOf((name + ".missing").c_str(), named));
  EXPECT_EQ(named, kept);
  closeFile(handle);
}

TEST(FileAccess, AReopenedHandleReadsAnUnlinkedFileFromAPositionOfItsOwn) {
  zt::testing::TempDir dir;
  std::string name = dir.write("gone", "0123456789");
  int writer = openFile(name.c_str(), Access::ReadWrite);
  ASSERT_GE(writer, 0);
  // From here on the file has no name, so the reopen can only succeed through the handle.
  ASSERT_TRUE(deleteFile(name.c_str()));
  int reader = reopenForReading(writer);
  ASSERT_GE(reader, 0);
  EXPECT_NE(::fcntl(reader, F_GETFD) & FD_CLOEXEC, 0);
  char got[4] = {};
  // Moves the writer's position to 3 before the reader starts; with a shared position the reader
  // would get "345".
  ASSERT_EQ(readFile(writer, got, 3), 3);
  EXPECT_EQ(readFile(reader, got, 3), 3);
  EXPECT_EQ(std::string(got, 3), "012");  // not where the writer's reads left off
  // Offset 10 is the end of the ten bytes, so two more make 12, and the reader's handle sees the
  // growth at once.
  EXPECT_EQ(writeFileAt(writer, "ab", 2, 10), 2);
  EXPECT_EQ(handleSize(reader), 12);
  EXPECT_LT(::write(reader, "x", 1), 0);  // for reading only
  closeFile(reader);
  closeFile(writer);
  EXPECT_EQ(reopenForReading(-1), -1);
}

TEST(FileAccess, KindsOfNamesAndHandles) {
  zt::testing::TempDir dir;
  std::string regular = dir.write("file", "x");
  std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string name;
    FileKind kind;
  } names[] = {
      {regular, FileKind::kRegular},
      {dir.path(), FileKind::kDirectory},
      {fifo, FileKind::kFifo},
      {"/dev/null", FileKind::kDevice},
      {dir.file("none"), FileKind::kMissing},
  };
  for (const auto& c : names) EXPECT_EQ(kindOf(c.name.c_str()), c.kind) << c.name;

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // An unnamed pipe has the same mode type as a FIFO made by mkfifo, so both give kFifo.
  EXPECT_EQ(kindOf(ends[0]), FileKind::kFifo);
  int null = openFile("/dev/null", Access::Read);
  // /dev/null is a character device but no terminal, so it stays kDevice.
  EXPECT_EQ(kindOf(null), FileKind::kDevice);
  int file = openFile(regular.c_str(), Access::Read);
  EXPECT_EQ(kindOf(file), FileKind::kRegular);
  for (int handle : {ends[0], ends[1], null, file}) closeFile(handle);
  // fstat fails on a closed descriptor. Nothing may be opened between the close and this check, or
  // the number could be in use again.
  EXPECT_EQ(kindOf(ends[0]), FileKind::kMissing);  // closed
}

TEST(FileAccess, APipeIsWidenedAndOtherHandlesAreLeftAsTheyAre) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // The pipe must start below 1 << 20 (1048576) bytes, or the widening would prove nothing; Linux
  // normally starts at 65536.
  ASSERT_LT(::fcntl(ends[0], F_GETPIPE_SZ), 1 << 20);
  EXPECT_TRUE(widenPipe(ends[0], 1 << 20));
  EXPECT_GE(::fcntl(ends[0], F_GETPIPE_SZ), 1 << 20);
  zt::testing::TempDir dir;
  int file = openFile(dir.write("file", "x").c_str(), Access::Read);
  // A regular file opens fine but is no FIFO, so it is turned down before the resize is tried; -1
  // is turned down even before fstat.
  EXPECT_FALSE(widenPipe(file, 1 << 20));
  EXPECT_FALSE(widenPipe(-1, 1 << 20));
  for (int handle : {ends[0], ends[1], file}) closeFile(handle);
}

}  // namespace
}  // namespace zt::sys
