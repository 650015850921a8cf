// The text-mode build's one message box, run modally: the caption as title,
// the text and an "&Ok" button.  A text of up to 26 characters gets the
// 30 x 8 box, centred on its line; a longer one widens the box, and each
// line feed starts a line of a left-aligned list, as far as the screen
// allows.  "&" shows as it is.  It also shows the program's error reports.
#pragma once

#include "support/error_report.h"

namespace zt {

void showMessageBox(const char* caption, const char* text);

class MessageBoxPresenter final : public ReportPresenter {
 public:
  void present(const char* caption, const char* text, unsigned icon) override;
};

}  // namespace zt
