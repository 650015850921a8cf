// Test-only guards that put the process state tests change (the current
// directory, environment variables) back as it was.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace zt::testing {

class CurrentDirectoryScope {
 public:
  CurrentDirectoryScope() {
    char* here = ::getcwd(nullptr, 0);
    saved_ = here ? here : "/";
    ::free(here);
  }
  ~CurrentDirectoryScope() {
    if (::chdir(saved_.c_str()) != 0) ::abort();
  }
  CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
  CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

 private:
  std::string saved_;
};

// Sets (or, with nullopt, unsets) one variable for the guard's lifetime.
class EnvironmentScope {
 public:
  EnvironmentScope(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = ::getenv(name)) saved_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvironmentScope() {
    if (saved_) {
      ::setenv(name_.c_str(), saved_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  EnvironmentScope(const EnvironmentScope&) = delete;
  EnvironmentScope& operator=(const EnvironmentScope&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

}  // namespace zt::testing
