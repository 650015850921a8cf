// Expands arbitrary templates and formats arbitrary data with them.  The
// input is a template source, a NUL, then the data; every buffer handed to
// the formatter has exactly its size, so a stray read or write shows, the
// sources of a dump line's characters too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/format/line_formatter.h"
#include "engine/format/line_template.h"
#include "support/error_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  static zt::SilentPresenter presenter;
  zt::setReportPresenter(&presenter);

  const auto* split = static_cast<const std::uint8_t*>(std::memchr(input, 0, size));
  std::size_t sourceLength = split ? static_cast<std::size_t>(split - input) : size;
  std::vector<char> source(input, input + sourceLength);
  source.push_back(0);
  std::size_t dataLength = split ? size - sourceLength - 1 : 0;
  if (dataLength > 0xFFFF) dataLength = 0xFFFF;
  std::vector<std::uint8_t> data(split ? split + 1 : input,
                                 (split ? split + 1 : input) + dataLength);
  const std::uint8_t* bytes = data.empty() ? nullptr : data.data();
  auto length = static_cast<std::uint16_t>(dataLength);

  // The source itself as a format, into a destination of a size taken from
  // the input.
  std::vector<char> small(1 + (size % 64));
  zt::formatLine(small.data(), small.size(), source.data(), bytes, length);

  zt::LineTemplate view(source.data());
  zt::expandTemplate(view);
  if (std::strlen(view.text().data()) >= zt::kLineTemplateLimit) __builtin_trap();
  std::vector<char> line(zt::kLineLimit);
  zt::formatDumpLine(view, size, bytes, length, line.data(), line.size());
  if (std::strlen(line.data()) >= zt::kLineLimit) __builtin_trap();
  // With the sources beside it the line is the same, and each character
  // comes from the bytes a conversion moved forward over.
  std::vector<char> sourced(zt::kLineLimit);
  std::vector<zt::SourceBytes> sources(zt::kLineLimit);
  zt::formatDumpLine(view, size, bytes, length, sourced.data(), sourced.size(), sources.data());
  if (std::strcmp(sourced.data(), line.data()) != 0) __builtin_trap();
  for (std::size_t i = 0; sourced[i] != 0; ++i)
    if (sources[i].first > sources[i].end) __builtin_trap();

  zt::setReportPresenter(nullptr);
  return 0;
}
