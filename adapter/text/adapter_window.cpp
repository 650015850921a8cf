/*
 * Finds the text-mode windows behind handles and keeps the adapter's own records in a linked list.
 * Adding first drops an old record for the same address, so a window has at most one.
 */
#include "adapter/text/adapter_window.h"

#include "textwin/controls/dialog.h"
#include "textwin/windows/window_lists.h"

namespace zt {
namespace {

AdapterWindow* records = nullptr;

}  // namespace

TextWindow* liveWindow(HWND window) {
  for (TextWindow* w = FirstCreated(); w; w = w->cNext) {
    if (handleOf(w) == window) return w;
  }
  return nullptr;
}

TextWindow* liveWindow(HDC dc) { return liveWindow(reinterpret_cast<HWND>(dc)); }

AdapterWindow* adapterWindowOf(const TextWindow* window) {
  for (AdapterWindow* r = records; r; r = r->next) {
    if (r->window == window) return r;
  }
  return nullptr;
}

AdapterWindow& addAdapterWindow(TextWindow* window) {
  // A window freed without its close reaching the adapter left its record.
  dropAdapterWindow(window);
  auto* record = new AdapterWindow;
  record->window = window;
  record->next = records;
  records = record;
  return *record;
}

void dropAdapterWindow(const TextWindow* window) {
  // `link` points at the pointer that leads to the record, so unlinking the head and unlinking a
  // later record are the same assignment.
  for (AdapterWindow** link = &records; *link; link = &(*link)->next) {
    AdapterWindow* record = *link;
    if (record->window != window) continue;
    *link = record->next;
    DestroyDialogDescription(record->description);
    delete record;
    return;
  }
}

RegisteredClass& registeredClass() {
  static RegisteredClass registered;
  return registered;
}

}  // namespace zt
