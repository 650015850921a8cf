// The frame's "&Window" pop-up as the views' window list: item 0 is the
// frame's own title, items 1 and up the names of files, in the order they
// were added.  The names are kept here as they were given, since a menu
// shows a text in its own way (a tab as blanks, an "&" as the mark of a
// key).  Every item has one of the Application's list ids, however many
// files there are, and runs `chooser` (window_chooser.h).  The pop-up is
// made and added to the menu bar when the first name arrives; the
// Application holds it.
//
// A pull-down holds a bounded amount of text: once the items shown fill
// kShownText bytes, later names are listed without an item of their own,
// and Prev and Next of a view reach them.
#pragma once

#include <cstddef>

#include "shell/command_target.h"
#include "support/string_collection.h"
#include "viewer/window_list.h"

namespace zt {

class WindowMenu final : public WindowList {
 public:
  static constexpr std::size_t kShownText = 48000;

  explicit WindowMenu(CommandHandler chooser) : chooser_(chooser) {}

  void listWindow(const char* name) override;
  int renameListedWindow(const char* oldName, const char* newName) override;
  int findListedWindow(const char* name) override;
  bool listedWindowAt(int position, CharBuf& name) override;
  // The number of names listed, the frame's title counted; 0 before the
  // pop-up exists.
  int count() const { return names_.count(); }
  // The number of them the pull-down shows as items.
  int shown() const { return shown_; }
  // The name of the item whose command is `id`; false for none.
  bool nameOf(WORD id, CharBuf& name) const;

 private:
  HMENU create();
  void append(HMENU menu, const char* name);

  CommandHandler chooser_;
  StringCollection names_;
  int shown_ = 0;
  std::size_t shownText_ = 0;
};

}  // namespace zt
