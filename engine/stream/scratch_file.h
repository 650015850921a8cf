// A file stream on a new, uniquely named file in the temporary directory
// ($TEMP, else $TMPDIR, else /tmp).  The file is unlinked as soon as it is
// made, so it never outlives the process; opening the stream hands out
// that file.
#pragma once

#include "engine/stream/file_stream.h"

namespace zt {

class ScratchFile : public FileStream {
 public:
  // Makes the file.  A directory where it cannot be made shows "Can't open
  // %s." and "Bad file name %s." and ends the program with "TEMP
  // environment var. bad.\n".
  ScratchFile();
  ~ScratchFile() override;

 protected:
  int openHandle(int mode) override;

 private:
  int reserved_;
};

}  // namespace zt
