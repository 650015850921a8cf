/*
 * Sends hide events on construction and show and paint events on destruction, walking one list
 * gathered at the start, so the listed windows must outlive the scope.
 */
#include "adapter/text/newer_windows_hidden.h"

#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_focus.h"

namespace zt {

NewerWindowsHidden::NewerWindowsHidden(const TextWindow* window)
    : newer_(CollectNewerOverlapping(window)) {
  for (int i = 0; i < newer_->count(); ++i) SendEvent(at(i), EV_HIDE);
}

NewerWindowsHidden::~NewerWindowsHidden() {
  // Counts from the last index down to 0; an empty list sends nothing.
  for (int i = newer_->count(); i-- > 0;) {
    SendEvent(at(i), EV_SHOW);
    SendEvent(at(i), EV_PAINT);
  }
  delete newer_;
}

TextWindow* NewerWindowsHidden::at(int index) const {
  return static_cast<TextWindow*>(newer_->at(static_cast<std::uint16_t>(index)));
}

}  // namespace zt
