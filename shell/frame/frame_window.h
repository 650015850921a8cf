// The frame's side of the program: its menu bar and the commands behind
// it (Open, Defaults, Exit, About, the ASCII table, the calculator, Layer
// windows), and the views it opens.  The frame's window object itself is
// the Application's; this object lives from start-up to shutdown.
#pragma once

#include "shell/command_target.h"
#include "shell/frame/window_menu.h"
#include "support/string_collection.h"
#include "viewer/view_window.h"

namespace zt {

class FrameWindow : public CommandTarget {
 public:
  // `frame` is the Application's frame object; the views it opens record
  // their positions in `environment` and take their defaults from
  // `settings`.
  FrameWindow(WindowObject* frame, KeyedStrings* environment, SettingsTable* settings);
  ~FrameWindow();
  FrameWindow(const FrameWindow&) = delete;
  FrameWindow& operator=(const FrameWindow&) = delete;

  // The one frame, or null outside its life.
  static FrameWindow* current();

  // Builds the menu bar, attaches it, then opens the listed files, or
  // with none the files of the last run (listed_files.h).  `list` holds
  // `count` - 1 names from index 1, as an argument vector does.
  void buildMenus(int count, const char* const* list);
  // None of the names on the command line opened.
  bool nothingOpened() const { return nothingOpened_; }
  // A line "Can't open NAME: REASON." for each name of the command line
  // that could not be read, in command-line order.
  const StringCollection& unopened() const { return unopened_; }

  // What Exit keeps, without closing anything: the current directory as
  // "DEFAULT_PATH" and where each view stands, in the environment list.
  void recordPlaces();

  // A view on `name` (absolute or relative): true when one was made.  A
  // view takes a command for each item of its menus, and running out of
  // commands ends the program; so while the table could not hold another
  // view and the largest dialog besides, no view is made and the user is
  // told to close one.
  bool openView(const char* name);
  // Lists the full name `name` in the "&Window" menu, to be opened when
  // chosen, and gives it an empty record in the environment list unless
  // it has one: the next run without names lists it again, and a place
  // kept for it stays.
  void listFile(const char* name);
  HWND window() const { return context_.frame->window(); }
  WindowMenu& windowMenu() { return windowMenu_; }

 private:
  WORD openCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD defaultsCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD closeOrExit(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD aboutCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD asciiTableCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD calculatorCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD layerCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  void rememberDirectory();

  WindowMenu windowMenu_;
  ViewContext context_;
  bool nothingOpened_ = false;
  WORD viewCommands_ = 0;  // the most a view has taken
  StringCollection unopened_;
};

}  // namespace zt
