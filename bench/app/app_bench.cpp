// Application benchmark, run on demand: the real terminal program in a
// pseudo-terminal, its screen read back through a terminal emulator.
//
//   zt_app_bench [ROUNDS [LARGE_MB [HUGE_MB [LINE_MB]]]]
//       Makes three files of varied lines (40 to 126 printable bytes) in
//       TMPDIR or /tmp: 10 KB, LARGE_MB (default 1024) and HUGE_MB
//       (default 10240), and a file of LINE_MB (default 2048) that is one
//       line of printable bytes without a line feed, and removes them at
//       the end.  Each of ROUNDS rounds (default 5) measures, beside its
//       reference:
//       - the first painted view (status line and first line shown) from
//         the program's start, of the huge file and of the one line
//         against the 10 KB file;
//       - the same first view of the 10 KB file against `less` on it in
//         the same terminal (its first line shown and its prompt, the
//         file's name, on the last row);
//       - End on the large file, progress window included, against
//         `wc -l`, with the bytes the program wrote meanwhile (the
//         index's pages); then Home and End again, with the bytes it read
//         meanwhile (no new scan reads next to nothing);
//       - the peak resident memory after End on the large and the huge
//         file;
//       - processor time and wake-ups of the program idle for 10 s with a
//         view open;
//       - End on the large file piped in by `cat` (standard input a pipe),
//         against `cat | wc -l` on the same pipe;
//       - the first painted view of a pipe that delivers 1 KB and stays
//         open, from the start, against the 10 KB file's; and, with the
//         view up on an idle pipe, the time from a write of 1 KB to its
//         first line on the screen;
//       - following (Alt+B) a file of varied lines that grows by 10 MB/s
//         for 5 s: the processor time per second of following, and how
//         long after the last growth the last line is on the last row.
//       Prints the median with the lowest and highest of each figure and
//       the load average before and after.  LARGE_MB or HUGE_MB may
//       instead name an existing file (anything but a number), which is
//       used as it is and kept, and so may LINE_MB.
//   zt_app_bench --make FILE MEGABYTES [line]
//       Only makes FILE, as the huge file above or with "line" as the one
//       line, for bench/run to share among the benchmarks.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_support.h"

namespace {

using zt::bench::Clock;
using zt::bench::printLoad;
using zt::bench::printResult;
using zt::bench::Reference;
using zt::bench::runReference;
using zt::bench::secondsSince;

constexpr int kRows = 25;
constexpr int kColumns = 132;
constexpr double kPatience = 600;  // seconds before a wait is a failure
constexpr char kEndKey[] = "\x1b[F";
constexpr char kHomeKey[] = "\x1b[H";

// Where the generated files go; removed on every way out.
std::string theDirectory;

void removeTheDirectory() {
  if (!theDirectory.empty()) std::filesystem::remove_all(theDirectory);
}

// Ends on a failure that carries no system error.
[[noreturn]] void die(const char* what) {
  std::fprintf(stderr, "zt_app_bench: %s\n", what);
  removeTheDirectory();
  std::exit(2);
}

// Whole lines of 40 to 126 printable bytes, no tabs, up to `bytes`.
std::string variedLines(std::size_t bytes, std::mt19937_64& random) {
  std::string text;
  text.reserve(bytes + 128);
  while (true) {
    std::size_t length = 40 + random() % 87;
    if (text.size() + length > bytes) break;
    for (std::size_t i = 1; i < length; ++i) text += static_cast<char>(33 + random() % 94);
    text += '\n';
  }
  return text;
}

// A file of `bytes` (rounded down to a whole line) made of one block of
// varied lines written over and over, so that line feeds run throughout.
void makeFile(const std::string& name, std::uint64_t bytes, const std::string& block) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) die("cannot create a file");
  for (std::uint64_t written = 0; written < bytes;) {
    std::size_t piece = block.size();
    if (bytes - written < piece) {
      piece = block.rfind('\n', bytes - written - 1) + 1;
      if (piece == 0) break;
    }
    if (::write(fd, block.data(), piece) != static_cast<ssize_t>(piece)) die("write failed");
    written += piece;
    if (piece < block.size()) break;
  }
  ::close(fd);
}

// One line of `bytes` printable bytes, no line feed anywhere.
void makeOneLine(const std::string& name, std::uint64_t bytes, std::mt19937_64& random) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) die("cannot create a file");
  std::string chunk(1u << 20, ' ');
  for (char& c : chunk) c = static_cast<char>(33 + random() % 94);
  for (std::uint64_t written = 0; written < bytes;) {
    std::size_t piece =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), bytes - written));
    if (::write(fd, chunk.data(), piece) != static_cast<ssize_t>(piece)) die("write failed");
    written += piece;
  }
  ::close(fd);
}

// A piece of the file's first line that the screen shows as it is, to
// know the view painted: the longest run of printable bytes, tabs not
// among them, in its first 48 bytes, at most 30 of them.
std::string shownPieceOfFirstLine(const std::string& name) {
  char head[48];
  int fd = ::open(name.c_str(), O_RDONLY);
  if (fd < 0) die("cannot read a file");
  ssize_t got = ::read(fd, head, sizeof head);
  ::close(fd);
  std::string best, run;
  for (ssize_t i = 0; i < got && head[i] != '\n'; ++i) {
    if (head[i] >= ' ' && head[i] <= '~') {
      run += head[i];
    } else {
      run.clear();
    }
    if (run.size() > best.size()) best = run;
  }
  if (best.size() > 30) best.resize(30);
  if (best.size() < 8) die("a file's first line holds too little printable text to find it shown");
  return best;
}

// A command-line size in megabytes, or 0 when the argument names a file.
std::uint64_t megabytesIn(const char* argument) {
  for (const char* digit = argument; *digit; ++digit)
    if (*digit < '0' || *digit > '9') return 0;
  return std::strtoull(argument, nullptr, 10);
}

// The file's size to the nearest megabyte: a made file ends at a whole line
// a little short of its size.
std::uint64_t megabytesOf(const std::string& name) {
  std::error_code missing;
  std::uintmax_t bytes = std::filesystem::file_size(name, missing);
  if (missing) die("cannot find the large or the huge file");
  return (bytes + (1u << 19)) >> 20;
}

// The program running on a pseudo-terminal, its screen kept by a
// terminal emulator that answers the program's queries.
class Session {
 public:
  // With no `file` the program is started without a name; `input` (-1:
  // the terminal) becomes its standard input, which descriptors made
  // close-on-exec leave the program's only end of a pipe.
  Session(const char* program, const std::string& file, const std::string& home, int input = -1)
      : terminal_(vterm_new(kRows, kColumns)) {
    vterm_set_utf8(terminal_, 1);
    vterm_output_set_callback(terminal_, &Session::answer, this);
    screen_ = vterm_obtain_screen(terminal_);
    vterm_screen_reset(screen_, 1);
    std::filesystem::create_directories(home);
    struct winsize size {};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    started_ = Clock::now();
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ < 0) die("forkpty");
    if (child_ == 0) {
      std::string config = home + "/.config";
      ::setenv("HOME", home.c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
      ::setenv("TERM", "xterm-256color", 1);
      // The pager as it comes: no options, input filter or history file.
      ::setenv("LESSHISTFILE", "-", 1);
      for (const char* name : {"LESS", "LESSOPEN", "LESSCLOSE"}) ::unsetenv(name);
      if (input >= 0 && ::dup2(input, STDIN_FILENO) < 0) _exit(127);
      if (file.empty()) {
        execlp(program, program, static_cast<char*>(nullptr));
      } else {
        execlp(program, program, file.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
  }
  ~Session() {
    if (child_ > 0) {
      ::kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    ::close(master_);
    vterm_free(terminal_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Clock::time_point started() const { return started_; }
  pid_t pid() const { return child_; }

  void send(const char* bytes) {
    if (::write(master_, bytes, std::strlen(bytes)) < 0) die("write to the terminal");
  }

  std::string row(int number) const {
    char text[kColumns * 4 + 1];
    VTermRect rect{number, number + 1, 0, kColumns};
    std::size_t length = vterm_screen_get_text(screen_, text, sizeof text - 1, rect);
    return std::string(text, length);
  }

  bool shows(const std::string& text) const {
    for (int number = 0; number < kRows; ++number)
      if (row(number).find(text) != std::string::npos) return true;
    return false;
  }

  // The top line the status line shows ("N# ..." ahead of " Bytes  "),
  // or -1 while there is none.
  long long statusTopLine() const {
    for (int number = 0; number < kRows; ++number) {
      std::string text = row(number);
      std::size_t bytes = text.find(" Bytes  ");
      std::size_t mark = text.find("# ");
      if (bytes == std::string::npos || mark == std::string::npos || mark > bytes) continue;
      std::size_t digits = mark;
      while (digits > 0 && text[digits - 1] >= '0' && text[digits - 1] <= '9') --digits;
      if (digits < mark) return std::atoll(text.c_str() + digits);
    }
    return -1;
  }

  // Reads what the program writes until `done` holds; the seconds from
  // `since` to the read that made it hold.
  double waitFor(const std::function<bool()>& done, Clock::time_point since) {
    while (!done()) {
      if (secondsSince(since) > kPatience) die("the program did not show what was expected");
      if (!readSome(1000)) die("the program ended early");
    }
    return secondsSince(since);
  }

  // Keeps reading for `seconds`, so that nothing the program writes is
  // held up.
  void drain(double seconds) {
    auto start = Clock::now();
    for (double left; (left = seconds - secondsSince(start)) > 0;)
      if (!readSome(static_cast<int>(left * 1000) + 1)) return;
  }

  // Alt+X and Enter on the confirmation; false when the program did not
  // end with status 0.
  bool quit() {
    send("\x1bx");
    waitFor([this] { return shows("Exit ZT/DOS?"); }, Clock::now());
    send("\r");
    auto start = Clock::now();
    int status = -1;
    while (waitpid(child_, &status, WNOHANG) == 0) {
      readSome(100);
      if (secondsSince(start) > 10) {
        std::fprintf(stderr, "the program did not end within 10 s of the confirmed exit\n");
        printScreen();
        return false;
      }
    }
    child_ = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    std::fprintf(stderr, "the program ended with status %d (signal %d), showing:\n",
                 WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                 WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    printScreen();
    return false;
  }

 private:
  void printScreen() const {
    for (int number = 0; number < kRows; ++number)
      std::fprintf(stderr, "%s\n", row(number).c_str());
  }

  static void answer(const char* bytes, std::size_t length, void* user) {
    auto* session = static_cast<Session*>(user);
    if (::write(session->master_, bytes, length) < 0) die("write to the terminal");
  }

  bool readSome(int timeoutMs) {
    pollfd ready{master_, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0) return true;
    char buffer[65536];
    ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    vterm_input_write(terminal_, buffer, static_cast<std::size_t>(got));
    return true;
  }

  VTerm* terminal_;
  VTermScreen* screen_;
  int master_ = -1;
  pid_t child_ = -1;
  Clock::time_point started_;
};

// A pipe whose ends close on exec; dies when none can be made.
void closeOnExecPipe(int ends[2]) {
  if (::pipe2(ends, O_CLOEXEC) != 0) die("cannot make a pipe");
}

// `cat FILE` writing into a new pipe; answers its reading end.
int catInto(const std::string& name, pid_t& cat) {
  int ends[2];
  closeOnExecPipe(ends);
  cat = fork();
  if (cat < 0) die("fork");
  if (cat == 0) {
    ::dup2(ends[1], STDOUT_FILENO);
    execlp("cat", "cat", name.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(ends[1]);
  return ends[0];
}

// A number from the line of /proc/PID/FILE that starts with `key`.
long long procField(pid_t pid, const char* file, const char* key) {
  std::string name = "/proc/" + std::to_string(pid) + "/" + file;
  FILE* stream = std::fopen(name.c_str(), "r");
  if (!stream) die("cannot read /proc");
  char line[256];
  long long value = -1;
  while (std::fgets(line, sizeof line, stream))
    if (std::strncmp(line, key, std::strlen(key)) == 0) value = std::atoll(line + std::strlen(key));
  std::fclose(stream);
  return value;
}

// Nanoseconds on the processor and times scheduled, from schedstat.
struct Run {
  long long nanoseconds;
  long long timeslices;
};

Run processorUse(pid_t pid) {
  std::string name = "/proc/" + std::to_string(pid) + "/schedstat";
  FILE* stream = std::fopen(name.c_str(), "r");
  if (!stream) die("cannot read /proc");
  long long running = 0, waiting = 0, slices = 0;
  if (std::fscanf(stream, "%lld %lld %lld", &running, &waiting, &slices) != 3) die("schedstat");
  std::fclose(stream);
  return {running, slices};
}

struct Figures {
  std::vector<double> values;
  void add(double value) { values.push_back(value); }
  std::string text(const char* format) const {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    char out[128];
    std::string low = cell(format, sorted.front()), high = cell(format, sorted.back());
    std::snprintf(out, sizeof out, "%s (%s-%s)", cell(format, sorted[sorted.size() / 2]).c_str(),
                  low.c_str(), high.c_str());
    return out;
  }
  static std::string cell(const char* format, double value) {
    char out[32];
    std::snprintf(out, sizeof out, format, value);
    return out;
  }
};

struct Bench {
  const char* program;
  std::string directory;
  int launches = 0;

  std::string freshHome() { return directory + "/home" + std::to_string(++launches); }

  // Seconds from the start to the view painted: status line at line 1 and
  // the file's first line shown.
  double firstScreen(Session& session, const std::string& firstLine) {
    return session.waitFor([&] { return session.statusTopLine() == 1 && session.shows(firstLine); },
                           session.started());
  }

  // The same for `less`: the first line shown and, on the last row, the
  // prompt it shows with the first screen, the file's name.
  double firstPagerScreen(Session& session, const std::string& firstLine, const std::string& name) {
    return session.waitFor(
        [&] {
          return session.row(kRows - 1).find(name) != std::string::npos && session.shows(firstLine);
        },
        session.started());
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::mt19937_64 random(12);
  const std::string block = variedLines(std::size_t{64} << 20, random);
  if (argc > 3 && std::strcmp(argv[1], "--make") == 0) {
    const std::uint64_t bytes = std::strtoull(argv[3], nullptr, 10) << 20;
    if (argc > 4 && std::strcmp(argv[4], "line") == 0) {
      makeOneLine(argv[2], bytes, random);
    } else {
      makeFile(argv[2], bytes, block);
    }
    return 0;
  }
  int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
  const char* largeArgument = argc > 2 ? argv[2] : "1024";
  const char* hugeArgument = argc > 3 ? argv[3] : "10240";
  const char* lineArgument = argc > 4 ? argv[4] : "2048";
  std::uint64_t largeMegabytes = megabytesIn(largeArgument);
  std::uint64_t hugeMegabytes = megabytesIn(hugeArgument);
  std::uint64_t lineMegabytes = megabytesIn(lineArgument);
  if (rounds < 1) die("ROUNDS must be at least 1");
  // A reader of the output that goes early must not leave the files.
  std::signal(SIGPIPE, SIG_IGN);

  Bench bench{ZT_TERMINAL_PROGRAM, {}};
  std::string base = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
  std::string directoryPattern = base + "/zt-app-bench-XXXXXX";
  if (!mkdtemp(directoryPattern.data())) die("cannot make a directory");
  bench.directory = directoryPattern;
  theDirectory = bench.directory;
  zt::bench::setCleanup(removeTheDirectory);
  const std::string small = bench.directory + "/small.txt";
  const std::string large = largeMegabytes ? bench.directory + "/large.txt" : largeArgument;
  const std::string huge = hugeMegabytes ? bench.directory + "/huge.txt" : hugeArgument;
  const std::string line = lineMegabytes ? bench.directory + "/line.txt" : lineArgument;

  std::printf("making in %s: 10 KB of varied lines\n", bench.directory.c_str());
  makeFile(small, 10 << 10, block);
  for (auto [name, megabytes] :
       {std::pair{large, largeMegabytes}, std::pair{huge, hugeMegabytes}}) {
    if (megabytes == 0) continue;
    std::printf("making %s: %llu MB of varied lines\n", name.c_str(),
                static_cast<unsigned long long>(megabytes));
    makeFile(name, megabytes << 20, block);
  }
  if (lineMegabytes) {
    std::printf("making %s: one line of %llu MB\n", line.c_str(),
                static_cast<unsigned long long>(lineMegabytes));
    makeOneLine(line, lineMegabytes << 20, random);
  }
  largeMegabytes = megabytesOf(large);
  hugeMegabytes = megabytesOf(huge);
  lineMegabytes = megabytesOf(line);
  const std::string smallFirst = shownPieceOfFirstLine(small);
  const std::string largeFirst = shownPieceOfFirstLine(large);
  const std::string hugeFirst = shownPieceOfFirstLine(huge);
  const std::string lineFirst = shownPieceOfFirstLine(line);

  printLoad("before");
  runReference({"wc", "-l", large.c_str(), nullptr});  // into the page cache
  runReference({"wc", "-l", huge.c_str(), nullptr});
  runReference({"wc", "-l", line.c_str(), nullptr});
  Figures firstLine, firstLineRatio;
  Figures firstSmall, firstHuge, firstRatio, againstPager, pagerFirst, pagerRatio, endSeconds,
      wcSeconds, endRatio, homeSeconds, endWrittenMb, againSeconds, againReadKb, peakLarge,
      peakHuge, idleMs, idleSlices;
  Figures pipeEndSeconds, pipeWcSeconds, pipeEndRatio, pipeFirst, pipeFirstRatio, pipeLatencyMs,
      followProcessor, followBehind;
  // Whole lines of about 1 MB, appended ten times a second while following.
  const std::string growth = block.substr(0, block.rfind('\n', std::size_t{1} << 20) + 1);
  const long long growthLines = std::count(growth.begin(), growth.end(), '\n');
  bool exitsClean = true;
  for (int round = 0; round < rounds; ++round) {
    // The first screen, the order alternating between rounds.
    for (int pair = 0; pair < 3; ++pair) {
      double seconds[2];
      for (int which : {round % 2, 1 - round % 2}) {
        Session session(bench.program, which == 0 ? small : huge, bench.freshHome());
        seconds[which] = bench.firstScreen(session, which == 0 ? smallFirst : hugeFirst);
        exitsClean &= session.quit();
      }
      firstSmall.add(seconds[0] * 1000);
      firstHuge.add(seconds[1] * 1000);
      firstRatio.add(seconds[1] / seconds[0]);
    }
    // The same against the one line, another three pairs.
    for (int pair = 0; pair < 3; ++pair) {
      double seconds[2];
      for (int which : {round % 2, 1 - round % 2}) {
        Session session(bench.program, which == 0 ? small : line, bench.freshHome());
        seconds[which] = bench.firstScreen(session, which == 0 ? smallFirst : lineFirst);
        exitsClean &= session.quit();
      }
      firstLine.add(seconds[1] * 1000);
      firstLineRatio.add(seconds[1] / seconds[0]);
    }
    // The 10 KB file's first view against the pager's, in the same order.
    for (int pair = 0; pair < 3; ++pair) {
      double seconds[2];
      for (int which : {round % 2, 1 - round % 2}) {
        if (which == 0) {
          Session session(bench.program, small, bench.freshHome());
          seconds[0] = bench.firstScreen(session, smallFirst);
          exitsClean &= session.quit();
        } else {
          Session session("less", small, bench.freshHome());
          seconds[1] = bench.firstPagerScreen(session, smallFirst, "small.txt");
        }
      }
      againstPager.add(seconds[0] * 1000);
      pagerFirst.add(seconds[1] * 1000);
      pagerRatio.add(seconds[0] / seconds[1]);
    }

    {
      Session session(bench.program, large, bench.freshHome());
      bench.firstScreen(session, largeFirst);
      session.drain(1);
      Run before = processorUse(session.pid());
      session.drain(10);
      Run after = processorUse(session.pid());
      idleMs.add(static_cast<double>(after.nanoseconds - before.nanoseconds) / 1e6);
      idleSlices.add(static_cast<double>(after.timeslices - before.timeslices));

      Reference lines = runReference({"wc", "-l", large.c_str(), nullptr});
      auto atEnd = [&] {
        return session.statusTopLine() >= lines.number - kRows && !session.shows("Scanning");
      };
      long long writtenBefore = procField(session.pid(), "io", "wchar:");
      auto pressed = Clock::now();
      session.send(kEndKey);
      double end = session.waitFor(atEnd, pressed);
      endWrittenMb.add(
          static_cast<double>(procField(session.pid(), "io", "wchar:") - writtenBefore) / 1048576);
      endSeconds.add(end);
      wcSeconds.add(lines.seconds);
      endRatio.add(end / lines.seconds);
      peakLarge.add(static_cast<double>(procField(session.pid(), "status", "VmHWM:")) / 1024);

      long long readBefore = procField(session.pid(), "io", "rchar:");
      pressed = Clock::now();
      session.send(kHomeKey);
      homeSeconds.add(session.waitFor([&] { return session.statusTopLine() == 1; }, pressed));
      pressed = Clock::now();
      session.send(kEndKey);
      againSeconds.add(session.waitFor(atEnd, pressed));
      againReadKb.add(static_cast<double>(procField(session.pid(), "io", "rchar:") - readBefore) /
                      1024);
      exitsClean &= session.quit();
    }

    {
      Session session(bench.program, huge, bench.freshHome());
      bench.firstScreen(session, hugeFirst);
      long long lines = runReference({"wc", "-l", huge.c_str(), nullptr}).number;
      session.send(kEndKey);
      session.waitFor(
          [&] { return session.statusTopLine() >= lines - kRows && !session.shows("Scanning"); },
          Clock::now());
      peakHuge.add(static_cast<double>(procField(session.pid(), "status", "VmHWM:")) / 1024);
      exitsClean &= session.quit();
    }
    // End on the large file through a pipe, against wc -l on the same pipe.
    {
      std::string quoted = "'" + large + "'";
      Reference lines = runReference({"sh", "-c", ("cat " + quoted + " | wc -l").c_str(), nullptr});
      pid_t cat = -1;
      int input = catInto(large, cat);
      Session session(bench.program, "", bench.freshHome(), input);
      ::close(input);
      bench.firstScreen(session, largeFirst);
      auto pressed = Clock::now();
      session.send(kEndKey);
      double end = session.waitFor(
          [&] {
            return session.statusTopLine() >= lines.number - kRows && !session.shows("Scanning");
          },
          pressed);
      pipeEndSeconds.add(end);
      pipeWcSeconds.add(lines.seconds);
      pipeEndRatio.add(end / lines.seconds);
      exitsClean &= session.quit();
      waitpid(cat, nullptr, 0);
    }

    // A pipe that brings 1 KB and stays open: its first view from the
    // start against the 10 KB file's, three pairs; then the time from a
    // write of 1 KB into an idle pipe to its first line on the screen.
    const std::string kilobyte = block.substr(0, block.rfind('\n', 1024) + 1);
    const std::string kilobyteFirst = shownPieceOfFirstLine(small);
    for (int pair = 0; pair < 3; ++pair) {
      double seconds[2];
      for (int which : {round % 2, 1 - round % 2}) {
        if (which == 0) {
          Session session(bench.program, small, bench.freshHome());
          seconds[0] = bench.firstScreen(session, smallFirst);
          exitsClean &= session.quit();
        } else {
          int ends[2];
          closeOnExecPipe(ends);
          if (::write(ends[1], kilobyte.data(), kilobyte.size()) < 0) die("write to a pipe");
          Session session(bench.program, "", bench.freshHome(), ends[0]);
          ::close(ends[0]);
          seconds[1] = bench.firstScreen(session, kilobyteFirst);
          exitsClean &= session.quit();
          ::close(ends[1]);
        }
      }
      pipeFirst.add(seconds[1] * 1000);
      pipeFirstRatio.add(seconds[1] / seconds[0]);
    }
    {
      int ends[2];
      closeOnExecPipe(ends);
      Session session(bench.program, "", bench.freshHome(), ends[0]);
      ::close(ends[0]);
      session.waitFor([&] { return session.shows("0 Bytes  (standard input)"); },
                      session.started());
      session.drain(0.5);
      auto written = Clock::now();
      if (::write(ends[1], kilobyte.data(), kilobyte.size()) < 0) die("write to a pipe");
      pipeLatencyMs.add(session.waitFor([&] { return session.shows(kilobyteFirst); }, written) *
                        1000);
      exitsClean &= session.quit();
      ::close(ends[1]);
    }

    // Following a file that grows by 10 MB/s for 5 s.
    {
      const std::string followed = bench.directory + "/followed.txt";
      makeFile(followed, 1 << 20, block);
      long long lines = runReference({"wc", "-l", followed.c_str(), nullptr}).number;
      Session session(bench.program, followed, bench.freshHome());
      bench.firstScreen(session, shownPieceOfFirstLine(followed));
      session.send(
          "\x1b"
          "b");  // Alt+B
      session.waitFor([&] { return session.statusTopLine() >= lines - kRows + 1; }, Clock::now());
      session.drain(0.5);
      int out = ::open(followed.c_str(), O_WRONLY | O_APPEND);
      if (out < 0) die("cannot append to a file");
      Run before = processorUse(session.pid());
      auto started = Clock::now();
      for (int tenth = 1; tenth <= 50; ++tenth) {
        if (::write(out, growth.data(), growth.size()) != static_cast<ssize_t>(growth.size()))
          die("append failed");
        lines += growthLines;
        double left = tenth * 0.1 - secondsSince(started);
        if (left > 0) session.drain(left);
      }
      ::close(out);
      auto grown = Clock::now();
      followBehind.add(
          session.waitFor([&] { return session.statusTopLine() >= lines - kRows + 1; }, grown));
      session.drain(0.3);
      Run after = processorUse(session.pid());
      followProcessor.add(static_cast<double>(after.nanoseconds - before.nanoseconds) / 1e9 /
                          secondsSince(started));
      exitsClean &= session.quit();
      std::filesystem::remove(followed);
    }
    std::printf("round %d of %d done\n", round + 1, rounds);
    std::fflush(stdout);
  }

  std::printf(
      "medians of %d rounds (3 pairs a round of each first-screen figure), lowest-highest in "
      "brackets\n",
      rounds);
  std::printf("| figure | measured | reference | ratio |\n|---|---|---|---|\n");
  std::printf("| first view, %llu MB vs 10 KB | %s ms | %s ms | %s x |\n",
              static_cast<unsigned long long>(hugeMegabytes), firstHuge.text("%.1f").c_str(),
              firstSmall.text("%.1f").c_str(), firstRatio.text("%.2f").c_str());
  std::printf("| first view, one line of %llu MB vs 10 KB | %s ms | | %s x |\n",
              static_cast<unsigned long long>(lineMegabytes), firstLine.text("%.1f").c_str(),
              firstLineRatio.text("%.2f").c_str());
  std::printf("| first view, 10 KB, vs less | %s ms | %s ms | %s x |\n",
              againstPager.text("%.1f").c_str(), pagerFirst.text("%.1f").c_str(),
              pagerRatio.text("%.2f").c_str());
  std::printf("| End, %llu MB, vs wc -l | %s s | %s s | %s x |\n",
              static_cast<unsigned long long>(largeMegabytes), endSeconds.text("%.3f").c_str(),
              wcSeconds.text("%.3f").c_str(), endRatio.text("%.2f").c_str());
  std::printf("| written meanwhile (the index's scratch file) | %s MB | | |\n",
              endWrittenMb.text("%.1f").c_str());
  std::printf("| then Home | %s s | | |\n", homeSeconds.text("%.4f").c_str());
  std::printf("| then End again | %s s, %s KB read | | |\n", againSeconds.text("%.4f").c_str(),
              againReadKb.text("%.0f").c_str());
  std::printf("| peak resident after End, %llu MB | %s MB | 64 MB | |\n",
              static_cast<unsigned long long>(largeMegabytes), peakLarge.text("%.1f").c_str());
  std::printf("| peak resident after End, %llu MB | %s MB | 32 MB | |\n",
              static_cast<unsigned long long>(hugeMegabytes), peakHuge.text("%.1f").c_str());
  std::printf("| idle 10 s with a view open | %s ms processor, %s wake-ups | | |\n",
              idleMs.text("%.2f").c_str(), idleSlices.text("%.0f").c_str());
  std::printf("| End, %llu MB piped by cat, vs cat | wc -l | %s s | %s s | %s x |\n",
              static_cast<unsigned long long>(largeMegabytes), pipeEndSeconds.text("%.3f").c_str(),
              pipeWcSeconds.text("%.3f").c_str(), pipeEndRatio.text("%.2f").c_str());
  std::printf("| first view, a pipe of 1 KB left open, vs 10 KB file | %s ms | | %s x |\n",
              pipeFirst.text("%.1f").c_str(), pipeFirstRatio.text("%.2f").c_str());
  std::printf("| 1 KB written to an idle pipe, to its first line shown | %s ms | | |\n",
              pipeLatencyMs.text("%.1f").c_str());
  std::printf("| following 10 MB/s for 5 s | %s processor s/s, end shown %s s after | | |\n",
              followProcessor.text("%.4f").c_str(), followBehind.text("%.3f").c_str());
  std::printf("every run ended with status 0 on Alt+X: %s\n", exitsClean ? "yes" : "NO");
  printResult("app.first-screen", firstRatio.values, "x 10 KB");
  printResult("app.first-screen-long-line", firstLineRatio.values, "x 10 KB");
  printResult("app.first-screen-less", pagerRatio.values, "x less");
  printResult("app.end", endRatio.values, "x wc -l");
  printResult("app.end-written", endWrittenMb.values, "MB");
  printResult("app.home", homeSeconds.values, "s");
  printResult("app.end-again", againSeconds.values, "s");
  printResult("app.end-again-read", againReadKb.values, "KB");
  printResult("app.peak-large", peakLarge.values, "MB");
  printResult("app.peak-huge", peakHuge.values, "MB");
  printResult("app.idle-processor", idleMs.values, "ms");
  printResult("app.idle-wake-ups", idleSlices.values, "wake-ups");
  printResult("app.pipe-end", pipeEndRatio.values, "x wc -l on the pipe");
  printResult("app.pipe-first-screen", pipeFirstRatio.values, "x 10 KB");
  printResult("app.pipe-latency", pipeLatencyMs.values, "ms");
  printResult("app.follow-processor", followProcessor.values, "s/s");
  printResult("app.follow-behind", followBehind.values, "s");
  printLoad("after");
  std::filesystem::remove_all(bench.directory);
  return exitsClean ? 0 : 1;
}
