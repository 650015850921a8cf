#include "shell/program/program_session.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "engine/stream/stream_copies.h"
#include "memory/virtual/virtual_memory.h"
#include "shell/application.h"
#include "shell/build_table.h"
#include "shell/dialog_list.h"
#include "shell/exported_procedures.h"
#include "shell/font_list_builder.h"
#include "shell/frame/client_colours.h"
#include "shell/frame/frame_window.h"
#include "shell/frame/listed_files.h"
#include "shell/program/file_list.h"
#include "shell/settings_file.h"
#include "shell/settings_table.h"
#include "shell/window_object.h"
#include "support/error_report.h"
#include "support/string_utils.h"
#include "system/data_file.h"
#include "system/file_access.h"
#include "system/path_name.h"
#include "system/temp_file.h"
#include "viewer/view_window.h"

namespace zt {
namespace {

// Of the names that could not be opened, one box names this many; the
// rest are counted, so that the box fits a 25-line screen.
constexpr std::uint16_t kUnopenedShown = 10;

// A data file is replaced through a new file beside it, so the directory
// must take one; trying is the only sure test (permissions do not bind
// every user, and some file systems refuse whatever the permissions say).
bool canReplace(const char* path) {
  CharBuf directory(256);
  CharBuf probe(256);
  if (!sys::directoryOf(path, directory) ||
      !sys::joinName(directory.data(), std::strlen(directory.data()), ".ztXXXXXX", probe)) {
    return false;
  }
  // The name's X's are filled in inside the buffer, so the delete below removes the very file made
  // here.
  int handle = sys::makeTempFile(probe.data());
  if (handle < 0) return false;
  sys::closeFile(handle);
  sys::deleteFile(probe.data());
  return true;
}

// The reports of the saves at the end, shown together in one box: a full
// disk refuses every file, and one box says so once.  A fatal report
// passes on at once, since the program ends with it.
class GatheredReports final : public ReportPresenter {
 public:
  GatheredReports() : text_(1), before_(setReportPresenter(this)) { text_.data()[0] = '\0'; }
  ~GatheredReports() override { setReportPresenter(before_); }
  GatheredReports(const GatheredReports&) = delete;
  GatheredReports& operator=(const GatheredReports&) = delete;

  void present(const char*, const char* text, unsigned icon) override {
    if (icon == kIconStop) {
      setReportPresenter(before_);
      fatalError("%s", text);
    }
    if (text_.data()[0]) appendText(text_, "\n");
    appendText(text_, text);
  }
  // Puts the presenter back, then shows what was gathered.
  void show() {
    setReportPresenter(before_);
    if (text_.data()[0]) warning("%s", text_.data());
  }

 private:
  CharBuf text_;
  ReportPresenter* before_;
};

bool registerClass(const BuildTable& build) {
  WNDCLASS windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = WNDPROC;
  windowClass.cbWndExtra = kWindowBytes;
  windowClass.hIcon = build.iconName ? LoadIcon(nullptr, build.iconName) : nullptr;
  windowClass.hCursor = build.arrowCursor ? LoadCursor(nullptr, IDC_ARROW) : nullptr;
  SettingsTable builtIn(*build.settings);
  windowClass.hbrBackground =
      CreateSolidBrush(SettingColour(builtIn.entry(SettingsTable::kClientBackground)));
  windowClass.lpszClassName = build.title;
  return RegisterClass(&windowClass) != 0;
}

}  // namespace

ProgramSession::~ProgramSession() { finish(); }

bool ProgramSession::start(int count, const char* const* arguments, std::int64_t firstLine) {
  // A data file past the size limit is a failed write to report, not the
  // end of the program.
  std::signal(SIGXFSZ, SIG_IGN);
  const BuildTable& build = theBuild();
  files_ = new FileList(count, arguments);
  environment_ = new KeyedStrings;
  // Whatever another run saves from now on is merged at the end.
  environment_->noteFile(kEnvironmentFileName);
  dialogs_ = new DialogList;
  memory_ = build.makeVirtualMemory();
  setTheVirtualMemory(memory_);
  if (!registerClass(build)) {
    finish();
    return false;
  }
  application_ = new Application(nullptr);
  WindowObject* frame = application_->frame();
  frame->show(0);
  selectDefaultFont();
  settings_ = new SettingsFile(*build.settings, build.settingsFile);
  // The font the settings name, once the list is there; one that matches
  // none of its records leaves "System\t8".
  application_->selectFont(settings_->table().entry(SettingsTable::kDefaultFont).text);
  ApplyClientColours(frame->window(), settings_->table());
  frame_ = new FrameWindow(frame, environment_, &settings_->table());
  frame_->buildMenus(files_->count(), files_->names());
  if (firstLine >= 0) showFirstLine(firstLine);
  CharBuf environmentPath(256);
  sys::dataFileTarget(kEnvironmentFileName, environmentPath);
  writable_ = canReplace(settings_->path()) && canReplace(environmentPath.data());
  return true;
}

void ProgramSession::selectDefaultFont() {
  WindowObject* frame = application_->frame();
  if (theBuild().listsFonts) {
    HDC dc = GetDC(frame->window());
    buildFontList(dc, EnumFonts, FONT_FUNC, 0);
    ReleaseDC(frame->window(), dc);
  }
  application_->selectFont(kSystemFontDescription);
}

// At start-up the frame holds one view at most.
void ProgramSession::showFirstLine(std::int64_t line) {
  ViewWindow* view = nullptr;
  for (HWND child = GetWindow(application_->frame()->window(), GW_CHILD); child && !view;
       child = GetNextWindow(child, GW_HWNDNEXT)) {
    view = dynamic_cast<ViewWindow*>(reinterpret_cast<WindowObject*>(GetWindowLongPtr(child, 0)));
  }
  if (!view || view->fileError()) return;
  if (view->dumpMode()) {
    RecordIndex& dump = *view->position().dumpSource;
    std::int64_t size = dump.size();
    std::int64_t length = dump.recordLength();
    // A line past the end shows the last page.
    view->goToOffset(line > size / length ? size : line * length);
  } else {
    view->goToLine(line);
  }
  view->invalidateAll();
}

void ProgramSession::tellAfterStart() {
  if (told_) return;
  told_ = true;
  tellUnopened();
  if (!writable_) warning("Settings cannot be saved.");
}

void ProgramSession::tellUnopened() {
  const StringCollection& unopened = frame_->unopened();
  unsigned leftOut = files_ ? files_->leftOut() : 0;
  if (!frame_->nothingOpened() && unopened.count() == 0 && leftOut == 0) return;
  CharBuf text(1);
  text.data()[0] = '\0';
  if (frame_->nothingOpened()) appendText(text, "No file could be opened.");
  if (leftOut > 0) {
    char line[96];
    std::snprintf(line, sizeof line, "Only the first %u names are listed; %u more were left out.",
                  unsigned{FileList::mostNames()}, leftOut);
    if (text.data()[0]) appendText(text, "\n");
    appendText(text, line);
  }
  std::uint16_t shown = std::min(unopened.count(), kUnopenedShown);
  for (std::uint16_t i = 0; i < shown; ++i) {
    if (text.data()[0]) appendText(text, "\n");
    appendText(text, *unopened.at(i));
  }
  if (unopened.count() > shown) {
    char more[32];
    std::snprintf(more, sizeof more, "\n... and %u more.", unsigned{unopened.count()} - shown);
    appendText(text, more);
  }
  warning("%s", text.data());
}

void ProgramSession::saveAtOnce() {
  if (!writable_) return;
  if (frame_ && environment_) {
    frame_->recordPlaces();
    environment_->saveMerged(kEnvironmentFileName);
  }
  if (settings_) settings_->save();
}

void ProgramSession::finish() {
  GatheredReports reports;
  if (environment_ && writable_ && frame_) environment_->saveMerged(kEnvironmentFileName);
  delete environment_;
  environment_ = nullptr;
  delete frame_;
  frame_ = nullptr;
  if (memory_) {
    setTheVirtualMemory(nullptr);
    delete memory_;
    memory_ = nullptr;
  }
  delete application_;
  application_ = nullptr;
  delete dialogs_;
  dialogs_ = nullptr;
  if (settings_ && writable_) settings_->save();
  delete settings_;
  settings_ = nullptr;
  delete files_;
  files_ = nullptr;
  dropStreamCopies();
  reports.show();
}

}  // namespace zt
