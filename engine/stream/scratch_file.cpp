#include "engine/stream/scratch_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "memory/heap/segment_heap.h"
#include "support/error_report.h"
#include "system/environment.h"
#include "system/file_access.h"
#include "system/path_name.h"
#include "system/temp_file.h"

namespace zt {
namespace {

constexpr char kTemplate[] = "RODARUXXXXXX";

const char* temporaryDirectory() {
  for (const char* variable : {"TEMP", "TMPDIR"}) {
    const char* value = sys::environmentValue(variable);
    if (value && *value) return value;
  }
  return "/tmp";
}

// `directory` + "/" (unless it ends in one) + the template, into `out`.
bool templateIn(const char* directory, std::size_t length, CharBuf& out) {
  bool slash = length > 0 && directory[length - 1] == '/';
  std::size_t total = length + (slash ? 0 : 1) + sizeof kTemplate;
  if (total > theHeap().largestRequest()) return false;
  out.resize(static_cast<std::uint16_t>(total));
  std::memcpy(out.data(), directory, length);
  if (!slash) out.data()[length] = '/';
  std::memcpy(out.data() + length + (slash ? 0 : 1), kTemplate, sizeof kTemplate);
  return true;
}

// Makes the file and unlinks it at once, so nothing is left behind
// however the program ends.  `name` receives the name it had.
int makeUnlinked(CharBuf& name) {
  int handle = sys::makeTempFile(name.data());
  if (handle >= 0) sys::deleteFile(name.data());
  return handle;
}

}  // namespace

ScratchFile::ScratchFile() : FileStream(""), reserved_(-1) {
  const char* directory = temporaryDirectory();
  CharBuf name(1);
  bool named = templateIn(directory, std::strlen(directory), name);
  if (named) {
    CharBuf made(1);
    sys::copyText(made, name.data());
    reserved_ = makeUnlinked(made);
    if (reserved_ >= 0) {
      setName(made.data());
      return;
    }
  }
  warning("Can't open %s.", kTemplate);
  warning("Bad file name %s.", named ? name.data() : directory);
  fatalError("TEMP environment var. bad.\n");
}

ScratchFile::~ScratchFile() { sys::closeFile(reserved_); }

int ScratchFile::openHandle(int mode) {
  int handle = reserved_;
  reserved_ = -1;
  if (handle < 0) {
    // Opened again after a close: a new file in the same directory.
    const char* base = sys::baseName(name());
    CharBuf again(1);
    if (!templateIn(name(), static_cast<std::size_t>(base - name()), again)) return -1;
    handle = makeUnlinked(again);
    if (handle >= 0) setName(again.data());
  } else if (mode == kCreate) {
    if (::ftruncate(handle, 0) != 0) {
      sys::closeFile(handle);
      return -1;
    }
  }
  return handle;
}

}  // namespace zt
