// Where a view stands in its file: the top line, the source it reads the
// file through and whether the file could be read at all; with the search
// the user last asked for, which starts from there and moves it.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/index/line_index.h"
#include "engine/index/record_index.h"
#include "support/char_buf.h"
#include "viewer/byte_range.h"

namespace zt {

struct ViewPosition {
  static constexpr std::uint16_t kTextCapacity = 256;

  ViewPosition() { std::memset(searchText.data(), 0, searchText.capacity()); }

  // Shared by Find, Find Next and List; upper-cased in place by a search
  // with case off.
  CharBuf searchText{kTextCapacity};
  std::uint16_t caseSensitive = 0;
  std::uint16_t regularExpression = 0;
  // The line (text) or dump line (dump) at the top of the view, from 0.
  std::int64_t topLine = 0;
  // 1: the next search examines the top line itself; 0: the line after it.
  std::uint16_t includeTop = 1;
  // The bytes of the hit the view marks; empty when it marks none.
  ByteRange hit;
  // Text is shown as UTF-8, its columns counted in cells, and a search
  // text typed in code page 437 is looked for as UTF-8 (search_engine.h);
  // a dump shows bytes whatever it says.
  bool utf8 = false;
  // The file could not be opened or is empty.
  std::uint16_t fileError = 0;
  // Exactly one of the two is set: the text source in text mode, the dump
  // source in dump mode.
  LineIndex* textSource = nullptr;
  RecordIndex* dumpSource = nullptr;
};

}  // namespace zt
