// Desktop benchmark, run on demand: the desktop program's session, in this
// process, on the layer over Qt, on Qt's offscreen platform unless
// QT_QPA_PLATFORM names another (a virtual X server: xcb).
//
//   zt_desktop_bench ROUNDS LARGE HUGE
//       LARGE and HUGE are existing files of lines (bench/run shares its
//       1 GB and 10 GB ones); a 10 KB file is made beside them and
//       removed.  Each of ROUNDS rounds measures, beside its reference:
//       - the first painted view (the view's rows drawn) from the start
//         of the session, of HUGE against the 10 KB file;
//       - End on LARGE, progress window included, against `wc -l`;
//       - a full repaint of the view after a one-line scroll (Down), the
//         median of 101;
//       - the processor time and wake-ups while idle for 10 s with a view
//         open;
//       - the peak resident memory after End on LARGE.
//       Prints the median with the lowest and highest of each and the
//       load before and after, and the RESULT lines bench/run collects.
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "adapter/qt/desktop_session.h"
#include "adapter/qt/text_recording.h"
#include "adapter/qt/window_record.h"
#include "bench/support/bench_support.h"
#include "shell/build_table.h"
#include "shell/program/program_session.h"
#include "viewer/view_window.h"

namespace {

using zt::bench::Clock;
using zt::bench::die;
using zt::bench::printLoad;
using zt::bench::printResult;
using zt::bench::runReference;
using zt::bench::secondsSince;
using zt::bench::spread;

constexpr int kRepaints = 101;
constexpr int kIdleMs = 10000;

void settle() { QCoreApplication::processEvents(); }

// Until `done` holds, with Qt's and the layer's messages handled; dies
// after a minute.
void runUntil(const std::function<bool()>& done) {
  auto start = Clock::now();
  MSG message{};
  while (!done()) {
    settle();
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
    if (secondsSince(start) > 60) die("the view never got there");
  }
}

long long statusField(const char* key) {
  FILE* stream = std::fopen("/proc/self/status", "r");
  if (!stream) die("cannot read /proc/self/status");
  char line[256];
  long long value = -1;
  while (std::fgets(line, sizeof line, stream))
    if (std::strncmp(line, key, std::strlen(key)) == 0) value = std::atoll(line + std::strlen(key));
  std::fclose(stream);
  return value;
}

// A session of the program on one file, its view shown.
class Session {
 public:
  explicit Session(const std::string& file) {
    const char* names[] = {file.c_str()};
    if (!session_.start(1, names)) die("the session did not start");
    frame_ = zt::qt::handleOf(zt::qt::frameRecord());
    view_ = GetWindow(frame_, GW_CHILD);
    if (!view_) die("no view");
  }
  ~Session() {
    DestroyWindow(frame_);
    settle();
    session_.finish();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool painted() const { return !zt::qt::recordedRows(view_).empty(); }
  std::int64_t topLine() const {
    auto* object = reinterpret_cast<zt::WindowObject*>(GetWindowLongPtr(view_, 0));
    return static_cast<zt::ViewWindow*>(object)->topLine();
  }
  void press(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(client(), &event);
  }
  QWidget* client() const { return zt::qt::liveRecord(view_)->client.data(); }

 private:
  zt::ProgramSession session_;
  HWND frame_ = nullptr;
  HWND view_ = nullptr;
};

double firstView(const std::string& file) {
  auto start = Clock::now();
  Session session(file);
  runUntil([&] { return session.painted(); });
  return secondsSince(start);
}

struct Figures {
  std::vector<double> firstRatio, endRatio, endSeconds, wcSeconds, repaintMs, idleMs, wakeUps,
      peakMb;
};

double cpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3) +
         (static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
}

double switches() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_nvcsw + usage.ru_nivcsw);
}

void round(Figures& figures, const std::string& small, const std::string& large,
           const std::string& huge) {
  double smallSeconds = firstView(small);
  figures.firstRatio.push_back(firstView(huge) / smallSeconds);

  double wc = runReference({"wc", "-l", large.c_str(), nullptr}).seconds;
  Session session(large);
  runUntil([&] { return session.painted(); });
  auto pressed = Clock::now();
  session.press(Qt::Key_End);
  runUntil([&] { return session.topLine() > 0; });
  double end = secondsSince(pressed);
  figures.endSeconds.push_back(end);
  figures.wcSeconds.push_back(wc);
  figures.endRatio.push_back(end / wc);
  figures.peakMb.push_back(static_cast<double>(statusField("VmHWM:")) / 1024);

  session.press(Qt::Key_Home);
  runUntil([&] { return session.topLine() == 0; });
  std::vector<double> repaints;
  for (int i = 0; i < kRepaints; ++i) {
    std::int64_t before = session.topLine();
    auto start = Clock::now();
    session.press(Qt::Key_Down);
    runUntil([&] { return session.topLine() == before + 1; });
    session.client()->repaint();
    repaints.push_back(secondsSince(start) * 1e3);
  }
  figures.repaintMs.push_back(zt::bench::median(repaints));

  settle();
  double cpuBefore = cpuMs();
  double switchesBefore = switches();
  // The program's loop waits in GetMessage; here Qt's loop waits alike,
  // woken once at the end.
  QEventLoop idle;
  QTimer::singleShot(kIdleMs, &idle, &QEventLoop::quit);
  idle.exec();
  figures.idleMs.push_back(cpuMs() - cpuBefore);
  figures.wakeUps.push_back(switches() - switchesBefore);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: zt_desktop_bench ROUNDS LARGE HUGE\n");
    return 2;
  }
  int rounds = std::atoi(argv[1]);
  std::string large = argv[2];
  std::string huge = argv[3];
  if (rounds < 1) die("ROUNDS must be a positive number");
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("zt-desktop-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  std::filesystem::current_path(home);
  std::string small = (home / "small.txt").string();
  {
    std::string text;
    while (text.size() < (10 << 10)) text += "a line of the small file, for the first view\n";
    FILE* out = std::fopen(small.c_str(), "w");
    if (!out) die("cannot write the small file");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }

  zt::selectBuild(&zt::kDesktopBuild);
  int qtArgc = 1;
  if (!zt::qt::StartDesktop("zt_desktop_bench", qtArgc, argv)) return 2;
  zt::qt::setTextRecording(true);
  std::printf("ztw's session on the %s platform, %d rounds\n",
              QGuiApplication::platformName().toUtf8().constData(), rounds);
  printLoad("before");
  runReference({"wc", "-l", large.c_str(), nullptr});  // into the page cache
  runReference({"wc", "-l", huge.c_str(), nullptr});
  Figures figures;
  for (int i = 0; i < rounds; ++i) round(figures, small, large, huge);
  printLoad("after");
  zt::qt::StopDesktop();
  std::filesystem::remove_all(home);

  std::printf("| figure | median (lowest-highest) |\n|---|---|\n");
  std::printf("| first view, huge vs 10 KB | %s x |\n", spread(figures.firstRatio).c_str());
  std::printf("| End vs wc -l | %s x |\n", spread(figures.endRatio).c_str());
  std::printf("| repaint after a one-line scroll | %s ms |\n", spread(figures.repaintMs).c_str());
  std::printf("| idle 10 s: processor | %s ms |\n", spread(figures.idleMs).c_str());
  std::printf("| idle 10 s: wake-ups | %s |\n", spread(figures.wakeUps).c_str());
  std::printf("| peak resident after End | %s MB |\n", spread(figures.peakMb).c_str());
  printResult("desktop.first-view", figures.firstRatio, "x 10 KB");
  printResult("desktop.end", figures.endRatio, "x wc -l");
  printResult("desktop.repaint", figures.repaintMs, "ms");
  printResult("desktop.idle-processor", figures.idleMs, "ms");
  printResult("desktop.idle-wake-ups", figures.wakeUps, "wake-ups");
  printResult("desktop.peak", figures.peakMb, "MB");
  return 0;
}
