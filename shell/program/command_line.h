// The options that come before the names on either program's command
// line, read before anything else starts, so that help and version work
// with no terminal or display:
//
//   -h, --help     the usage on standard output, status 0
//   -V, --version  the program's version line, status 0
//   +N             line N of the first file at the top of its view
//   --             every later argument is a name
//
// Any other argument starting with "-" is an unknown option: "PROGRAM:
// unknown option '-x'" and the usage on standard error, status 2.  "-"
// alone is a name, as is everything else ("+x" included); the file list
// expands patterns among the names.  Help, version or an unknown option,
// whichever comes first, decides; names beside it are not opened.
#pragma once

#include <cstdint>
#include <cstdio>

#include "memory/heap/heap_object.h"

namespace zt {

// How the program is called in its messages and what --version prints.
struct ProgramNames {
  const char* program;
  const char* versionLine;
};

class CommandLine : public HeapObject {
 public:
  enum class Request { kRun, kHelp, kVersion, kUnknownOption };
  static constexpr int kUsageStatus = 2;

  // `arguments` are the program's arguments without its own name; the
  // names point into them, so they must outlive this object.
  CommandLine(int count, const char* const* arguments);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  Request request() const { return request_; }
  // The names to open, in command-line order, from index 0.
  int nameCount() const { return nameCount_; }
  const char* const* names() const { return names_; }
  // The top line the first view is to show, counted from 0, or -1 when
  // no +N was given.  The last +N counts; N is counted from 1, one below
  // 1 is the first line, and one beyond 64 bits the last there can be.
  std::int64_t firstLine() const { return firstLine_; }

  // For any request but kRun: prints what it asks for to `out` (help,
  // version) or `errors` (an unknown option) and answers the exit status.
  int answer(const ProgramNames& names, std::FILE* out, std::FILE* errors) const;

 private:
  // False when the argument is not an option: the parse goes on after it.
  bool takeOption(const char* argument);

  Request request_ = Request::kRun;
  const char* unknown_ = nullptr;
  const char** names_;
  int nameCount_ = 0;
  std::int64_t firstLine_ = -1;
};

}  // namespace zt
