// The Field Definitions dialog: the list of "ztfld.dat" with Add, Edit and
// Delete, Ok to give the view the selected definition as its line
// template, de&Fault to give it the built-in one.  Every button but
// Cancel writes the whole list back, so the file always holds what the
// list shows.  A file of another kind is neither listed nor written over,
// and a definition that reads no bytes of the file is refused.
#pragma once

#include "engine/format/line_template.h"
#include "shell/dialog_builder.h"
#include "support/char_buf.h"

namespace zt {

class FieldDefinitionsDialog : public DialogBuilder {
 public:
  // The list is read from `readFrom` and written to `writeTo`, the full
  // names of "ztfld.dat" where it was found and where it is written
  // (system/data_file.h); `lineTemplate` is the view's.
  FieldDefinitionsDialog(const char* readFrom, const char* writeTo, LineTemplate& lineTemplate);

  // After the run: the view's template was replaced (Ok on a selected
  // definition, or de&Fault).
  bool templateChanged() const { return templateChanged_; }

 private:
  WORD loadList(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD choose(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD add(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD edit(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD remove(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD useDefault(HWND window, WORD id, UINT message, LPARAM parameter);

  // The selected index, -1 for none; with `text`, its text goes there.
  int selection(CharBuf* text) const;
  void save() const;
  void takeTemplate(const char* source);

  CharBuf readFrom_;
  CharBuf writeTo_;
  LineTemplate& lineTemplate_;
  WORD listId_;
  bool foreign_ = false;
  bool templateChanged_ = false;
};

}  // namespace zt
