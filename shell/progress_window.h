// The small modeless window that long operations show: a title and a bar
// that fills in steps of 5 percent.  While it exists the Application is
// busy.  The bar is a progress-bar control over the dialog's client area,
// drawn by the windowing interface as its build draws one; the build row
// decides whether a step lets a waiting message through (never a key).  Escape stops the operation:
// each stop check takes the keys waiting, up to an Escape; the others,
// typed while the operation ran, are dropped.
#pragma once

#include <cstdint>

#include "engine/index/index_progress.h"
#include "shell/dialog_builder.h"

namespace zt {

class ProgressWindow : public DialogBuilder, public IndexProgress {
 public:
  explicit ProgressWindow(const char* title);

  // Redraws when value / total reaches the next multiple of 5 percent.
  void update(std::uint64_t value, std::uint64_t total) override;
  // True from the first check that found an Escape waiting on.
  bool stopRequested() override;
  // Clears the busy flag and closes the window.
  void destroy(bool deleteBuilder) override;

  int percent() const { return percent_; }
  HWND bar() const { return bar_; }

 private:
  HWND bar_ = nullptr;
  int percent_ = 0;
  bool stopped_ = false;
};

}  // namespace zt
