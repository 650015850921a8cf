/*
 * Puts itself in place as the report presenter and restores the previous one when destroyed, so
 * nested recorders must end in reverse order.
 */
#include "testing/recording_presenter.h"

namespace zt::testing {

RecordingPresenter::RecordingPresenter() : before_(setReportPresenter(this)) {}

RecordingPresenter::~RecordingPresenter() { setReportPresenter(before_); }

void RecordingPresenter::present(const char* caption, const char* text, unsigned icon) {
  // Both strings are copied, so neither may be null.
  reports_.push_back({caption, text, icon});
}

std::vector<std::string> RecordingPresenter::texts() const {
  std::vector<std::string> texts;
  for (const auto& report : reports_) texts.push_back(report.text);
  return texts;
}

}  // namespace zt::testing
