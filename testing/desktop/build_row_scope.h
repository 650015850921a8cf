// Test-only: selects a build row for the guard's lifetime and puts back
// the selection before it, so that no test runs on a row another left.
#pragma once

#include "shell/build_table.h"

namespace zt::testing {

class BuildRowScope {
 public:
  explicit BuildRowScope(const BuildTable& build) : before_(selectBuild(&build)) {}
  ~BuildRowScope() { selectBuild(before_); }
  BuildRowScope(const BuildRowScope&) = delete;
  BuildRowScope& operator=(const BuildRowScope&) = delete;

 private:
  const BuildTable* before_;
};

}  // namespace zt::testing
