// The report of a windowing call the text-mode build does not carry out:
// one line, the function's name and " not rewritten.".  The line never
// reaches the text screen: it goes to standard error when that is not the
// terminal, else to "ztd.log" in the per-user directory.
#pragma once

namespace zt {

class NotRewrittenSink {
 public:
  // `line` ends with its newline.
  virtual void write(const char* line) = 0;

 protected:
  virtual ~NotRewrittenSink() = default;
};

// Installs `sink` (null: the standard destination) and answers the one
// before.
NotRewrittenSink* setNotRewrittenSink(NotRewrittenSink* sink);

void reportNotRewritten(const char* functionName);

}  // namespace zt
