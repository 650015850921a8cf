// The frame's "&Window" pop-up as the views' window list: item 0 is the
// frame's own title, items 1 and up the names of files, in the order they
// were added.  Every item runs `chooser` (window_chooser.h).  The pop-up
// is made and added to the menu bar when the first name arrives; the
// Application holds it.
#pragma once

#include "shell/command_target.h"
#include "viewer/window_list.h"

namespace zt {

class WindowMenu final : public WindowList {
 public:
  explicit WindowMenu(CommandHandler chooser) : chooser_(chooser) {}

  void listWindow(const char* name) override;
  int renameListedWindow(const char* oldName, const char* newName) override;
  int findListedWindow(const char* name) override;
  bool listedWindowAt(int position, CharBuf& name) override;
  // The number of items, 0 before the pop-up exists.
  int count() const;

 private:
  HMENU create();
  void append(HMENU menu, const char* text);

  CommandHandler chooser_;
};

}  // namespace zt
