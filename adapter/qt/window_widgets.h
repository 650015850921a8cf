// The widgets behind the application's windows: the frame (a main window
// whose central widget, an MDI area, is its client area), each view (a
// sub-window of that area holding its client area and its scroll bars),
// and what they turn Qt's events into.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "adapter/qt/message_queue.h"
#include "adapter/windows_interface.h"

class QKeyEvent;
class QScrollBar;

namespace zt::qt {

struct WindowRecord;

HeldKeys heldKeysOf(Qt::KeyboardModifiers modifiers);
// Posts the key messages of a key press to the window.
void postKeyPress(WindowRecord* window, const QKeyEvent* event);
// WM_SIZE for the record's client area, with what its state says.
void sendSize(WindowRecord* window);

class FrameWidget : public QMainWindow {
 public:
  explicit FrameWidget(WindowRecord* record);
  QMdiArea* area() const { return area_; }
  HWND activeView = nullptr;  // the view that heard WM_SETFOCUS last

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  HWND handle_;
  QMdiArea* area_;
};

class ViewSubWindow : public QMdiSubWindow {
 public:
  explicit ViewSubWindow(WindowRecord* record);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  HWND handle_;
};

// The client area of a frame's view: painted through WM_PAINT, sized
// through WM_SIZE, its keys posted to the queue.
class ClientArea : public QWidget {
 public:
  explicit ClientArea(WindowRecord* record);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  HWND handle_;
  QPoint wheelRest_;  // what the wheel turned short of a notch
};

// Builds the client area and the scroll bars the style asks for inside
// the view's sub-window.
QWidget* makeViewPane(WindowRecord* record, DWORD style);

// WM_PAINT for the part of `widget` the event names; the painter exists
// for as long as the window procedure runs.
void paintThroughProcedure(WindowRecord* record, QWidget* widget, QPaintEvent* event);

}  // namespace zt::qt
