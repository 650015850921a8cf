/*
 * Shows a report by or-ing its icon bits into the box style.
 */
#include "shell/message_box_presenter.h"

#include "adapter/windows_interface.h"

namespace zt {

void MessageBoxPresenter::present(const char* caption, const char* text, unsigned icon) {
  MessageBox(GetFocus(), text, caption, MB_OK | icon);
}

}  // namespace zt
