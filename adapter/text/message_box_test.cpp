/*
 * Opens the message box on a 14 by 60 text desktop and compares the rows on the screen with a
 * drawn picture. The box is modal, so the callback that copies the screen and the Enter key that
 * ends the box are both set up before showMessageBox is called. The comparison follows once the
 * box has returned, and a last look checks that it has left the screen.
 */
#include "adapter/text/message_box.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "testing/desktop/text_mode_desktop.h"

namespace zt::testing {
namespace {

struct BoxCase {
  const char* name;
  const char* caption;
  const char* text;
  const char* shown;  // the box's rows, as the screen shows them
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const BoxCase& box, std::ostream* out) { *out << box.name; }

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTest, TheBoxFitsItsText) {
  TextModeDesktop desktop(14, 60);
  std::string shown;
  desktop.whenReached([&] {
    for (int row = 0; row < 14; ++row) {
      std::string text = desktop.rowText(row);
      // Blank rows are dropped and trailing blanks cut, but leading blanks stay. The pictures
      // therefore fix the column of the box, not its row.
      if (text.find_first_not_of(' ') != std::string::npos)
        shown += text.substr(0, text.find_last_not_of(' ') + 1) + "\n";
    }
  });
  // Enter presses the default button, whose command ends the dialog; with no key waiting, nothing
  // here would end the modal box.
  desktop.key(kKeyEnter);
  showMessageBox(GetParam().caption, GetParam().text);
  // If the callback never ran, the text is still empty and the comparison fails.
  EXPECT_EQ(shown, GetParam().shown);
  desktop.runUntilIdle();
  // Row 3 is where a box of 8 rows centred on 14 would start: (14 - 8) / 2.
  EXPECT_EQ(desktop.rowText(3).find_first_not_of(' '), std::string::npos);
}

// The text width is the larger of the longest line and the caption plus 4, but at least 26; the
// frame adds 4. "Short" needs 22, so it gets 26 and a box of 30, with (60 - 30) / 2 = 15 blanks to
// its left. The long line needs 38 and gets a box of 42. "Lines" has two lines, as its last line
// feed starts no third, which makes 9 rows and aligns them left. The long caption has 33
// characters, so 37 and a box of 41.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageBoxTest,
    ::testing::Values(BoxCase{"Short", "Note", "Search text not found.",
                              "               ╔ ≡          Note            ╗\n"
                              "               ║                            ║\n"
                              "               ║   Search text not found.   ║\n"
                              "               ║                            ║\n"
                              "               ║                            ║\n"
                              "               ║             Ok   ▄         ║\n"
                              "               ║           ▀▀▀▀▀▀▀▀         ║\n"
                              "               ╚════════════════════════════╝\n"},
                      BoxCase{"Ampersand and a long line", "Note",
                              "Can't open a&b.txt: permission denied.",
                              "         ╔ ≡                Note                  ╗\n"
                              "         ║                                        ║\n"
                              "         ║ Can't open a&b.txt: permission denied. ║\n"
                              "         ║                                        ║\n"
                              "         ║                                        ║\n"
                              "         ║                   Ok   ▄               ║\n"
                              "         ║                 ▀▀▀▀▀▀▀▀               ║\n"
                              "         ╚════════════════════════════════════════╝\n"},
                      BoxCase{"Lines", "Note", "First line.\nThe second one.\n",
                              "               ╔ ≡          Note            ╗\n"
                              "               ║                            ║\n"
                              "               ║ First line.                ║\n"
                              "               ║ The second one.            ║\n"
                              "               ║                            ║\n"
                              "               ║                            ║\n"
                              "               ║             Ok   ▄         ║\n"
                              "               ║           ▀▀▀▀▀▀▀▀         ║\n"
                              "               ╚════════════════════════════╝\n"},
                      // The caption keeps clear of the system box.
                      BoxCase{"Long caption", "[EM16384K Mgr71234 Cor8123456789]", "[#S3 #F12]",
                              "         ╔ ≡ [EM16384K Mgr71234 Cor8123456789]   ╗\n"
                              "         ║                                       ║\n"
                              "         ║              [#S3 #F12]               ║\n"
                              "         ║                                       ║\n"
                              "         ║                                       ║\n"
                              "         ║                  Ok   ▄               ║\n"
                              "         ║                ▀▀▀▀▀▀▀▀               ║\n"
                              "         ╚═══════════════════════════════════════╝\n"}),
    [](const ::testing::TestParamInfo<BoxCase>& param) {
      std::string name;
      // GoogleTest accepts only letters, digits and underscores in a test name, so blanks are left
      // out: "Long caption" becomes "Longcaption". Names must still differ after that.
      for (const char* c = param.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

}  // namespace
}  // namespace zt::testing
