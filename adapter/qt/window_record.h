// What the desktop layer keeps for each window it made: the meaning of an
// HWND.  A handle is a pointer to a WindowRecord; it reaches a window only
// while the record is on the live list, so a handle kept past its window's
// end reaches nothing.
#pragma once

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <string>
#include <vector>

#include "adapter/windows_interface.h"

class QScrollBar;

namespace zt::qt {

enum class WindowKind {
  kFrame,        // a top-level window of the registered class
  kView,         // a child of the frame: a sub-window of its client area
  kDialog,       // a dialog made from a template
  kControl,      // a control of a dialog
  kProgressBar,  // a PROGRESS_CLASS child
};

// The control classes of a dialog's controls.
enum class ControlKind { kNone, kPushButton, kCheckBox, kStatic, kIcon, kEdit, kListBox };

struct RegisteredClass {
  std::string name;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  int windowBytes = 0;
  HBRUSH background = nullptr;
  HICON icon = nullptr;
};

struct WindowRecord {
  WindowKind kind = WindowKind::kFrame;
  ControlKind control = ControlKind::kNone;
  RegisteredClass* windowClass = nullptr;  // frames and views
  WNDPROC procedure = nullptr;
  DLGPROC dialogProcedure = nullptr;
  LONG_PTR windowLong = 0;
  DWORD style = 0;
  int id = 0;
  // A child's parent; a dialog's owner.
  WindowRecord* parent = nullptr;
  std::vector<WindowRecord*> children;  // in creation order
  std::string text;                     // the bytes the application gave
  // The outer widget (the frame's main window, a view's sub-window, the
  // dialog, the control) and the one whose area is the client area.
  QPointer<QWidget> widget;
  QPointer<QWidget> client;
  QPointer<QScrollBar> verticalBar;
  QPointer<QScrollBar> horizontalBar;
  // What waits to be painted, as InvalidateRect and ScrollWindow left it.
  QRegion pending;
  HMENU menu = nullptr;
  // Where SetScrollPos put each bar (SB_HORZ, SB_VERT): a bar's own move
  // is undone unless the application takes it up.
  int barPosition[2] = {0, 0};
  // WM_SIZE waits until WM_CREATE has been answered.
  bool created = false;
  // List boxes: the items as the application gave them.
  std::vector<std::string> items;
  // Dialogs.
  bool modal = false;
  bool ended = false;
  int result = 0;
  // Progress bars, 0-100.
  int progress = 0;
  // Controls: the longest text EM_LIMITTEXT allows (0: no limit).
  int textLimit = 0;
  // The text of TextOut by client row, while recording is on.
  std::vector<std::string> recordedRows;
  int recordedCellWidth = 0;  // the cell the rows are counted in
  int recordedCellHeight = 0;
  bool destroying = false;
};

inline HWND handleOf(WindowRecord* record) { return reinterpret_cast<HWND>(record); }

// The record of a live window, or null.
WindowRecord* liveRecord(HWND window);
// Made and put on the live list.
WindowRecord* addRecord(WindowKind kind, WindowRecord* parent);
// Taken off the live list (and its parent's children) and freed.
void dropRecord(WindowRecord* record);
// Every live record, oldest first.
const std::vector<WindowRecord*>& liveRecords();

// The record a widget belongs to: its own, or that of the nearest of its
// ancestors that has one.
WindowRecord* recordOfWidget(const QWidget* widget);
void bindWidget(QWidget* widget, WindowRecord* record);
void unbindWidget(QWidget* widget);

RegisteredClass* findClass(const char* name);
RegisteredClass* addClass(const WNDCLASS& windowClass);
// Every registered class; they live until the desktop stops.
void clearClasses();

// The frame: the first live top-level window of a registered class.
WindowRecord* frameRecord();

// Calls the window's procedure (the dialog procedure for a dialog); a
// window without one answers 1, as unhandled.
LRESULT callProcedure(WindowRecord* record, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zt::qt
