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
// and the pull-down ends in "&More windows...", which finds any name of
// the list (more_windows.h); Prev and Next of a view reach them too.
#pragma once

#include <cstddef>

#include "shell/command_target.h"
#include "support/sorted_collection.h"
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
  // The name at `position`, from 0 (the frame's title); null past the end.
  const char* nameAt(int position) const;
  // The command of "&More windows...", 0 while every name is shown.
  WORD moreId() const { return moreId_; }

 private:
  HMENU create();
  void append(HMENU menu, const char* name);

  // The names in byte order, for telling at once whether one is listed.
  class NameOrder final : public SortedCollection {
   protected:
    int compare(const void* a, const void* b) const override;
  };

  CommandHandler chooser_;
  StringCollection names_;
  NameOrder order_;
  int shown_ = 0;
  std::size_t shownText_ = 0;
  WORD moreId_ = 0;
};

}  // namespace zt
