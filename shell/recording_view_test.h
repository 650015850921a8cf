// A view that records the operations its slots are called with, and the
// fixture that lays it in the frame, for the tests of what reaches a
// window object.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "shell/child_window.h"
#include "shell/window_object.h"
#include "testing/desktop/shell_desktop.h"

namespace zt::testing {

struct SlotCall {
  int slot;
  WORD argument;
  bool operator==(const SlotCall&) const = default;
};

// Records every operation; a scroll operation answers `answer` with
// `repaint` as the area to paint again.
class RecordingView : public ChildWindow {
 public:
  RecordingView(WindowObject* parent, std::vector<SlotCall>& calls, bool& deleted)
      : ChildWindow("View", parent, WS_VSCROLL | WS_HSCROLL), calls_(calls), deleted_(deleted) {}

  WORD answer = 0;
  RECT repaint{};
  std::vector<RECT> paintRects;

  void destroy(bool deleteObject) override {
    calls_.push_back({kSlotDestroy, deleteObject});
    ChildWindow::destroy(deleteObject);
  }
  WORD paint() override {
    calls_.push_back({kSlotPaint, 0});
    paintRects.push_back(paintRect());
    return 1;
  }
  WORD scrollToEnd(RECT& r) override { return record(kSlotScrollToEnd, r); }
  WORD verticalScrollEnded(RECT& r) override { return record(kSlotVerticalScrollEnded, r); }
  WORD lineDown(RECT& r) override { return record(kSlotLineDown, r); }
  WORD lineUp(RECT& r) override { return record(kSlotLineUp, r); }
  WORD pageDown(RECT& r) override { return record(kSlotPageDown, r); }
  WORD pageUp(RECT& r) override { return record(kSlotPageUp, r); }
  WORD verticalThumb(RECT& r, WORD position) override {
    return record(kSlotVerticalThumb, r, position);
  }
  WORD scrollToStart(RECT& r) override { return record(kSlotScrollToStart, r); }
  WORD scrollToRightEnd(RECT& r) override { return record(kSlotScrollToRightEnd, r); }
  WORD horizontalScrollEnded(RECT& r) override { return record(kSlotHorizontalScrollEnded, r); }
  WORD columnRight(RECT& r) override { return record(kSlotColumnRight, r); }
  WORD columnLeft(RECT& r) override { return record(kSlotColumnLeft, r); }
  WORD pageRight(RECT& r) override { return record(kSlotPageRight, r); }
  WORD pageLeft(RECT& r) override { return record(kSlotPageLeft, r); }
  WORD horizontalThumb(RECT& r, WORD position) override {
    return record(kSlotHorizontalThumb, r, position);
  }
  WORD scrollToLeftEnd(RECT& r) override { return record(kSlotScrollToLeftEnd, r); }
  WORD keyDown(WORD virtualKey) override {
    calls_.push_back({kSlotKeyDown, virtualKey});
    return answer;
  }

 protected:
  ~RecordingView() override { deleted_ = true; }

 private:
  WORD record(int slot, RECT& r, WORD argument = 0) {
    calls_.push_back({slot, argument});
    r = repaint;
    return answer;
  }

  std::vector<SlotCall>& calls_;
  bool& deleted_;
};

class RecordingViewTest : public ShellDesktopTest {
 protected:
  // The view as the frame's layout places it, at the client area's corner,
  // 480 by 120 units: 60 × 15 cells from column 0 of row 2 in the text
  // build.
  RecordingViewTest() : view_(new RecordingView(&frame(), calls_, deleted_)) {
    view_->firstShow();
    SetWindowPos(view_->window(), nullptr, 0, 0, 60 * 8, 15 * 8, 0);
    desktop_.runUntilIdle();
    calls_.clear();
    view_->paintRects.clear();
  }
  ~RecordingViewTest() override {
    if (!deleted_) DestroyWindow(view_->window());
  }

  std::vector<SlotCall> takeCalls() {
    std::vector<SlotCall> taken = calls_;
    calls_.clear();
    return taken;
  }

  std::vector<SlotCall> calls_;
  bool deleted_ = false;
  RecordingView* view_;
};

}  // namespace zt::testing
