#include "viewer/view_rows.h"

#include <cstring>

#include "viewer/line_text.h"

namespace zt {
namespace {

char digit(int value) { return static_cast<char>('0' + value % 10); }

}  // namespace

void makeGuideRows(int leftColumn, int columns, char* hundreds, char* tens, char* units) {
  for (int k = 0; k < columns; ++k) {
    int n = leftColumn + k + 1;
    hundreds[k] = n >= 100 ? digit(n / 100) : ' ';
    tens[k] = n >= 10 ? digit(n / 10) : ' ';
    units[k] = digit(n);
  }
  hundreds[columns] = tens[columns] = units[columns] = '\0';
}

std::size_t textRowReadLength(int leftColumn, int columns) {
  std::size_t wanted = static_cast<std::size_t>(leftColumn > 0 ? leftColumn : 0) +
                       static_cast<std::size_t>(columns > 0 ? columns : 0);
  return wanted < kTextRowBytes ? wanted : kTextRowBytes;
}

void makeTextRow(const char* bytes, std::size_t count, bool lineFeedAfter, int tabSpacing,
                 int leftColumn, int columns, char* row) {
  const std::size_t end = lineExtent(bytes, count, lineFeedAfter).textLength;
  const long first = leftColumn;
  const long last = first + columns;  // one past the last column shown
  long column = 0;
  int shown = 0;
  auto put = [&](char c) {
    if (column >= first && column < last) row[shown++] = c;
    ++column;
  };
  for (std::size_t i = 0; i < end && column < last; ++i) {
    char c = bytes[i];
    if (c == '\t' && tabSpacing > 0) {
      long stop = (column / tabSpacing + 1) * tabSpacing;
      while (column < stop && column < last) put(' ');
    } else {
      put(c == '\0' ? ' ' : c);
    }
  }
  row[shown] = '\0';
}

char* dumpRowText(char* line, std::size_t lineCapacity, int leftColumn, int columns) {
  std::size_t length = std::strlen(line);
  auto left = static_cast<std::size_t>(leftColumn > 0 ? leftColumn : 0);
  if (left >= length) return nullptr;
  std::size_t cut = left + static_cast<std::size_t>(columns > 1 ? columns - 1 : 0);
  if (cut < lineCapacity && cut < length) line[cut] = '\0';
  return line + left;
}

}  // namespace zt
