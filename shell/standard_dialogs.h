// The three ready-made dialogs.  Each is made with new and released by its
// caller with destroy(true).
#pragma once

#include "shell/dialog_builder.h"
#include "support/char_buf.h"

namespace zt {

// OK or Cancel.  The caller runs it modally; result() is kConfirmedYes only
// when OK was chosen.
class ConfirmationBox : public DialogBuilder {
 public:
  static constexpr WORD kConfirmedYes = 0x7FFE;
  static constexpr WORD kConfirmedNo = 0x7FFF;

  ConfirmationBox(const char* title, const char* text);
  WORD result() const { return result_; }

 private:
  WORD answer(HWND window, WORD id, UINT message, LPARAM parameter);

  WORD result_ = kConfirmedNo;
  WORD okId_;
};

// A line of text and OK; the caller runs it modally.
class MessageDialog : public DialogBuilder {
 public:
  MessageDialog(const char* title, const char* text);
};

// One edit line over `buffer`, run modally by the constructor.  Afterwards
// the buffer holds the text entered (OK) or is empty (cancelled()).
class InputBox : public DialogBuilder {
 public:
  InputBox(const char* title, CharBuf& buffer);

 private:
  WORD accept(HWND window, WORD id, UINT message, LPARAM parameter);

  CharBuf& buffer_;
  WORD fieldId_;
};

}  // namespace zt
