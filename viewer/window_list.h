// The frame's list of viewed files (its "&Window" menu), as the views use
// it: a view lists its file when it is made, renames its entry when it
// shows another file, and steps through the list for Prev and Next.  The
// frame implements it; item 0 is the frame's own title, items 1 and up are
// file names in the order they were listed.
#pragma once

#include "support/char_buf.h"

namespace zt {

class WindowList {
 public:
  // Adds `name` unless an item with exactly that text exists.
  virtual void listWindow(const char* name) = 0;
  // Replaces the text of the item equal to `oldName`; its position, or -1
  // when there is none.
  virtual int renameListedWindow(const char* oldName, const char* newName) = 0;
  // The position of the first item equal to `name` (case-sensitive), or -1.
  virtual int findListedWindow(const char* name) = 0;
  // False when the list has at most one item.  Otherwise a position at or
  // past the end stands for 1 and one of 0 or less for the last; the item
  // text there goes to `name`.
  virtual bool listedWindowAt(int position, CharBuf& name) = 0;

 protected:
  virtual ~WindowList() = default;
};

}  // namespace zt
