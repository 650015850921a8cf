// Catches what the error reports show, for tests to assert on.
#pragma once

#include <string>
#include <vector>

#include "support/error_report.h"

namespace zt::testing {

struct ShownReport {
  std::string caption;
  std::string text;
  unsigned icon;
};

// Installed for its lifetime; the reports it saw are kept in order.
class RecordingPresenter : public ReportPresenter {
 public:
  RecordingPresenter();
  ~RecordingPresenter();

  void present(const char* caption, const char* text, unsigned icon) override;

  const std::vector<ShownReport>& reports() const { return reports_; }
  // The texts alone, in order.
  std::vector<std::string> texts() const;
  void clear() { reports_.clear(); }

 private:
  ReportPresenter* before_;
  std::vector<ShownReport> reports_;
};

}  // namespace zt::testing
