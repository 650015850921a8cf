// The dialogs being shown, each by its builder; the standard dialog
// procedure adds a builder when its dialog initialises and removes it when
// the dialog is destroyed.
#pragma once

#include "adapter/windows_interface.h"
#include "support/collection.h"

namespace zt {

class DialogBuilder;

class DialogList : public HeapObject {
 public:
  // The one list, made at start-up; null outside its life.
  static DialogList* current();
  DialogList();
  ~DialogList();
  DialogList(const DialogList&) = delete;
  DialogList& operator=(const DialogList&) = delete;

  void add(DialogBuilder* builder);
  // The builder whose dialog is `dialog`, or null.
  DialogBuilder* find(HWND dialog) const;
  void remove(HWND dialog);
  WORD count() const { return builders_.count(); }

 private:
  Collection builders_;
};

}  // namespace zt
