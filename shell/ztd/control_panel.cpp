#include "shell/ztd/control_panel.h"

#include <cstdio>
#include <cstring>

#include "adapter/text/adapter_window.h"
#include "shell/application.h"
#include "shell/dialog_builder.h"
#include "textwin/menus/system_menu.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/screen/screen.h"
#include "textwin/windows/window_focus.h"
#include "textwin/windows/window_output.h"

namespace zt {
namespace {

constexpr unsigned kLastColour = 15;
constexpr unsigned kLargestLineCount = 0xFFFF;
// Fields are read up to 9 characters.
constexpr int kFieldTextSize = 10;
constexpr int kNumberTextSize = 12;

constexpr int kPanelColumns = 60;
constexpr int kPanelRows = 20;
constexpr int kElementColumns[] = {2, 30};
constexpr int kElementWidth = 16;
constexpr int kElementHeight = 2;

constexpr int kElementDialogColumns = 40;
constexpr int kElementDialogRows = 21;
constexpr int kNameSize = 40;
constexpr int kTitleSize = kNameSize + 16;

// A colour pair of a scheme row: its foreground slot, the background in
// the slot after it.
struct SlotPair {
  char sample;          // the panel's sample letter beside each element button
  const char* heading;  // the element dialog's group
  int row;              // of the heading; the fields are two rows lower
  int foregroundSlot;
};
constexpr SlotPair kSlotPairs[] = {
    {'N', "Normal Color", 1, kSlotNormalFg},
    {'S', "Select Color", 5, kSlotSelectFg},
    {'F', "Frame Color", 9, kSlotFrameFg},
    {'H', "Hilite Color", 13, kSlotHiliteFg},
};
constexpr int kSlotPairCount = sizeof kSlotPairs / sizeof kSlotPairs[0];
// The first sample is three columns past the button's last column, the
// others two apart.
constexpr int kSampleGap = 3;
constexpr int kSampleStep = 2;

// Leading decimal digits after blanks, saturating at `limit`.
unsigned leadingNumber(const char* text, unsigned limit) {
  while (*text == ' ' || *text == '\t') ++text;
  unsigned value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + static_cast<unsigned>(*text - '0');
    if (value > limit) return limit;
  }
  return value;
}

// "Select %s Colors" with the button's label, its leading blanks and "&"
// taken out; the label as given, not as the button centres it.
void elementTitle(const char* label, char (&title)[kTitleSize]) {
  char name[kNameSize];
  int length = 0;
  while (*label == ' ') ++label;
  for (; *label && length < kNameSize - 1; ++label) {
    if (*label != '&') name[length++] = *label;
  }
  name[length] = '\0';
  std::snprintf(title, sizeof title, "Select %s Colors", name);
}

class ElementDialog : public DialogBuilder {
 public:
  ElementDialog(int windowClass, const char* title);

 private:
  WORD accept(HWND window, WORD id, UINT message, LPARAM parameter);

  int windowClass_;
  // Foreground and background field of each slot pair.
  WORD fields_[kSlotPairCount][2] = {};
};

ElementDialog::ElementDialog(int windowClass, const char* title)
    : DialogBuilder(title, kElementDialogColumns, kElementDialogRows, false, kDefaultDialogStyle),
      windowClass_(windowClass) {
  const ColourScheme& scheme = theColourScheme();
  for (int i = 0; i < kSlotPairCount; ++i) {
    const SlotPair& pair = kSlotPairs[i];
    addControl(pair.heading, kControlStatic, static_cast<WORD>(SS_LEFT), 0, 0, 1, pair.row,
               static_cast<int>(std::strlen(pair.heading)), 1);
    char value[kNumberTextSize];
    std::snprintf(value, sizeof value, "%d", scheme.colour(windowClass, pair.foregroundSlot));
    fields_[i][0] = addLabelledField("Foreground:", value, 1, pair.row + 2, 12);
    std::snprintf(value, sizeof value, "%d", scheme.colour(windowClass, pair.foregroundSlot + 1));
    fields_[i][1] = addLabelledField("Background:", value, 20, pair.row + 2, 31);
  }
  addControl("&Ok", kControlButton, static_cast<WORD>(BS_PUSHBUTTON), 0,
             commandFor(memberHandler(&ElementDialog::accept)), 9, 17, 8, 2);
  addControl("&Cancel", kControlButton, static_cast<WORD>(BS_PUSHBUTTON), 0,
             commandFor(memberHandler(&DialogBuilder::cancelDialog)), 22, 17, 8, 2);
}

WORD ElementDialog::accept(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  ColourScheme& scheme = theColourScheme();
  for (int i = 0; i < kSlotPairCount; ++i) {
    for (int j = 0; j < 2; ++j) {
      char text[kFieldTextSize] = {};
      GetDlgItemText(dialog(), fields_[i][j], text, sizeof text);
      scheme.setColour(windowClass_, kSlotPairs[i].foregroundSlot + j, ColourNumberOf(text));
    }
  }
  scheme.noteUserChange();
  RedrawAll();
  EndDialog(dialog(), 1);
  return 1;
}

class ControlPanel : public DialogBuilder {
 public:
  ControlPanel();

 private:
  WORD element(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD shadows(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD accept(HWND window, WORD id, UINT message, LPARAM parameter);
  int classOf(WORD id) const;
  // The sample letters beside the button of `windowClass`, in its colours.
  void drawSamples(int windowClass, HWND button) const;

  // The command id of each class's button; 0 for the classes not offered.
  WORD elementIds_[kSchemeClasses] = {};
  WORD shadowsId_;
  WORD linesId_;
};

ControlPanel::ControlPanel()
    : DialogBuilder("Edit Defaults", kPanelColumns, kPanelRows, false, kDefaultDialogStyle) {
  const ColourScheme& scheme = theColourScheme();
  int offered = 0;
  for (int windowClass = 0; windowClass < kSchemeClasses; ++windowClass) {
    const char* name = ColourScheme::elementName(windowClass);
    if (name[0] == '\0') continue;
    WORD id = commandFor(memberHandler(&ControlPanel::element));
    elementIds_[windowClass] = id;
    addControl(name, kControlButton, static_cast<WORD>(BS_PUSHBUTTON), 0, id,
               kElementColumns[offered % 2], 1 + 2 * (offered / 2), kElementWidth, kElementHeight);
    ++offered;
  }
  shadowsId_ = commandFor(memberHandler(&ControlPanel::shadows));
  addControl("   &Shadows", kControlButton, static_cast<WORD>(BS_CHECKBOX), 0, shadowsId_, 30, 14,
             14, 1);
  char lines[kNumberTextSize];
  std::snprintf(lines, sizeof lines, "%d", scheme.screenLines());
  linesId_ = Application::current()->reserveCommand();
  addControl(lines, kControlEdit, static_cast<WORD>(ES_LEFT), 0, linesId_, 30, 16, 6, 1);
  addControl("Screen Lines", kControlStatic, static_cast<WORD>(SS_LEFT), 0, 0, 37, 16, 14, 1);
  addControl("&Ok", kControlButton, static_cast<WORD>(BS_PUSHBUTTON), 0,
             commandFor(memberHandler(&ControlPanel::accept)), 6, 16, 8, 2);
}

int ControlPanel::classOf(WORD id) const {
  for (int windowClass = 0; windowClass < kSchemeClasses; ++windowClass) {
    if (elementIds_[windowClass] == id) return windowClass;
  }
  return -1;
}

WORD ControlPanel::element(HWND, WORD id, UINT message, LPARAM parameter) {
  int windowClass = classOf(id);
  if (windowClass < 0) return 0;
  if (message == WM_DRAWDIALOGITEM) {
    drawSamples(windowClass, reinterpret_cast<HWND>(parameter));
    // The button itself keeps its own colours.
    return 0;
  }
  if (message != WM_COMMAND) return 0;
  char title[kTitleSize];
  elementTitle(ColourScheme::elementName(windowClass), title);
  auto* colours = new ElementDialog(windowClass, title);
  colours->runModal();
  colours->destroy(true);
  return 1;
}

void ControlPanel::drawSamples(int windowClass, HWND button) const {
  const TextWindow* control = liveWindow(button);
  if (!control || !control->parent) return;
  const TextWindow* panel = control->parent;
  int x = control->left - panel->left + control->width - 1 + kSampleGap;
  int y = control->top - panel->top;
  const ColourScheme& scheme = theColourScheme();
  for (int i = 0; i < kSlotPairCount; ++i) {
    int slot = kSlotPairs[i].foregroundSlot;
    SetDrawColours(scheme.colour(windowClass, slot), scheme.colour(windowClass, slot + 1));
    WindowPutChar(panel, static_cast<std::uint8_t>(kSlotPairs[i].sample), x + kSampleStep * i, y);
  }
}

// Takes effect at once: the setting is not undone when the panel is left
// by Esc.
WORD ControlPanel::shadows(HWND, WORD, UINT message, LPARAM) {
  ColourScheme& scheme = theColourScheme();
  if (message == WM_COMMAND) {
    scheme.setShadows(!scheme.shadows());
    scheme.noteUserChange();
  } else if (message != WM_INITDIALOG) {
    return 0;
  }
  SendDlgItemMessage(dialog(), shadowsId_, BM_SETCHECK, scheme.shadows() ? 1 : 0, 0);
  return 1;
}

// The new screen lines take effect at the next start, when the scheme is
// read again.  A number that is no screen line count (25, 43, 50) keeps
// the old one, so that the file written at the end is taken next time.
WORD ControlPanel::accept(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  char text[kFieldTextSize] = {};
  GetDlgItemText(dialog(), linesId_, text, sizeof text);
  ColourScheme& scheme = theColourScheme();
  scheme.setScreenLines(static_cast<int>(leadingNumber(text, kLargestLineCount)));
  scheme.noteUserChange();
  EndDialog(dialog(), 1);
  return 1;
}

}  // namespace

std::uint8_t ColourNumberOf(const char* text) {
  return static_cast<std::uint8_t>(leadingNumber(text, kLastColour));
}

void InstallControlPanel() { SetControlPanelOpener(RunControlPanel); }

void RunControlPanel() {
  auto* panel = new ControlPanel;
  panel->runModal();
  panel->destroy(true);
}

}  // namespace zt
