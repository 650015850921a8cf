// What every benchmark needs beside its own measurements: the clock, a
// reference command timed on the same input, the machine's load, the
// median with the lowest and highest of a set of ratios, and the result
// lines that bench/run collects.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace zt::bench {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);

// Prints `what` with the system's error and ends with status 2, after the
// cleanup set with setCleanup, if any.
[[noreturn]] void die(const char* what);

// Run by die before the program ends, to remove generated files.
void setCleanup(void (*cleanup)());

// Seconds of a reference command, from the start to its end, and the first
// number it printed.
struct Reference {
  double seconds;
  long long number;
};

// Runs `argv` (null-terminated) with its output to a pipe, not to
// /dev/null: grep stops at the first match when it sees that nobody reads
// what it writes.  Dies when the command cannot run or ends with a status
// above `highestStatus` (grep -c ends with 1 when nothing matched).
Reference runReference(const std::vector<const char*>& argv, int highestStatus = 0);

// "load average WHEN: ..." from /proc/loadavg, to judge how quiet the
// machine was; nothing when it cannot be read.
void printLoad(const char* when);

// The middle value of `values` (an odd count), or the upper middle one.
double median(std::vector<double> values);

// "median (lowest-highest)" of `ratios`, two decimals each.
std::string spread(std::vector<double> ratios);

// One machine-readable line for bench/run, beside the prose:
// "RESULT<TAB>name<TAB>median<TAB>lowest<TAB>highest<TAB>unit".  `name`
// holds no tab or blank; `values` is not empty.
void printResult(const std::string& name, std::vector<double> values, const char* unit);

}  // namespace zt::bench
