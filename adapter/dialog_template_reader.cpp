/*
 * Walks a template once from front to back. The constructor takes the header, and next() takes one
 * control from where the last read stopped, so `at_` is the state they share. word() and dword()
 * check no bounds: has() must have covered their bytes first, while text() checks each byte
 * itself. `more_` tells whether controls may still follow, and once it is false it stays so.
 */
#include "adapter/dialog_template_reader.h"

#include <cctype>

#include "adapter/windows_interface.h"

namespace zt {
namespace {

// 4 bytes of style, 1 of count and four 2-byte values: 4 + 1 + 8 = 13.
constexpr std::size_t kHeaderFixedBytes = 13;   // style to cy
constexpr std::size_t kControlFixedBytes = 14;  // x to style

constexpr const char* kClassNames[kControlClassCount] = {"static", "button", "combobox", "edit",
                                                         "listbox"};

// Only `name` is lowered, so `lower` must be lower-case already.
bool sameName(const char* name, const char* lower) {
  for (; *name && *lower; ++name, ++lower) {
    if (std::tolower(static_cast<unsigned char>(*name)) != *lower) return false;
  }
  // Equal only if both ended together: "edi" stops at the 't' of "edit" and fails.
  return *name == *lower;
}

}  // namespace

const char* ControlClassName(int classIndex) {
  if (classIndex < 0 || classIndex >= kControlClassCount) return nullptr;
  return kClassNames[classIndex];
}

int ControlClassOf(const char* name) {
  for (int i = 0; i < kControlClassCount; ++i) {
    if (sameName(name, kClassNames[i])) return i;
  }
  return kControlUnknown;
}

// A null block counts as 0 bytes whatever `size` says, so the first has() fails.
DialogTemplateReader::DialogTemplateReader(const void* bytes, std::size_t size)
    : bytes_(static_cast<const std::uint8_t*>(bytes)), size_(bytes ? size : 0) {
  readHeader();
}

std::uint16_t DialogTemplateReader::word() {
  auto low = bytes_[at_];
  auto high = bytes_[at_ + 1];
  at_ += 2;
  return static_cast<std::uint16_t>(low | high << 8);
}

std::uint32_t DialogTemplateReader::dword() {
  std::uint32_t low = word();
  return low | static_cast<std::uint32_t>(word()) << 16;
}

// `out` needs limit + 1 bytes. Characters past the limit are still consumed, which leaves `at_`
// behind the NUL for the next field.
bool DialogTemplateReader::text(char* out, int limit) {
  int kept = 0;
  while (at_ < size_) {
    char c = static_cast<char>(bytes_[at_++]);
    if (c == '\0') {
      out[kept] = '\0';
      return true;
    }
    if (kept < limit) out[kept++] = c;
  }
  out[kept] = '\0';
  return false;
}

void DialogTemplateReader::readHeader() {
  if (!has(kHeaderFixedBytes)) return;
  header_.style = dword();
  header_.controlCount = byte();
  header_.x = static_cast<std::int16_t>(word());
  header_.y = static_cast<std::int16_t>(word());
  header_.cx = static_cast<std::int16_t>(word());
  header_.cy = static_cast<std::int16_t>(word());
  // The menu and class names are always empty; anything in them is passed over.
  char ignored[1];
  if (!text(ignored, 0) || !text(ignored, 0)) return;
  valid_ = true;
  more_ = text(header_.caption, kTemplateTextLimit);
  if (more_ && (header_.style & DS_SETFONT)) {
    more_ = has(2);
    if (more_) {
      std::uint16_t pointSize = word();
      more_ = text(header_.face, kTemplateFaceLimit);
      if (more_) header_.pointSize = pointSize;
    }
    // text() leaves the part it could read, so a cut face is emptied here.
    if (!more_) header_.face[0] = '\0';
  }
}

bool DialogTemplateReader::next(TemplateControl& control) {
  if (!more_ || read_ == header_.controlCount) return false;
  // Cleared first, so that each early return below ends the controls for good.
  more_ = false;
  control.start = at_;
  if (!has(kControlFixedBytes)) return false;
  control.x = static_cast<std::int16_t>(word());
  control.y = static_cast<std::int16_t>(word());
  control.cx = static_cast<std::int16_t>(word());
  control.cy = static_cast<std::int16_t>(word());
  control.id = word();
  control.style = dword();
  if (!text(control.className, kTemplateClassNameLimit)) return false;
  if (!text(control.text, kTemplateTextLimit)) return false;
  if (!has(1)) return false;
  byte();  // creation-data length, always 0
  control.classIndex = ControlClassOf(control.className);
  control.end = at_;
  more_ = true;
  ++read_;
  return true;
}

}  // namespace zt
