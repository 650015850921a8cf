// Reads arbitrary bytes as a dialog template.  Every control read lies
// within the block, each starting where the one before ended; written
// again with the application's writer, what was read reads back to the
// same header and controls (the font then being the writer's 8-point
// Courier), each control exactly where the writer put it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "adapter/dialog_template_reader.h"
#include "adapter/windows_interface.h"
#include "shell/dialog_template.h"

namespace {

using zt::TemplateControl;
using zt::TemplateHeader;

// The smallest header: the fixed fields, the two empty names and an empty
// caption.
constexpr std::size_t kSmallestHeader = 16;
// A control's bytes besides its class name and text.
constexpr std::size_t kControlOverhead = 17;
// Past this the rewritten template could pass the writer's 64 KB.
constexpr std::size_t kLargestInput = 60000;

void require(bool holds) {
  if (!holds) std::abort();
}

std::size_t textBytes(const TemplateControl& control) {
  return kControlOverhead + std::strlen(control.className) + std::strlen(control.text);
}

// Reads every control, checking where each lies.
std::vector<TemplateControl> readControls(zt::DialogTemplateReader& reader, std::size_t size) {
  std::vector<TemplateControl> controls;
  std::size_t end = kSmallestHeader;
  TemplateControl control;
  while (reader.next(control)) {
    require(controls.empty() ? control.start >= end : control.start == end);
    require(control.end <= size && control.end - control.start >= textBytes(control));
    require(control.classIndex == zt::ControlClassOf(control.className));
    end = control.end;
    controls.push_back(control);
  }
  require(controls.size() <= reader.header().controlCount);
  return controls;
}

bool sameControl(const TemplateControl& a, const TemplateControl& b) {
  return a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy && a.id == b.id &&
         a.style == b.style && a.classIndex == b.classIndex &&
         std::strcmp(a.className, b.className) == 0 && std::strcmp(a.text, b.text) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kLargestInput) return 0;
  zt::DialogTemplateReader reader(data, size);
  TemplateControl control;
  if (!reader.valid()) {
    require(!reader.next(control));
    return 0;
  }
  const TemplateHeader header = reader.header();
  if (!(header.style & DS_SETFONT)) require(header.pointSize == 0 && header.face[0] == '\0');
  std::vector<TemplateControl> controls = readControls(reader, size);

  zt::DialogTemplate rewritten(header.caption, header.style,
                               {header.x, header.y, header.cx, header.cy});
  for (const TemplateControl& c : controls)
    rewritten.addNamedControl(c.className, {c.x, c.y, c.cx, c.cy}, c.id, c.style, c.text);

  zt::DialogTemplateReader again(rewritten.bytes(), rewritten.size());
  require(again.valid());
  const TemplateHeader& second = again.header();
  require(second.style == header.style && second.controlCount == controls.size());
  require(second.x == header.x && second.y == header.y && second.cx == header.cx &&
          second.cy == header.cy);
  require(std::strcmp(second.caption, header.caption) == 0);
  bool font = (header.style & DS_SETFONT) != 0;
  require(second.pointSize == (font ? 8 : 0));
  require(std::strcmp(second.face, font ? "Courier" : "") == 0);
  std::vector<TemplateControl> secondControls = readControls(again, rewritten.size());
  require(secondControls.size() == controls.size());
  for (std::size_t i = 0; i < controls.size(); ++i) {
    require(sameControl(secondControls[i], controls[i]));
    require(secondControls[i].end - secondControls[i].start == textBytes(controls[i]));
  }
  require((controls.empty() ? rewritten.size() : secondControls.back().end) == rewritten.size());
  return 0;
}
