// What differs between the two programs built from the application: one
// row per build, chosen once at start-up by the program's entry.
#pragma once

namespace zt {

enum class ProgressDrawing {
  kFilledRectangles,  // a white track with a black outline, filled in black
  kBlockCharacters,   // a track of character 176 filled with character 219
};

struct BuildTable {
  const char* title;  // also the window class name
  const char* versionLine;
  const char* settingsFile;
  int progressColumns;
  // The desktop lets one waiting message through per progress step; the
  // terminal only draws, so keys wait until the operation has ended.
  bool progressPassesMessages;
  ProgressDrawing progressDrawing;
};

extern const BuildTable kTerminalBuild;
extern const BuildTable kDesktopBuild;

// The terminal row until a program selects its own.
const BuildTable& theBuild();
void selectBuild(const BuildTable& build);

}  // namespace zt
