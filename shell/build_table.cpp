/*
 * Holds a constant row of values for each of the two programs and a pointer to the one in force. A
 * program calls selectBuild first, and theBuild then reads through that pointer, ending the
 * program when it is null. The rows are kept by address, not copied.
 */
#include "shell/build_table.h"

#include "memory/virtual/heap_virtual_memory.h"
#include "memory/virtual/paged_virtual_memory.h"
#include "shell/settings_table.h"
#include "support/error_report.h"

namespace zt {
namespace {

// Plain functions, because a row stores a function pointer; each call makes a new object.
VirtualMemory* makePagedMemory() { return new PagedVirtualMemory; }
VirtualMemory* makeHeapMemory() { return new HeapVirtualMemory; }

}  // namespace

const BuildTable kTerminalBuild = {
    .title = "ZT/DOS",
    .versionLine = "Version 1.1r0 for MS-DOS",
    .settingsFile = "ztcfgd.dat",
    .progressColumns = 24,
    .progressPassesMessages = false,
    .selectFileColumns = 50,
    .bracketedDirectoryList = true,
    .layerInTextRows = true,
    .makeVirtualMemory = makePagedMemory,
    .settings = &kTerminalSettings,
    .iconName = nullptr,
    .arrowCursor = false,
    .listsFonts = false,
    .asciiChart = {60, 57, 26},
    .calculator = {28, 1, 2, 11, 12},
};
const BuildTable kDesktopBuild = {
    .title = "ZT/Windows",
    .versionLine = "Version 1.1r0 for Microsoft Windows 3.x",
    .settingsFile = "ztcfgw.dat",
    .progressColumns = 44,
    .progressPassesMessages = true,
    .selectFileColumns = 60,
    .bracketedDirectoryList = false,
    .layerInTextRows = false,
    .makeVirtualMemory = makeHeapMemory,
    .settings = &kDesktopSettings,
    .iconName = "ZTW",
    .arrowCursor = true,
    .listsFonts = true,
    .asciiChart = {66, 75, 29},
    .calculator = {27, 1, 3, 9, 12},
};

namespace {

const BuildTable* selected = nullptr;

}  // namespace

const BuildTable& theBuild() {
  if (!selected) fatalError("Internal: no build selected.");
  return *selected;
}

// The earlier row is answered so that a caller can select it again afterwards, as nested
// selections need.
const BuildTable* selectBuild(const BuildTable* build) {
  const BuildTable* before = selected;
  selected = build;
  return before;
}

}  // namespace zt
