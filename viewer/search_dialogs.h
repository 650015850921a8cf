// The two dialogs of a view's search commands.
//
// SearchTextDialog ("Search Text") edits the view's search text; its two
// check boxes flip the case-sensitive and regular-expression flags the
// moment they are pressed, so Cancel keeps what they changed.  Ok copies
// the field into the search text.
//
// HitListDialog shows the hits collected by List, titled
//
//   "%d occurences of \"%s\""                      every hit is listed
//   "First %d occurences of \"%s\" (list full)"    the list box is full
//   "First %d occurences of \"%s\" (stopped)"      the user stopped List
//
// with the number of entries and the search text.  Choosing an entry (Ok
// or a double click) puts its line (text) or dump line (dump) into the
// saved top line, sets the state's hit-chosen flag and ends the dialog; with nothing selected the
// dialog stays open.
#pragma once

#include "shell/dialog_builder.h"
#include "viewer/hit_list.h"
#include "viewer/view_position.h"
#include "viewer/view_window.h"

namespace zt {

class SearchTextDialog : public DialogBuilder {
 public:
  SearchTextDialog(ViewPosition& fields, SearchDialogState& state);

 private:
  WORD caseToggle(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD patternToggle(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD toggle(std::uint16_t& flag, WORD id, UINT message);
  WORD accept(HWND window, WORD id, UINT message, LPARAM parameter);

  ViewPosition& fields_;
  SearchDialogState& state_;
};

class HitListDialog : public DialogBuilder {
 public:
  // The list box takes the state's hit list when the dialog initialises
  // and releases it; `end` says why the list ends where it does.
  HitListDialog(ViewPosition& fields, SearchDialogState& state, HitListEnd end);

 private:
  WORD listCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD choose(HWND window, WORD id, UINT message, LPARAM parameter);

  ViewPosition& fields_;
  SearchDialogState& state_;
};

}  // namespace zt
