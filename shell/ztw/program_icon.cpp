/*
 * Gathers four PNG sizes in one QIcon, from which Qt picks a fitting one wherever the icon is
 * drawn.
 */
#include "shell/ztw/program_icon.h"

#include <QApplication>
#include <QIcon>

#include "adapter/qt/named_icons.h"

namespace zt {

void UseProgramIcon() {
  QIcon icon;
  for (const char* size : {"16x16", "32x32", "48x48", "64x64"})
    icon.addFile(QStringLiteral(":/ztw/icons/%1/ztw.png").arg(QLatin1String(size)));
  QApplication::setWindowIcon(icon);
  qt::setNamedIcon("ZTW", icon);
}

}  // namespace zt
