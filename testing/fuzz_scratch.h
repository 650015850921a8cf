// A private directory for the files a fuzzer writes and reads back, made
// on first use and removed with everything in it when the fuzzer ends.
// It is on tmpfs when the machine has one: every save syncs its file, and
// a disk would make each run a thousand times slower.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zt::testing {

class FuzzScratch {
 public:
  static const std::string& directory() {
    static const std::string made = make();
    // Registered once the name is made, so it runs before the name is gone.
    static const int removal = std::atexit(removeDirectory);
    (void)removal;
    return made;
  }
  static std::string file(const char* name) { return directory() + "/" + name; }

  static void write(const char* name, const void* bytes, std::size_t size) {
    std::FILE* out = std::fopen(file(name).c_str(), "wb");
    if (!out) std::abort();
    if (size > 0 && std::fwrite(bytes, 1, size, out) != size) std::abort();
    if (std::fclose(out) != 0) std::abort();
  }
  // The whole file; empty when there is none.
  static std::string read(const char* name) {
    std::ifstream in(file(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void remove(const char* name) { ::unlink(file(name).c_str()); }

 private:
  static std::string make() {
    std::error_code failed;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, failed) || ::access(base.c_str(), W_OK) != 0)
      base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "zt-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }
  static void removeDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(directory(), ignored);
  }
};

}  // namespace zt::testing
