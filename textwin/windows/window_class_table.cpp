/*
 * Keeps one row for each window class and finds a class's behaviour by walking the parent links
 * until they reach -1. Dispatch and the class test share that walk, and SetClassProcedure changes
 * what later dispatches find.
 */
#include "textwin/windows/window_class_table.h"

#include <array>

#include "textwin/windows/base_procedure.h"
#include "textwin/windows/frame_procedure.h"

namespace zt {
namespace {

// Indexed by WindowClass, so the rows must stay in the order of the enum.
std::array<WindowClassRow, kWindowClassCount> classTable = {{
    {-1, BaseProcedure, 0},                // CLASS_BASE
    {CLASS_BASE, FrameProcedure, 0x0240},  // CLASS_FRAME
    {CLASS_BASE, nullptr, 0},              // CLASS_TEXT
    {CLASS_TEXT, nullptr, 0},              // CLASS_LIST
    {CLASS_TEXT, nullptr, 0},              // CLASS_EDIT
    {CLASS_TEXT, DocumentProcedure, 0},    // CLASS_DOCUMENT
    {CLASS_BASE, nullptr, 0x0800},         // CLASS_MENU_BAR
    {CLASS_LIST, nullptr, 0x4801},         // CLASS_POPUP_MENU
    {CLASS_BASE, nullptr, 0x4803},         // CLASS_DIALOG
    {CLASS_TEXT, nullptr, 0x0001},         // CLASS_BUTTON
    {CLASS_TEXT, nullptr, 0},              // CLASS_STATIC
    {CLASS_TEXT, nullptr, 0},              // CLASS_CHECK_BOX
    {-1, nullptr, 0},                      // CLASS_TITLE_BAR
    {-1, nullptr, 0x4000},                 // CLASS_TRACKER
}};

}  // namespace

const WindowClassRow& WindowClassTable(int windowClass) { return classTable[windowClass]; }

void SetClassProcedure(int windowClass, WindowProcedure procedure) {
  classTable[windowClass].procedure = procedure;
}

EventResult CallClassProcedure(int windowClass, TextWindow* window, int event, EventArg a,
                               EventArg b) {
  for (int k = windowClass; k >= 0; k = classTable[k].parent) {
    // The procedure gets the window but not the class it was found at, so one that passes an event
    // on has to name its own parent class; naming the window's class could lead back to itself.
    if (classTable[k].procedure) return classTable[k].procedure(window, event, a, b);
  }
  return 1;
}

int IsOfClass(const TextWindow* window, int windowClass) {
  for (int k = window->windowClass; k >= 0; k = classTable[k].parent) {
    if (k == windowClass) return 1;
  }
  return 0;
}

}  // namespace zt
