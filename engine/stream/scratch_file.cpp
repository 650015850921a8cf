#include "engine/stream/scratch_file.h"

#include <cstring>
#include <initializer_list>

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
  bool named = sys::joinName(directory, std::strlen(directory), kTemplate, name);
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

// Every handle is that of a new, empty file, so each mode gets the same.
int ScratchFile::openHandle(int) {
  int handle = reserved_;
  reserved_ = -1;
  if (handle < 0) {
    // Opened again after a close: a new file in the same directory.
    const char* base = sys::baseName(name());
    CharBuf again(1);
    if (!sys::joinName(name(), static_cast<std::size_t>(base - name()), kTemplate, again))
      return -1;
    handle = makeUnlinked(again);
    if (handle >= 0) setName(again.data());
  }
  return handle;
}

}  // namespace zt
