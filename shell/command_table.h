// The 300 command entries that bind menu items, Alt+letter shortcuts and
// dialog controls to their handlers.  Entry i carries command id 100 + i;
// an entry is free while both its handler and its object are null.
#pragma once

#include "adapter/windows_interface.h"
#include "memory/heap/heap_object.h"
#include "shell/command_target.h"

namespace zt {

class WindowObject;

struct CommandEntry {
  CommandHandler handler;
  CommandTarget* object;  // of the member handler; the reserver for an entry only reserved
  MemberHandler member;
  WindowObject* owner;  // whose menu carries the item; receives the shortcut's command
  WORD shortcut;        // upper-case letter of Alt+letter, 0 for none
};

class CommandTable : public HeapObject {
 public:
  static constexpr WORD kFirstId = 100;
  static constexpr WORD kEntryCount = 300;

  CommandTable();
  CommandTable(const CommandTable&) = delete;
  CommandTable& operator=(const CommandTable&) = delete;

  // Takes the first free entry.  With neither handler nor object the entry
  // is only reserved, `reserver` standing in as its object.  All entries in
  // use: "Internal: Out of ID handles." through the fatal report.
  WORD allocate(CommandHandler handler, CommandTarget* object, MemberHandler member,
                WindowObject* owner, WORD shortcut, CommandTarget* reserver);
  // Ids outside 100 to 399 are ignored.
  void free(WORD id);
  // The entries neither in use nor reserved.
  WORD freeCount() const;
  // Frees every entry owned by `owner`.
  void freeOwnedBy(const WindowObject* owner);
  // The handler's answer; 0 for an id outside the table or without handler.
  WORD dispatch(HWND window, WORD id, UINT message, LPARAM parameter) const;
  // The lowest id whose shortcut is `letter` (any case) and whose owner is
  // `owner`; 0 for none.
  WORD findShortcut(const WindowObject* owner, char letter) const;
  // Null for an id outside the table.
  const CommandEntry* entry(WORD id) const;

 private:
  CommandEntry entries_[kEntryCount];
};

}  // namespace zt
