#include "shell/settings_file.h"

#include "engine/stream/file_stream.h"
#include "shell/settings_layout.h"
#include "system/atomic_write.h"
#include "system/data_file.h"

namespace zt {

SettingsFile::SettingsFile(const SettingsProfile& profile, const char* name)
    : table_(profile), path_(1) {
  path_.data()[0] = '\0';
  CharBuf found(1);
  if (sys::locateDataFile(name, found)) read(found.data());
  sys::dataFileTarget(name, path_);
}

void SettingsFile::read(const char* found) {
  // An unreadable file is passed over here, before open would report it.
  if (!FileStream::exists(found)) return;
  FileStream in(found);
  if (!in.open(FileStream::kRead, false)) return;
  // One byte more than a settings file holds tells a long file from one
  // of the right size.
  unsigned char bytes[kSettingsFileSize + 1];
  std::size_t size = 0;
  for (std::size_t got = 1; got > 0 && size < sizeof bytes; size += got)
    got = in.read(bytes + size, sizeof bytes - size);
  decodeSettings(bytes, size, table_);
}

bool SettingsFile::save() const {
  unsigned char bytes[kSettingsFileSize];
  encodeSettings(table_, bytes);
  sys::AtomicWrite out(path_.data());
  if (!out.begin()) return false;
  out.write(bytes, sizeof bytes);
  return out.commit();
}

}  // namespace zt
