/*
 * Times a reference command run as a child process and reduces the timings of several rounds to a
 * median with its extremes. A failed pipe, fork or command ends the program through die, so a
 * cleanup has to be registered before the first call that can fail. The summaries sort copies and
 * need at least one value.
 */
#include "bench/support/bench_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zt::bench {

namespace {

void (*theCleanup)() = nullptr;

}  // namespace

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void die(const char* what) {
  std::perror(what);
  if (theCleanup) theCleanup();
  std::exit(2);
}

void setCleanup(void (*cleanup)()) { theCleanup = cleanup; }

Reference runReference(const std::vector<const char*>& argv, int highestStatus) {
  int ends[2];
  if (::pipe(ends) != 0) die("pipe");
  auto start = Clock::now();
  pid_t child = fork();
  if (child < 0) die("fork");
  if (child == 0) {
    ::dup2(ends[1], 1);
    ::close(ends[0]);
    ::close(ends[1]);
    execvp(argv[0], const_cast<char* const*>(argv.data()));
    // Reached only when execvp fails; _exit keeps the child from flushing stdio buffers copied
    // from the parent.
    _exit(127);
  }
  ::close(ends[1]);
  std::string output;
  char buffer[256];
  // Drained before waitpid, since a child facing a full pipe would block and not end. End of file
  // arrives only because the parent closed its own write end.
  for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(got));
  ::close(ends[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) > highestStatus)
    die(argv[0]);
  // The time includes fork and program start. atoll stops after the leading number, so "120 name"
  // gives 120.
  return {secondsSince(start), std::atoll(output.c_str())};
}

void printLoad(const char* when) {
  char text[128] = {};
  std::FILE* in = std::fopen("/proc/loadavg", "r");
  if (in && std::fgets(text, sizeof text, in)) {
    text[std::strcspn(text, "\n")] = '\0';
    std::printf("load average %s: %s\n", when, text);
  }
  if (in) std::fclose(in);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string spread(std::vector<double> ratios) {
  std::sort(ratios.begin(), ratios.end());
  char text[64];
  std::snprintf(text, sizeof text, "%.2f (%.2f-%.2f)", ratios[ratios.size() / 2], ratios.front(),
                ratios.back());
  return text;
}

void printResult(const std::string& name, std::vector<double> values, const char* unit) {
  std::sort(values.begin(), values.end());
  std::printf("RESULT\t%s\t%.6f\t%.6f\t%.6f\t%s\n", name.c_str(), values[values.size() / 2],
              values.front(), values.back(), unit);
}

}  // namespace zt::bench
