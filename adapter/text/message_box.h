// The text-mode build's one message box: a 30 x 8 dialog with the caption
// as title, the text centred on one line and an "&Ok" button, run modally.
// It also shows the program's error reports.
#pragma once

#include "support/error_report.h"

namespace zt {

void showMessageBox(const char* caption, const char* text);

class MessageBoxPresenter final : public ReportPresenter {
 public:
  void present(const char* caption, const char* text, unsigned icon) override;
};

}  // namespace zt
