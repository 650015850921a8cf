// Paint benchmark, run on demand.
//
//   zt_paint_bench [ROUNDS [SCREENS]]
//       Paints the rows of a 200 x 60 document window on the in-memory
//       screen from the same lines of UTF-8 text twice: as code page 437,
//       each byte a cell after the tabs are expanded, and as UTF-8, as a
//       view paints them from column 0 (a line with a tab laid out in cells
//       first, any other handed to a UTF-8 TextOut as it is, which lays it
//       out); and that TextOut
//       alone, of the rows' texts made before.  For each of three
//       kinds of text (mostly ASCII with accents, Chinese and Japanese, and
//       every kind mixed with marks and emoji), each of ROUNDS rounds
//       (default 7) paints SCREENS screens (default 2000) each way, and the
//       ratios of the UTF-8 times to the code-page-437 time are reported: the
//       median with the lowest and highest, and the load average before
//       and after.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "support/utf8_row.h"
#include "textwin/input/scripted_input.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/memory_screen.h"
#include "textwin/screen/screen.h"
#include "textwin/screen/screen_dump.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_life.h"
#include "textwin/windows/window_system.h"
#include "viewer/view_rows.h"

namespace {

using zt::bench::Clock;
using zt::bench::printLoad;
using zt::bench::printResult;
using zt::bench::secondsSince;
using zt::bench::spread;

constexpr int kRows = 60;
constexpr int kColumns = 200;
constexpr int kTabSpacing = 8;

// A kind of text: its name and the words its lines are made of.
struct TextKind {
  const char* name;
  std::vector<const char*> words;
};

const TextKind kKinds[] = {
    // Mostly ASCII with a few accented letters, as a European language.
    {"latin",
     {"the", "caf\xC3\xA9", "of", "request", "server", "and", "na\xC3\xAFve", "a", "to", "is",
      "connection", "stra\xC3\x9F\x65", "time", "done", "42", "\t"}},
    // Chinese and Japanese: wide characters, a few ASCII digits.
    {"cjk",
     {"\xE4\xB8\xAD\xE6\x96\x87", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
      "\xE6\xB5\x8B\xE8\xAF\x95", "\xE3\x81\x82\xE3\x82\x8A", "2024",
      "\xE6\x9C\x8D\xE5\x8A\xA1\xE5\x99\xA8"}},
    // Every kind at once: accents, marks, Cyrillic, Greek, wide, emoji.
    {"mixed",
     {"Caf\xC3\xA9", "na\xC3\xAFve", "e\xCC\x81t\xC3\xA9", "\xE4\xB8\xAD\xE6\x96\x87",
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xF0\x9F\x98\x80", "stra\xC3\x9F\x65",
      "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "server", "request", "\t", "42",
      "\xCE\xB1\xCE\xB2\xCE\xB3"}},
};

// Lines of the kind's words, each longer than a row.
std::vector<std::string> makeLines(const TextKind& kind, int count) {
  std::vector<std::string> lines;
  unsigned seed = 7;
  for (int i = 0; i < count; ++i) {
    std::string line;
    while (line.size() < 800) {
      seed = seed * 1103515245 + 12345;
      line += kind.words[(seed >> 16) % kind.words.size()];
      line += ' ';
    }
    lines.push_back(line);
  }
  return lines;
}

void paintCodePage437(const zt::TextWindow* window, const std::vector<std::string>& lines,
                      int columns, char* row) {
  for (std::size_t r = 0; r < lines.size(); ++r) {
    const std::string& line = lines[r];
    zt::makeTextRow(line.data(), line.size(), true, kTabSpacing, 0, columns, row);
    zt::ClientTextOut(window, row, 0, static_cast<int>(r));
  }
}

// A row's text laid out in cells, and their text: what a view makes for a
// UTF-8 TextOut of a line TextOut cannot take as it is.
int utf8RowText(const std::string& line, int columns, char* row) {
  zt::Utf8Row layout(line.data(), line.size(), kTabSpacing, 0, columns);
  zt::RowCell cell;
  int length = 0;
  while (layout.next(cell)) length += zt::rowCellText(cell, row + length);
  row[length] = '\0';
  return length;
}

// As a view paints its rows from column 0: a line TextOut lays out as it
// would goes to it as it is, any other is laid out first.
void paintUtf8(const zt::TextWindow* window, const std::vector<std::string>& lines, int columns,
               char* row) {
  for (std::size_t r = 0; r < lines.size(); ++r) {
    const std::string& line = lines[r];
    if (zt::utf8TextAsItIs(line.data(), line.size())) {
      zt::ClientUtf8TextOut(window, line.c_str(), 0, static_cast<int>(r));
      continue;
    }
    utf8RowText(line, columns, row);
    zt::ClientUtf8TextOut(window, row, 0, static_cast<int>(r));
  }
}

// Only the TextOut of rows made before.
void writeUtf8Rows(const zt::TextWindow* window, const std::vector<std::string>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    zt::ClientUtf8TextOut(window, rows[r].c_str(), 0, static_cast<int>(r));
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
  int screens = argc > 2 ? std::atoi(argv[2]) : 2000;
  if (rounds < 1 || screens < 1) {
    std::fprintf(stderr, "usage: zt_paint_bench [ROUNDS [SCREENS]]\n");
    return 2;
  }
  zt::MemoryScreen screen(kRows, kColumns);
  zt::installScreen(&screen);
  zt::ColourScheme scheme;
  zt::installColourScheme(&scheme);
  zt::ScriptedInput input;
  zt::StartWindowSystem(&input);
  zt::TextWindow* window =
      zt::CreateTextWindow(zt::CLASS_DOCUMENT, "paint", 0, 0, kRows, kColumns, nullptr, nullptr,
                           nullptr, zt::TS_BORDER | zt::TS_VISIBLE, nullptr);
  const int columns = kColumns - 2;
  std::vector<char> row(columns * zt::kCellTextBytes + 1);
  printLoad("before");
  for (const TextKind& kind : kKinds) {
    std::vector<std::string> lines = makeLines(kind, kRows - 2);
    // The same cells each time, and a UTF-8 screen unlike the other.
    paintUtf8(window, lines, columns, row.data());
    std::string utf8Screen = zt::dumpScreen(screen);
    paintCodePage437(window, lines, columns, row.data());
    if (zt::dumpScreen(screen) == utf8Screen) {
      std::fprintf(stderr, "zt_paint_bench: both ways paint the same %s screen\n", kind.name);
      return 1;
    }
    std::vector<std::string> rows;
    for (const std::string& line : lines)
      rows.emplace_back(row.data(), utf8RowText(line, columns, row.data()));
    std::vector<double> ratios;
    std::vector<double> textOutRatios;
    for (int round = 0; round < rounds; ++round) {
      Clock::time_point start = Clock::now();
      for (int i = 0; i < screens; ++i) paintCodePage437(window, lines, columns, row.data());
      double codePage437 = secondsSince(start);
      start = Clock::now();
      for (int i = 0; i < screens; ++i) paintUtf8(window, lines, columns, row.data());
      double utf8 = secondsSince(start);
      start = Clock::now();
      for (int i = 0; i < screens; ++i) writeUtf8Rows(window, rows);
      double textOut = secondsSince(start);
      std::printf(
          "%s, round %d: %d screens, code page 437 %.3f s, UTF-8 %.3f s, of which TextOut %.3f s\n",
          kind.name, round + 1, screens, codePage437, utf8, textOut);
      ratios.push_back(utf8 / codePage437);
      textOutRatios.push_back(textOut / codePage437);
    }
    std::printf("%s text, UTF-8 screen / code-page-437 screen: %s; its TextOut alone: %s\n",
                kind.name, spread(ratios).c_str(), spread(textOutRatios).c_str());
    printResult(std::string("paint.utf8-") + kind.name, ratios, "x code page 437");
    printResult(std::string("paint.textout-") + kind.name, textOutRatios, "x code page 437");
  }
  printLoad("after");
  zt::ShutdownWindowSystem();
  zt::installScreen(nullptr);
  return 0;
}
