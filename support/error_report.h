// The two reports of the whole program: a fatal one that shows its message
// and ends the program with status 1, and a warning that shows its message
// and returns.  A program installs a presenter (the interface's message
// box, shell/message_box_presenter.h); with none installed the message goes
// to standard error.
#pragma once

namespace zt {

class ReportPresenter {
 public:
  // `caption` is "Fatal Error" or "Warning"; `icon` is the message-box icon
  // flag (0x10 stop, 0x30 exclamation).  Returns when the user has closed
  // the message.
  virtual void present(const char* caption, const char* text, unsigned icon) = 0;

 protected:
  virtual ~ReportPresenter() = default;
};

// Shows nothing, for where a report must not reach the user.
class SilentPresenter final : public ReportPresenter {
 public:
  void present(const char*, const char*, unsigned) override {}
};

inline constexpr unsigned kIconStop = 0x10;
inline constexpr unsigned kIconExclamation = 0x30;

// Installs `presenter` (null: standard error) and answers the one before.
ReportPresenter* setReportPresenter(ReportPresenter* presenter);

[[noreturn]] void fatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zt
