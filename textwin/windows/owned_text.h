// Owned zero-terminated copies of texts handed to the window system.
#pragma once

namespace zt {

// A heap copy of `text`; running out of memory ends the program.
char* CopyOwnedText(const char* text);
// Frees a copy made by CopyOwnedText; null is allowed.
void FreeOwnedText(char* text);

}  // namespace zt
