// A dialog described at run time: its template is written control by
// control on a grid of character cells, then run modally or modelessly
// through STD_DLG_PROC, which finds the builder again in the dialog list.
// The builder outlives its dialog window.
#pragma once

#include "adapter/windows_interface.h"
#include "shell/command_target.h"
#include "shell/dialog_layout.h"
#include "shell/dialog_template.h"

namespace zt {

inline constexpr DWORD kDefaultDialogStyle = 0xFFFFFFFF;  // stands for DS_MODALFRAME

class DialogBuilder : public CommandTarget {
 public:
  // A null title is written as one blank.  The cell is the system font of
  // the frame's device context; the dialog is centred in the frame.
  DialogBuilder(const char* title, int columns, int rows, bool setFont, DWORD style);
  DialogBuilder(const DialogBuilder&) = delete;
  DialogBuilder& operator=(const DialogBuilder&) = delete;

  // Slot 0 and 1; both answer 0 here.
  virtual WORD paint(PAINTSTRUCT* paint);
  virtual WORD moved(LPARAM position);

  // Answers the template size afterwards.  Id 0 for static texts.
  std::uint16_t addControl(const char* text, int classIndex, WORD styleLow, WORD styleHigh, WORD id,
                           int column, int row, int columns, int rows);
  // A label of its length + 2 columns, then a 6-column edit field with a
  // newly reserved id, which it answers.
  WORD addLabelledField(const char* label, const char* initialText, int column, int row,
                        int fieldColumn);
  // A new command id whose commands run `handler` on this dialog.
  WORD commandFor(MemberHandler handler);
  void setRows(int rows);
  void setColumns(int columns);

  void runModal();
  void runModeless();
  void invalidate(bool erase);
  // Ends a modeless dialog, frees the template, gives the focus back and
  // deletes the builder when asked.
  virtual void destroy(bool deleteBuilder);

  // Standard member handlers for buttons; act on WM_COMMAND only.
  WORD cancelDialog(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD closeDialog(HWND window, WORD id, UINT message, LPARAM parameter);

  HWND dialog() const { return dialog_; }
  // Set by STD_DLG_PROC when the dialog initialises.
  void setDialog(HWND dialog) { dialog_ = dialog; }
  bool cancelled() const { return cancelled_ != 0; }
  void setCancelled() { cancelled_ = 1; }
  int lineHeight() const { return cell_.lineHeight; }
  int characterWidth() const { return cell_.characterWidth; }
  int width() const { return width_; }

 protected:
  virtual ~DialogBuilder();

 private:
  // A global block holding a copy of the template, for the interface.
  HGLOBAL templateBlock() const;

  HWND dialog_ = nullptr;
  HWND previousFocus_;
  DialogTemplate* template_ = nullptr;
  CellMetrics cell_{};
  DialogBaseUnits base_{};
  RECT frameClient_{};
  WORD cancelled_ = 0;
  int width_;
  FARPROC procedure_ = nullptr;
};

}  // namespace zt
