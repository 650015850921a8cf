// Matches a generated 100 MB text file line by line with the pattern engine
// and with grep -c -E, in the same run, and prints the time of each and
// their ratio: the median of ROUNDS rounds (default 7), each against the
// grep run of its own round, with the lowest and highest, and the load
// average.
//
//   regex_bench [MEGABYTES [ROUNDS [FILE]]]
//       The text is made in a directory of TMPDIR or /tmp and removed at
//       the end; with FILE, that file is read, made first of MEGABYTES
//       when it does not exist, and kept.  Ends with status 1 when a
//       count differs from grep's.
//   regex_bench --make FILE [MEGABYTES]
//       Only makes FILE, for bench/run to share among the benchmarks.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "regex/search_pattern.h"

namespace {

using zt::bench::Clock;
using zt::bench::median;
using zt::bench::printLoad;

// Lines of 20 to 120 characters: words of letters and digits, a few lines
// starting with ERROR, a few holding "needle", digit runs now and then
// followed by an x.
void writeFile(const std::string& path, std::size_t bytes) {
  std::mt19937 random(12345);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  std::string data;
  data.reserve(bytes + 200);
  while (data.size() < bytes) {
    std::size_t lineStart = data.size();
    if (pick(100) == 0) data += "ERROR ";
    std::size_t length = 20 + static_cast<std::size_t>(pick(100));
    while (data.size() - lineStart < length) {
      int kind = pick(20);
      if (kind < 3) {
        for (int n = 1 + pick(5); n > 0; --n) data += static_cast<char>('0' + pick(10));
        data += pick(8) == 0 ? 'x' : ' ';
      } else if (kind == 3 && pick(60) == 0) {
        data += "needle ";
      } else {
        for (int n = 2 + pick(8); n > 0; --n) data += static_cast<char>('a' + pick(26));
        data += ' ';
      }
    }
    data.back() = '\n';
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(data.data(), 1, data.size(), file) != data.size() || std::fclose(file)) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

// Reads the file in blocks, as grep does, and counts the lines that match,
// searching each block's whole lines at once; without a pattern it only
// reads and splits, the floor under every run.
long engineCount(const char* pattern, const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  zt::SearchPattern* compiled = pattern ? new zt::SearchPattern(pattern) : nullptr;
  std::vector<char> buffer(1 << 20);
  std::size_t kept = 0;  // start of a line carried over from the last block
  long count = 0;
  for (;;) {
    if (kept + 1 >= buffer.size()) buffer.resize(buffer.size() * 2);
    ssize_t n = read(fd, buffer.data() + kept, buffer.size() - kept - 1);
    if (n <= 0) break;
    char* end = buffer.data() + kept + n;
    char* lastFeed = static_cast<char*>(memrchr(buffer.data(), '\n', kept + n));
    char* whole = lastFeed ? lastFeed + 1 : buffer.data();  // the end of the whole lines
    if (!compiled) {
      for (char* line = buffer.data(); line < whole;
           line = static_cast<char*>(std::memchr(line, '\n', whole - line)) + 1)
        ++count;
    } else {
      for (char* line = buffer.data(); (line = compiled->findLine(line, whole));
           line = static_cast<char*>(std::memchr(line, '\n', whole - line)) + 1)
        ++count;
    }
    kept = static_cast<std::size_t>(end - whole);
    std::memmove(buffer.data(), whole, kept);
  }
  if (kept > 0) {
    buffer[kept] = 0;
    if (!compiled || compiled->matchText(buffer.data())) ++count;
  }
  delete compiled;
  close(fd);
  return count;
}

template <typename Run>
double millisecondsOf(Run run, long& result) {
  auto start = Clock::now();
  result = run();
  return zt::bench::secondsSince(start) * 1000;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--make") == 0) {
    writeFile(argv[2], (argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 100) << 20);
    return 0;
  }
  std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  std::string directory;  // made here and removed at the end, without FILE
  std::string path;
  if (argc > 3) {
    path = argv[3];
    if (access(path.c_str(), R_OK) != 0) writeFile(path, megabytes << 20);
  } else {
    const char* base = std::getenv("TMPDIR");
    directory = std::string(base && *base ? base : "/tmp") + "/regex_bench.XXXXXX";
    if (!mkdtemp(directory.data())) {
      std::perror("mkdtemp");
      return 1;
    }
    path = directory + "/lines.txt";
    writeFile(path, megabytes << 20);
  }
  setenv("LC_ALL", "C", 1);  // grep compares bytes, as the engine does

  std::printf("%s; medians of %d rounds, file read included\n", path.c_str(), rounds);
#ifndef NDEBUG
  std::printf("(an unoptimised build: configure with -DCMAKE_BUILD_TYPE=Release)\n");
#endif
  printLoad("before");
  const char* patterns[] = {"needle", "^ERROR", "x*needle", "[0-9]+x"};
  constexpr int kPatterns = 4;
  std::vector<double> floor;
  std::vector<double> engine[kPatterns];
  std::vector<double> grep[kPatterns];
  std::vector<double> ratio[kPatterns];
  long lines = 0;
  long engineLines[kPatterns] = {};
  long grepLines[kPatterns] = {};
  // Interleaved, so that a change in the machine's load touches every
  // pattern and both programs alike.
  for (int round = 0; round < rounds; ++round) {
    floor.push_back(millisecondsOf([&] { return engineCount(nullptr, path); }, lines));
    for (int i = 0; i < kPatterns; ++i) {
      engine[i].push_back(
          millisecondsOf([&] { return engineCount(patterns[i], path); }, engineLines[i]));
      zt::bench::Reference counted =
          zt::bench::runReference({"grep", "-c", "-E", patterns[i], path.c_str(), nullptr}, 1);
      grep[i].push_back(counted.seconds * 1000);
      grepLines[i] = static_cast<long>(counted.number);
      ratio[i].push_back(engine[i].back() / grep[i].back());
    }
  }
  printLoad("after");
  std::printf("%-12s %10s %10s %18s %10s %10s\n", "pattern", "engine ms", "grep ms",
              "ratio (low-high)", "lines", "grep lines");
  std::printf("%-12s %10.1f %10s %18s %10ld\n", "(read only)", median(floor), "", "", lines);
  int status = 0;
  for (int i = 0; i < kPatterns; ++i) {
    std::printf("%-12s %10.1f %10.1f %18s %10ld %10ld%s\n", patterns[i], median(engine[i]),
                median(grep[i]), zt::bench::spread(ratio[i]).c_str(), engineLines[i], grepLines[i],
                engineLines[i] == grepLines[i] ? "" : "  MISMATCH");
    if (engineLines[i] != grepLines[i]) status = 1;
  }
  zt::bench::printResult("regex.read-only", floor, "ms");
  for (int i = 0; i < kPatterns; ++i)
    zt::bench::printResult(std::string("regex.") + patterns[i], ratio[i], "x grep -c -E");
  if (!directory.empty()) {
    unlink(path.c_str());
    rmdir(directory.c_str());
  }
  return status;
}
