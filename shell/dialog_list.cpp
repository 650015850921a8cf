/*
 * Finds the builder behind a dialog window by a linear search over window handles. Constructing a
 * list makes it the current one, and destroying it clears that pointer.
 */
#include "shell/dialog_list.h"

#include "shell/dialog_builder.h"

namespace zt {
namespace {

DialogList* theList = nullptr;

}  // namespace

DialogList* DialogList::current() { return theList; }

DialogList::DialogList() { theList = this; }

DialogList::~DialogList() {
  // A list constructed later stays current when an earlier one goes.
  if (theList == this) theList = nullptr;
}

void DialogList::add(DialogBuilder* builder) { builders_.add(builder); }

DialogBuilder* DialogList::find(HWND dialog) const {
  for (WORD i = 0; i < builders_.count(); ++i) {
    auto* builder = static_cast<DialogBuilder*>(builders_.at(i));
    if (builder->dialog() == dialog) return builder;
  }
  return nullptr;
}

void DialogList::remove(HWND dialog) {
  for (WORD i = 0; i < builders_.count(); ++i) {
    if (static_cast<DialogBuilder*>(builders_.at(i))->dialog() != dialog) continue;
    // Removal works on the collection's cursor, so it is moved to the match first.
    builders_.setCursor(i);
    builders_.removeCurrent();
    return;
  }
}

}  // namespace zt
