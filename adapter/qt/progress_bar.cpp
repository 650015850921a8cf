// The progress bar: a white track with a black outline that fills black
// from the left, "0%" under its start and "100%" under its end, laid over
// its dialog's client area.
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "adapter/qt/device_context.h"
#include "adapter/qt/layer_internals.h"
#include "adapter/qt/window_record.h"

namespace zt::qt {
namespace {

constexpr int kTrackTop = 30;
constexpr int kTrackBottom = 50;

// Keeps the handle rather than the record and looks it up at each paint, so a paint that comes
// when the record is no longer live draws nothing.
class ProgressBarWidget : public QWidget {
 public:
  ProgressBarWidget(HWND handle, QWidget* parent) : QWidget(parent), handle_(handle) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    WindowRecord* record = liveRecord(handle_);
    if (!record) return;
    QPainter painter(this);
    const GdiObject* font = stockSystemFont();
    int w = font->cell.width;
    int width = this->width();
    // The track is inset by two cells on each side: with a cell 8 wide and a bar of 200 it runs
    // from 16 to 184.
    QRect track(2 * w, kTrackTop, width - 4 * w, kTrackBottom - kTrackTop);
    painter.fillRect(track, Qt::white);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches a pixel past the rectangle's width and height, so the rectangle
    // is made smaller by one to stay on the track.
    painter.drawRect(track.adjusted(0, 0, -1, -1));
    painter.fillRect(
        QRect(track.left(), track.top(), track.width() * record->progress / 100, track.height()),
        Qt::black);
    painter.setFont(font->font);
    // Text is placed by its baseline: half a cell below the track, then down by the ascent.
    int labelTop = font->cell.height / 2 + kTrackBottom + font->cell.ascent;
    painter.drawText(QPoint(2 * w, labelTop), QStringLiteral("0%"));
    // Four characters from six cells before the edge end two cells before it, level with the
    // track's end.
    painter.drawText(QPoint(width - 6 * w, labelTop), QStringLiteral("100%"));
  }

 private:
  HWND handle_;
};

}  // namespace

WindowRecord* createProgressBar(WindowRecord* parent, int x, int y, int width, int height,
                                bool visible) {
  // Tested before a record is added, so a failure leaves none behind.
  if (!parent->widget) return nullptr;
  WindowRecord* record = addRecord(WindowKind::kProgressBar, parent);
  auto* bar = new ProgressBarWidget(handleOf(record), parent->widget);
  record->widget = bar;
  record->client = bar;
  bindWidget(bar, record);
  bar->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
  bar->setVisible(visible);
  record->created = true;
  return record;
}

}  // namespace zt::qt
