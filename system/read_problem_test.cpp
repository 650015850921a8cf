/*
 * Runs readProblem on real files of several kinds and compares both its answer and its exact
 * words. A table pairs names with reasons, and a separate test covers missing read permission,
 * which needs a user other than root.
 */
#include "system/read_problem.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "testing/temp_dir.h"

namespace zt::sys {
namespace {

using zt::testing::TempDir;

struct ProblemCase {
  const char* name;    // under the test's directory, or absolute
  const char* reason;  // null: none
};

TEST(ReadProblem, NamesWhatKeepsAFileFromBeingRead) {
  TempDir dir;
  dir.write("plain.txt", "text\n");
  dir.write("empty.txt", "");
  ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0700), 0);
  // Nobody opens the other end of this FIFO, so a plain blocking open for reading would hang the
  // test.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string socketName = dir.file("socket");
  // Strictly less, which leaves room for the terminating null that strcpy writes.
  ASSERT_LT(socketName.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketName.c_str());
  // Binding is what creates the socket's entry in the directory.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const ProblemCase cases[] = {
      {"plain.txt", nullptr},
      {"empty.txt", nullptr},
      {"missing.txt", "no such file or directory"},
      {"plain.txt/below", "not a directory"},
      {"sub", "is a directory"},
      {"fifo", "is a FIFO"},
      {"/dev/zero", "is a device"},
      {"socket", "is a socket"},
  };
  for (const ProblemCase& c : cases) {
    std::string name = c.name[0] == '/' ? c.name : dir.file(c.name);
    CharBuf reason(1);
    bool problem = readProblem(name.c_str(), reason);
    EXPECT_EQ(problem, c.reason != nullptr) << c.name;
    if (problem && c.reason) {
      EXPECT_STREQ(reason.data(), c.reason) << c.name;
    }
  }
  ::close(sock);
}

TEST(ReadProblem, AFileWithoutReadPermissionIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDir dir;
  std::string secret = dir.write("secret.txt", "secret\n");
  // With mode 0 stat still succeeds, so the refusal comes from the open.
  ASSERT_EQ(::chmod(secret.c_str(), 0), 0);
  CharBuf reason(1);
  EXPECT_TRUE(readProblem(secret.c_str(), reason));
  EXPECT_STREQ(reason.data(), "permission denied");
}

}  // namespace
}  // namespace zt::sys
