// The members of the test desktop that every implementation shares: they
// reach the windows through the interface alone.
#include "testing/desktop/test_desktop.h"

#include <cctype>
#include <vector>

namespace zt::testing {
namespace {

bool holds(const std::string& shown, std::string_view text) {
  return shown.find(text) != std::string::npos;
}

std::string captionOf(HWND window) {
  char caption[512] = {};
  // A caption longer than 511 characters is cut to fit the buffer with its terminator, so text
  // beyond that is not found.
  GetWindowText(window, caption, sizeof caption);
  return caption;
}

}  // namespace

void TestDesktop::altLetter(char letter) {
  // The cast keeps a negative char out of toupper, which is undefined for it; 'f' goes on as 'F',
  // a digit unchanged.
  key(static_cast<WPARAM>(std::toupper(static_cast<unsigned char>(letter))), kAltHeld);
}

std::string TestDesktop::clientRow(HWND window, int row) const {
  std::vector<std::string> rows = clientRows(window);
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return "";
  return rows[static_cast<std::size_t>(row)];
}

bool TestDesktop::checked(HWND dialog, int id) const {
  return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) != 0;
}

std::vector<std::string> TestDesktop::listItems(HWND dialog, int id) const {
  std::vector<std::string> items;
  LRESULT count = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
  // An LB_ERR count is -1, so the loop does not run and the list comes back empty.
  for (LRESULT k = 0; k < count; ++k) {
    auto index = static_cast<WPARAM>(k);
    LRESULT length = SendDlgItemMessage(dialog, id, LB_GETTEXTLEN, index, 0);
    // The length leaves out the terminator: 3 characters take 4 bytes, and an error's negative
    // length still leaves one.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    SendDlgItemMessage(dialog, id, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    items.emplace_back(text.data());
  }
  return items;
}

int TestDesktop::controlId(HWND dialog, std::string_view text) const {
  // The whole text must match, and of two controls with equal text the one made first wins.
  for (const ShownControl& control : controls(dialog))
    if (control.text == text) return control.id;
  return -1;
}

// Each string is searched alone, so text running across two rows or controls is not found.
bool TestDesktop::shows(std::string_view text) const {
  for (HWND window : windows()) {
    if (holds(captionOf(window), text)) return true;
    for (const std::string& row : clientRows(window))
      if (holds(row, text)) return true;
    for (const ShownControl& control : controls(window)) {
      if (holds(control.text, text)) return true;
      if (control.kind != ControlKind::kList) continue;
      for (const std::string& item : listItems(window, control.id))
        if (holds(item, text)) return true;
    }
  }
  return false;
}

}  // namespace zt::testing
