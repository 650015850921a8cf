// Search benchmark, run on demand.
//
//   zt_search_bench [FILE [MEGABYTES [ROUNDS]]]
//       Makes FILE (default zt-search.log in TMPDIR or /tmp, 1024 MB) of
//       log lines of 40 to 130 bytes (words, numbers, a few tabs), runs
//       each search ROUNDS times (default 5), each time beside its
//       reference on the same file, and prints the median ratio with the
//       lowest and highest, and the load average before and after.  Each
//       search runs on a view opened afresh, whose line index must be
//       scanned as it goes, and again on one whose index is complete.
//       FILE is removed at the end unless it existed before.  Ends with
//       status 1 when a List holds other lines than grep counts.
//   zt_search_bench --make FILE [MEGABYTES]
//       Only makes FILE, for bench/run to share among the benchmarks.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "memory/virtual/paged_virtual_memory.h"
#include "viewer/hit_list.h"
#include "viewer/search_engine.h"

namespace {

using zt::bench::Clock;
using zt::bench::die;
using zt::bench::median;
using zt::bench::printLoad;
using zt::bench::printResult;
using zt::bench::secondsSince;
using zt::bench::spread;

const char kRareLiteral[] = "zqxjkneedle";  // once, near the end
const char kListLiteral[] = "Timeout";      // in about 2000 lines
const char kErrorMark[] = "ERR";            // "ERR" and digits, about 2000 times

void makeLog(const char* name, std::uint64_t bytes) {
  static const char* const words[] = {"server", "request", "user",  "connect", "done",  "start",
                                      "cache",  "miss",    "write", "read",    "queue", "worker",
                                      "info",   "debug",   "id",    "port",    "ok",    "closed",
                                      "proxy",  "index",   "max"};
  int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) die(name);
  std::mt19937_64 random(11);
  const std::uint64_t lines = bytes / 85;
  std::string chunk;
  for (std::uint64_t line = 0; line < lines; ++line) {
    std::size_t length = 40 + random() % 91;
    std::size_t start = chunk.size();
    chunk += std::to_string(1700000000 + line) + " ";
    if (line == lines - lines / 200) chunk += std::string(kRareLiteral) + " 42x ";
    if (random() % (lines / 2000) == 0) chunk += std::string(kListLiteral) + " ";
    if (random() % (lines / 2000) == 0)
      chunk += std::string(kErrorMark) + std::to_string(random() % 1000) + " ";
    while (chunk.size() - start + 1 < length) {
      if (random() % 9 == 0) {
        chunk += '\t';
      } else if (random() % 4 == 0) {
        chunk += std::to_string(random() % 100000) + " ";
      } else {
        chunk += words[random() % std::size(words)];
        chunk += ' ';
      }
    }
    chunk.resize(start + length - 1);
    chunk += '\n';
    if (chunk.size() > (1u << 20)) {
      if (::write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size()))
        die("write");
      chunk.clear();
    }
  }
  if (::write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) die("write");
  ::close(fd);
}

// A reference command; grep -c ends with 1 when nothing matched.
zt::bench::Reference runCommand(const std::vector<const char*>& argv) {
  return zt::bench::runReference(argv, 1);
}

struct Search {
  const char* id;  // of the result line
  const char* label;
  const char* text;
  bool caseSensitive;
  bool pattern;
  bool list;
  std::vector<const char*> reference;  // null-terminated by the runner
};

struct Outcome {
  double seconds;
  std::int64_t answer;  // the hit line, or the entries listed
};

// One search on a view of its own; with `indexed` the view's index is
// complete before the clock starts.  Find includes the offset of the hit
// line, which the view needs to show it.
Outcome runSearch(const char* name, const Search& search, bool indexed) {
  zt::LineIndex index(name, 0);
  index.open(zt::FileStream::kRead, false);
  if (indexed) index.lineOffset(INT64_MAX);
  zt::ViewPosition fields;
  std::strcpy(fields.searchText.data(), search.text);
  fields.caseSensitive = search.caseSensitive;
  fields.regularExpression = search.pattern;
  fields.textSource = &index;
  auto start = Clock::now();
  std::int64_t answer = -1;
  if (search.list) {
    // The list box's bounds lifted, so that every hit is collected.
    zt::HitList hits = zt::collectHits(fields, nullptr, {SIZE_MAX, 0xFFFF});
    answer = hits.entries->count();
    delete hits.entries;
  } else if (zt::searchView(fields, nullptr) == 1) {
    answer = fields.topLine;
    index.lineOffset(answer);
  }
  return {secondsSince(start), answer};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--make") == 0) {
    makeLog(argv[2], (argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1024) << 20);
    return 0;
  }
  std::string fallback =
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/zt-search.log";
  const char* name = argc > 1 ? argv[1] : fallback.c_str();
  std::uint64_t megabytes = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1024;
  int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
  bool made = access(name, R_OK) != 0;
  if (made) {
    std::printf("making %s: %llu MB of log lines\n", name,
                static_cast<unsigned long long>(megabytes));
    makeLog(name, megabytes << 20);
  }
  zt::setTheVirtualMemory(new zt::PagedVirtualMemory);

  const Search searches[] = {
      {"find-literal",
       "Find, a literal near the end",
       kRareLiteral,
       true,
       false,
       false,
       {"grep", "-c", "-F", kRareLiteral, name}},
      {"find-nocase",
       "Find, the same with case off",
       "ZQXJKNEEDLE",
       false,
       false,
       false,
       {"grep", "-c", "-i", "-F", kRareLiteral, name}},
      {"list-literal",
       "List, a literal in ~2000 lines",
       kListLiteral,
       true,
       false,
       true,
       {"grep", "-c", "-F", kListLiteral, name}},
      {"find-x*needle",
       "Find, x*needle",
       "x*needle",
       true,
       true,
       false,
       {"grep", "-c", "-E", "x*needle", name}},
      {"list-ERR[0-9]+",
       "List, ERR[0-9]+",
       "ERR[0-9]+",
       true,
       true,
       true,
       {"grep", "-c", "-E", "ERR[0-9]+", name}},
      {"find-[0-9]+x",
       "Find, [0-9]+x",
       "[0-9]+x",
       true,
       true,
       false,
       {"grep", "-c", "-E", "[0-9]+x", name}},
  };
  int status = 0;
  printLoad("before");
  runCommand({"wc", "-l", name, nullptr});  // brings the file into the page cache
  std::printf("medians of %d rounds, lowest and highest ratio in brackets\n", rounds);
  for (const Search& search : searches) {
    std::vector<const char*> reference = search.reference;
    std::string unit = "x";  // and the command without its pattern and file
    for (std::size_t word = 0; word + 2 < reference.size(); ++word)
      unit += std::string(" ") + reference[word];
    reference.push_back(nullptr);
    for (bool indexed : {false, true}) {
      std::vector<double> ratios, ours, theirs;
      std::int64_t answer = 0;
      long long grepLines = 0;
      for (int round = 0; round < rounds; ++round) {
        Outcome outcome = runSearch(name, search, indexed);
        zt::bench::Reference other = runCommand(reference);
        answer = outcome.answer;
        grepLines = other.number;
        ours.push_back(outcome.seconds);
        theirs.push_back(other.seconds);
        ratios.push_back(outcome.seconds / other.seconds);
      }
      bool differs = search.list && answer != grepLines;
      if (differs) status = 1;
      std::printf("%-32s %-14s %.3f s vs grep %.3f s = %s x; %s %lld, grep counts %lld%s\n",
                  search.label, indexed ? "(indexed)" : "(fresh view)", median(ours),
                  median(theirs), spread(ratios).c_str(), search.list ? "entries" : "line",
                  static_cast<long long>(answer), grepLines, differs ? " (DIFFERS)" : "");
      printResult(std::string("search.") + search.id + (indexed ? ".indexed" : ".fresh"), ratios,
                  unit.c_str());
    }
  }
  {
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
      zt::LineIndex index(name, 0);
      index.open(zt::FileStream::kRead, false);
      auto start = Clock::now();
      index.lineOffset(INT64_MAX);
      double end = secondsSince(start);
      ratios.push_back(end / runCommand({"wc", "-l", name, nullptr}).seconds);
    }
    std::printf("End (every line indexed) vs wc -l: %s x\n", spread(ratios).c_str());
    printResult("search.end", ratios, "x wc -l");
  }
  printLoad("after");
  if (made) ::unlink(name);
  return status;
}
