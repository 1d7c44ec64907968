// ZpxDelete, the uninstaller. It answers the outside updater's version
// query before anything else and ends without a window.

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "tools/uninstaller/version_query.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (uninstaller::HandleVersionCommandLine(arguments)) return 0;
  std::fputs("ZpxDelete: this build answers the version query only; the uninstall window is not "
             "part of it yet.\n",
             stderr);
  return 2;
}
