/*
 * Builds the chart as text, one line at a time, and lays the lines out as static controls in a
 * modal dialog. RunAsciiChart formats each line into one reused buffer and passes it to
 * addChartLine, which may split it into several controls. Widths and the button's column come from
 * the build's layout, while the rows are fixed here.
 */
#include "tools/ascii_chart.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "shell/build_table.h"
#include "shell/dialog_builder.h"

namespace zt {
namespace {

constexpr int kChartRows = 24;
constexpr int kCodesPerLine = 16;
constexpr int kSeparatorLine = 2;
constexpr int kFirstCodeLine = 3;
constexpr int kLineLength = 56;
constexpr int kLabelLength = 8;  // "Dec    |", "   Hex |", "%3d %2.2X |"
constexpr int kCrossing = 7;     // the column of "|" in the lines above and below
constexpr int kOkRow = 20;
// Ties the 8 label characters and 16 cells of 3 to the separator's 56, so none of them can change
// alone.
static_assert(kLabelLength + 3 * kCodesPerLine == kLineLength);

const ChartLayout& layout() { return theBuild().asciiChart; }

// Appends printf output at `at`, cut to the line buffer; answers the new end.
[[gnu::format(printf, 3, 4)]] int appendAt(char (&out)[kAsciiChartLineSize], int at,
                                           const char* format, ...) {
  auto room = kAsciiChartLineSize - static_cast<std::size_t>(at);
  std::va_list args;
  va_start(args, format);
  int written = std::vsnprintf(out + at, room, format, args);
  va_end(args);
  if (written < 0) return at;
  // vsnprintf answers the length it wanted, so a cut text counts only what fitted: at 96 there is
  // room for 4, and the end becomes 99, where the terminator stands.
  return at + static_cast<int>(static_cast<std::size_t>(written) < room ? written : room - 1);
}

// A line feed ends a static text's line, so a chart line holding code 10
// goes in as the pieces around it; that one cell stays blank.
void addChartLine(DialogBuilder& chart, const char* text, int row, WORD style) {
  int column = 1;
  int columns = layout().lineColumns;
  char piece[kAsciiChartLineSize];
  for (;;) {
    const char* lineFeed = std::strchr(text, '\n');
    std::size_t length = lineFeed ? static_cast<std::size_t>(lineFeed - text) : std::strlen(text);
    std::memcpy(piece, text, length);
    piece[length] = '\0';
    // Only the line for codes 0 to 15 holds a line feed, at offset 40: its first piece is 40
    // columns wide from column 1, and the second starts at column 42 with 41 columns fewer than
    // the layout's.
    int pieceColumns = lineFeed ? static_cast<int>(length) : columns;
    // An empty piece before a line feed needs no control, but the last piece is added even if
    // empty.
    if (length > 0 || !lineFeed)
      chart.addControl(piece, kControlStatic, style, 0, 0, column, row, pieceColumns, 1);
    if (!lineFeed) return;
    int skipped = static_cast<int>(length) + 1;
    column += skipped;
    columns -= skipped;
    text = lineFeed + 1;
  }
}

}  // namespace

void FormatAsciiChartLine(int line, char (&out)[kAsciiChartLineSize]) {
  out[0] = '\0';
  int at = 0;
  if (line == 0) {
    at = appendAt(out, at, "Dec    |");
    for (int j = 0; j < kCodesPerLine; ++j) at = appendAt(out, at, "%3d", j);
  } else if (line == 1) {
    at = appendAt(out, at, "   Hex |");
    for (int j = 0; j < kCodesPerLine; ++j) at = appendAt(out, at, " %2.2X", j);
  } else if (line == kSeparatorLine) {
    std::memset(out, '-', kLineLength);
    out[kCrossing] = '+';
    out[kLineLength] = '\0';
  } else if (line >= kFirstCodeLine && line < kAsciiChartLines) {
    int first = (line - kFirstCodeLine) * kCodesPerLine;
    at = appendAt(out, at, "%3d", first);
    at = appendAt(out, at, " %2.2X |", first);
    for (int j = first; j < first + kCodesPerLine; ++j) {
      // Code 0 would end the text.
      at = j == 0 ? appendAt(out, at, "   ") : appendAt(out, at, "  %c", j);
    }
  }
}

void RunAsciiChart(HWND) {
  const ChartLayout& place = layout();
  auto* chart =
      new DialogBuilder("ASCII Chart", place.dialogColumns, kChartRows, true, kDefaultDialogStyle);
  char line[kAsciiChartLineSize];
  for (int i = 0; i < kAsciiChartLines; ++i) {
    FormatAsciiChartLine(i, line);
    // The codes show "&" as itself.
    WORD style = i >= kFirstCodeLine ? static_cast<WORD>(SS_NOPREFIX) : static_cast<WORD>(SS_LEFT);
    addChartLine(*chart, line, i, style);
  }
  WORD ok = chart->commandFor(memberHandler(&DialogBuilder::closeDialog));
  chart->addControl("&Ok", kControlButton, static_cast<WORD>(BS_DEFPUSHBUTTON), 0, ok,
                    place.okColumn, kOkRow, 8, 2);
  chart->runModal();
  chart->destroy(true);
}

}  // namespace zt
