/*
 * Sorts the arguments into options and names in one pass on construction, and prints the reply to
 * a request that ends the program. The constructor offers each argument to takeOption() until "--"
 * and keeps as names those it refuses; a request other than kRun stops the loop. A caller looks at
 * request() first, since answer() prints nothing for kRun and gives 0.
 */
#include "shell/program/command_line.h"

#include <cctype>
#include <cstring>

#include "viewer/jump_number.h"

namespace zt {
namespace {

constexpr char kUsage[] =
    "Usage: %s [OPTION]... [+LINE] [FILE]...\n"
    "View each FILE, a name or a pattern: the first that opens is shown, the\n"
    "others are listed in the Window menu.  With no FILE, the files of the\n"
    "last run come back.\n"
    "\n"
    "  +LINE          show line LINE of the first file at the top\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n"
    "  --             take every later argument as a file name\n"
    "\n"
    "The keys, the menus and the data files are in the manual page %s(1).\n";

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// "+" and a whole number, signed or not, with nothing else.
bool isLineOption(const char* argument) {
  if (argument[0] != '+') return false;
  const char* digits = argument + 1;
  // A minus may follow the plus, as in "+-5", but "+" and "+-" have no digit and stay names.
  if (*digits == '-') ++digits;
  if (!*digits) return false;
  for (const char* c = digits; *c; ++c) {
    if (!isDigit(*c)) return false;
  }
  return true;
}

}  // namespace

// Each argument gives at most one name, so `count` slots hold them all.
CommandLine::CommandLine(int count, const char* const* arguments)
    : names_(new const char*[static_cast<std::size_t>(count > 0 ? count : 1)]) {
  bool options = true;
  for (int i = 0; i < count && request_ == Request::kRun; ++i) {
    const char* argument = arguments[i];
    if (options && std::strcmp(argument, "--") == 0) {
      options = false;
    } else if (!options || !takeOption(argument)) {
      names_[nameCount_++] = argument;
    }
  }
}

CommandLine::~CommandLine() { delete[] names_; }

bool CommandLine::takeOption(const char* argument) {
  if (isLineOption(argument)) {
    std::int64_t number = 0;
    // isLineOption() has checked the shape; "+12" ends as 11, "+0" and "+-5" as 0, not as the -1
    // that means no line was given.
    readJumpNumber(argument + 1, false, number);
    // Shown line numbers start at 1.
    firstLine_ = number < 1 ? 0 : number - 1;
    return true;
  }
  if (argument[0] != '-' || argument[1] == '\0') return false;
  if (std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0) {
    request_ = Request::kHelp;
  } else if (std::strcmp(argument, "-V") == 0 || std::strcmp(argument, "--version") == 0) {
    request_ = Request::kVersion;
  } else {
    request_ = Request::kUnknownOption;
    // Points into the caller's arguments, for answer() to quote.
    unknown_ = argument;
  }
  return true;
}

int CommandLine::answer(const ProgramNames& names, std::FILE* out, std::FILE* errors) const {
  switch (request_) {
    case Request::kHelp:
      // kUsage takes the name twice, for its first line and its last.
      std::fprintf(out, kUsage, names.program, names.program);
      return 0;
    case Request::kVersion:
      std::fprintf(out, "%s %s\n", names.program, names.versionLine);
      return 0;
    case Request::kUnknownOption:
      std::fprintf(errors, "%s: unknown option '%s'\n", names.program, unknown_);
      std::fprintf(errors, kUsage, names.program, names.program);
      return kUsageStatus;
    case Request::kRun:
      break;
  }
  return 0;
}

}  // namespace zt
