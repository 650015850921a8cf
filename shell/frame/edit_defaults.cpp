/*
 * Lays out one group of controls per supported settings entry and carries the answers back into
 * the same table. addEntry leaves the control ids in the entry, and the handlers use them to get
 * from a message to its entry or from an entry to its field. A check box writes its entry when
 * clicked, while accept reads the other controls and ends the dialog. RunEditDefaults takes the
 * outcome from the dialog, destroys it, and then applies the colours and the font.
 */
#include "shell/frame/edit_defaults.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "shell/application.h"
#include "shell/build_table.h"
#include "shell/control_styles.h"
#include "shell/dialog_builder.h"
#include "shell/frame/client_colours.h"

namespace zt {
namespace {

constexpr int kColumnWidth = 30;
// One cell less than the column step, so neighbouring columns stay apart.
constexpr int kControlWidth = 29;
constexpr int kFieldOffset = 21;
constexpr int kLastRow = 15;
constexpr const char* kColourNames[3] = {"Red:", "Green:", "Blue:"};
constexpr int kFontListRows = 5;
// Sorted, with tab stops for the "Ht: " column.
constexpr WORD kFontListStyle = static_cast<WORD>(LBS_SORT | LBS_USETABSTOPS);

// The leading decimal digits of `text`, 0 when there are none; a value
// past the 16-bit range stops at its top.
std::int16_t leadingNumber(const char* text) {
  long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Testing after each digit keeps value at 327679 or less, so the multiplication cannot
    // overflow however long the text is.
    if (value > 0x7FFF) return 0x7FFF;
  }
  return static_cast<std::int16_t>(value);
}

class EditDefaultsDialog : public DialogBuilder {
 public:
  explicit EditDefaultsDialog(SettingsTable& settings);
  // The font line chosen by Ok; empty when none was.
  std::string chosenFont() const { return chosenFont_; }

 private:
  void addEntry(int index, int column, int& row);
  WORD addNumberField(const char* label, std::int16_t value, int column, int row, int fieldColumn);
  std::int16_t fieldValue(WORD id) const;
  WORD checkBoxCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD fontListCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD accept(HWND window, WORD id, UINT message, LPARAM parameter);

  // Held by reference: the handlers change the caller's table directly, so it has to outlive the
  // dialog.
  SettingsTable& settings_;
  char chosenFont_[kSettingTextSize] = {};
};

EditDefaultsDialog::EditDefaultsDialog(SettingsTable& settings)
    : DialogBuilder("Edit Defaults", 15, 15, false, kDefaultDialogStyle), settings_(settings) {
  int column = 1;
  int row = 0;
  int width = 0;
  int height = 0;
  for (int i = 0; i < SettingsTable::kCount; ++i) {
    addEntry(i, column, row);
    if (column + kControlWidth > width) width = column + kControlWidth;
    // The test comes after a whole entry, so a group is not split between columns. Two colour
    // groups of 8 rows bring row from 0 to 16; height becomes 21 and the next entry starts in
    // column 31 with row 1.
    if (row > kLastRow) {
      height = row + 5;
      column += kColumnWidth;
      row = 1;
    }
  }
  // No column was filled, so the only one sets the height.
  if (height == 0) height = row + 5;
  setRows(height);
  setColumns(width);
  // With height at row + 5, the buttons start at row + 1, just below the entries of the column
  // that set it.
  addControl("&Ok", kControlButton, kDefaultPushButton, 0,
             commandFor(memberHandler(&EditDefaultsDialog::accept)), 1, height - 4, 8, 2);
  addControl("&Cancel", kControlButton, kPushButton, 0,
             commandFor(memberHandler(&DialogBuilder::cancelDialog)), width - 9, height - 4, 8, 2);
}

void EditDefaultsDialog::addEntry(int index, int column, int& row) {
  SettingEntry& entry = settings_.entry(index);
  // Ids left by an earlier run are cleared, because accept takes a nonzero id to mean that this
  // dialog has the control.
  entry.controlId[0] = entry.controlId[1] = entry.controlId[2] = 0;
  switch (entry.type) {
    case kSettingOnOff:
      entry.controlId[0] = commandFor(memberHandler(&EditDefaultsDialog::checkBoxCommand));
      addControl(entry.label, kControlButton, kCheckBox, 0, entry.controlId[0], column, row + 1,
                 kControlWidth, 2);
      row += 2;
      break;
    case kSettingNumber:
      entry.controlId[0] =
          addNumberField(entry.label, entry.value[0], column, row + 1, column + kFieldOffset);
      row += 2;
      break;
    case kSettingColour: {
      // The fields show the colour as it is stored: the terminal's one
      // colour number, or red, green and blue under the entry's name.
      ColourWords words;
      settings_.storedColour(index, words);
      if (settings_.profile().textColourNumbers) {
        entry.controlId[0] =
            addNumberField(entry.label, words[0], column, row + 1, column + kFieldOffset);
        row += 2;
        break;
      }
      addControl(entry.label, kControlStatic, 0, 0, 0, column, row + 1,
                 static_cast<int>(std::strlen(entry.label)), 1);
      // The fields line up with the other fields of the column.
      for (int v = 0; v < 3; ++v) {
        // Starting from row 0, the name is on row 1 and the fields are on rows 3, 5 and 7, which
        // accounts for the 8 rows added below.
        entry.controlId[v] = addNumberField(kColourNames[v], words[v], column + 4, row + 3 + 2 * v,
                                            column + kFieldOffset);
      }
      row += 8;
      break;
    }
    case kSettingFont:
      // Only a build that lists the system's fonts offers the choice.
      if (!theBuild().listsFonts) break;
      addControl(entry.label, kControlStatic, 0, 0, 0, column, row + 1, kControlWidth, 1);
      entry.controlId[0] = commandFor(memberHandler(&EditDefaultsDialog::fontListCommand));
      addControl("", kControlListBox, kFontListStyle, kVerticalBar, entry.controlId[0], column,
                 row + 2, kControlWidth, kFontListRows);
      row += 8;
      break;
    default:
      // Texts have no control here.
      break;
  }
}

WORD EditDefaultsDialog::addNumberField(const char* label, std::int16_t value, int column, int row,
                                        int fieldColumn) {
  // The longest 16-bit value, -32768, needs six characters and a terminator.
  char text[8];
  std::snprintf(text, sizeof text, "%d", value);
  return addLabelledField(label, text, column, row, fieldColumn);
}

std::int16_t EditDefaultsDialog::fieldValue(WORD id) const {
  char text[80] = {};
  GetDlgItemText(dialog(), id, text, sizeof text);
  return leadingNumber(text);
}

// Shared by all on/off entries and told apart by id. At WM_INITDIALOG it only shows the stored
// value; at WM_COMMAND it flips the value first, so the box is set to the new state.
WORD EditDefaultsDialog::checkBoxCommand(HWND, WORD id, UINT message, LPARAM) {
  if (message != WM_INITDIALOG && message != WM_COMMAND) return 0;
  for (int i = 0; i < SettingsTable::kCount; ++i) {
    SettingEntry& entry = settings_.entry(i);
    if (entry.type != kSettingOnOff || entry.controlId[0] != id) continue;
    if (message == WM_COMMAND) entry.value[0] = entry.value[0] != 0 ? 0 : 1;
    SendDlgItemMessage(dialog(), id, BM_SETCHECK, static_cast<WPARAM>(entry.value[0]), 0);
    return 1;
  }
  return 0;
}

// One line per font record, "Face\tHt: height", as findFont reads them.
WORD EditDefaultsDialog::fontListCommand(HWND, WORD id, UINT message, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  Application* application = Application::current();
  for (WORD i = 0; application && i < application->fontCount(); ++i) {
    const LOGFONT& font = application->font(i);
    char line[LF_FACESIZE + 16];
    // The precision stops the copy at the end of the face field, which may have no terminator when
    // the name fills it.
    std::snprintf(line, sizeof line, "%.*s\tHt: %d", LF_FACESIZE, font.lfFaceName, font.lfHeight);
    SendDlgItemMessage(dialog(), id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  return 1;
}

WORD EditDefaultsDialog::accept(HWND, WORD, UINT message, LPARAM) {
  // Controls also get a message while the dialog is being initialised; without this test Ok could
  // end the dialog before it was used.
  if (message != WM_COMMAND) return 0;
  for (int i = 0; i < SettingsTable::kCount; ++i) {
    SettingEntry& entry = settings_.entry(i);
    if (entry.type == kSettingNumber) entry.value[0] = fieldValue(entry.controlId[0]);
    if (entry.type == kSettingFont && entry.controlId[0] != 0) {
      LRESULT line = SendDlgItemMessage(dialog(), entry.controlId[0], LB_GETCURSEL, 0, 0);
      LRESULT length = line == LB_ERR
                           ? LB_ERR
                           : SendDlgItemMessage(dialog(), entry.controlId[0], LB_GETTEXTLEN,
                                                static_cast<WPARAM>(line), 0);
      // LB_ERR is negative, so having no selection fails here too. The strict upper bound leaves
      // room for the terminator that LB_GETTEXT writes.
      if (length >= 0 && length < static_cast<LRESULT>(kSettingTextSize)) {
        SendDlgItemMessage(dialog(), entry.controlId[0], LB_GETTEXT, static_cast<WPARAM>(line),
                           reinterpret_cast<LPARAM>(chosenFont_));
        std::memcpy(entry.text, chosenFont_, kSettingTextSize);
      }
    }
    if (entry.type != kSettingColour) continue;
    ColourWords words;
    // The stored words are loaded first so that those without a field survive: a terminal colour
    // has one field and keeps its other two words.
    settings_.storedColour(i, words);
    for (int v = 0; v < 3; ++v)
      if (entry.controlId[v] != 0) words[v] = fieldValue(entry.controlId[v]);
    settings_.setStoredColour(i, words);
  }
  // Runs once all fields are in, since leadingNumber lets through values an entry may not hold,
  // such as a tab spacing of 0.
  settings_.keepInRange();
  EndDialog(dialog(), 1);
  return 1;
}

}  // namespace

void RunEditDefaults(HWND frame, SettingsTable& settings) {
  auto* dialog = new EditDefaultsDialog(settings);
  dialog->runModal();
  bool accepted = !dialog->cancelled();
  // Copied into a string because the dialog's own buffer goes away with destroy.
  std::string font = dialog->chosenFont();
  dialog->destroy(true);
  if (!accepted) return;
  ApplyClientColours(frame, settings);
  // An empty line means that no font was picked, so the application keeps its current one.
  if (Application* application = Application::current(); application && !font.empty())
    application->selectFont(font.c_str());
}

}  // namespace zt
