// The desktop program's session on Qt's offscreen platform with what
// grows under its views: a FIFO's lines shown as Qt's loop hears them
// come, and a file followed with Alt+B showing the lines appended to it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "adapter/qt/desktop_test_fixture.h"
#include "adapter/qt/text_recording.h"
#include "engine/stream/stream_copies.h"
#include "shell/build_table.h"
#include "shell/program/program_session.h"
#include "testing/desktop/build_row_scope.h"
#include "testing/temp_dir.h"
#include "testing/test_scopes.h"

namespace zt::testing {
namespace {

// Gives each test its own home, configuration and working directories and a session whose rows are
// recorded as text. A test calls start first: it sets the view that runUntilShown and pressAlt
// use.
class DesktopStreamTest : public ::testing::Test {
 protected:
  DesktopStreamTest()
      : row_(kDesktopBuild),
        home_("HOME", root_.file("home")),
        config_("XDG_CONFIG_HOME", root_.file("config")),
        temp_("TEMP", root_.path()) {
    // current_path throws for a directory that does not exist, so work is made before it is
    // entered.
    std::filesystem::create_directories(root_.file("home"));
    std::filesystem::create_directories(root_.file("work"));
    std::filesystem::current_path(root_.file("work"));
    qt::setTextRecording(true);
  }
  ~DesktopStreamTest() override {
    qt::setTextRecording(false);
    // A test that stopped early may have no frame or writer, hence the checks here and below.
    if (frame_) DestroyWindow(frame_);
    settleDesktop();
    session_.finish();
    if (writer_ >= 0) ::close(writer_);
    dropStreamCopies();
  }

  void start(const std::string& name) {
    const char* names[] = {name.c_str()};
    ASSERT_TRUE(session_.start(1, names));
    settleDesktop();
    frame_ = qt::frameRecord() ? qt::handleOf(qt::frameRecord()) : nullptr;
    ASSERT_NE(frame_, nullptr);
    view_ = GetWindow(frame_, GW_CHILD);
    ASSERT_NE(view_, nullptr);
  }

  // The program's loop as GetMessage runs it, sleeping in Qt's loop while
  // nothing waits, until a shown row starts with `wanted` or 3 s passed.
  bool runUntilShown(const std::string& wanted) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000) {
      for (const std::string& row : qt::recordedRows(view_))
        if (row.rfind(wanted, 0) == 0) return true;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
      MSG message{};
      // Empties the message queue before the rows are looked at again. A WM_QUIT ends only this
      // inner loop; the outer one runs on until the row shows or the time is up.
      while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT) {
        TranslateMessage(&message);
        DispatchMessage(&message);
      }
    }
    return false;
  }

  void pressAlt(int key) {
    // sendEvent delivers before it returns, so the event can live on the stack.
    QKeyEvent event(QEvent::KeyPress, key, Qt::AltModifier);
    QCoreApplication::sendEvent(qt::liveRecord(view_)->client.data(), &event);
  }

  // Declared first, as the scopes below take their paths from it; destroyed last, after the
  // session.
  TempDir root_;
  BuildRowScope row_;
  EnvironmentScope home_;
  EnvironmentScope config_;
  EnvironmentScope temp_;
  CurrentDirectoryScope directory_;
  ProgramSession session_;
  HWND frame_ = nullptr;
  HWND view_ = nullptr;
  int writer_ = -1;
};

TEST_F(DesktopStreamTest, AFifosLinesShowAsTheyCome) {
  std::string fifo = root_.file("work/fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  start(fifo);
  // Opening a FIFO for writing with O_NONBLOCK fails while nobody reads it, so start comes first
  // and success shows that the program holds the reading end.
  writer_ = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer_, 0);
  // Ten characters and the line feed make 11 bytes. The writer stays open afterwards, so the
  // reader meets no end of file between the two lines.
  ASSERT_EQ(::write(writer_, "first line\n", 11), 11);
  EXPECT_TRUE(runUntilShown("first line"));
  ASSERT_EQ(::write(writer_, "second line\n", 12), 12);
  EXPECT_TRUE(runUntilShown("second line"));
}

TEST_F(DesktopStreamTest, AFollowedFileShowsTheLinesAppendedToIt) {
  std::string text;
  for (int k = 1; k <= 200; ++k) text += "line " + std::to_string(k) + "\n";
  std::string name = root_.write("work/app.log", text);
  start(name);
  pressAlt(Qt::Key_B);
  // The old last line must show before the file grows, so that the final check concerns the
  // appended line alone.
  ASSERT_TRUE(runUntilShown("line 200"));
  // The temporary stream closes at the end of this statement, which flushes the line before the
  // wait begins.
  std::ofstream(name, std::ios::app) << "line 201 appended\n";
  EXPECT_TRUE(runUntilShown("line 201 appended"));
}

}  // namespace
}  // namespace zt::testing
