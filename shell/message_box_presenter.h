// The program's reports shown in the windowing interface's message box,
// over the window that has the focus, with the report's icon.  Each
// program installs it once its windows can be shown.
#pragma once

#include "support/error_report.h"

namespace zt {

class MessageBoxPresenter final : public ReportPresenter {
 public:
  void present(const char* caption, const char* text, unsigned icon) override;
};

}  // namespace zt
