// Dialog templates written byte by byte, for tests of what reads them:
// any field may hold what no writer would put there.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "adapter/windows_interface.h"

namespace zt::testing {

// Little-endian template bytes, written as the dialog builder writes them.
class TemplateBytes {
 public:
  TemplateBytes& byte(int value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    return *this;
  }
  TemplateBytes& word(int value) { return byte(value & 0xFF).byte((value >> 8) & 0xFF); }
  TemplateBytes& dword(std::uint32_t value) {
    return word(static_cast<int>(value & 0xFFFF)).word(static_cast<int>(value >> 16));
  }
  TemplateBytes& text(const std::string& value) {
    for (char c : value) byte(static_cast<unsigned char>(c));
    return byte(0);
  }
  TemplateBytes& header(std::uint32_t style, int count, int x, int y, int cx, int cy,
                        const std::string& caption) {
    return dword(style).byte(count).word(x).word(y).word(cx).word(cy).byte(0).byte(0).text(caption);
  }
  TemplateBytes& control(int x, int y, int cx, int cy, int id, std::uint32_t style,
                         const std::string& className, const std::string& label) {
    return word(x).word(y).word(cx).word(cy).word(id).dword(style).text(className).text(label).byte(
        0);
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  // The first `size` bytes in a block of exactly that size, so that a read
  // past them is an error the sanitizer sees.
  std::unique_ptr<std::uint8_t[]> exactCopy(std::size_t size) const {
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size]);
    std::copy_n(bytes_.begin(), size, copy.get());
    return copy;
  }

  // A global block holding the bytes; the caller frees it.
  HGLOBAL block() const {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes_.size()));
    auto* data = static_cast<std::uint8_t*>(GlobalLock(handle));
    for (std::size_t i = 0; i < bytes_.size(); ++i) data[i] = bytes_[i];
    GlobalUnlock(handle);
    return handle;
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace zt::testing
