/*
 * Makes a uniquely named directory under the system's temporary path, and reads and writes files
 * as raw bytes; the clean-up ignores errors.
 */
#include "testing/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zt::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zt-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` holds the real name only after this call.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have taken permissions from the directory; the owner needs them back to remove its
  // content.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string TempDir::write(std::string_view name, std::string_view bytes) const {
  std::string full = file(name);
  std::ofstream out(full, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return full;
}

std::string TempDir::read(const std::string& fullName) {
  std::ifstream in(fullName, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace zt::testing
