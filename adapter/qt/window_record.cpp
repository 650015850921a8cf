/*
 * Holds the state the desktop layer shares: the live window records, the widgets bound to them and
 * the registered classes. addRecord puts a record on the live list, and dropRecord frees it after
 * undoing the links to it from its parent, its children and the widget map. A handle is resolved
 * through the live list, and callProcedure carries messages to the application.
 */
#include "adapter/qt/window_record.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace zt::qt {
namespace {

std::vector<WindowRecord*>& records() {
  static std::vector<WindowRecord*> live;
  return live;
}

std::unordered_map<const QWidget*, WindowRecord*>& widgetRecords() {
  static std::unordered_map<const QWidget*, WindowRecord*> bound;
  return bound;
}

// Held by pointer so that a RegisteredClass keeps its address when the vector grows.
std::vector<std::unique_ptr<RegisteredClass>>& classes() {
  static std::vector<std::unique_ptr<RegisteredClass>> registered;
  return registered;
}

}  // namespace

WindowRecord* liveRecord(HWND window) {
  if (!window) return nullptr;
  auto* wanted = reinterpret_cast<WindowRecord*>(window);
  const auto& live = records();
  // The handle is only compared by address, so one whose record was freed can still be asked
  // about.
  return std::find(live.begin(), live.end(), wanted) != live.end() ? wanted : nullptr;
}

WindowRecord* addRecord(WindowKind kind, WindowRecord* parent) {
  auto* record = new WindowRecord;
  record->kind = kind;
  record->parent = parent;
  if (parent) parent->children.push_back(record);
  records().push_back(record);
  return record;
}

void dropRecord(WindowRecord* record) {
  auto& live = records();
  live.erase(std::remove(live.begin(), live.end(), record), live.end());
  if (record->parent) {
    auto& siblings = record->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), record), siblings.end());
  }
  // Children are not freed with their parent; they stay live without one.
  for (WindowRecord* child : record->children) child->parent = nullptr;
  auto& bound = widgetRecords();
  // Several widgets may be bound to one record, so the whole map is walked; erase returns the next
  // entry.
  for (auto it = bound.begin(); it != bound.end();) {
    it = it->second == record ? bound.erase(it) : std::next(it);
  }
  delete record;
}

const std::vector<WindowRecord*>& liveRecords() { return records(); }

WindowRecord* recordOfWidget(const QWidget* widget) {
  const auto& bound = widgetRecords();
  for (; widget; widget = widget->parentWidget()) {
    auto found = bound.find(widget);
    if (found != bound.end()) return found->second;
  }
  return nullptr;
}

void bindWidget(QWidget* widget, WindowRecord* record) { widgetRecords()[widget] = record; }

void unbindWidget(QWidget* widget) { widgetRecords().erase(widget); }

RegisteredClass* findClass(const char* name) {
  if (!name) return nullptr;
  for (const auto& registered : classes()) {
    if (registered->name == name) return registered.get();
  }
  return nullptr;
}

RegisteredClass* addClass(const WNDCLASS& windowClass) {
  // Registering a name again overwrites the class in place, so pointers to it see the new values.
  RegisteredClass* registered = findClass(windowClass.lpszClassName);
  if (!registered) {
    classes().push_back(std::make_unique<RegisteredClass>());
    registered = classes().back().get();
    registered->name = windowClass.lpszClassName ? windowClass.lpszClassName : "";
  }
  registered->style = windowClass.style;
  registered->procedure = windowClass.lpfnWndProc;
  registered->windowBytes = windowClass.cbWndExtra;
  registered->background = windowClass.hbrBackground;
  registered->icon = windowClass.hIcon;
  return registered;
}

// Pointers obtained from findClass and addClass dangle after this.
void clearClasses() { classes().clear(); }

WindowRecord* frameRecord() {
  for (WindowRecord* record : records()) {
    if (record->kind == WindowKind::kFrame && !record->destroying) return record;
  }
  return nullptr;
}

// The procedure may destroy the window, so a caller must look the handle up again before it goes
// on using the record.
LRESULT callProcedure(WindowRecord* record, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!record) return 1;
  HWND handle = handleOf(record);
  if (record->dialogProcedure) return record->dialogProcedure(handle, message, wParam, lParam);
  if (record->procedure) return record->procedure(handle, message, wParam, lParam);
  return 1;
}

}  // namespace zt::qt
