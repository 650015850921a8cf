// The application's life between the window system's start and its end:
// the global objects made in a fixed order, the frame with its menus and
// first views, and the teardown in a fixed order once the message loop has
// ended.  The program's entry runs the loop in between.
#pragma once

#include <cstdint>

#include "memory/heap/heap_object.h"
#include "support/keyed/keyed_strings.h"

namespace zt {

class Application;
class DialogList;
class FileList;
class FrameWindow;
class SettingsFile;
class VirtualMemory;

class ProgramSession : public HeapObject {
 public:
  ProgramSession() = default;
  // Tears down whatever start() made and finish() has not.
  ~ProgramSession();
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  // With the build's row selected: the file list from `arguments` (the
  // program's arguments without its name), the dialog list, the virtual
  // memory, the window class, the Application with the frame, the font,
  // the settings, the client colours, the menus and the listed files.
  // With `firstLine` at least 0, the first view shows that line (from 0)
  // at its top whatever place was recorded for its file; a dump view
  // shows the dump line of that number.  False when the window class
  // cannot be registered; nothing else is made then.
  bool start(int count, const char* const* arguments, std::int64_t firstLine = -1);

  // Once the first screen has been drawn (a box shown before that would
  // lose the keys to the frame's first activation): says, once, in one box
  // which names of the command line could not be opened and why (and when
  // none opened at all, or names past the most a run lists were left
  // out), then in another when the data files cannot be written.
  void tellAfterStart();

  // For an end that cannot wait for the loops to unwind (a hang-up under a
  // dialog): saves what Exit saves, without asking and without taking
  // anything down: the directory and every view's place, then the
  // environment and settings files.  The program must end right after.
  void saveAtOnce();

  // After the loop: the environment file saved, then the virtual memory,
  // the Application and the dialog list gone, then the settings file
  // saved, and last the copies of the streams viewed.  The environment
  // file keeps the records another run saved while this one ran, for the
  // files this run did not record itself.  When the per-user directory
  // cannot be written, which start() told the user once, neither file is
  // written.
  void finish();

 private:
  void selectDefaultFont();
  void showFirstLine(std::int64_t line);
  void tellUnopened();

  FileList* files_ = nullptr;
  DialogList* dialogs_ = nullptr;
  VirtualMemory* memory_ = nullptr;
  Application* application_ = nullptr;
  SettingsFile* settings_ = nullptr;
  FrameWindow* frame_ = nullptr;
  KeyedStrings* environment_ = nullptr;
  bool writable_ = true;
  bool told_ = false;
};

}  // namespace zt
