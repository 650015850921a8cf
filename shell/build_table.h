// What differs between the two programs built from the application: one
// row per build.  Each program's entry selects its own row before anything
// else runs; there is no row before that.
#pragma once

namespace zt {

class VirtualMemory;
struct SettingsProfile;

// Where the ASCII chart sits: the text screen has fewer columns to spare.
struct ChartLayout {
  int dialogColumns;
  int lineColumns;
  int okColumn;
};

// Where the calculator's base label, tape and entry sit; its buttons are
// the same in both builds.
struct CalculatorLayout {
  int column;
  int labelRow;
  int tapeRow;
  int tapeRows;
  int entryRow;
};

struct BuildTable {
  const char* title;  // also the window class name
  const char* versionLine;
  const char* settingsFile;
  int progressColumns;
  // The desktop lets one waiting message through per progress step; the
  // terminal only draws, so keys wait until the operation has ended.
  bool progressPassesMessages;
  int selectFileColumns;
  // The terminal's directory list shows directories and places in
  // brackets; choosing one goes through the spec field, and the path is
  // always taken from the directory text.
  bool bracketedDirectoryList;
  // Layer windows stacks whole text rows, as the frame's font measures
  // them, one row apart.
  bool layerInTextRows;
  // The build's back end of the virtual memory, made at start-up.
  VirtualMemory* (*makeVirtualMemory)();
  const SettingsProfile* settings;
  // The class's icon resource and the standard arrow cursor; the terminal
  // has neither.
  const char* iconName;
  bool arrowCursor;
  // The desktop offers the system's fonts; the terminal's list stays empty.
  bool listsFonts;
  ChartLayout asciiChart;
  CalculatorLayout calculator;
};

extern const BuildTable kTerminalBuild;
extern const BuildTable kDesktopBuild;

// The selected row.  Asked before any row is selected, it ends the
// program through the fatal report: nothing may run on a guessed build.
const BuildTable& theBuild();
// Selects `build` (null: none) and answers the row selected before.
const BuildTable* selectBuild(const BuildTable* build);

}  // namespace zt
