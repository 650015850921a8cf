// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <string>
#include <string_view>

namespace zt::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(std::string_view name) const;
  // Writes `bytes` to file(name) and answers its full name.
  std::string write(std::string_view name, std::string_view bytes) const;
  // The whole content of a file; empty when it cannot be read.
  static std::string read(const std::string& fullName);

 private:
  std::string path_;
};

}  // namespace zt::testing
