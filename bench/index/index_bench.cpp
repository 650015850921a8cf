// Line-index benchmark, run on demand.
//
//   zt_index_bench [FILE [MEGABYTES [LINES [ROUNDS]]]]
//       Indexes every line of FILE with each virtual-memory back end,
//       against `wc -l` on the same file, ROUNDS times (default 7), and
//       reports the median ratio with the lowest and highest, the memory
//       per indexed line (the peak resident growth, and for the paged back
//       end also the virtual memory the index took) and the time of a
//       random lineOffset after the scan, with the load average before and
//       after.  FILE is made
//       first, of MEGABYTES (default 1024) of LINES, when it does not exist:
//       "varied" (the default) for lines of 40 to 126 random bytes, "short"
//       for lines of 10 to 30, or a number for numbered lines of that many
//       bytes.  The default FILE (or "-") is zt-index-LINES.txt in TMPDIR
//       or /tmp.  Ends with status 1 when an index counts other lines
//       than wc -l.
//   zt_index_bench --make FILE [MEGABYTES [LINES]]
//       Only makes FILE, as above, for bench/run to share among the
//       benchmarks.
//   zt_index_bench --huge FILE [MEGABYTES]
//       Makes FILE (default 4400 MB of 100-byte numbered lines), indexes it
//       with the paged back end and checks every line start, and the line
//       found at a sample of them beyond 4 GB.  FILE is removed afterwards.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "engine/index/line_feeds.h"
#include "engine/index/line_index.h"
#include "engine/stream/read_buffer.h"
#include "memory/virtual/heap_virtual_memory.h"
#include "memory/virtual/paged_virtual_memory.h"

namespace {

using zt::bench::Clock;
using zt::bench::die;
using zt::bench::median;
using zt::bench::printLoad;
using zt::bench::printResult;
using zt::bench::secondsSince;
using zt::bench::spread;

// Line i: its number in 20 digits, blanks, a line feed.
void makeNumberedFile(const char* name, std::uint64_t bytes, unsigned lineBytes) {
  int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) die(name);
  const std::size_t chunkLines = (1u << 20) / lineBytes;
  char* chunk = static_cast<char*>(std::malloc(chunkLines * lineBytes));
  std::uint64_t lines = bytes / lineBytes;
  for (std::uint64_t first = 0; first < lines; first += chunkLines) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(chunkLines, lines - first));
    for (std::size_t i = 0; i < n; ++i) {
      char* line = chunk + i * lineBytes;
      std::memset(line, ' ', lineBytes);
      char digits[24];
      std::snprintf(digits, sizeof digits, "%020" PRIu64, first + i);
      std::memcpy(line, digits, std::min<std::size_t>(20, lineBytes - 1));
      line[lineBytes - 1] = '\n';
    }
    if (::write(fd, chunk, n * lineBytes) != static_cast<ssize_t>(n * lineBytes)) die("write");
  }
  std::free(chunk);
  ::close(fd);
}

// Lines of `shortest` to `longest` bytes, the line feed included, each
// length equally likely, of printable bytes and tabs: the line feeds fall
// where no pattern predicts them.
void makeVariedFile(const char* name, std::uint64_t bytes, unsigned shortest, unsigned longest) {
  int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) die(name);
  constexpr std::size_t kChunk = 1u << 20;
  char* chunk = static_cast<char*>(std::malloc(kChunk + longest));
  std::mt19937_64 random(2024);
  const unsigned span = longest - shortest + 1;
  for (std::uint64_t written = 0; written < bytes;) {
    std::size_t used = 0;
    while (used < kChunk && written + used < bytes) {
      unsigned length = shortest + static_cast<unsigned>(random() % span);
      for (unsigned i = 0; i + 1 < length; i += 8) {
        std::uint64_t bits = random();
        for (unsigned j = i; j < i + 8 && j + 1 < length; ++j, bits >>= 8) {
          unsigned code = static_cast<unsigned>(bits & 0xFF) % 96;
          chunk[used + j] = code == 95 ? '\t' : static_cast<char>(' ' + code);
        }
      }
      chunk[used + length - 1] = '\n';
      used += length;
    }
    if (::write(fd, chunk, used) != static_cast<ssize_t>(used)) die("write");
    written += used;
  }
  std::free(chunk);
  ::close(fd);
}

// The kind of lines a made file holds: "varied", "short" or a length.
void makeFile(const char* name, std::uint64_t megabytes, const char* lines) {
  std::printf("making %s: %" PRIu64 " MB of %s lines\n", name, megabytes, lines);
  std::uint64_t bytes = megabytes << 20;
  if (std::strcmp(lines, "varied") == 0) {
    makeVariedFile(name, bytes, 40, 126);
  } else if (std::strcmp(lines, "short") == 0) {
    makeVariedFile(name, bytes, 10, 30);
  } else {
    unsigned lineBytes = static_cast<unsigned>(std::strtoul(lines, nullptr, 10));
    if (lineBytes < 2) {
      std::fprintf(stderr, "LINES: varied, short or a length of at least 2\n");
      std::exit(2);
    }
    makeNumberedFile(name, bytes, lineBytes);
  }
}

std::uint64_t residentBytes() {
  long pages = 0, resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm && std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  if (statm) std::fclose(statm);
  return static_cast<std::uint64_t>(resident) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

// Seconds of `wc -l FILE`, and the count it printed.
double timeWc(const char* name, std::uint64_t* count) {
  zt::bench::Reference wc = zt::bench::runReference({"wc", "-l", name, nullptr});
  *count = static_cast<std::uint64_t>(wc.number);
  return wc.seconds;
}

// A floor for the scan: reads as large as the scan's largest, into the
// same aligned buffer, and the search that finds every line feed's start,
// keeping nothing.  The index counts most line feeds without finding their
// starts, which costs less.
double timeFindOnly(const char* name, std::uint64_t* count) {
  constexpr std::size_t kBlock = 512u << 10;
  constexpr std::size_t kRoom = 2047;
  zt::ReadBuffer buffer;
  char* block = buffer.reserve(kBlock);
  static std::int64_t starts[kRoom];
  int fd = ::open(name, O_RDONLY);
  if (fd < 0) die(name);
  Clock::time_point start = Clock::now();
  std::uint64_t feeds = 0;
  ssize_t n;
  while ((n = ::read(fd, block, kBlock)) > 0) {
    for (std::size_t from = 0; from < static_cast<std::size_t>(n);) {
      std::size_t searched;
      feeds += zt::findLineStarts(block + from, static_cast<std::size_t>(n) - from, 0, starts,
                                  kRoom, searched);
      from += searched;
    }
  }
  double seconds = secondsSince(start);
  ::close(fd);
  *count = feeds;
  return seconds;
}

struct RunResult {
  double scanSeconds;
  std::int64_t entries;
  std::uint64_t baseline;  // resident bytes before the index was made
  std::uint64_t peak;      // peak resident bytes of the run
  std::uint64_t stored;    // paged: bytes of virtual memory the index took
  double randomMicros;     // one lineOffset of a known line
};

zt::VirtualMemory* makeMemory(bool paged, std::uint32_t region) {
  if (paged) return new zt::PagedVirtualMemory(region);
  return new zt::HeapVirtualMemory;
}

// One indexing run in a child process of its own, so that each back end's
// peak memory is its own.
RunResult runIndex(const char* name, bool paged, std::uint32_t region) {
  int out[2];
  if (pipe(out) != 0) die("pipe");
  pid_t child = fork();
  if (child == 0) {
    ::close(out[0]);
    RunResult result{};
    zt::VirtualMemory* memory = makeMemory(paged, region);
    result.baseline = residentBytes();
    auto* index = new zt::LineIndex(name, 0, *memory);
    if (!index->open(zt::FileStream::kRead, false)) _exit(3);
    Clock::time_point start = Clock::now();
    index->lineOffset(INT64_MAX);
    result.scanSeconds = secondsSince(start);
    result.entries = index->entryCount();
    if (paged) result.stored = static_cast<zt::PagedVirtualMemory*>(memory)->highWaterMark();

    std::mt19937_64 random(42);
    const int probes = 200000;
    std::int64_t sum = 0;
    start = Clock::now();
    for (int i = 0; i < probes; ++i) {
      sum += index->lineOffset(static_cast<std::int64_t>(random() % result.entries));
    }
    result.randomMicros = secondsSince(start) * 1e6 / probes;
    if (sum == -1) std::puts("");  // keeps the probes from being optimised away
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    result.peak = static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
    if (::write(out[1], &result, sizeof result) != sizeof result) _exit(4);
    _exit(0);
  }
  ::close(out[1]);
  RunResult result{};
  ssize_t got = ::read(out[0], &result, sizeof result);
  int status;
  waitpid(child, &status, 0);
  ::close(out[0]);
  if (got != sizeof result || !WIFEXITED(status) || WEXITSTATUS(status) != 0) die("index run");
  return result;
}

std::uint64_t fileSize(const char* name) {
  struct stat info;
  if (stat(name, &info) != 0) die(name);
  return static_cast<std::uint64_t>(info.st_size);
}

// Bytes per indexed line, the line feed ending the file counted as its
// last line's.
double perLine(double bytes, const RunResult& run) {
  return bytes / static_cast<double>(run.entries - 1);
}
double bytesPerLine(const RunResult& run) {
  return perLine(static_cast<double>(run.peak - run.baseline), run);
}

// "index.<back end><measure>.<kind of lines>"
std::string resultName(const std::string& backEnd, const char* measure, const std::string& kind) {
  std::string name = "index." + backEnd;
  name.append(measure).append(".").append(kind);
  return name;
}

int compareWithWc(const char* name, std::uint64_t megabytes, const char* lines, int rounds) {
  struct stat info;
  if (stat(name, &info) != 0) makeFile(name, megabytes, lines);
  std::uint64_t size = fileSize(name);
  const std::uint32_t region = zt::PagedVirtualMemory::kDefaultRegionBytes;
  constexpr int kMaxRounds = 99;
  rounds = std::clamp(rounds | 1, 1, kMaxRounds);

  std::uint64_t wcLines = 0;
  timeWc(name, &wcLines);  // brings the file into the page cache
  printLoad("before");
  std::vector<double> wc;
  std::vector<double> find;
  std::vector<double> scan[2];
  std::vector<double> ratio[2];
  std::vector<double> residentPerLine[2];
  std::vector<double> storedPerLine;
  std::vector<double> peakMb[2];
  std::vector<double> randomMicros[2];
  std::uint64_t feeds = 0;
  RunResult last[2] = {};
  // Interleaved, so that a change in the machine's load touches all of
  // them; each round's ratio is taken against that round's wc -l.
  for (int round = 0; round < rounds; ++round) {
    wc.push_back(timeWc(name, &wcLines));
    find.push_back(timeFindOnly(name, &feeds) / wc.back());
    for (int paged = 0; paged < 2; ++paged) {
      last[paged] = runIndex(name, paged != 0, region);
      scan[paged].push_back(last[paged].scanSeconds);
      ratio[paged].push_back(last[paged].scanSeconds / wc.back());
      residentPerLine[paged].push_back(bytesPerLine(last[paged]));
      if (paged) storedPerLine.push_back(perLine(static_cast<double>(last[1].stored), last[1]));
      peakMb[paged].push_back(static_cast<double>(last[paged].peak) / 1048576.0);
      randomMicros[paged].push_back(last[paged].randomMicros);
    }
  }
  printLoad("after");

  std::printf("file %s: %" PRIu64 " bytes, wc -l counts %" PRIu64 " lines\n", name, size, wcLines);
  std::printf("medians of %d rounds, lowest and highest ratio in brackets\n", rounds);
  std::printf("wc -l: %.3f s\n", median(wc));
  std::printf("reading and finding every line start alone, storing nothing: %s x wc -l%s\n",
              spread(find).c_str(), feeds == wcLines ? "" : " (COUNT DIFFERS)");
  const char* names[2] = {"heap", "paged"};
  bool counted = feeds == wcLines;
  for (int paged = 0; paged < 2; ++paged) {
    const RunResult& r = last[paged];
    std::uint64_t indexed = static_cast<std::uint64_t>(r.entries) - 1;
    counted &= indexed == wcLines;
    std::printf("%-5s back end: full index %.3f s = %s", names[paged], median(scan[paged]),
                spread(ratio[paged]).c_str());
    std::printf(
        " x wc -l; %" PRId64
        " entries%s\n"
        "      peak resident %.1f MB (%.1f MB before the index) = %.2f bytes per indexed line\n"
        "      random lineOffset after the scan: %s us\n",
        r.entries, indexed == wcLines ? " (matches wc -l)" : " (DIFFERS from wc -l)",
        r.peak / 1048576.0, r.baseline / 1048576.0, bytesPerLine(r),
        spread(randomMicros[paged]).c_str());
    if (paged) {
      std::printf(
          "      virtual memory taken %.1f MB = %s bytes per indexed line, region %.0f MB\n",
          static_cast<double>(r.stored) / 1048576.0, spread(storedPerLine).c_str(),
          region / 1048576.0);
    }
  }
  const std::string kind = lines;
  printResult("index.find-only." + kind, find, "x wc -l");
  for (int paged = 0; paged < 2; ++paged) {
    const std::string backEnd = names[paged];
    printResult(resultName(backEnd, "", kind), ratio[paged], "x wc -l");
    printResult(resultName(backEnd, "-bytes-per-line", kind),
                paged ? storedPerLine : residentPerLine[paged], "bytes/line");
    printResult(resultName(backEnd, "-peak", kind), peakMb[paged], "MB");
    printResult(resultName(backEnd, "-random", kind), randomMicros[paged], "us");
  }
  return counted ? 0 : 1;
}

int checkHuge(const char* name, std::uint64_t megabytes) {
  const unsigned lineBytes = 100;
  std::printf("making %s: %" PRIu64 " MB of %u-byte numbered lines\n", name, megabytes, lineBytes);
  Clock::time_point start = Clock::now();
  makeNumberedFile(name, megabytes << 20, lineBytes);
  std::uint64_t size = fileSize(name);
  std::printf("made %" PRIu64 " bytes in %.1f s\n", size, secondsSince(start));

  std::uint64_t baseline = residentBytes();
  auto* memory = new zt::PagedVirtualMemory;
  auto* index = new zt::LineIndex(name, 0, *memory);
  if (!index->open(zt::FileStream::kRead, false)) return 3;
  start = Clock::now();
  std::int64_t beyond = index->lineOffset(INT64_MAX);
  double seconds = secondsSince(start);
  std::int64_t entries = index->entryCount();
  std::uint64_t lines = size / lineBytes;
  std::printf("indexed %" PRId64 " entries (%" PRIu64 " lines + the end) in %.2f s\n", entries,
              lines, seconds);

  std::uint64_t wrong = 0;
  std::uint64_t above4g = 0;
  for (std::int64_t i = 0; i < entries; ++i) {
    std::int64_t lineStart = index->entry(i);
    if (lineStart != i * static_cast<std::int64_t>(lineBytes)) ++wrong;
    if (lineStart >= (std::int64_t{1} << 32)) ++above4g;
  }
  // The line found at a start beyond 4 GB carries its own number.
  std::uint64_t misread = 0;
  std::mt19937_64 random(7);
  const std::int64_t firstAbove = ((std::int64_t{1} << 32) + lineBytes - 1) / lineBytes;
  for (int probe = 0; probe < 1000; ++probe) {
    std::int64_t line = firstAbove + static_cast<std::int64_t>(random() % (lines - firstAbove));
    char text[21] = {};
    index->seek(index->lineOffset(line), SEEK_SET);
    index->read(text, 20);
    if (std::strtoll(text, nullptr, 10) != line) ++misread;
  }
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::printf("entries: %" PRIu64 " wrong, %" PRIu64 " at or beyond 4 GB; last entry %" PRId64
              " (file size %" PRIu64 "); lineOffset(past the end) = %" PRId64
              "\n"
              "1000 lines beyond 4 GB read back by number: %" PRIu64
              " wrong\n"
              "peak resident %.1f MB (%.1f MB before), region %.0f MB, high-water mark %.1f MB\n",
              wrong, above4g, index->entry(entries - 1), size, beyond, misread,
              usage.ru_maxrss / 1024.0, baseline / 1048576.0,
              zt::PagedVirtualMemory::kDefaultRegionBytes / 1048576.0,
              memory->highWaterMark() / 1048576.0);
  bool good = wrong == 0 && misread == 0 && static_cast<std::uint64_t>(entries) == lines + 1 &&
              lines > 40000000 && size > (std::uint64_t{1} << 32);
  std::printf("%s\n", good ? "huge file: all right" : "huge file: FAILED");
  delete index;
  delete memory;
  ::unlink(name);
  return good ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* tmp = std::getenv("TMPDIR");
  const char* directory = tmp && *tmp ? tmp : "/tmp";
  char defaultName[4096];
  if (argc >= 3 && std::strcmp(argv[1], "--make") == 0) {
    makeFile(argv[2], argc >= 4 ? std::strtoull(argv[3], nullptr, 10) : 1024,
             argc >= 5 ? argv[4] : "varied");
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--huge") == 0) {
    std::snprintf(defaultName, sizeof defaultName, "%s/zt-index-huge.txt", directory);
    return checkHuge(argc >= 3 ? argv[2] : defaultName,
                     argc >= 4 ? std::strtoull(argv[3], nullptr, 10) : 4400);
  }
  const char* lines = argc >= 4 ? argv[3] : "varied";
  std::snprintf(defaultName, sizeof defaultName, "%s/zt-index-%s.txt", directory, lines);
  return compareWithWc(argc >= 2 && std::strcmp(argv[1], "-") != 0 ? argv[1] : defaultName,
                       argc >= 3 ? std::strtoull(argv[2], nullptr, 10) : 1024, lines,
                       argc >= 5 ? std::atoi(argv[4]) : 7);
}
