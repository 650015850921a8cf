/*
 * Runs the whole desktop program inside the test process, on a generated file in a temporary
 * directory, and judges it by the text rows it recorded, the pixels its widgets show and the data
 * files it leaves. The fixture prepares the directories and environment first; start() then opens
 * the session and finds the frame and view handles that the other helpers use. Input goes in as
 * posted messages or Qt key events, and runLoop() or settleDesktop() lets it take effect before a
 * test reads results. A session ends with its frame destroyed, the desktop settled and finish()
 * called, in that order.
 */
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <cstdio>
#include <filesystem>
#include <string>

#include "adapter/qt/desktop_test_fixture.h"
#include "adapter/qt/named_icons.h"
#include "adapter/qt/text_recording.h"
#include "shell/application.h"
#include "shell/build_table.h"
#include "shell/program/program_session.h"
#include "shell/progress_window.h"
#include "shell/settings_layout.h"
#include "shell/window_object.h"
#include "shell/ztw/program_icon.h"
#include "testing/desktop/build_row_scope.h"
#include "testing/temp_dir.h"
#include "testing/test_scopes.h"

namespace zt::testing {
namespace {

constexpr int kLines = 400;

// The desktop program's session on a file of numbered lines, in a home of
// its own.
class DesktopProgramTest : public ::testing::Test {
 protected:
  DesktopProgramTest()
      : row_(kDesktopBuild),
        home_("HOME", root_.file("home")),
        config_("XDG_CONFIG_HOME", root_.file("config")) {
    std::filesystem::create_directories(root_.file("home"));
    std::filesystem::create_directories(root_.file("work"));
    std::string text;
    char line[32];
    for (int i = 0; i < kLines; ++i) {
      std::snprintf(line, sizeof line, "line %03d\n", i);
      text += line;
    }
    file_ = root_.write("work/numbers.txt", text);
    std::filesystem::current_path(root_.file("work"));
    // On before start(), so that the view's first drawing is recorded too.
    qt::setTextRecording(true);
  }
  ~DesktopProgramTest() override {
    qt::setTextRecording(false);
    // As the program's loop ends: with the frame gone.
    if (frame_) DestroyWindow(frame_);
    settleDesktop();
    // Also reached after tests that have called finish() themselves, so a second call must do no
    // harm.
    session_.finish();
  }

  void start() {
    const char* names[] = {file_.c_str()};
    ASSERT_TRUE(session_.start(1, names));
    settleDesktop();
    frame_ = qt::frameRecord() ? qt::handleOf(qt::frameRecord()) : nullptr;
    ASSERT_NE(frame_, nullptr);
    view_ = GetWindow(frame_, GW_CHILD);
    ASSERT_NE(view_, nullptr);
  }

  // The message loop, until nothing waits; false once the quit came.
  static bool runLoop() {
    MSG message{};
    for (;;) {
      // Qt's pending work is settled before each look at the queue, since it may post further
      // messages.
      settleDesktop();
      if (!PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) return true;
      if (message.message == WM_QUIT) return false;
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }

  // A settings file whose default font is `font`.
  void writeSettingsFont(const std::string& font) {
    SettingsTable table(kDesktopSettings);
    std::snprintf(table.entry(SettingsTable::kDefaultFont).text, kSettingTextSize, "%s",
                  font.c_str());
    unsigned char bytes[kSettingsFileSize];
    encodeSettings(table, bytes);
    // The length is passed because the encoded table is binary: a zero byte would otherwise end
    // the string early.
    root_.write("work/ztcfgw.dat", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  }

  WindowObject* viewObject() const {
    return reinterpret_cast<WindowObject*>(GetWindowLongPtr(view_, 0));
  }

  void press(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack;
    // messages the key posts still need runLoop().
    QCoreApplication::sendEvent(qt::liveRecord(view_)->client.data(), &event);
  }

  int firstShownLine() {
    std::vector<std::string> rows = qt::recordedRows(view_);
    int number = -1;
    if (!rows.empty()) std::sscanf(rows[0].c_str(), "line %d", &number);
    return number;
  }

  // Declared first because home_ and config_ take their paths from it; it is therefore also
  // destroyed last.
  TempDir root_;
  BuildRowScope row_;
  EnvironmentScope home_;
  EnvironmentScope config_;
  CurrentDirectoryScope directory_;
  ProgramSession session_;
  std::string file_;
  HWND frame_ = nullptr;
  HWND view_ = nullptr;
};

TEST_F(DesktopProgramTest, TheViewShowsTheFileAndPageDownShowsTheNextPage) {
  start();
  std::vector<std::string> rows = qt::recordedRows(view_);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0].rfind("line 000", 0), 0u) << rows[0];
  EXPECT_EQ(rows[1].rfind("line 001", 0), 0u) << rows[1];
  press(Qt::Key_PageDown);
  runLoop();
  int first = firstShownLine();
  EXPECT_GT(first, 1);
  rows = qt::recordedRows(view_);
  char expected[32];
  std::snprintf(expected, sizeof expected, "line %03d", first + 1);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[1].rfind(expected, 0), 0u) << rows[1];
}

TEST_F(DesktopProgramTest, ClosingTheFrameEndsTheLoopAndTheDataFilesAreWritten) {
  start();
  PostMessage(frame_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(runLoop());
  session_.finish();
  std::string settings = TempDir::read(root_.file("config/zt/ztcfgw.dat"));
  EXPECT_EQ(settings.size(), 108u);
  std::string environment = TempDir::read(root_.file("config/zt/ztenv.dat"));
  EXPECT_NE(environment.find("numbers.txt"), std::string::npos);
}

// The icon built into the program is the frame's and the one the About
// box's icon control finds by its name.
TEST_F(DesktopProgramTest, TheProgramsIconIsTheFramesAndFoundByItsName) {
  // Before start(), so that the icon is there when the frame is created.
  UseProgramIcon();
  start();
  QImage frameIcon = qt::liveRecord(frame_)->widget->windowIcon().pixmap(32, 32).toImage();
  ASSERT_FALSE(frameIcon.isNull());
  EXPECT_GT(qAlpha(frameIcon.pixel(16, 16)), 0) << "the icon is drawn, not blank";
  HICON byName = LoadIcon(nullptr, "ztw");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(qt::iconOf(byName).pixmap(32, 32).toImage(), frameIcon);
}

TEST_F(DesktopProgramTest, AFrameMadeSmallerFitsItsViewsBackInside) {
  start();
  ShowWindow(view_, SW_RESTORE);
  // Larger than the 360 × 280 the frame shrinks to, so the view would stick out if it were not
  // fitted back.
  SetWindowPos(view_, nullptr, 0, 0, 500, 400, SWP_NOZORDER);
  settleDesktop();
  qt::liveRecord(frame_)->widget->resize(360, 280);
  settleDesktop();
  RECT client{};
  GetClientRect(frame_, &client);
  RECT place{};
  GetWindowRect(view_, &place);
  POINT corner{place.right, place.bottom};
  // GetWindowRect gives screen coordinates; the frame's client rectangle starts at 0,0, so the
  // corner is converted before the two are compared.
  ScreenToClient(frame_, &corner);
  EXPECT_LE(corner.x, client.right);
  EXPECT_LE(corner.y, client.bottom);
}

// A step of a long operation draws its bar, lets the message waiting
// through instead of drawing, and finds an Escape typed meanwhile.
TEST_F(DesktopProgramTest, TheProgressWindowDrawsItsBarAndLetsAWaitingMessageThrough) {
  start();
  // Empties the queue, so that the first update finds no message waiting and draws.
  runLoop();
  auto* progress = new ProgressWindow("Scanning");
  progress->update(50, 100);
  EXPECT_EQ(progress->percent(), 50);
  QWidget* bar = qt::liveRecord(progress->bar())->widget;
  QImage shown = bar->grab().toImage();
  int middle = 40;
  // At 50 percent the filled half ends between these two samples: a third of the width is black,
  // two thirds still white.
  EXPECT_EQ(shown.pixelColor(bar->width() / 3, middle), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(bar->width() * 2 / 3, middle), QColor(Qt::white));

  PostMessage(frame_, WM_USER + 9, 0, 0);
  progress->update(80, 100);
  EXPECT_EQ(progress->percent(), 50) << "the step passed the message on and drew nothing";
  MSG message{};
  // The queue is empty again: update() itself took the posted message out.
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_FALSE(progress->stopRequested());
  press(Qt::Key_Escape);
  EXPECT_TRUE(progress->stopRequested());
  progress->destroy(true);
}

// The font the settings name is the windows' from the start; one that
// matches no font keeps "System\t8".
TEST_F(DesktopProgramTest, TheSettingsFontIsTheViewsAndOneMatchingNothingKeepsTheSystemFont) {
  QString face;
  for (const QString& family : QFontDatabase::families()) {
    // The name must be shorter than LF_FACESIZE to fit lfFaceName with its terminating null.
    if (!QFontDatabase::isPrivateFamily(family) && QFontDatabase::isSmoothlyScalable(family) &&
        family.size() < LF_FACESIZE && !QFontDatabase::isFixedPitch(family)) {
      face = family;
      break;
    }
  }
  if (face.isEmpty()) GTEST_SKIP() << "no scalable font of variable pitch here";
  struct Case {
    std::string font;
    std::string face;
    int height;
  } cases[] = {
      {face.toStdString() + "\tHt: 20", face.toStdString(), 20},
      {"No Such Face\tHt: 20", "System", 8},
  };
  // Each case is a full session of its own, since the settings are written before start() and the
  // frame must be gone before the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    writeSettingsFont(c.font);
    start();
    const LOGFONT* font = Application::current()->windowFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->lfFaceName, c.face);
    EXPECT_EQ(font->lfHeight, c.height);
    HDC dc = GetDC(view_);
    HGDIOBJ before = SelectObject(dc, viewObject()->font());
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(view_, dc);
    EXPECT_EQ(viewObject()->characterHeight(), metrics.tmHeight);
    if (c.face == "System") {
      EXPECT_LT(metrics.tmHeight, 20) << "the fixed font at its usual size";
    } else {
      EXPECT_GE(metrics.tmHeight, 20) << "a 20-point font";
    }
    DestroyWindow(frame_);
    // Keeps the destructor from destroying the same window again; the next start() sets it anew.
    frame_ = nullptr;
    settleDesktop();
    session_.finish();
  }
}

}  // namespace
}  // namespace zt::testing
