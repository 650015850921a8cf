/*
 * Feeds argument lists to CommandLine and checks what each parse leaves: the names and first line
 * when the program is to run, the exit status and both output streams when it is not. Parsed owns
 * the strings that the names point into and builds the object; answerOf() then lets answer() write
 * to two streams in memory and collects the results in an Answer. A table of rows drives one
 * parameterized test, and a second test compares whole texts between requests under another
 * program name.
 */
#include "shell/program/command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zt::testing {
namespace {

constexpr ProgramNames kZtd{"ztd", "Version 9.9 for tests"};
// The first line of the usage with the name from kZtd filled in.
constexpr char kUsageStart[] = "Usage: ztd [OPTION]... [+LINE] [FILE]...\n";

// What one parse leaves: the request's status and the two streams.
struct Answer {
  int status = -1;  // -1: the program runs
  std::string out;
  std::string errors;
};

// A stream in memory, read back once closed.
class MemoryStream {
 public:
  MemoryStream() : file_(open_memstream(&data_, &size_)) {}
  ~MemoryStream() {
    // Still open only when text() was not called; the buffer is freed after the close, since
    // closing writes to it.
    if (file_) std::fclose(file_);
    std::free(data_);
  }
  std::FILE* file() { return file_; }
  std::string text() {
    // Closing brings data_ and size_ up to date, and the null pointer keeps the destructor from
    // closing again. Call this once per stream: a second call would close a null pointer.
    std::fclose(file_);
    file_ = nullptr;
    return std::string(data_, size_);
  }

 private:
  // The stream keeps the addresses of these two, so they are declared before file_: their
  // initializers must not run after it is opened.
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

Answer answerOf(const CommandLine& line, const ProgramNames& names = kZtd) {
  Answer answer;
  // A parse that runs keeps status -1, which tells it from help and version; answer() would give 0
  // for all three.
  if (line.request() == CommandLine::Request::kRun) return answer;
  MemoryStream out;
  MemoryStream errors;
  answer.status = line.answer(names, out.file(), errors.file());
  answer.out = out.text();
  answer.errors = errors.text();
  return answer;
}

// A parse of `arguments`, which outlive it as a program's do.
class Parsed {
 public:
  explicit Parsed(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {
    // The pointers are taken after the strings have moved into the member, which does not change
    // again, so they stay valid as long as this object.
    for (const std::string& a : arguments_) pointers_.push_back(a.c_str());
    line_ = new CommandLine(static_cast<int>(pointers_.size()), pointers_.data());
  }
  // Runs before the members are destroyed, so the strings outlive the object that points into
  // them.
  ~Parsed() { delete line_; }
  // A copy would point into the other object's strings and delete the same line_ again.
  Parsed(const Parsed&) = delete;
  Parsed& operator=(const Parsed&) = delete;
  const CommandLine& line() const { return *line_; }
  std::vector<std::string> names() const {
    return std::vector<std::string>(line_->names(), line_->names() + line_->nameCount());
  }

 private:
  std::vector<std::string> arguments_;
  std::vector<const char*> pointers_;
  CommandLine* line_;
};

// As much of `text` as `start` is long; all of it for an empty `start`,
// so that nothing expected means nothing at all.
std::string head(const std::string& text, const std::string& start) {
  return start.empty() ? text : text.substr(0, start.size());
}

struct OptionsCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;                      // -1: the program runs
  std::vector<std::string> names;  // when it runs
  std::int64_t firstLine;          // when it runs
  const char* outStart;            // what standard output begins with; "": empty
  const char* errorsStart;         // what standard error begins with; "": empty
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row by its name.
void PrintTo(const OptionsCase& row, std::ostream* out) { *out << row.name; }

class OptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsTest, ArgumentsGiveTheNamesTheFirstLineTheStatusAndTheStreams) {
  const OptionsCase& row = GetParam();
  Parsed parsed(row.arguments);
  Answer answer = answerOf(parsed.line());
  EXPECT_EQ(answer.status, row.status);
  // For "--help" just the length of the usage's first line is compared on `out`, while the empty
  // errorsStart requires all of `errors` to be empty.
  EXPECT_EQ(head(answer.out, row.outStart), row.outStart) << answer.out;
  EXPECT_EQ(head(answer.errors, row.errorsStart), row.errorsStart) << answer.errors;
  // A parse that ends the program may have gathered names before it stopped, such as "a.txt" ahead
  // of "--help", so names and line are compared only when it runs.
  if (row.status < 0) {
    EXPECT_EQ(parsed.names(), row.names);
    EXPECT_EQ(parsed.line().firstLine(), row.firstLine);
  }
}

constexpr std::int64_t kNone = -1;
// A number too large is read as INT64_MAX, and counting from 0 takes one off.
constexpr std::int64_t kLastLine = INT64_MAX - 1;

INSTANTIATE_TEST_SUITE_P(
    Rows, OptionsTest,
    ::testing::Values(
        OptionsCase{"Nothing", {}, -1, {}, kNone, "", ""},
        OptionsCase{"Names and patterns stay as given",
                    {"a.txt", "*.log", "", "+x", "+", "+5x", "++5", "+ 5"},
                    -1,
                    {"a.txt", "*.log", "", "+x", "+", "+5x", "++5", "+ 5"},
                    kNone,
                    "",
                    ""},
        OptionsCase{"A lone dash is a name", {"-", "b"}, -1, {"-", "b"}, kNone, "", ""},
        OptionsCase{"Double dash ends the options",
                    {"+4", "--", "-name", "--help", "--", "+5"},
                    -1,
                    {"-name", "--help", "--", "+5"},
                    3,
                    "",
                    ""},
        OptionsCase{"Line", {"+12", "a"}, -1, {"a"}, 11, "", ""},
        OptionsCase{"Line after the names", {"a", "b", "+2"}, -1, {"a", "b"}, 1, "", ""},
        OptionsCase{"The last line counts", {"+3", "a", "+7"}, -1, {"a"}, 6, "", ""},
        OptionsCase{"Line one", {"+1"}, -1, {}, 0, "", ""},
        OptionsCase{"Line zero is the first", {"+0", "a"}, -1, {"a"}, 0, "", ""},
        OptionsCase{"A negative line is the first", {"+-5", "a"}, -1, {"a"}, 0, "", ""},
        OptionsCase{"A line past 64 bits is the last",
                    {"+99999999999999999999", "a"},
                    -1,
                    {"a"},
                    kLastLine,
                    "",
                    ""},
        OptionsCase{
            "A line far below 64 bits is the first", {"+-99999999999999999999"}, -1, {}, 0, "", ""},
        OptionsCase{"Short help", {"-h"}, 0, {}, kNone, kUsageStart, ""},
        OptionsCase{"Long help", {"--help"}, 0, {}, kNone, kUsageStart, ""},
        OptionsCase{
            "Help among names", {"a.txt", "--help", "b.txt"}, 0, {}, kNone, kUsageStart, ""},
        OptionsCase{
            "Help before an unknown option", {"--help", "-x"}, 0, {}, kNone, kUsageStart, ""},
        OptionsCase{"Short version", {"-V"}, 0, {}, kNone, "ztd Version 9.9 for tests\n", ""},
        OptionsCase{
            "Long version", {"a", "--version"}, 0, {}, kNone, "ztd Version 9.9 for tests\n", ""},
        OptionsCase{"Unknown option",
                    {"a", "-x", "b"},
                    2,
                    {},
                    kNone,
                    "",
                    "ztd: unknown option '-x'\nUsage: ztd "},
        OptionsCase{"Unknown before help",
                    {"-x", "--help"},
                    2,
                    {},
                    kNone,
                    "",
                    "ztd: unknown option '-x'\n"},
        OptionsCase{
            "Options do not combine", {"-hV"}, 2, {}, kNone, "", "ztd: unknown option '-hV'\n"},
        OptionsCase{"A long option takes no value",
                    {"--help=1"},
                    2,
                    {},
                    kNone,
                    "",
                    "ztd: unknown option '--help=1'\n"},
        OptionsCase{"Three dashes", {"---"}, 2, {}, kNone, "", "ztd: unknown option '---'\n"},
        OptionsCase{
            "Lower-case v is unknown", {"-v"}, 2, {}, kNone, "", "ztd: unknown option '-v'\n"}),
    [](const ::testing::TestParamInfo<OptionsCase>& param) {
      // GoogleTest takes no spaces in a test's name, so "Long help" becomes "Longhelp"; row names
      // must still differ once everything but letters and digits is dropped.
      std::string name;
      for (const char* c = param.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// The usage after an unknown option is the one help prints, and either
// program's own name and version line are the ones printed.
TEST(OptionsAnswerTest, TheUsageIsTheHelpTextAndTheProgramsOwnNameIsUsed) {
  Parsed help({"--help"});
  Parsed unknown({"-q"});
  Parsed version({"--version"});
  const ProgramNames ztw{"ztw", "Version 1 for a desktop"};
  Answer helped = answerOf(help.line(), ztw);
  Answer refused = answerOf(unknown.line(), ztw);
  // rfind() from position 0 matches only at the very start of the text.
  EXPECT_EQ(helped.out.rfind("Usage: ztw [OPTION]", 0), 0u) << helped.out;
  EXPECT_NE(helped.out.find("ztw(1)"), std::string::npos) << helped.out;
  EXPECT_EQ(helped.out.find("ztd"), std::string::npos) << helped.out;
  // Compared in full: the error line, then the same usage that help prints, with nothing after it.
  EXPECT_EQ(refused.errors, "ztw: unknown option '-q'\n" + helped.out);
  EXPECT_EQ(answerOf(version.line(), ztw).out, "ztw Version 1 for a desktop\n");
}

}  // namespace
}  // namespace zt::testing
