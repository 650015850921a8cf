/*
 * Checks FileStream against real files in a temporary directory, mostly running the same content
 * unbuffered and buffered. The open tests compare the messages caught by a presenter, and two of
 * them run in a child process that gives up root, so that permission bits count. The read and
 * window tests pin down exact offsets, answers and the error flag, and a long random run compares
 * buffered writes with a string kept in memory. Other tests cover line ends, offsets above four
 * gigabytes, a file cut short while open, and names. Several tables carry state from one case to
 * the next, so the order of their rows matters.
 */
#include "engine/stream/file_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "system/path_name.h"
#include "testing/recording_presenter.h"
#include "testing/temp_dir.h"
#include "testing/test_scopes.h"

namespace zt {
namespace {

using zt::testing::TempDir;
using Texts = std::vector<std::string>;

// The same file passes through the modes in turn, so each block starts from what the one before
// left: "old", "Nld", "Nld+", and then "new" after kCreate has dropped the old content. Each
// stream is closed at the end of its block, before the file is read back.
TEST(FileStreamOpen, EachModeFindsOrMakesTheFileAsItShould) {
  TempDir dir;
  testing::RecordingPresenter presenter;
  std::string name = dir.write("f", "old");
  {
    FileStream s(name.c_str());
    ASSERT_EQ(s.open(FileStream::kRead, false), 1);
    EXPECT_EQ(s.size(), 3);
    EXPECT_EQ(s.write("x", 1), 0u);  // read-only
  }
  {
    FileStream s(name.c_str());
    ASSERT_EQ(s.open(FileStream::kReadWrite, false), 1);
    EXPECT_EQ(s.size(), 3);
    EXPECT_EQ(s.write("N", 1), 1u);
  }
  EXPECT_EQ(TempDir::read(name), "Nld");
  {
    FileStream s(name.c_str());
    ASSERT_EQ(s.open(FileStream::kAppend, false), 1);
    EXPECT_EQ(s.position(), 3);
    s.write("+", 1);
  }
  EXPECT_EQ(TempDir::read(name), "Nld+");
  {
    FileStream s(name.c_str());
    ASSERT_EQ(s.open(FileStream::kCreate, false), 1);
    EXPECT_EQ(s.size(), 0);
    s.write("new", 3);
    // The write left the system position at 3, the end of the file; without going back the read
    // would find nothing.
    s.seek(0, SEEK_SET);
    char back[4] = {};
    EXPECT_EQ(s.read(back, 3), 3u);  // created for reading and writing
    EXPECT_STREQ(back, "new");
  }
  EXPECT_EQ(TempDir::read(name), "new");
  // These two modes make a missing file; the table of refusals below shows that kAppend does not.
  for (int mode : {FileStream::kCreate, FileStream::kReadWrite}) {
    std::string fresh = dir.file("fresh" + std::to_string(mode));
    FileStream s(fresh.c_str());
    EXPECT_EQ(s.open(mode, false), 1) << mode;
    EXPECT_TRUE(TempDir::read(fresh).empty());
  }
  // No successful open above may have shown a message.
  EXPECT_TRUE(presenter.texts().empty());
}

// Each row must fail with one message that holds just the last part of the name. DIR is never
// made, so the first row fails on a missing directory, and the rows for sub, the devices and the
// FIFO fail because none of them is a regular file.
TEST(FileStreamOpen, RefusalsShowTheNameAfterItsLastSlash) {
  TempDir dir;
  std::string fifo = dir.file("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::mkdir(dir.file("sub").c_str(), 0700);
  struct Case {
    std::string name;
    int mode;
    const char* shown;
  } cases[] = {
      {dir.file("DIR/NAME.TXT"), FileStream::kRead, "Can't open NAME.TXT."},
      {dir.file("missing"), FileStream::kAppend, "Can't open missing."},
      {dir.file("sub"), FileStream::kRead, "Can't open sub."},
      {dir.file("sub"), FileStream::kCreate, "Can't open sub."},
      {dir.file("sub"), FileStream::kReadWrite, "Can't open sub."},
      {"/dev/zero", FileStream::kRead, "Can't open zero."},
      {"/dev/null", FileStream::kCreate, "Can't open null."},
      {fifo, FileStream::kRead, "Can't open pipe."},  // must not wait for a writer
      {fifo, FileStream::kAppend, "Can't open pipe."},
      {"bare-missing-name", FileStream::kRead, "Can't open bare-missing-name."},
  };
  for (const Case& c : cases) {
    testing::RecordingPresenter presenter;
    FileStream s(c.name.c_str());
    // The reading rows open buffered, so they also go through the path that frees the window after
    // a refusal.
    EXPECT_EQ(s.open(c.mode, c.mode == FileStream::kRead), 0) << c.name;
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(presenter.texts(), Texts{c.shown}) << c.name;
    // A refused stream reads nothing and says so.
    char byte;
    EXPECT_EQ(s.read(&byte, 1), 0u);
    EXPECT_TRUE(s.error());
  }
  // The kCreate rows must have left their targets alone: /dev/null is still a character device and
  // sub is still a directory, which matters most when the tests run as root and could delete the
  // device.
  struct stat info;
  EXPECT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
  // The comma expression refills info before its mode is tested.
  EXPECT_TRUE(S_ISDIR((::stat(dir.file("sub").c_str(), &info), info.st_mode)));
}

TEST(FileStreamOpenDeath, AnUnreadableFileIsRefused) {
  TempDir dir;
  // Others may enter the directory, so the refusal can only come from the mode of the file itself.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  std::string name = dir.write("secret", "x");
  ASSERT_EQ(::chmod(name.c_str(), 0), 0);
  // Permission bits do not stop root, so the check runs as nobody.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && ::setuid(65534) != 0) std::_Exit(2);
        testing::RecordingPresenter presenter;
        FileStream s(name.c_str());
        bool refused = s.open(FileStream::kRead, false) == 0;
        std::_Exit(refused && presenter.texts() == Texts{"Can't open secret."} ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// The directory forbids deletion while the file may be written by anyone, so kCreate has to fall
// back from deleting the file to emptying it.
TEST(FileStreamOpenDeath, CreateEmptiesAFileItCannotDelete) {
  TempDir dir;
  std::string name = dir.write("kept", "old bytes");
  ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);  // no deleting in here
  // Only the child process changes its user. It ends with 0 when all is as expected, 2 when it
  // could not change user and 3 when the stream behaved differently.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && ::setuid(65534) != 0) std::_Exit(2);
        testing::RecordingPresenter presenter;
        FileStream s(name.c_str());
        bool opened = s.open(FileStream::kCreate, false) == 1 && s.size() == 0;
        std::_Exit(opened && presenter.texts().empty() ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
  // The file is still there with no bytes left, so it was emptied and not removed.
  struct stat info;
  ASSERT_EQ(::stat(name.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 0);
  // Without write permission on the directory, an ordinary user could not remove the file in it
  // afterwards.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
}

TEST(FileStreamRead, AFailingReadCountsAsTheEnd) {
  // Reading this file at offset 0 fails with EIO.
  FileStream s("/proc/self/mem");
  ASSERT_EQ(s.open(FileStream::kRead, false), 1);
  char got[16];
  EXPECT_EQ(s.read(got, sizeof got), 0u);
  EXPECT_TRUE(s.error());
  CharBuf line(16);
  // A failed read gives readLine no bytes, so it answers 0 just as at the end of a file.
  EXPECT_EQ(s.readLine(line, 15), 0u);
}

TEST(FileStreamRead, UnbufferedEndSetsTheFlagUntilTheNextOpen) {
  TempDir dir;
  std::string name = dir.write("f", "abcd");
  FileStream s(name.c_str());
  ASSERT_EQ(s.open(FileStream::kRead, false), 1);
  char got[8];
  EXPECT_EQ(s.read(got, 0), 0u);  // asking for nothing is not the end
  EXPECT_FALSE(s.error());
  // A short answer is not the end: 4 of 8 bytes leave the flag clear, and only the next read,
  // which gets none, sets it.
  EXPECT_EQ(s.read(got, 8), 4u);
  EXPECT_FALSE(s.error());
  EXPECT_EQ(s.read(got, 8), 0u);
  EXPECT_TRUE(s.error());
  s.seek(0, SEEK_SET);
  EXPECT_EQ(s.read(got, 2), 2u);
  EXPECT_TRUE(s.error());  // never cleared by reading
  ASSERT_EQ(s.open(FileStream::kRead, false), 1);
  EXPECT_FALSE(s.error());
}

TEST(FileStreamRead, BufferedWindowAndItsFlag) {
  TempDir dir;
  std::string content(20000, '\0');
  // The letters repeat every 26 bytes, so a read from a slightly wrong offset shows up as wrong
  // text.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 26);
  std::string name = dir.write("f", content);
  FileStream s(name.c_str());
  ASSERT_EQ(s.open(FileStream::kRead, true), 1);
  EXPECT_EQ(s.bufferStart(), FileStream::kNothingLoaded);

  char got[16];
  s.setPosition(16380);
  EXPECT_EQ(s.read(got, 10), 10u);
  // Nothing was loaded, so the window starts exactly where the read does. It holds the last 3620
  // bytes of the file, and the next two reads stay inside its range.
  EXPECT_EQ(s.bufferStart(), 16380);
  EXPECT_EQ(std::string(got, 10), content.substr(16380, 10));
  EXPECT_EQ(s.position(), 16390);

  // Exactly at the end: nothing, and no flag.
  s.setPosition(20000);
  EXPECT_EQ(s.read(got, 10), 0u);
  EXPECT_FALSE(s.error());
  // Short of the end, the answer counts the bytes there are.
  s.setPosition(19995);
  EXPECT_EQ(s.read(got, 10), 5u);
  // The position moves by the 10 bytes asked for, not by the 5 that were found.
  EXPECT_EQ(s.position(), 20005);
  // Beyond the data held in the window: the flag.
  s.setPosition(0);
  s.read(got, 1);
  s.setPosition(100);
  EXPECT_EQ(s.read(got, 10), 10u);
  EXPECT_FALSE(s.error());
  std::string small = dir.write("small", "0123456789");
  FileStream t(small.c_str());
  ASSERT_EQ(t.open(FileStream::kRead, true), 1);
  t.read(got, 4);
  // The window holds 10 bytes from offset 0 and its range reaches well past 50, so it is kept;
  // position 50 lies 40 bytes beyond its data.
  t.setPosition(50);
  EXPECT_EQ(t.read(got, 4), 0u);
  EXPECT_TRUE(t.error());

  // A read larger than the window starts a window of its own: past the
  // end it answers 0 and leaves the flag clear.
  std::string big(30000, '\0');
  FileStream u(name.c_str());
  ASSERT_EQ(u.open(FileStream::kRead, true), 1);
  u.setPosition(15000);
  // 30000 bytes exceed the window, so they are read directly; from 15000 the file has 5000 left.
  EXPECT_EQ(u.read(big.data(), big.size()), 5000u);
  EXPECT_EQ(big.substr(0, 5000), content.substr(15000));
  u.setPosition(25000);
  EXPECT_EQ(u.read(big.data(), big.size()), 0u);
  EXPECT_FALSE(u.error());
}

// The rows share one stream, and each starts from the window the row before left. After the third
// row the window covers 16374 to 32757: one byte at 32747 ends inside it and keeps it, while one
// byte at 32757 reaches its end and moves it.
TEST(FileStreamRead, TheWindowMovesWhenAReadReachesItsEnd) {
  TempDir dir;
  std::string name = dir.write("f", std::string(40000, 'w'));
  FileStream s(name.c_str());
  ASSERT_EQ(s.open(FileStream::kRead, true), 1);
  struct Case {
    std::int64_t at;
    std::size_t n;
    std::int64_t startAfter;
  } cases[] = {
      {0, 1, 0},
      {16373, 10, 0},      // ends one byte short of the window's end
      {16374, 10, 16374},  // reaches it
      {16374 + 16373, 1, 16374},
      {16374 + 16383, 1, 32757},
      {32756, 1, 32756},  // before the window's start
      {100, 16384, 100},
  };
  for (const Case& c : cases) {
    char got[16384];
    s.setPosition(c.at);
    s.read(got, c.n);
    EXPECT_EQ(s.bufferStart(), c.startAfter) << c.at << "+" << c.n;
    EXPECT_EQ(s.position(), c.at + static_cast<std::int64_t>(c.n));
  }
}

// Buffered writes and reads at scattered places, checked against a plain
// copy of what the file must hold.
TEST(FileStreamBuffered, WritesThroughTheWindowMatchAPlainModel) {
  TempDir dir;
  std::string name = dir.file("scratch");
  std::string model;
  // A fixed seed gives the same steps on every run, so a failing step number can be found again.
  std::mt19937 random(7);
  {
    FileStream s(name.c_str());
    ASSERT_EQ(s.open(FileStream::kCreate, true), 1);
    for (int step = 0; step < 400; ++step) {
      // Offsets spread over more than four windows, so the window moves often and dirty windows
      // are written back in the middle of the run.
      std::size_t at = random() % 70000;
      // Mostly small runs; now and then one larger than the window.
      std::size_t n = step % 50 == 0 ? 20000 + random() % 5000 : 1 + random() % 3000;
      // About a third of the steps read. While the model is empty there is nothing to compare, so
      // the first step is always a write.
      if (random() % 3 == 0 && !model.empty()) {
        at %= model.size();
        std::string got(n, '\0');
        s.setPosition(static_cast<std::int64_t>(at));
        std::size_t answer = s.read(got.data(), n);
        // Near the end of the model fewer than n bytes exist, and only those are compared.
        std::size_t expected = std::min(n, model.size() - at);
        ASSERT_GE(answer, expected) << step;
        ASSERT_EQ(got.substr(0, expected), model.substr(at, expected)) << step;
      } else {
        std::string bytes(n, static_cast<char>('A' + step % 26));
        s.setPosition(static_cast<std::int64_t>(at));
        ASSERT_EQ(s.write(bytes.data(), n), n);
        // A write past the end leaves a gap that must read as zeros, so the model is filled with
        // zeros up to the new bytes.
        if (model.size() < at + n) model.resize(at + n, '\0');
        model.replace(at, n, bytes);
      }
    }
  }
  // Checked after the block has destroyed the stream, since the last changes may reach the file
  // only when it closes.
  EXPECT_EQ(TempDir::read(name), model);
}

TEST(FileStreamBuffered, WriteWithinAFullWindowAndReadAcrossItsEdge) {
  TempDir dir;
  std::string content(40000, 'x');
  std::string name = dir.write("f", content);
  FileStream s(name.c_str());
  ASSERT_EQ(s.open(FileStream::kReadWrite, true), 1);
  // The window loads at 100 and is full, covering offsets 100 to 16483, so the write changes bytes
  // without changing its length.
  s.setPosition(100);
  EXPECT_EQ(s.write("0123456789", 10), 10u);
  EXPECT_EQ(s.bufferStart(), 100);
  s.setPosition(16480);  // reaches the window's end: it moves, writing back
  char got[10];
  EXPECT_EQ(s.read(got, 10), 10u);
  EXPECT_EQ(s.bufferStart(), 16480);
  s.close();
  content.replace(100, 10, "0123456789");
  // The whole file is compared, which also shows that writing back the window did not disturb the
  // bytes around the change.
  EXPECT_EQ(TempDir::read(name), content);
}

// Each expected read pairs the bytes of the file it used up with the text it gave; the two differ
// where a CR LF became one LF.
struct LineCase {
  const char* content;
  std::size_t maximum;
  std::vector<std::pair<std::size_t, std::string>> reads;  // answer, text
};

// Every row runs in both modes, which must agree on answers, texts and positions. In the row with
// maximum 4, the third read fetches "ij\nk" but answers 3, so "k" has to be there for the fourth.
TEST(FileStreamLines, ReadLineInBothModes) {
  const LineCase cases[] = {
      {"abc\r\n", 128, {{5, "abc\n"}}},
      {"abc\n", 128, {{4, "abc\n"}}},
      {"abc", 128, {{3, "abc"}, {0, ""}}},
      {"abcdefghij\nk", 4, {{4, "abcd"}, {4, "efgh"}, {3, "ij\n"}, {1, "k"}}},
      {"one\r\ntwo\nthree", 128, {{5, "one\n"}, {4, "two\n"}, {5, "three"}}},
      // Only a CR directly before the LF belongs to the line end.
      {"ab\rcd", 128, {{5, "ab\rcd"}}},
      {"ab\rc\nd", 128, {{5, "ab\rc\n"}, {1, "d"}}},
      {"lone\rCR\rand\r\n", 128, {{13, "lone\rCR\rand\n"}}},
      {"a\r\r\n", 128, {{4, "a\r\n"}}},
      {"ab\r", 128, {{3, "ab\r"}}},
      // A CR LF split by the maximum: the first read cannot see the LF.
      {"abc\r\n", 4, {{4, "abc\r"}, {1, "\n"}}},
      {"\n\r\n", 128, {{1, "\n"}, {2, "\n"}}},
  };
  TempDir dir;
  for (bool buffered : {false, true}) {
    for (const LineCase& c : cases) {
      std::string name = dir.write("lines", c.content);
      FileStream s(name.c_str());
      ASSERT_EQ(s.open(FileStream::kRead, buffered), 1);
      // Larger than the greatest maximum in the table, so the buffer never shortens a read here.
      CharBuf line(200);
      std::int64_t consumed = 0;
      for (const auto& [answer, text] : c.reads) {
        EXPECT_EQ(s.readLine(line, c.maximum), answer) << c.content << " " << buffered;
        EXPECT_EQ(std::string(line.data()), text) << c.content << " " << buffered;
        consumed += static_cast<std::int64_t>(answer);
      }
      if (c.reads.back().first != 0) {
        EXPECT_EQ(s.position(), consumed) << c.content;
      }
    }
  }
}

TEST(FileStreamLines, ReadLineNeverPassesTheBuffer) {
  TempDir dir;
  std::string name = dir.write("long", std::string(100, 'z') + "\n");
  FileStream s(name.c_str());
  ASSERT_EQ(s.open(FileStream::kRead, false), 1);
  CharBuf line(8);
  // The buffer holds 8 bytes and one is kept for the terminator, so 7 are read although 128 were
  // allowed.
  EXPECT_EQ(s.readLine(line, 128), 7u);
  EXPECT_EQ(std::string(line.data()), "zzzzzzz");
}

TEST(FileStreamLines, WritesAndWords) {
  TempDir dir;
  std::string name = dir.file("out");
  {
    FileStream s(name.c_str());
    ASSERT_EQ(s.open(FileStream::kCreate, false), 1);
    // The text ends at its first line feed, so "lost" must not reach the file.
    s.writeLine("first\nlost");
    s.writeLine("second");
    s.writeChar('q');
    s.writeChar('\n');
    s.write("\x34\x12\x01", 3);
  }
  EXPECT_EQ(TempDir::read(name), "first\r\nsecond\r\nq\r\n\x34\x12\x01");
  FileStream s(name.c_str());
  ASSERT_EQ(s.open(FileStream::kRead, false), 1);
  // Three bytes before the end is where 0x34 stands, the low byte of the first word.
  s.seek(-3, SEEK_END);
  EXPECT_EQ(s.readWord(), 0x1234);
  EXPECT_EQ(s.readWord(), 0x0001);  // a lone last byte
  // Nothing is left, so the word is 0; only the error flag tells this from a stored zero.
  EXPECT_EQ(s.readWord(), 0);
  EXPECT_TRUE(s.error());
}

TEST(FileStreamOffsets, SizesAndSeeksBeyondFourGigabytes) {
  TempDir dir;
  std::string name = dir.file("sparse");
  // Above 4294967296: an offset cut to 32 bits would land at 705032704, inside the hole, and read
  // zeros instead of the line.
  const std::int64_t far = 5'000'000'000;
  {
    int handle = ::open(name.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(::pwrite(handle, "line\n", 5, far), 5);
    ::close(handle);
  }
  for (bool buffered : {false, true}) {
    FileStream s(name.c_str());
    ASSERT_EQ(s.open(FileStream::kRead, buffered), 1);
    EXPECT_EQ(s.size(), far + 5);
    s.setPosition(far);
    CharBuf line(16);
    EXPECT_EQ(s.readLine(line, 15), 5u);
    EXPECT_EQ(std::string(line.data()), "line\n");
    EXPECT_EQ(s.position(), far + 5);
    EXPECT_EQ(s.seek(-1, SEEK_END), far + 4);
    EXPECT_EQ(s.tell(), far + 4);
  }
}

TEST(FileStreamFaults, AFileThatShrinksBetweenReads) {
  TempDir dir;
  for (bool buffered : {false, true}) {
    std::string name = dir.write("f", std::string(30000, 'a') + "\n");
    FileStream s(name.c_str());
    ASSERT_EQ(s.open(FileStream::kRead, buffered), 1);
    CharBuf line(129);
    s.setPosition(20000);
    // The 128 bytes hold no line feed, so the whole maximum is read. In the buffered run this
    // loads a window at 20000.
    EXPECT_EQ(s.readLine(line, 128), 128u);
    ASSERT_EQ(::truncate(name.c_str(), 10), 0);
    // The size is asked of the system again, so it shows the cut at once, even with an old window
    // held.
    EXPECT_EQ(s.size(), 10);
    // Unbuffered, the old place now lies past the end; buffered, the
    // window still holds old bytes, so read where it must be reloaded.
    s.setPosition(buffered ? 100 : 25000);
    // Position 100 lies before the window at 20000, so the buffered run loads a new window there,
    // which comes out empty. That counts as exactly at the end and leaves the flag clear, while
    // the unbuffered read sets it.
    EXPECT_EQ(s.readLine(line, 128), 0u) << buffered;
    EXPECT_EQ(line.data()[0], '\0');
    EXPECT_EQ(s.error(), !buffered);
  }
}

TEST(FileStreamNames, ExistsRenameAndSetName) {
  TempDir dir;
  std::string name = dir.write("a", "x");
  EXPECT_EQ(FileStream::exists(name.c_str()), 1);
  EXPECT_EQ(FileStream::exists(dir.path().c_str()), 0);
  EXPECT_EQ(FileStream::exists(dir.file("none").c_str()), 0);

  FileStream s(name.c_str());
  EXPECT_TRUE(s.renameFile(dir.file("b").c_str()));
  EXPECT_EQ(std::string(s.name()), dir.file("b"));
  EXPECT_EQ(FileStream::exists(name.c_str()), 0);
  // The target directory does not exist, so the system refuses, and the stored name must stay as
  // it was.
  EXPECT_FALSE(s.renameFile(dir.file("no/such/dir").c_str()));
  EXPECT_EQ(std::string(s.name()), dir.file("b"));
  // Changes only the stored name; no file called "other" is needed.
  s.setName("other");
  EXPECT_STREQ(s.name(), "other");
}

TEST(FileStreamNames, QualifyMakesAbsoluteNamesAndFollowsTheFile) {
  TempDir dir;
  zt::testing::CurrentDirectoryScope keep;
  ASSERT_EQ(::mkdir(dir.file("Sub").c_str(), 0700), 0);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  // Taken from the system after entering the directory, because dir.path() may lead through a
  // symbolic link and would then differ from the absolute names expected below.
  char* here = ::getcwd(nullptr, 0);
  std::string root = here;
  ::free(here);
  auto cwd = [] {
    char* now = ::getcwd(nullptr, 0);
    std::string text = now;
    ::free(now);
    return text;
  };

  struct Case {
    const char* name;
    std::string expected;
    bool entered;
    std::string directoryAfter;
  } cases[] = {
      {"Sub/File.TXT", root + "/Sub/File.TXT", true, root + "/Sub"},
      {"Next.txt", root + "/Sub/Next.txt", true, root + "/Sub"},  // found where the last one was
      {"../x/./../Top", root + "/Top", true, root},
      {"Sub/", root + "/Sub/", true, root + "/Sub"},
      {"..", root + "/", true, root},
      {"Missing/f", root + "/Missing/f", false, root},
      {"/", "/", true, "/"},
  };
  // Each row starts in the directory the row before entered. "../x/./../Top" is resolved from Sub,
  // and x cancels out although it does not exist; "Missing/f" still becomes absolute, but its
  // directory cannot be entered, so the current one stays.
  for (const Case& c : cases) {
    // Starts with room for 2 bytes, so the buffer has to grow to hold the longer names.
    CharBuf name(2);
    ASSERT_TRUE(sys::copyText(name, c.name));
    EXPECT_EQ(FileStream::qualify(name), c.entered) << c.name;
    EXPECT_EQ(std::string(name.data()), c.expected) << c.name;
    EXPECT_EQ(cwd(), c.directoryAfter) << c.name;
  }

  // A borrowed buffer too small for the full name is left alone, and the
  // answer says so.
  ASSERT_EQ(::chdir(root.c_str()), 0);
  // With more than 8 characters in root, the full name with "/File.TXT" needs at least 19 bytes
  // with its terminator, which cannot fit the 16 below.
  ASSERT_GT(root.size(), 8u);
  char storage[16] = "File.TXT";
  CharBuf borrowed(sizeof storage, storage);
  EXPECT_FALSE(FileStream::qualify(borrowed));
  EXPECT_STREQ(storage, "File.TXT");
}

}  // namespace
}  // namespace zt
