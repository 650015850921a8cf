// The demo's document window: numbered lines painted with TextOut that
// scroll a line at a time with ScrollWindow and by pages with a repaint,
// the scroll-bar thumb following with SetScrollPos; the cursor and paging
// keys scroll it as the bar does.
#pragma once

#include "shell/child_window.h"

namespace zt {

class DemoDocument : public ChildWindow {
 public:
  explicit DemoDocument(WindowObject* frame);

  WORD paint() override;
  WORD lineDown(RECT& repaint) override;
  WORD lineUp(RECT& repaint) override;
  WORD pageDown(RECT& repaint) override;
  WORD pageUp(RECT& repaint) override;
  WORD verticalThumb(RECT& repaint, WORD position) override;
  WORD keyDown(WORD virtualKey) override;

 private:
  // Moves the first line shown; false when it stays.
  bool scrollTo(int first);
  void paintLine(int row);
  void showThumb();
  RECT rowArea(int row) const;

  int first_ = 0;
};

}  // namespace zt
