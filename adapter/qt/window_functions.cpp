// Windows, classes and window queries on Qt's widgets.  Geometry is in
// pixels; a child's place is in its parent's client coordinates, and
// rectangles end just past their last pixel.
#include <QApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cstring>

#include "adapter/qt/device_context.h"
#include "adapter/qt/display_text.h"
#include "adapter/qt/layer_internals.h"
#include "adapter/qt/message_queue.h"
#include "adapter/qt/named_icons.h"
#include "adapter/qt/window_record.h"
#include "adapter/qt/window_widgets.h"
#include "adapter/windows_interface.h"

using namespace zt::qt;

namespace {

// The share serves the height as well: an available area of 1920 by 1040 gives a frame of 1536 by
// 832.
constexpr int kDefaultWidthShare = 4;  // of 5: a new frame's share of the screen
constexpr int kDefaultViewWidth = 480;
constexpr int kDefaultViewHeight = 320;

// Cuts the text to what fits and ends it with a zero: at a size of 4, "Button" becomes "But". With
// a null buffer or a size of zero or less nothing is written, so callers test both again before
// they measure the buffer.
void copyText(const std::string& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return;
  // The check above keeps size - 1 from going negative, which the cast would turn into a huge
  // count.
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// Adds the width to the left edge because QRect::right() names the last pixel inside: left 10 and
// width 5 give right() as 14, but 15 here.
RECT rectOf(const QRect& rect) {
  return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Gives null for a null record and for the other kinds, so callers test the result alone. The
// static cast rests on makeFrame, which puts a FrameWidget into its record's widget.
FrameWidget* frameWidgetOf(WindowRecord* record) {
  return record && record->kind == WindowKind::kFrame
             ? static_cast<FrameWidget*>(record->widget.data())
             : nullptr;
}

// Runs when a window is created and again from SetClassLongPtr for the live windows of a changed
// class. A window without a class or client, or a brush that yields no valid colour, leaves things
// as they were.
void applyBackground(WindowRecord* record) {
  if (!record->windowClass || !record->client) return;
  QColor colour = brushColour(record->windowClass->background);
  if (!colour.isValid()) return;
  // A frame's client is the viewport of its QMdiArea, and the area paints that from its own
  // background brush, so the colour goes to the area and not into a palette.
  if (auto* frame = frameWidgetOf(record)) {
    frame->area()->setBackground(colour);
    return;
  }
  QPalette palette = record->client->palette();
  palette.setColor(QPalette::Window, colour);
  record->client->setPalette(palette);
  record->client->update();
}

void showCaption(WindowRecord* record) {
  QWidget* widget = record->widget;
  if (!widget) return;
  if (record->kind == WindowKind::kControl) {
    showControlText(record);
    return;
  }
  widget->setWindowTitle(shownText(record->text));
}

// The view that lost the focus hears it first, then the one that took it.
void viewActivated(FrameWidget* frame, QMdiSubWindow* activated) {
  // Qt passes null when no sub-window is active any more; next is then null, and the view that
  // lost its place still hears WM_KILLFOCUS.
  WindowRecord* now = activated ? recordOfWidget(activated) : nullptr;
  HWND next = now ? handleOf(now) : nullptr;
  if (next == frame->activeView) return;
  // activeView is a handle kept from an earlier activation, and its window may have ended since,
  // so it is looked up before use. A view in the midst of its destruction is told nothing.
  if (WindowRecord* before = liveRecord(frame->activeView); before && !before->destroying)
    callProcedure(before, WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0);
  // Set only after WM_KILLFOCUS, so the losing view's procedure runs while activeView still names
  // that view.
  frame->activeView = next;
  if (!now || now->destroying) return;
  if (now->client) now->client->setFocus();
  callProcedure(now, WM_SETFOCUS, 0, 0);
}

// Frames and dialogs are left out, which keeps a dialog in its owner's children list out of
// GW_CHILD, the sibling commands and EnumChildWindows.
bool isChildKind(const WindowRecord* record) {
  return record->kind == WindowKind::kView || record->kind == WindowKind::kControl ||
         record->kind == WindowKind::kProgressBar;
}

// Children in creation order; dialogs are owned, not children.
std::vector<WindowRecord*> childrenOf(const WindowRecord* record) {
  std::vector<WindowRecord*> children;
  for (WindowRecord* child : record->children) {
    // A child under destruction may still stand in the list; skipping it keeps the walks from
    // handing out a window that is about to end.
    if (isChildKind(child) && !child->destroying) children.push_back(child);
  }
  return children;
}

// Depth first, each window ahead of its own children: a frame with views A and B, where A holds a
// progress bar P, gives A, P, B.
void collectDescendants(const WindowRecord* record, std::vector<HWND>& out) {
  for (WindowRecord* child : childrenOf(record)) {
    out.push_back(handleOf(child));
    collectDescendants(child, out);
  }
}

// The structure lives on the stack for this one call, so a procedure that needs its fields later
// must copy them during WM_CREATE. The values are those passed in: a view can see CW_USEDEFAULT as
// its width, while makeFrame passes the size it has worked out.
LRESULT sendCreate(WindowRecord* record, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                   int width, int height, HMENU menu, HINSTANCE instance, void* parameter) {
  CREATESTRUCT create{};
  create.lpCreateParams = parameter;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = record->parent ? handleOf(record->parent) : nullptr;
  create.cy = height;
  create.cx = width;
  create.y = y;
  create.x = x;
  create.style = static_cast<LONG>(style);
  create.lpszName = title;
  create.lpszClass = className;
  return callProcedure(record, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
}

// The view as a sub-window of the frame's area; its window rectangle is
// the sub-window's, its client area the pane's client.
void makeView(WindowRecord* record, WindowRecord* frame, int x, int y, int width, int height) {
  auto* sub = new ViewSubWindow(record);
  QWidget* pane = makeViewPane(record, record->style);
  sub->setWidget(pane);
  sub->setWindowTitle(shownText(record->text));
  // Adding makes the area's viewport the parent, so the geometry set next counts from there;
  // before that it would be in screen coordinates.
  static_cast<FrameWidget*>(frame->widget.data())->area()->addSubWindow(sub);
  // x and y fall back to 0 each by itself, but the width alone decides both sizes: CW_USEDEFAULT
  // as width gives 480 by 320, whatever height was passed.
  sub->setGeometry(x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                   width == CW_USEDEFAULT ? kDefaultViewWidth : width,
                   width == CW_USEDEFAULT ? kDefaultViewHeight : height);
  // The pane takes its size from the layout only once the sub-window is
  // shown; the view measures its client at its creation, before that.
  for (QWidget* widget : {static_cast<QWidget*>(sub), pane})
    if (QLayout* layout = widget->layout()) layout->activate();
  record->widget = sub;
  bindWidget(sub, record);
}

// The last steps that frames and views share. Null comes back when the procedure answers WM_CREATE
// with -1 or destroys its own window meanwhile; the record may be gone by then, so callers must
// not touch it again.
HWND finishCreation(WindowRecord* record, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                    int width, int height, HMENU menu, HINSTANCE instance, void* parameter) {
  applyBackground(record);
  HWND handle = handleOf(record);
  if (sendCreate(record, className, title, style, x, y, width, height, menu, instance, parameter) ==
      -1) {
    // The procedure can have destroyed the window and still return -1. The handle was taken before
    // the call, so the record is looked up rather than read.
    if (liveRecord(handle)) destroyWindowTree(record);
    return nullptr;
  }
  if (!liveRecord(handle)) return nullptr;
  record->created = true;
  // Shown only after WM_CREATE, so the procedure has set up its data before the window is first
  // painted.
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  return handle;
}

// Makes the top-level window: a record without a parent, a FrameWidget, and the MDI area in which
// makeView later places the views. The menu and instance given to CreateWindow are not passed on
// here; WM_CREATE carries null for both.
HWND makeFrame(RegisteredClass* windowClass, LPCSTR title, DWORD style, int x, int y, int width,
               int height, void* parameter) {
  WindowRecord* record = addRecord(WindowKind::kFrame, nullptr);
  record->windowClass = windowClass;
  record->procedure = windowClass->procedure;
  record->style = style;
  record->text = title ? title : "";
  auto* frame = new FrameWidget(record);
  record->widget = frame;
  // The viewport is the client, so GetClientRect and ClientToScreen measure the space where the
  // views lie and not the whole frame widget.
  record->client = frame->area()->viewport();
  bindWidget(frame, record);
  frame->setWindowTitle(shownText(record->text));
  QRect screen = QGuiApplication::primaryScreen()
                     ? QGuiApplication::primaryScreen()->availableGeometry()
                     : QRect(0, 0, 1024, 768);
  // As with views, the width alone decides whether both sizes are defaults.
  int w = width == CW_USEDEFAULT ? screen.width() * kDefaultWidthShare / 5 : width;
  int h = width == CW_USEDEFAULT ? screen.height() * kDefaultWidthShare / 5 : height;
  frame->resize(w, h);
  // Without an x the place is left to the desktop, and a y passed along with it has no effect.
  if (x != CW_USEDEFAULT) frame->move(x, y);
  if (windowClass->icon) frame->setWindowIcon(iconOf(windowClass->icon));
  // The frame is the context object of the connection, so the lambda, which holds a bare pointer
  // to it, is not called after the frame is gone.
  QObject::connect(frame->area(), &QMdiArea::subWindowActivated, frame,
                   [frame](QMdiSubWindow* activated) { viewActivated(frame, activated); });
  return finishCreation(record, windowClass->name.c_str(), title, style, x, y, w, h, nullptr,
                        nullptr, parameter);
}

}  // namespace

namespace zt::qt {

// For a frame this is the area's viewport, not the frame widget itself; other windows give their
// own widget, and a null window gives null.
QWidget* topWidgetOf(WindowRecord* window) {
  if (auto* frame = frameWidgetOf(window)) return frame->area()->viewport();
  return window ? window->widget.data() : nullptr;
}

// Ends a window with all it owns: WM_DESTROY and the children first, then the menu, the queued
// messages, the record and last the widget. The destroying mark, set before any procedure runs,
// turns a second call from within WM_DESTROY into nothing. The handle is taken early because a
// procedure may end the record, after which only a lookup can tell.
void destroyWindowTree(WindowRecord* record) {
  if (record->destroying) return;
  record->destroying = true;
  HWND handle = handleOf(record);
  // A dialog hears of its end while its controls are there to be walked;
  // the frame hears it after its views, as the text build tells it.
  bool dialog = record->kind == WindowKind::kDialog;
  // Controls and progress bars go without a WM_DESTROY.
  bool told = record->kind != WindowKind::kControl && record->kind != WindowKind::kProgressBar;
  if (dialog) {
    record->ended = true;
    callProcedure(record, WM_DESTROY, 0, 0);
    if (!liveRecord(handle)) return;
  }
  // A copy, so the loop holds whatever a child's end does to record->children. A procedure may
  // also end a sibling further on, hence the check of each child before its turn.
  std::vector<WindowRecord*> owned = record->children;
  for (WindowRecord* child : owned) {
    if (liveRecord(handleOf(child))) destroyWindowTree(child);
  }
  if (told && !dialog) callProcedure(record, WM_DESTROY, 0, 0);
  if (!liveRecord(handle)) return;
  if (record->menu) attachMenu(record, nullptr);
  // Queued messages are tied to the record, a waiting WM_TIMER among them, so they go before it
  // does.
  dropMessagesFor(record);
  QWidget* widget = record->widget;
  // Only the top of a destroyed tree deletes its widget here. When a dialog with a button closes,
  // the button's parent is already marked as destroying, so the button is left to go with the
  // dialog's widget. Children of a frame are dealt with one by one even while the frame itself is
  // ending. This must be read before dropRecord, as the record is not to be used afterwards.
  bool top =
      !record->parent || record->parent->kind == WindowKind::kFrame || !record->parent->destroying;
  dropRecord(record);
  if (!widget || !top) return;
  // Hidden first: a sub-window taken out of its area is a window of its own.
  widget->hide();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(widget); sub && sub->mdiArea()) {
    QMdiArea* area = sub->mdiArea();
    area->removeSubWindow(sub);
    // With its last view gone the frame takes the keys, as before its first.
    if (area->subWindowList().isEmpty()) area->setFocus();
  }
  // Later: the widget may be the sender of the signal being handled.
  widget->deleteLater();
}

}  // namespace zt::qt

// Needs a QApplication that already exists, as well as a name and a procedure, and gives 0
// otherwise. The 1 only reports success; CreateWindow finds the class by its name.
ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
  if (!QApplication::instance()) return 0;
  addClass(*windowClass);
  return 1;
}

// Makes one of three things: a progress bar under a live parent, a frame for a registered class
// without a parent, or a view when the parent is a frame. An unknown class, or a registered class
// under a parent that is no frame, gives null.
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* parameter) {
  WindowRecord* parentRecord = liveRecord(parent);
  // A parent that was named but is no longer live is a failure; taken as "no parent", it would
  // produce another frame.
  if (parent && !parentRecord) return nullptr;
  // The built-in name is tested before the registered classes, so a class registered under that
  // same name is not reached here.
  if (className && std::strcmp(className, PROGRESS_CLASS) == 0) {
    if (!parentRecord) return nullptr;
    return handleOf(createProgressBar(parentRecord, x, y, width, height, style & WS_VISIBLE));
  }
  RegisteredClass* windowClass = findClass(className);
  if (!windowClass) return nullptr;
  if (!parentRecord) return makeFrame(windowClass, title, style, x, y, width, height, parameter);
  if (parentRecord->kind != WindowKind::kFrame) return nullptr;
  WindowRecord* record = addRecord(WindowKind::kView, parentRecord);
  record->windowClass = windowClass;
  record->procedure = windowClass->procedure;
  record->style = style;
  // For a child window the menu argument carries its number: 12 passed as an HMENU comes back as
  // 12 from GetDlgCtrlID and GWL_ID.
  record->id = static_cast<int>(reinterpret_cast<std::uintptr_t>(menu));
  record->text = title ? title : "";
  makeView(record, parentRecord, x, y, width, height);
  return finishCreation(record, className, title, style, x, y, width, height, menu, instance,
                        parameter);
}

BOOL DestroyWindow(HWND window) {
  WindowRecord* record = liveRecord(window);
  // A window already being destroyed counts as gone, so a call from its own WM_DESTROY returns 0
  // and changes nothing.
  if (!record || record->destroying) return 0;
  destroyWindowTree(record);
  return 1;
}

// The result tells whether the window was visible before the call, not whether the call worked; 0
// also stands for a window that is not live.
BOOL ShowWindow(HWND window, int command) {
  WindowRecord* record = liveRecord(window);
  QWidget* widget = record ? record->widget.data() : nullptr;
  if (!widget) return 0;
  BOOL wasVisible = widget->isVisible() ? 1 : 0;
  switch (command) {
    case SW_HIDE:
      widget->hide();
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      widget->showMinimized();
      break;
    case SW_SHOWMAXIMIZED:
      widget->showMaximized();
      break;
    case SW_RESTORE:
      widget->showNormal();
      break;
    default:
      // show() leaves a minimised or maximised state as it is; SW_RESTORE is the command that goes
      // back to the normal size.
      widget->show();
      break;
  }
  return wasVisible;
}

// Returns the window that had the focus before, also when the target is not live and the focus
// stays put.
HWND SetFocus(HWND window) {
  HWND before = GetFocus();
  WindowRecord* record = liveRecord(window);
  if (!record || !record->widget) return before;
  switch (record->kind) {
    case WindowKind::kView:
      // Making the sub-window active can run viewActivated, so WM_KILLFOCUS and WM_SETFOCUS may
      // reach the views' procedures before this call returns.
      if (auto* sub = qobject_cast<QMdiSubWindow*>(record->widget.data()); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
      if (record->client) record->client->setFocus();
      break;
    case WindowKind::kFrame:
      record->widget->activateWindow();
      // While a view is active it keeps the keys; the area takes them only when there is none.
      if (auto* frame = frameWidgetOf(record); frame && !frame->area()->activeSubWindow())
        frame->area()->setFocus();
      break;
    case WindowKind::kDialog:
      record->widget->activateWindow();
      break;
    default:
      record->widget->setFocus();
      break;
  }
  return before;
}

// Without a window manager no window is active, yet the top one, a modal
// dialog or the frame, has its focus widget.
HWND GetFocus() {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) {
    QWidget* top = QApplication::activeModalWidget();
    if (!top) {
      WindowRecord* frame = frameRecord();
      top = frame ? frame->widget.data() : nullptr;
    }
    // A window remembers which of its widgets was given the focus even while it is inactive; if
    // none was, the window itself stands for it.
    focus = top ? top->focusWidget() : nullptr;
    if (!focus) focus = top;
  }
  WindowRecord* record = recordOfWidget(focus);
  return record ? handleOf(record) : nullptr;
}

void SetWindowText(HWND window, LPCSTR text) {
  WindowRecord* record = liveRecord(window);
  if (!record) return;
  // The record keeps the text as given, so GetWindowText returns that and not the form shownText
  // makes for display.
  record->text = text ? text : "";
  showCaption(record);
}

// Returns the length that landed in the buffer, not that of the whole text: 3 when "Report" goes
// into a buffer of 4. A window that is not live gives an empty string and 0.
int GetWindowText(HWND window, LPSTR buffer, int size) {
  WindowRecord* record = liveRecord(window);
  copyText(record ? record->text : std::string(), buffer, size);
  return buffer && size > 0 ? static_cast<int>(std::strlen(buffer)) : 0;
}

int GetClassName(HWND window, LPSTR buffer, int size) {
  WindowRecord* record = liveRecord(window);
  std::string name;
  if (record && record->windowClass) {
    name = record->windowClass->name;
  } else if (record && record->kind == WindowKind::kProgressBar) {
    name = PROGRESS_CLASS;
  } else if (record && record->kind == WindowKind::kDialog) {
    // The class name Windows itself gives to dialogs.
    name = "#32770";
  } else if (record) {
    // Indexed by the numeric value of record->control, so the order here must follow that enum,
    // and a new kind of control needs its entry. Kinds that share a class name repeat it.
    static const char* const kNames[] = {"",       "Button", "Button", "Static",
                                         "Static", "Edit",   "ListBox"};
    name = kNames[static_cast<int>(record->control)];
  }
  copyText(name, buffer, size);
  return buffer && size > 0 ? static_cast<int>(std::strlen(buffer)) : 0;
}

// Changes the brush of the class, not of one window: the live windows of that class are recoloured
// at once, and later ones take it in finishCreation. The old brush is returned and not deleted
// here. Any index but GCLP_HBRBACKGROUND gives 0.
ULONG_PTR SetClassLongPtr(HWND window, int index, LONG_PTR value) {
  WindowRecord* record = liveRecord(window);
  if (!record || !record->windowClass || index != GCLP_HBRBACKGROUND) return 0;
  RegisteredClass* windowClass = record->windowClass;
  HBRUSH before = windowClass->background;
  windowClass->background = reinterpret_cast<HBRUSH>(value);
  for (WindowRecord* other : liveRecords()) {
    if (other->windowClass == windowClass) applyBackground(other);
  }
  return reinterpret_cast<ULONG_PTR>(before);
}

ULONG_PTR GetClassLongPtr(HWND window, int index) {
  WindowRecord* record = liveRecord(window);
  if (!record || !record->windowClass || index != GCLP_HBRBACKGROUND) return 0;
  return reinterpret_cast<ULONG_PTR>(record->windowClass->background);
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
  WindowRecord* record = liveRecord(window);
  if (!record) return 0;
  LONG_PTR before = 0;
  switch (index) {
    // Index 0 is the window's own slot, a single LONG_PTR. It exists only if the class was
    // registered with room for one: where a LONG_PTR has 8 bytes, a class with 4 extra bytes gets
    // 0 and nothing is stored.
    case 0:
      if (!record->windowClass ||
          record->windowClass->windowBytes < static_cast<int>(sizeof(LONG_PTR)))
        return 0;
      before = record->windowLong;
      record->windowLong = value;
      return before;
    case GWL_ID:
      before = record->id;
      record->id = static_cast<int>(value);
      return before;
    // Only the record changes; the widget is not restyled here.
    case GWL_STYLE:
      before = static_cast<LONG_PTR>(record->style);
      record->style = static_cast<DWORD>(value);
      return before;
    // The old procedure is returned so that its replacement can pass messages on to it.
    case GWL_WNDPROC:
      before = reinterpret_cast<LONG_PTR>(record->procedure);
      record->procedure = reinterpret_cast<WNDPROC>(value);
      return before;
    default:
      return 0;
  }
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
  WindowRecord* record = liveRecord(window);
  if (!record) return 0;
  switch (index) {
    case 0:
      if (!record->windowClass ||
          record->windowClass->windowBytes < static_cast<int>(sizeof(LONG_PTR)))
        return 0;
      return record->windowLong;
    case GWL_ID:
      return record->id;
    case GWL_STYLE:
      return static_cast<LONG_PTR>(record->style);
    case GWL_WNDPROC:
      return reinterpret_cast<LONG_PTR>(record->procedure);
    default:
      return 0;
  }
}

// For a dialog this is its owner, which the record keeps as its parent.
HWND GetParent(HWND window) {
  WindowRecord* record = liveRecord(window);
  return record && record->parent ? handleOf(record->parent) : nullptr;
}

int GetDlgCtrlID(HWND window) {
  WindowRecord* record = liveRecord(window);
  return record ? record->id : 0;
}

// The rectangle is written in every case: a window that is not live or has no client leaves it all
// zero.
void GetClientRect(HWND window, RECT* rect) {
  *rect = RECT{0, 0, 0, 0};
  WindowRecord* record = liveRecord(window);
  if (!record || !record->client) return;
  rect->right = record->client->width();
  rect->bottom = record->client->height();
}

void GetWindowRect(HWND window, RECT* rect) {
  *rect = RECT{0, 0, 0, 0};
  WindowRecord* record = liveRecord(window);
  QWidget* widget = record ? record->widget.data() : nullptr;
  if (!widget) return;
  // A top-level window is measured with its title bar and borders. Any other is its widget's own
  // area moved to screen coordinates; for a view that is the sub-window, title bar included.
  if (widget->isWindow()) {
    *rect = rectOf(widget->frameGeometry());
    return;
  }
  *rect = rectOf(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

void ClientToScreen(HWND window, POINT* point) {
  WindowRecord* record = liveRecord(window);
  // Without a client to measure from, the point stays as it came.
  if (!record || !record->client) return;
  QPoint at = record->client->mapToGlobal(QPoint(point->x, point->y));
  *point = POINT{at.x(), at.y()};
}

void ScreenToClient(HWND window, POINT* point) {
  WindowRecord* record = liveRecord(window);
  if (!record || !record->client) return;
  QPoint at = record->client->mapFromGlobal(QPoint(point->x, point->y));
  *point = POINT{at.x(), at.y()};
}

// A minimised or maximised view keeps the place its state gives it.
BOOL SetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT flags) {
  WindowRecord* record = liveRecord(window);
  QWidget* widget = record ? record->widget.data() : nullptr;
  if (!widget) return 0;
  if (record->kind == WindowKind::kView && (widget->isMinimized() || widget->isMaximized()))
    return 1;
  // For a top-level window the place includes the title bar and borders, as in GetWindowRect; for
  // others it is in the parent widget's coordinates. Whatever a flag excludes keeps the value read
  // here.
  QRect place = widget->isWindow() ? widget->frameGeometry() : widget->geometry();
  if (!(flags & SWP_NOMOVE)) place.moveTo(x, y);
  if (!(flags & SWP_NOSIZE)) place.setSize(QSize(std::max(cx, 0), std::max(cy, 0)));
  if (widget->isWindow()) {
    widget->move(place.topLeft());
    // resize() takes the size without the decoration, so that is subtracted: asked for 800 by 600
    // with a decoration of 16 by 39, the widget becomes 784 by 561.
    QSize frame = widget->frameGeometry().size() - widget->size();
    widget->resize(place.size() - frame);
  } else {
    widget->setGeometry(place);
  }
  // The window to be placed after is ignored; the one change of order made is to the top, and
  // either flag prevents it.
  if (!(flags & SWP_NOZORDER) && !(flags & SWP_NOACTIVATE)) widget->raise();
  return 1;
}

BOOL IsIconic(HWND window) {
  WindowRecord* record = liveRecord(window);
  return record && record->widget && record->widget->isMinimized() ? 1 : 0;
}

BOOL IsZoomed(HWND window) {
  WindowRecord* record = liveRecord(window);
  return record && record->widget && record->widget->isMaximized() ? 1 : 0;
}

// The caption shows the active view by itself; there is nothing to invert.
BOOL FlashWindow(HWND window, BOOL) {
  WindowRecord* record = liveRecord(window);
  return record && record->widget && record->widget->isActiveWindow() ? 1 : 0;
}

BOOL BringWindowToTop(HWND window) {
  WindowRecord* record = liveRecord(window);
  if (!record || !record->widget) return 0;
  record->widget->raise();
  return 1;
}

// The MDI area keeps minimised views in their row by itself.
void ArrangeIconicWindows(HWND) {}

// Takes the sizes from the current Qt style, so that a program's sums agree with what is drawn. An
// index not listed gives 0.
int GetSystemMetrics(int index) {
  QStyle* style = QApplication::style();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!style) return 0;
  int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  int caption = style->pixelMetric(QStyle::PM_TitleBarHeight);
  switch (index) {
    case SM_CXSCREEN:
      return screen ? screen->geometry().width() : 0;
    case SM_CYSCREEN:
      return screen ? screen->geometry().height() : 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return style->pixelMetric(QStyle::PM_ScrollBarExtent);
    case SM_CYCAPTION:
      return caption;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CYMENU:
      // With a font 16 high, a margin of 2 and an item spacing of 3 this is 16 + 4 + 6 = 26.
      return QFontMetrics(QApplication::font()).height() +
             2 * style->pixelMetric(QStyle::PM_MenuBarVMargin) +
             2 * style->pixelMetric(QStyle::PM_MenuBarItemSpacing);
    // With a caption of 30 and a frame of 4 the least width is 128, and the least height below is
    // 38.
    case SM_CXMIN:
      return 4 * caption + 2 * frame;
    case SM_CYMIN:
      return caption + 2 * frame;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return frame;
    default:
      return 0;
  }
}

HWND GetWindow(HWND window, UINT command) {
  WindowRecord* record = liveRecord(window);
  if (!record) return nullptr;
  if (command == GW_CHILD) {
    auto children = childrenOf(record);
    return children.empty() ? nullptr : handleOf(children.front());
  }
  if (command == GW_OWNER) {
    // Only a dialog has an owner; a view or control gives null here and is asked through
    // GetParent.
    return record->kind == WindowKind::kDialog && record->parent ? handleOf(record->parent)
                                                                 : nullptr;
  }
  if (!record->parent || !isChildKind(record)) return nullptr;
  auto siblings = childrenOf(record->parent);
  // A window being destroyed is missing from childrenOf, so it is not found and has no siblings to
  // give.
  auto at = std::find(siblings.begin(), siblings.end(), record);
  if (at == siblings.end()) return nullptr;
  switch (command) {
    // The order is that of creation, not of stacking. Among A, B and C, the next after A is B, and
    // both the one before A and the one after C are null.
    case GW_HWNDFIRST:
      return handleOf(siblings.front());
    case GW_HWNDLAST:
      return handleOf(siblings.back());
    case GW_HWNDNEXT:
      return at + 1 == siblings.end() ? nullptr : handleOf(*(at + 1));
    case GW_HWNDPREV:
      return at == siblings.begin() ? nullptr : handleOf(*(at - 1));
    default:
      return nullptr;
  }
}

HWND GetNextWindow(HWND window, UINT command) { return GetWindow(window, command); }

// Every descendant, as they stood when the walk began: the callback may
// close some.
BOOL EnumChildWindows(HWND window, WNDENUMPROC callback, LPARAM value) {
  WindowRecord* record = liveRecord(window);
  if (!record || !callback) return 0;
  std::vector<HWND> descendants;
  collectDescendants(record, descendants);
  for (HWND child : descendants) {
    // The list holds handles, so a window the callback closed is skipped. A 0 from the callback
    // stops the walk, yet the result is still 1.
    if (liveRecord(child) && !callback(child, value)) break;
  }
  return 1;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  WindowRecord* record = liveRecord(window);
  if (!record) return 0;
  // GetKeyState sets the top bit of its result while the key is down, which makes the value
  // negative.
  bool control = GetKeyState(static_cast<int>(VK_CONTROL)) < 0;
  switch (message) {
    case WM_CLOSE:
      // Closes without asking; a procedure that wants to ask first must handle WM_CLOSE and not
      // pass it on.
      DestroyWindow(window);
      return 0;
    case WM_SYSCHAR:
      // A view leaves its Alt keys to the frame, whose menu bar has the
      // last word.
      if (record->kind == WindowKind::kView && record->parent)
        return SendMessage(handleOf(record->parent), message, wParam, 0);
      if (record->kind == WindowKind::kFrame &&
          !openMenuByMnemonic(record, static_cast<char>(wParam)))
        QApplication::beep();
      return 0;
    case WM_SYSKEYDOWN:
      // The function keys have consecutive codes, so VK_F1 + 3 is F4 and VK_F1 + 9 is F10. Alt+F4
      // closes the frame whichever window got the key, and the message is posted so that the frame
      // ends from the message loop and not inside this key's handling.
      if (wParam == VK_F1 + 3) {
        if (WindowRecord* frame = frameRecord()) postInput(frame, WM_CLOSE, 0, 0, HeldKeys{});
      } else if (wParam == VK_F1 + 9) {
        if (WindowRecord* frame = frameRecord()) openMenuBar(frame);
      }
      return 0;
    case WM_KEYDOWN:
      // F10 opens the frame's menu bar with or without Alt. Ctrl+F4 and Ctrl+F6 close the view or
      // go on to the next one, and do nothing in other kinds of window.
      if (wParam == VK_F1 + 9) {
        if (WindowRecord* frame = frameRecord()) openMenuBar(frame);
      } else if (control && wParam == VK_F1 + 3 && record->kind == WindowKind::kView) {
        postInput(record, WM_CLOSE, 0, 0, HeldKeys{});
      } else if (control && wParam == VK_F1 + 5 && record->kind == WindowKind::kView) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(record->widget.data()); sub && sub->mdiArea())
          sub->mdiArea()->activateNextSubWindow();
      }
      return 0;
    default:
      return 0;
  }
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = liveRecord(window);
  if (!record) return 0;
  // Controls and progress bars are answered by the adapter itself; other kinds go straight to
  // their window procedure, past the message queue.
  if (record->kind == WindowKind::kControl || record->kind == WindowKind::kProgressBar)
    return sendControlMessage(record, message, wParam, lParam);
  return callProcedure(record, message, wParam, lParam);
}

// The procedure's own address serves as the instance, so FreeProcInstance has nothing to release.
FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE) { return procedure; }

void FreeProcInstance(FARPROC) {}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
  // A numbered resource names no icon of ours.
  if (reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF) return nullptr;
  // A null name has already failed the test above, so only real pointers get here.
  return iconHandleOf(name);
}

// Every widget shows the desktop's arrow unless it asks for another.
HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
  // The name is compared as a pointer, not as text, and that pointer serves as the handle; no
  // cursor object is made.
  return name == IDC_ARROW ? reinterpret_cast<HCURSOR>(const_cast<char*>(name)) : nullptr;
}
