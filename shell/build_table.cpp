#include "shell/build_table.h"

namespace zt {

const BuildTable kTerminalBuild = {"ZT/DOS", "Version 1.1r0 for MS-DOS",       "ztcfgd.dat", 24,
                                   false,    ProgressDrawing::kBlockCharacters};
const BuildTable kDesktopBuild = {"ZT/Windows", "Version 1.1r0 for Microsoft Windows 3.x",
                                  "ztcfgw.dat", 44,
                                  true,         ProgressDrawing::kFilledRectangles};

namespace {

const BuildTable* selected = &kTerminalBuild;

}  // namespace

const BuildTable& theBuild() { return *selected; }
void selectBuild(const BuildTable& build) { selected = &build; }

}  // namespace zt
