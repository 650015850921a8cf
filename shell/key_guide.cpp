/*
 * Shows the keys and menu letters in a modal box laid out from constant tables. RunKeyGuide goes
 * over the sections twice: first to add up the height, which the box needs when it is made, then
 * to place the texts. keyGuide hands out the same tables, so both give the same text.
 */
#include "shell/key_guide.h"

#include <algorithm>
#include <cstring>

#include "shell/control_styles.h"
#include "shell/dialog_builder.h"

namespace zt {
namespace {

// Short enough for the box to fit a terminal of 80 columns by 24 rows.
constexpr KeyGuideLine kViewKeys[] = {
    {"Up, Down, k, j", "a line up, down"},
    {"Page Up, Page Down, b, Space", "a page up, down"},
    {"Home, End, g, G", "the first line, the last page"},
    {"Left, Right", "a column left, right"},
    {"Ctrl+Left, Ctrl+Right", "eight columns left, right"},
    {"Alt+B", "follow the file's end as it grows"},
    {"/, n", "Find, find Next"},
    {"q, F1", "Exit, these keys and menus"},
    {"Esc", "cancel a dialog, stop a scan or a search"},
};

// Plain text, not tied to the menus themselves: a command or letter changed in
// FrameWindow::buildMenus has to be changed here too.
constexpr KeyGuideLine kFrameMenus[] = {
    {"File", "Open O, Defaults, Exit X, About"},
    {"Info", "ASCII table Z, Calculator C"},
    {"Arrange, Window", "Layer windows Y; each file, to bring it forward"},
};

constexpr KeyGuideLine kViewMenus[] = {
    {"File", "Open V, Close K, Prev U, Next M"},
    {"Search", "Find S, find Next N, List L, Goto line J, goto Column E"},
    {"Settings", "toggles: Hex H, Wrap R, Guides G, UTF-8 8; Tab stops T, Fields D"},
};

constexpr KeyGuideSection kSections[] = {
    {"Keys in a view", kViewKeys},
    {"The frame's menus, each command with Alt and its letter", kFrameMenus},
    {"A view's menus, each command with Alt and its letter", kViewMenus},
};

constexpr char kTitle[] = "Keys and Menus";
constexpr int kColumns = 76;
constexpr int kButtonColumns = 8;
constexpr int kGap = 2;  // between the keys and what they do
// A dialog's rows count its frame: the title row and the border below.
constexpr int kFrameRows = 2;

// Counts bytes, which equals columns only while the tables keep to ASCII.
int textColumns(const char* text) { return static_cast<int>(std::strlen(text)); }

}  // namespace

// The span points at constants that last as long as the program, so a caller may keep it.
std::span<const KeyGuideSection> keyGuide() { return kSections; }

void RunKeyGuide() {
  int rows = kFrameRows;
  // One row for the heading and one for each line: 2 + 10 + 4 + 4 = 20 rows with the tables above.
  for (const KeyGuideSection& section : kSections)
    rows += 1 + static_cast<int>(section.lines.size());
  auto* box = new DialogBuilder(kTitle, kColumns, rows, false, kDefaultDialogStyle);
  int row = 0;
  for (const KeyGuideSection& section : kSections) {
    box->addControl(section.heading, kControlStatic, 0, 0, 0, 1, row++,
                    textColumns(section.heading), 1);
    // Measured for each section by itself: the widest keys of the first take 28 columns, so its
    // descriptions start at 2 + 28 + 2 = 32.
    int keyColumns = 0;
    for (const KeyGuideLine& line : section.lines)
      keyColumns = std::max(keyColumns, textColumns(line.keys));
    for (const KeyGuideLine& line : section.lines) {
      box->addControl(line.keys, kControlStatic, 0, 0, 0, 2, row, textColumns(line.keys), 1);
      box->addControl(line.what, kControlStatic, 0, 0, 0, 2 + keyColumns + kGap, row,
                      textColumns(line.what), 1);
      ++row;
    }
  }
  // Beside the first heading, which is short.
  WORD ok = box->commandFor(memberHandler(&DialogBuilder::closeDialog));
  // At column 66 and two rows high, the button also stands beside the first line of keys, whose
  // text has to end before it.
  box->addControl("&Ok", kControlButton, kDefaultPushButton, 0, ok, kColumns - kButtonColumns - 2,
                  0, kButtonColumns, 2);
  box->runModal();
  box->destroy(true);
}

}  // namespace zt
