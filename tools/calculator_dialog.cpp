#include "tools/calculator_dialog.h"

#include <cstring>

#include "shell/application.h"
#include "shell/build_table.h"
#include "shell/dialog_builder.h"
#include "tools/calculator_buttons.h"
#include "tools/calculator_engine.h"

namespace zt {
namespace {

constexpr int kDialogColumns = 70;
constexpr int kDialogRows = 15;
constexpr int kDisplayColumns = 41;
constexpr WORD kTapeStyle = static_cast<WORD>(LBS_NOTIFY | LBS_USETABSTOPS);
constexpr WORD kTapeScrollBar = static_cast<WORD>(WS_VSCROLL >> 16);
// Room for the longest entry, one character typed past it and the NUL.
constexpr int kEntryBufferSize = CalculatorEngine::kEntryLimit + 2;
constexpr int kButtonTextSize = 16;

const CalculatorLayout& layout() { return theBuild().calculator; }

// The engine holds the calculator's state; the dialog shows it and hands
// it every press, change of the entry and choice of a tape line.
class CalculatorDialog : public DialogBuilder {
 public:
  CalculatorDialog();

 private:
  WORD buttonPressed(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD entryChanged(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD tapeChosen(HWND window, WORD id, UINT message, LPARAM parameter);
  // Brings the controls up to the engine: entry, base label, new tape
  // lines, the tape's top line, and one beep per beep the engine asked for.
  void show();
  void showTape();

  CalculatorEngine engine_;
  WORD labelId_ = 0;
  WORD tapeId_ = 0;
  WORD entryId_ = 0;
  const char* shownLabel_ = nullptr;
  std::uint32_t linesShown_ = 0;
  std::uint16_t tapeCount_ = 0;
  std::uint16_t tapeTop_ = 0;
  std::uint32_t beepsSounded_ = 0;
};

CalculatorDialog::CalculatorDialog()
    : DialogBuilder("Calculator", kDialogColumns, kDialogRows, false, kDefaultDialogStyle) {
  Application* application = Application::current();
  for (std::size_t i = 0; i < kCalculatorButtonCount; ++i) {
    const CalculatorButton& button = kCalculatorButtons[i];
    MemberHandler handler = button.action == CalculatorAction::kQuit
                                ? memberHandler(&DialogBuilder::cancelDialog)
                                : memberHandler(&CalculatorDialog::buttonPressed);
    WORD id = commandFor(handler);
    addControl(button.text, kControlButton, static_cast<WORD>(BS_PUSHBUTTON), 0, id, button.column,
               button.row, button.columns, button.rows);
  }
  const CalculatorLayout& place = layout();
  labelId_ = application->reserveCommand();
  shownLabel_ = engine_.baseLabel();
  addControl(shownLabel_, kControlStatic, static_cast<WORD>(SS_CENTER), 0, labelId_, place.column,
             place.labelRow, kDisplayColumns, 1);
  tapeId_ = commandFor(memberHandler(&CalculatorDialog::tapeChosen));
  addControl(nullptr, kControlListBox, kTapeStyle, kTapeScrollBar, tapeId_, place.column,
             place.tapeRow, kDisplayColumns, place.tapeRows);
  entryId_ = commandFor(memberHandler(&CalculatorDialog::entryChanged));
  addControl(nullptr, kControlEdit, static_cast<WORD>(ES_RIGHT), 0, entryId_, place.column,
             place.entryRow, kDisplayColumns, 1);
}

// The button is told by the character after the "&" of its text.
WORD CalculatorDialog::buttonPressed(HWND, WORD id, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  char text[kButtonTextSize] = {};
  GetDlgItemText(dialog(), id, text, sizeof text);
  const char* amp = std::strchr(text, '&');
  const CalculatorButton* button = amp ? calculatorButtonFor(amp[1]) : nullptr;
  if (!button) return 0;
  engine_.press(*button);
  show();
  return 1;
}

WORD CalculatorDialog::entryChanged(HWND, WORD, UINT message, LPARAM parameter) {
  if (message != WM_COMMAND || HIWORD(parameter) != EN_UPDATE) return 0;
  char text[kEntryBufferSize] = {};
  GetDlgItemText(dialog(), entryId_, text, sizeof text);
  engine_.entryChanged(text);
  show();
  return 1;
}

WORD CalculatorDialog::tapeChosen(HWND, WORD, UINT message, LPARAM parameter) {
  if (message != WM_COMMAND || HIWORD(parameter) != LBN_SELCHANGE) return 0;
  LRESULT index = SendDlgItemMessage(dialog(), tapeId_, LB_GETCURSEL, 0, 0);
  if (index < 0 || index >= tapeCount_) return 0;
  engine_.chooseTapeLine(static_cast<std::uint16_t>(index));
  show();
  return 1;
}

void CalculatorDialog::show() {
  char shown[kEntryBufferSize] = {};
  GetDlgItemText(dialog(), entryId_, shown, sizeof shown);
  // Only a real change is written back: the write comes in again as a
  // change of the entry.
  if (std::strcmp(shown, engine_.entry()) != 0) SetDlgItemText(dialog(), entryId_, engine_.entry());
  if (engine_.baseLabel() != shownLabel_) {
    shownLabel_ = engine_.baseLabel();
    SetDlgItemText(dialog(), labelId_, shownLabel_);
  }
  showTape();
  for (; beepsSounded_ < engine_.beeps(); ++beepsSounded_) MessageBeep(0);
}

// The list mirrors the engine's tape line for line, dropping its oldest
// line whenever the engine drops one, so that a chosen index is the
// engine's index.
void CalculatorDialog::showTape() {
  std::uint32_t added = engine_.tapeLinesWritten() - linesShown_;
  if (added == 0) return;
  linesShown_ = engine_.tapeLinesWritten();
  std::uint16_t count = engine_.tapeCount();
  std::uint16_t first = added < count ? static_cast<std::uint16_t>(count - added) : 0;
  for (std::uint16_t i = first; i < count; ++i) {
    if (tapeCount_ == CalculatorEngine::kTapeLimit) {
      SendDlgItemMessage(dialog(), tapeId_, LB_DELETESTRING, 0, 0);
      --tapeCount_;
    }
    SendDlgItemMessage(dialog(), tapeId_, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(engine_.tapeLine(i)));
    ++tapeCount_;
  }
  if (engine_.tapeTop() != tapeTop_) {
    tapeTop_ = engine_.tapeTop();
    SendDlgItemMessage(dialog(), tapeId_, LB_SETTOPINDEX, tapeTop_, 0);
  }
}

}  // namespace

void RunCalculator(HWND) {
  auto* calculator = new CalculatorDialog;
  calculator->runModal();
  calculator->destroy(true);
}

}  // namespace zt
