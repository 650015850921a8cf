// Timers on QTimer: each one posts WM_TIMER to its window, at most one
// waiting at a time, so that a program busy for many intervals hears its
// timer once.  A timer belongs to its window's widget and goes with it;
// one whose window has ended meanwhile is stopped when it next fires.
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <vector>

#include "adapter/qt/layer_internals.h"
#include "adapter/qt/message_queue.h"
#include "adapter/qt/window_record.h"
#include "adapter/windows_interface.h"

using namespace zt::qt;

namespace {

struct WindowTimer {
  WindowRecord* window = nullptr;
  QPointer<QWidget> widget;  // tells the window from a later one at its address
  UINT_PTR id = 0;
  QPointer<QTimer> timer;
};

std::vector<WindowTimer>& timers() {
  static std::vector<WindowTimer> set;
  return set;
}

bool stillThere(const WindowTimer& entry) {
  WindowRecord* record = liveRecord(handleOf(entry.window));
  return entry.timer && record && !record->destroying && record->widget == entry.widget;
}

// Timers whose window or QTimer is gone leave the list.
void forgetEnded() {
  auto& set = timers();
  for (auto it = set.begin(); it != set.end();) {
    if (stillThere(*it)) {
      ++it;
      continue;
    }
    if (it->timer) it->timer->deleteLater();
    it = set.erase(it);
  }
}

std::vector<WindowTimer>::iterator findTimer(WindowRecord* window, UINT_PTR id) {
  auto& set = timers();
  return std::find_if(set.begin(), set.end(), [&](const WindowTimer& entry) {
    return entry.window == window && entry.id == id;
  });
}

void fire(WindowRecord* window, UINT_PTR id) {
  forgetEnded();
  if (findTimer(window, id) == timers().end()) return;
  if (!messageWaiting(window, WM_TIMER, id)) postInput(window, WM_TIMER, id, 0, HeldKeys{});
}

}  // namespace

int zt::qt::nextTimerDueMs() {
  forgetEnded();
  int due = -1;
  for (const WindowTimer& entry : timers()) {
    if (!entry.timer->isActive()) continue;
    int left = std::max(0, entry.timer->remainingTime());
    if (due < 0 || left < due) due = left;
  }
  return due;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback) {
  WindowRecord* record = liveRecord(window);
  if (!record || callback || record->destroying) return 0;
  forgetEnded();
  auto found = findTimer(record, id);
  if (found == timers().end()) {
    auto* timer = new QTimer(record->widget.data());
    // A coarse timer may come up to a twentieth of its interval late: a
    // look due at 250 ms is due then.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [record, id] { fire(record, id); });
    timers().push_back({record, record->widget, id, timer});
    found = timers().end() - 1;
  }
  // A new interval starts now, also for a timer set again.
  found->timer->start(static_cast<int>(std::min<UINT>(elapse, INT_MAX)));
  return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  forgetEnded();
  WindowRecord* record = liveRecord(window);
  auto found = record ? findTimer(record, id) : timers().end();
  if (found == timers().end()) return 0;
  found->timer->stop();
  found->timer->deleteLater();
  timers().erase(found);
  return 1;
}
