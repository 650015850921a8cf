// The keys and menus a user needs first, in one table: the F1 box shows
// it, and the README's user's guide and the manual pages list the same
// lines, word for word.
#pragma once

#include <span>

namespace zt {

struct KeyGuideLine {
  const char* keys;  // or a menu's title
  const char* what;
};

struct KeyGuideSection {
  const char* heading;
  std::span<const KeyGuideLine> lines;
};

// The sections in the order the box shows them.
std::span<const KeyGuideSection> keyGuide();

// The box "Keys and Menus": each section's heading, then its lines, the
// keys in one column and what they do in the next.  Modal until "&Ok",
// Enter or Esc, then released.
void RunKeyGuide();

}  // namespace zt
