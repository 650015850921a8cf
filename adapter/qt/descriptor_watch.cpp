// WatchDescriptor on QSocketNotifier: Qt's loop waits on the descriptor
// with everything else, so an idle one costs nothing.  The first time it
// is ready the watch ends and the window is posted its message.  A watch
// belongs to its window's widget and goes with it; one whose window has
// ended meanwhile posts nothing.
#include <QPointer>
#include <QSocketNotifier>
#include <algorithm>
#include <vector>

#include "adapter/qt/message_queue.h"
#include "adapter/qt/window_record.h"
#include "adapter/windows_interface.h"

using namespace zt::qt;

namespace {

struct Watch {
  WindowRecord* window = nullptr;
  QPointer<QWidget> widget;  // tells the window from a later one at its address
  int descriptor = -1;
  QPointer<QSocketNotifier> notifier;
};

std::vector<Watch>& watches() {
  static std::vector<Watch> held;
  return held;
}

std::vector<Watch>::iterator findWatch(WindowRecord* window, int descriptor) {
  auto& held = watches();
  return std::find_if(held.begin(), held.end(), [&](const Watch& watch) {
    return watch.window == window && watch.descriptor == descriptor;
  });
}

// The notifier goes later: it may be the sender of the signal being
// handled.
void endWatch(std::vector<Watch>::iterator watch) {
  if (watch->notifier) {
    watch->notifier->setEnabled(false);
    watch->notifier->deleteLater();
  }
  watches().erase(watch);
}

void becameReady(QSocketNotifier* notifier, UINT message) {
  auto& held = watches();
  auto watch = std::find_if(held.begin(), held.end(),
                            [&](const Watch& entry) { return entry.notifier == notifier; });
  if (watch == held.end()) return;
  WindowRecord* window = watch->window;
  int descriptor = watch->descriptor;
  bool live =
      liveRecord(handleOf(window)) && !window->destroying && window->widget == watch->widget;
  endWatch(watch);
  if (live) postInput(window, message, static_cast<WPARAM>(descriptor), 0, HeldKeys{});
}

}  // namespace

BOOL WatchDescriptor(HWND window, int descriptor, UINT message) {
  WindowRecord* record = liveRecord(window);
  if (!record || record->destroying) return 0;
  // Watches whose widget took their notifier along are gone.
  std::erase_if(watches(), [](const Watch& watch) { return !watch.notifier; });
  auto found = findWatch(record, descriptor);
  if (found != watches().end()) endWatch(found);
  if (message == 0) return 1;
  if (descriptor < 0) return 0;
  auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, record->widget.data());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                   [notifier, message] { becameReady(notifier, message); });
  watches().push_back({record, record->widget, descriptor, notifier});
  return 1;
}
