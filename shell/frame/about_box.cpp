/*
 * Builds a small dialog from the build's title and version line, runs it, and destroys it once it
 * has closed.
 */
#include "shell/frame/about_box.h"

#include "shell/build_table.h"
#include "shell/control_styles.h"
#include "shell/dialog_builder.h"
#include "support/char_buf.h"
#include "support/string_utils.h"

namespace zt {
namespace {

// Static style 3 shows an icon named by the text.
constexpr WORD kIconStatic = 3;

}  // namespace

void RunAboutBox() {
  CharBuf title(8);
  title.data()[0] = '\0';
  appendText(title, "About ");
  appendText(title, theBuild().title);
  auto* box = new DialogBuilder(title.data(), 48, 12, false, kDefaultDialogStyle);
  box->addControl(theBuild().title, kControlStatic, 0, 0, 0, 7, 1, 40, 1);
  box->addControl(theBuild().versionLine, kControlStatic, 0, 0, 0, 7, 2, 40, 1);
  box->addControl("ztw", kControlStatic, kIconStatic, 0, 0, 1, 1, 0, 0);
  // The command id is obtained first because the button is created with it; that id is what ties a
  // press of Ok to closeDialog.
  WORD ok = box->commandFor(memberHandler(&DialogBuilder::closeDialog));
  box->addControl("&Ok", kControlButton, kDefaultPushButton, 0, ok, 1, 7, 4, 2);
  box->runModal();
  box->destroy(true);
}

}  // namespace zt
