// The About box: the program's title and version line beside its icon.
#pragma once

namespace zt {

// Runs the box modally until "&Ok" or Esc, then releases it.
void RunAboutBox();

}  // namespace zt
