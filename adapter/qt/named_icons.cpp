/*
 * Keeps one list of icons for the whole program, where an entry's own address serves as its
 * handle: a name is looked up to get the handle, and the list is walked again to turn a handle
 * back into an icon.
 */
#include "adapter/qt/named_icons.h"

#include <strings.h>

#include <list>
#include <string>

namespace zt::qt {
namespace {

struct NamedIcon {
  std::string name;
  QIcon icon;
};

// A list, so that a handle, the address of an entry, stays good.
std::list<NamedIcon>& icons() {
  static std::list<NamedIcon> named;
  return named;
}

}  // namespace

void setNamedIcon(const char* name, const QIcon& icon) {
  // A name already known, in whatever case, has its icon replaced in its entry, so handles given
  // out before stay good and now show the new icon.
  if (HICON known = iconHandleOf(name)) {
    reinterpret_cast<NamedIcon*>(known)->icon = icon;
    return;
  }
  icons().push_back({name, icon});
}

QIcon iconOf(HICON icon) {
  for (const NamedIcon& named : icons()) {
    if (reinterpret_cast<HICON>(const_cast<NamedIcon*>(&named)) == icon) return named.icon;
  }
  return QIcon();
}

HICON iconHandleOf(const char* name) {
  if (!name) return nullptr;
  for (NamedIcon& named : icons()) {
    if (strcasecmp(named.name.c_str(), name) == 0) return reinterpret_cast<HICON>(&named);
  }
  return nullptr;
}

}  // namespace zt::qt
