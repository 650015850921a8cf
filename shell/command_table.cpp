/*
 * Hands out command ids from a fixed array and routes each command to the handler or member
 * function stored for it. An id is the entry's index plus kFirstId, so dispatch needs no search,
 * and a freed id can be given out again. An entry counts as taken while it has a handler or an
 * object.
 */
#include "shell/command_table.h"

#include "support/error_report.h"
#include "support/string_utils.h"

namespace zt {
namespace {

bool isFree(const CommandEntry& entry) { return !entry.handler && !entry.object; }

}  // namespace

CommandTable::CommandTable() : entries_{} {}

WORD CommandTable::allocate(CommandHandler handler, CommandTarget* object, MemberHandler member,
                            WindowObject* owner, WORD shortcut, CommandTarget* reserver) {
  for (WORD i = 0; i < kEntryCount; ++i) {
    CommandEntry& entry = entries_[i];
    if (!isFree(entry)) continue;
    entry = {handler, object, member, owner, shortcut};
    // An id reserved without a handler needs some object to count as taken, so the reserver must
    // not be null; with no member stored, dispatch answers 0.
    if (!handler && !object) entry.object = reserver;
    return static_cast<WORD>(kFirstId + i);
  }
  fatalError("Internal: Out of ID handles.");
}

void CommandTable::free(WORD id) {
  if (id >= kFirstId && id < kFirstId + kEntryCount) entries_[id - kFirstId] = {};
}

WORD CommandTable::freeCount() const {
  WORD count = 0;
  for (const CommandEntry& entry : entries_) count += isFree(entry) ? 1 : 0;
  return count;
}

void CommandTable::freeOwnedBy(const WindowObject* owner) {
  // Entries made without an owner hold null here, and a null argument would clear them all.
  if (!owner) return;
  for (CommandEntry& entry : entries_) {
    if (entry.owner == owner) entry = {};
  }
}

WORD CommandTable::dispatch(HWND window, WORD id, UINT message, LPARAM parameter) const {
  const CommandEntry* found = entry(id);
  if (!found) return 0;
  if (found->handler) return found->handler(window, id, message, parameter);
  if (found->member && found->object)
    return (found->object->*found->member)(window, id, message, parameter);
  return 0;
}

WORD CommandTable::findShortcut(const WindowObject* owner, char letter) const {
  auto wanted = static_cast<WORD>(static_cast<unsigned char>(upperCaseLetter(letter)));
  // Entries without a shortcut hold 0, which a NUL character would match.
  if (wanted == 0) return 0;
  for (WORD i = 0; i < kEntryCount; ++i) {
    const CommandEntry& entry = entries_[i];
    if (!isFree(entry) && entry.shortcut == wanted && entry.owner == owner)
      return static_cast<WORD>(kFirstId + i);
  }
  return 0;
}

const CommandEntry* CommandTable::entry(WORD id) const {
  if (id < kFirstId || id >= kFirstId + kEntryCount) return nullptr;
  return &entries_[id - kFirstId];
}

}  // namespace zt
