// The small modeless window that long operations show: a title and a bar
// that fills in steps of 5 percent.  While it exists the Application is
// busy.  The build decides whether a step lets a waiting message through
// (never a key) and how the bar is drawn.  Escape stops the operation:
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
  WORD paint(PAINTSTRUCT* paint) override;
  // Clears the busy flag and closes the window.
  void destroy(bool deleteBuilder) override;

  int percent() const { return percent_; }

 private:
  void paintBlocks(HDC dc);
  void paintRectangles(HDC dc);

  int percent_ = 0;
  bool stopped_ = false;
};

}  // namespace zt
