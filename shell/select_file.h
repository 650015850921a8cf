// The modal dialog in which the user picks a file to view: a file-spec
// field, the files the spec matches, the directories and places, and the
// current directory above them.  The caller's buffer brings the initial
// spec in and, when a file was chosen, takes its full name out.
#pragma once

#include "shell/dialog_builder.h"
#include "support/char_buf.h"

namespace zt {

class SelectFileDialog : public DialogBuilder {
 public:
  // Builds the dialog; the caller runs it with runModal().  Afterwards,
  // unless cancelled(), `result` holds the chosen file's absolute name.
  // `result` must be an owned buffer: a long name grows it.
  explicit SelectFileDialog(CharBuf& result);

 private:
  WORD fileListCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD directoryListCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD accept(HWND window, WORD id, UINT message, LPARAM parameter);

  // Combines the directory and the spec field into a path and moves there.
  // A name without wildcards is the choice (true); a pattern or a
  // directory refills both lists (false).
  bool applySpec();
  void listFiles(char* spec);
  void listDirectories(char* spec);
  void readSpec(CharBuf& out) const;

  WORD directoryId_;
  WORD filesId_;
  WORD directoriesId_;
  WORD specId_;
  WORD okId_;
  CharBuf& result_;
};

}  // namespace zt
