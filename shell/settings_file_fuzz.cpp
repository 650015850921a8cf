// Takes arbitrary bytes as the settings file of each build.  A file that
// is not one leaves the built-in values, which are then written; one that
// is gives its values back, each brought into its range (on/off 0 or 1, a
// tab spacing of at least 1, the colour values a build uses clamped to its
// range, a text field ending in a NUL) and every other byte as it was.
// What is written reads back to the same table, written the same again.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "shell/settings_file.h"
#include "shell/settings_table.h"
#include "testing/fuzz_scratch.h"

namespace {

using zt::testing::FuzzScratch;

constexpr std::size_t kFileSize = 108;
constexpr std::size_t kTextField = 26;
constexpr std::size_t kTextSize = 80;

struct Build {
  const char* fileName;
  const zt::SettingsProfile& profile;
  int colourValuesUsed;
  int colourMaximum;
};

const Build kBuilds[] = {
    {"ztcfgd.dat", zt::kTerminalSettings, 1, 15},
    {"ztcfgw.dat", zt::kDesktopSettings, 3, 255},
};

void require(bool holds) {
  if (!holds) std::abort();
}

int valueAt(const std::string& bytes, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                   static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

void putValue(std::string& bytes, std::size_t at, int value) {
  auto bits = static_cast<std::uint16_t>(value);
  bytes[at] = static_cast<char>(bits & 0xFF);
  bytes[at + 1] = static_cast<char>(bits >> 8);
}

// What a good file reads as, written again.
std::string expectedBytes(std::string bytes, const Build& build) {
  for (std::size_t colour : {6u, 12u}) {
    for (int v = 0; v < build.colourValuesUsed; ++v) {
      std::size_t at = colour + 2 * static_cast<std::size_t>(v);
      int value = valueAt(bytes, at);
      putValue(bytes, at,
               value < 0                     ? 0
               : value > build.colourMaximum ? build.colourMaximum
                                             : value);
    }
  }
  if (valueAt(bytes, 18) < 1) putValue(bytes, 18, 1);
  for (std::size_t flag : {20u, 22u, 24u}) putValue(bytes, flag, valueAt(bytes, flag) != 0);
  if (!std::memchr(bytes.data() + kTextField, '\0', kTextSize))
    bytes[kTextField + kTextSize - 1] = '\0';
  putValue(bytes, kFileSize - 2, 0);
  return bytes;
}

// Reads the file `build` finds, saves it and answers what was written.
std::string readAndSave(const Build& build) {
  zt::SettingsFile settings(build.profile, build.fileName);
  require(settings.save());
  std::FILE* in = std::fopen(settings.path(), "rb");
  require(in != nullptr);
  std::string bytes(kFileSize + 1, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
  std::fclose(in);
  return bytes;
}

// While it lives, the working directory is the scratch directory, where
// the settings files are read and written, and no other place holds one.
// libFuzzer names its own files relative to the directory it started in.
class InScratch {
 public:
  InScratch() : home_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    static const bool placed = [] {
      const std::string& scratch = FuzzScratch::directory();
      ::setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
      ::setenv("HOME", scratch.c_str(), 1);
      ::setenv("PATH", (scratch + "/bin").c_str(), 1);
      return true;
    }();
    (void)placed;
    require(home_ >= 0 && ::chdir(FuzzScratch::directory().c_str()) == 0);
  }
  ~InScratch() {
    require(::fchdir(home_) == 0);
    ::close(home_);
  }
  InScratch(const InScratch&) = delete;
  InScratch& operator=(const InScratch&) = delete;

 private:
  int home_;
};

// What a fresh start writes.
const std::string& builtIns(const Build& build) {
  static std::string written[std::size(kBuilds)];
  std::string& bytes = written[&build - kBuilds];
  if (bytes.empty()) {
    FuzzScratch::remove(build.fileName);
    bytes = readAndSave(build);
    require(bytes.size() == kFileSize);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  bool isSettingsFile = size == kFileSize && input.compare(0, 6, "VOVEVE") == 0;
  InScratch scratch;
  for (const Build& build : kBuilds) {
    const std::string& fresh = builtIns(build);
    FuzzScratch::write(build.fileName, data, size);
    std::string written = readAndSave(build);
    require(written == (isSettingsFile ? expectedBytes(input, build) : fresh));
    require(readAndSave(build) == written);
  }
  return 0;
}
