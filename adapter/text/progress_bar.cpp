/*
 * Draws a percentage bar as text cells in a window laid over its dialog, and answers the two
 * messages that set and read its position. The position lives in the window's adapter record, not
 * in the window. A set message clamps and stores it there, then sends a draw event to the same
 * window, whose procedure reads the record again to paint the cells. Creation has to attach that
 * record before messages can reach the bar.
 */
#include "adapter/text/progress_bar.h"

#include <algorithm>
#include <cstring>

#include "adapter/text/adapter_window.h"
#include "adapter/text/not_rewritten.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_life.h"

namespace zt {
namespace {

constexpr int kPercentPerCell = 5;
constexpr int kTrackCells = 100 / kPercentPerCell;
constexpr int kTrackColumn = 1;
constexpr int kTrackRow = 1;
constexpr int kLabelRow = 3;
constexpr std::uint8_t kFilledCell = 219;

int positionOf(const TextWindow* window) {
  // A bar whose record is not yet attached or already dropped draws as empty.
  const AdapterWindow* record = adapterWindowOf(window);
  return record ? record->progressPosition : 0;
}

// Only the track and the labels: the cells between them are the dialog's.
void drawBar(const TextWindow* window) {
  const TextWindow* dialog = window->parent;
  int dialogClass = dialog ? dialog->windowClass : window->windowClass;
  SetDrawColours(theColourScheme().colour(dialogClass, kSlotNormalFg),
                 theColourScheme().colour(dialogClass, kSlotNormalBg));
  char track[kTrackCells + 1];
  // Whole division fills a cell only once its 5 percent is complete: 7 gives 1 cell, 99 gives 19,
  // and only 100 gives all 20. The two memset sizes add up to 20 and cannot go negative because
  // the stored position stays within 0 to 100.
  int filled = positionOf(window) / kPercentPerCell;
  std::memset(track, kFilledCell, static_cast<std::size_t>(filled));
  std::memset(track + filled, kCharTrack, static_cast<std::size_t>(kTrackCells - filled));
  track[kTrackCells] = '\0';
  ClientTextOut(window, track, kTrackColumn, kTrackRow);
  ClientTextOut(window, "0%", kTrackColumn, kLabelRow);
  // Column 1 + 20 - 4 = 17, so the four characters end in column 20 with the track.
  ClientTextOut(window, "100%", kTrackColumn + kTrackCells - 4, kLabelRow);
}

EventResult progressBarProcedure(TextWindow* window, int event, EventArg a, EventArg b) {
  switch (event) {
    case EV_DRAW:
      drawBar(window);
      return 0;
    case EV_HITTEST:
      // Clicks go to the dialog beneath.
      return 0;
    case EV_CLOSE:
      // The break lets the class procedure still carry out the closing itself; from here on
      // messages to the bar find no record and answer 0.
      dropAdapterWindow(window);
      break;
    default:
      break;
  }
  return CallClassProcedure(window->windowClass, window, event, a, b);
}

LRESULT progressBarMessages(HWND handle, UINT message, WPARAM wParam, LPARAM) {
  TextWindow* window = windowOf(handle);
  AdapterWindow* record = adapterWindowOf(window);
  if (!record) return 0;
  switch (message) {
    case PBM_SETPOS: {
      int before = record->progressPosition;
      // The signed cast turns a wParam made from -5 back into -5, which clamps to 0; compared as
      // unsigned it would be huge and fill the bar.
      record->progressPosition = std::clamp(static_cast<int>(static_cast<LONG>(wParam)), 0, 100);
      SendEvent(window, EV_DRAW);
      return before;
    }
    case PBM_GETPOS:
      return record->progressPosition;
    default:
      reportNotRewritten("SendMessage");
      return 0;
  }
}

}  // namespace

TextWindow* CreateProgressBar(TextWindow* parent, int left, int top, int rows, int columns,
                              bool visible) {
  if (!parent) return nullptr;
  TextWindow* window = CreateTextWindow(CLASS_BASE, nullptr, left, top, rows, columns, nullptr,
                                        parent, progressBarProcedure, 0, nullptr);
  addAdapterWindow(window).procedure = progressBarMessages;
  if (visible) SendEvent(window, EV_SHOW);
  return window;
}

}  // namespace zt
