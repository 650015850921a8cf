// The settings object: the settings table bound to its data file, read
// once when made and written back at every normal end.
#pragma once

#include "memory/heap/heap_object.h"
#include "shell/settings_table.h"
#include "support/char_buf.h"

namespace zt {

class SettingsFile : public HeapObject {
 public:
  // Locates `name` as a data file (system/data_file.h) and reads it.  No
  // file, an unreadable one or one that is not a settings file leaves the
  // built-in values, without a message.
  SettingsFile(const SettingsProfile& profile, const char* name);
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  SettingsTable& table() { return table_; }
  const SettingsTable& table() const { return table_; }
  // Where the file is written (system/data_file.h): where it was found,
  // unless that was along PATH.
  const char* path() const { return path_.data(); }

  // Replaces the file whole or not at all; on failure shows "Can't open
  // %s." and answers false.
  bool save() const;

 private:
  void read(const char* found);

  SettingsTable table_;
  CharBuf path_;
};

}  // namespace zt
