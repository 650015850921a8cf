#include "shell/progress_window.h"

#include <climits>
#include <cstring>

#include "shell/application.h"
#include "shell/build_table.h"
#include "shell/progress_steps.h"

namespace zt {
namespace {

constexpr int kRows = 7;
constexpr int kBarCells = 100 / kProgressStep;
constexpr char kEmptyCell = static_cast<char>(176);
constexpr char kFilledCell = static_cast<char>(219);
// Interface units of the text-mode bar: 8 per cell.
constexpr int kBarX = 10;
constexpr int kBarY = 8;
constexpr int kLabelY = 24;
constexpr int kHundredX = 136;
// The desktop bar's track, in pixels.
constexpr int kTrackTop = 30;
constexpr int kTrackBottom = 50;

// Lets one waiting message through, but no key: the keys are left for the
// stop check.  False when none was waiting.
bool letOneMessageThrough() {
  MSG message{};
  if (!PeekMessage(&message, nullptr, 0, WM_KEYFIRST - 1, PM_REMOVE) &&
      !PeekMessage(&message, nullptr, WM_KEYLAST + 1, UINT_MAX, PM_REMOVE)) {
    return false;
  }
  TranslateMessage(&message);
  DispatchMessage(&message);
  return true;
}

// Takes the keys waiting up to the first Escape, which answers true.  The
// keys before it were typed while the operation ran and are dropped: the
// program was not there to answer them, and they would act later where the
// user no longer expects it.  Keys after the Escape stay for the program.
bool escapeWaiting() {
  MSG message{};
  while (PeekMessage(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) return true;
  }
  return false;
}

}  // namespace

ProgressWindow::ProgressWindow(const char* title)
    : DialogBuilder(title, theBuild().progressColumns, kRows, false, kDefaultDialogStyle) {
  if (Application* application = Application::current()) application->setBusy(true);
  runModeless();
  // The empty bar and the labels show from the start, before any step.
  invalidate(true);
  UpdateWindow(dialog());
}

void ProgressWindow::update(std::uint64_t value, std::uint64_t total) {
  if (theBuild().progressPassesMessages && letOneMessageThrough()) return;
  int next = NextProgressPercent(value, total, percent_);
  if (next < 0) return;
  percent_ = next;
  invalidate(true);
  // The work goes on without waiting for input, so nothing else would
  // make the step visible.
  UpdateWindow(dialog());
}

bool ProgressWindow::stopRequested() {
  if (!stopped_) stopped_ = escapeWaiting();
  return stopped_;
}

WORD ProgressWindow::paint(PAINTSTRUCT* paint) {
  if (theBuild().progressDrawing == ProgressDrawing::kBlockCharacters) {
    paintBlocks(paint->hdc);
  } else {
    paintRectangles(paint->hdc);
  }
  return 1;
}

void ProgressWindow::paintBlocks(HDC dc) {
  char bar[kBarCells + 1];
  std::memset(bar, kEmptyCell, kBarCells);
  bar[kBarCells] = 0;
  TextOut(dc, kBarX, kBarY, bar, kBarCells);
  TextOut(dc, kBarX, kLabelY, "0%", 2);
  TextOut(dc, kHundredX, kLabelY, "100%", 4);
  int filled = percent_ / kProgressStep;
  if (filled == 0) return;
  std::memset(bar, kFilledCell, static_cast<std::size_t>(filled));
  bar[filled] = 0;
  TextOut(dc, kBarX, kBarY, bar, filled);
}

void ProgressWindow::paintRectangles(HDC dc) {
  int w = characterWidth();
  int right = width() - 2 * w;
  RECT outline{2 * w, kTrackTop, right, kTrackBottom};
  FillRect(dc, &outline, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT track{outline.left + 1, outline.top + 1, outline.right - 1, outline.bottom - 1};
  FillRect(dc, &track, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  int labelY = lineHeight() / 2 + kTrackBottom;
  TextOut(dc, 2 * w, labelY, "0%", 2);
  TextOut(dc, width() - 6 * w, labelY, "100%", 4);
  RECT done{2 * w, kTrackTop, 2 * w + (width() - 4 * w) * percent_ / 100, kTrackBottom};
  FillRect(dc, &done, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void ProgressWindow::destroy(bool deleteBuilder) {
  if (Application* application = Application::current()) application->setBusy(false);
  DialogBuilder::destroy(deleteBuilder);
}

}  // namespace zt
