/*
 * Turns Qt events into window messages. Scrolling, sizes and painting go to the window procedure
 * at once, while keys, mouse buttons and close requests are posted to the queue. The widgets keep
 * a handle rather than a record and look it up when an event comes, because the window may have
 * been destroyed in the meantime. Scroll bars report what the user asks for and then go back to
 * the position the application last set.
 */
#include "adapter/qt/window_widgets.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "adapter/qt/key_translation.h"
#include "adapter/qt/window_record.h"

namespace zt::qt {
namespace {

constexpr int kWheelNotch = 120;
constexpr int kLinesPerNotch = 3;
constexpr int kBarRange = 100;
constexpr int kBarPage = 10;

// Unlike liveRecord, this also refuses a window whose destruction has begun, so widgets being torn
// down send it nothing more.
WindowRecord* usable(HWND handle) {
  WindowRecord* record = liveRecord(handle);
  return record && !record->destroying ? record : nullptr;
}

// A scroll message answers best on what the window shows: a paint still
// pending would make the application skip it.
void paintPending(WindowRecord* record) {
  // repaint runs the paint event before it returns; update would only schedule it.
  if (record->client && !record->pending.isEmpty()) record->client->repaint(record->pending);
}

void sendScroll(HWND handle, UINT message, WPARAM code, int position) {
  WindowRecord* record = usable(handle);
  if (!record) return;
  paintPending(record);
  callProcedure(record, message, code, MAKELPARAM(static_cast<WORD>(position), 0));
}

// A key the window takes, Alt combinations among them, is not a shortcut
// of the menu bar: the application hears it first.
bool takesKey(const QKeyEvent* event) {
  KeyMessages messages = translateKey(event->key(), event->modifiers(), event->text());
  return messages.keyMessage != 0 || !messages.characters.empty();
}

class FrameClient : public QMdiArea {
 public:
  explicit FrameClient(HWND frame) : frame_(frame) { setFocusPolicy(Qt::StrongFocus); }

 protected:
  bool event(QEvent* event) override {
    // Accepting the override makes Qt deliver the key as a key press instead of triggering a
    // shortcut.
    if (event->type() == QEvent::ShortcutOverride && takesKey(static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
    return QMdiArea::event(event);
  }
  bool viewportEvent(QEvent* event) override {
    bool answer = QMdiArea::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
      if (WindowRecord* record = usable(frame_)) sendSize(record);
    }
    return answer;
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (WindowRecord* record = usable(frame_)) postKeyPress(record, event);
  }

 private:
  HWND frame_;
};

void barAction(HWND handle, QScrollBar* bar, UINT message, int index, int action) {
  WPARAM code = 0;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      code = SB_LINEDOWN;
      break;
    case QAbstractSlider::SliderSingleStepSub:
      code = SB_LINEUP;
      break;
    case QAbstractSlider::SliderPageStepAdd:
      code = SB_PAGEDOWN;
      break;
    case QAbstractSlider::SliderPageStepSub:
      code = SB_PAGEUP;
      break;
    case QAbstractSlider::SliderToMinimum:
      code = SB_TOP;
      break;
    case QAbstractSlider::SliderToMaximum:
      code = SB_BOTTOM;
      break;
    case QAbstractSlider::SliderMove:
      // The thumb follows the mouse; the application hears where it is.
      sendScroll(handle, message, SB_THUMBTRACK, bar->sliderPosition());
      // No reset here, or the thumb would jump from under the mouse; the release handler does it.
      return;
    default:
      return;
  }
  sendScroll(handle, message, code, 0);
  // Qt reports an action after moving the slider position but before changing the value, so the
  // move can still be undone. With the bar at 40, a line down makes the position 41; if the
  // application sets 43 the bar goes there, otherwise it returns to 40.
  if (WindowRecord* record = usable(handle)) bar->setSliderPosition(record->barPosition[index]);
}

QScrollBar* makeBar(HWND handle, Qt::Orientation orientation, QWidget* parent) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setRange(0, kBarRange);
  bar->setPageStep(kBarPage);
  bar->setFocusPolicy(Qt::NoFocus);
  UINT message = orientation == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
  int index = orientation == Qt::Vertical ? SB_VERT : SB_HORZ;
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar,
                   [=](int action) { barAction(handle, bar, message, index, action); });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [=] {
    sendScroll(handle, message, SB_THUMBPOSITION, bar->sliderPosition());
    sendScroll(handle, message, SB_ENDSCROLL, 0);
    if (WindowRecord* record = usable(handle)) {
      // Blocked so that putting the bar back emits no signals that could pass for a move by the
      // user.
      QSignalBlocker quiet(bar);
      bar->setSliderPosition(record->barPosition[index]);
      bar->setValue(record->barPosition[index]);
    }
  });
  return bar;
}

}  // namespace

HeldKeys heldKeysOf(Qt::KeyboardModifiers modifiers) {
  return {(modifiers & Qt::ShiftModifier) != 0, (modifiers & Qt::ControlModifier) != 0,
          (modifiers & Qt::AltModifier) != 0};
}

void postKeyPress(WindowRecord* window, const QKeyEvent* event) {
  KeyMessages messages = translateKey(event->key(), event->modifiers(), event->text());
  HeldKeys held = heldKeysOf(event->modifiers());
  // A key with a message of its own is posted together with its characters; text without one is
  // posted character by character.
  if (messages.keyMessage) {
    postKey(window, messages.keyMessage, messages.virtualKey, held, messages.characterMessage,
            messages.characters);
    return;
  }
  for (char c : messages.characters) {
    // The cast keeps bytes above 127 from being sign-extended: E9 arrives as 233.
    postInput(window, messages.characterMessage, static_cast<unsigned char>(c), 1, held);
  }
}

void sendSize(WindowRecord* window) {
  if (!window->created || window->destroying || !window->client) return;
  WPARAM kind = SIZE_RESTORED;
  if (QWidget* outer = window->widget) {
    // Tested first because a window minimised from the maximised state can carry both flags.
    if (outer->isMinimized()) {
      kind = SIZE_MINIMIZED;
    } else if (outer->isMaximized()) {
      kind = SIZE_MAXIMIZED;
    }
  }
  QSize size = window->client->size();
  callProcedure(window, WM_SIZE, kind,
                MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
}

FrameWidget::FrameWidget(WindowRecord* record)
    : handle_(handleOf(record)), area_(new FrameClient(handleOf(record))) {
  setCentralWidget(area_);
  area_->setActivationOrder(QMdiArea::CreationOrder);
}

void FrameWidget::closeEvent(QCloseEvent* event) {
  // Ignored so that the frame stays open until the application answers WM_CLOSE.
  event->ignore();
  if (WindowRecord* record = usable(handle_)) postInput(record, WM_CLOSE, 0, 0, HeldKeys{});
}

ViewSubWindow::ViewSubWindow(WindowRecord* record) : handle_(handleOf(record)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void ViewSubWindow::closeEvent(QCloseEvent* event) {
  WindowRecord* record = usable(handle_);
  // With no usable record there is nobody to ask, so the close goes through.
  if (!record) {
    event->accept();
    return;
  }
  event->ignore();
  postInput(record, WM_CLOSE, 0, 0, HeldKeys{});
}

void ViewSubWindow::changeEvent(QEvent* event) {
  QMdiSubWindow::changeEvent(event);
  // A change of state may leave the client's size alone, so WM_SIZE is sent from here too; one
  // change can bring several.
  if (event->type() == QEvent::WindowStateChange) {
    if (WindowRecord* record = usable(handle_)) sendSize(record);
  }
}

ClientArea::ClientArea(WindowRecord* record) : handle_(handleOf(record)) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
}

bool ClientArea::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && takesKey(static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void ClientArea::paintEvent(QPaintEvent* event) {
  if (WindowRecord* record = usable(handle_)) paintThroughProcedure(record, this, event);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (WindowRecord* record = usable(handle_)) sendSize(record);
}

void ClientArea::keyPressEvent(QKeyEvent* event) {
  if (WindowRecord* record = usable(handle_)) postKeyPress(record, event);
}

void ClientArea::wheelEvent(QWheelEvent* event) {
  // Turns short of a notch add up across events. A turn of -180 gives down = 1, so three line
  // messages, and leaves -60; another -60 completes the next notch. The division truncates toward
  // zero, so small turns wait in either direction.
  wheelRest_ += event->angleDelta();
  int down = -wheelRest_.y() / kWheelNotch;
  int right = -wheelRest_.x() / kWheelNotch;
  wheelRest_ -= QPoint(-right * kWheelNotch, -down * kWheelNotch);
  for (int i = 0; i < std::abs(down) * kLinesPerNotch; ++i)
    sendScroll(handle_, WM_VSCROLL, down > 0 ? SB_LINEDOWN : SB_LINEUP, 0);
  // The horizontal codes share their values with the vertical ones: SB_LINEDOWN is also
  // SB_LINERIGHT.
  for (int i = 0; i < std::abs(right) * kLinesPerNotch; ++i)
    sendScroll(handle_, WM_HSCROLL, right > 0 ? SB_LINEDOWN : SB_LINEUP, 0);
  event->accept();
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
  WindowRecord* record = usable(handle_);
  if (!record) return;
  QPoint at = event->position().toPoint();
  LPARAM point = MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y()));
  HeldKeys held = heldKeysOf(event->modifiers());
  if (event->button() == Qt::LeftButton) postInput(record, WM_LBUTTONDOWN, 0, point, held);
  if (event->button() == Qt::RightButton) postInput(record, WM_RBUTTONDOWN, 0, point, held);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
  WindowRecord* record = usable(handle_);
  if (!record) return;
  QPoint at = event->position().toPoint();
  // Qt keeps sending the mouse to this widget while a button is held, so a release can lie outside
  // it: x = -1 travels as 65535 in the low word and must be read back as signed.
  LPARAM point = MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y()));
  HeldKeys held = heldKeysOf(event->modifiers());
  if (event->button() == Qt::LeftButton) postInput(record, WM_LBUTTONUP, 0, point, held);
  if (event->button() == Qt::RightButton) postInput(record, WM_RBUTTONUP, 0, point, held);
}

// The pane is made without a parent, so the caller takes it over; the client area and the bars
// become its children and go with it. The record's QPointers to them then turn null.
QWidget* makeViewPane(WindowRecord* record, DWORD style) {
  auto* pane = new QWidget;
  auto* layout = new QGridLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* client = new ClientArea(record);
  layout->addWidget(client, 0, 0);
  record->client = client;
  if (style & WS_VSCROLL) {
    record->verticalBar = makeBar(handleOf(record), Qt::Vertical, pane);
    layout->addWidget(record->verticalBar, 0, 1);
  }
  if (style & WS_HSCROLL) {
    record->horizontalBar = makeBar(handleOf(record), Qt::Horizontal, pane);
    layout->addWidget(record->horizontalBar, 1, 0);
  }
  // Focus given to the pane goes on to the client area, which handles the keys.
  pane->setFocusProxy(client);
  return pane;
}

}  // namespace zt::qt
