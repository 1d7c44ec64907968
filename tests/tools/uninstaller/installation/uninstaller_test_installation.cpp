// Writes the records of a test installation for the uninstaller's program
// test: the installed-files database and the shortcut list.
//
//   uninstaller_test_installation INSTALL_DIR MODULE LINK_FILE ROOT:PATH...
//
// Every ROOT:PATH (root 0 the installation folder, 1 the data folder; the
// path relative to it, '/' between names) becomes a file of MODULE in
// INSTALL_DIR/Install/files.dat; LINK_FILE becomes a menu shortcut owned by
// MODULE in INSTALL_DIR/Install/shortcuts.dat. Every "created:FOLDER"
// becomes a line of the installer's record of the folders it made,
// INSTALL_DIR/Install/InstData.dat. "package" writes the installed package
// record of MODULE, INSTALL_DIR/Install/Installed/zpx.pkg (list it as
// "0:Install/Installed/zpx.pkg" to have it deleted).

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

#include "../package_record_builder.h"
#include "../record_fakes.h"
#include "platform/native_file_names.h"
#include "tools/uninstaller/install_creation_text.h"
#include "tools/uninstaller/installed_db.h"
#include "tools/uninstaller/shortcut_list.h"

using namespace uninstaller;

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // Under the arguments' own bytes: an installation folder whose name is
  // not UTF-8 is recorded as itself.
  QStringList args;
  for (int i = 1; i < argc; ++i) args << FileNameFromNative(argv[i]);
  if (args.size() < 3) {
    std::fputs("usage: uninstaller_test_installation INSTALL_DIR MODULE LINK_FILE ROOT:PATH...\n", stderr);
    return 2;
  }
  const QString install = args[0].endsWith(u'/') ? args[0] : args[0] + u'/';
  const QString module = args[1];

  TInstalledDB db;
  const int32_t package = db.FindOrAddPackage(module);
  QString created;
  for (const QString& entry : args.mid(3)) {
    if (entry == QStringLiteral("package")) {
      TPkg pkg;
      pkg.Package = module.section(u'.', 0, 0).toStdString();
      pkg.AutoPattern = "LOGS\\*.LOG";
      if (!QDir().mkpath(install + QStringLiteral("Install/Installed")) ||
          !WriteFileBytes(install + QStringLiteral("Install/Installed/zpx.pkg"), BuildPackageRecord(pkg)))
        return 1;
      continue;
    }
    if (entry.startsWith(QStringLiteral("created:"))) {
      created += entry.mid(8) + QStringLiteral("\r\n");
      continue;
    }
    const int32_t root = entry.startsWith(QStringLiteral("1:")) ? 1 : 0;
    const QStringList names = entry.mid(2).split(u'/', Qt::SkipEmptyParts);
    TInstalledDirOrFile* node = &db.Root(root);
    for (qsizetype i = 0; i < names.size() && node; ++i)
      node = node->FindOrAddChild(names[i].toUpper(), i + 1 < names.size());
    if (!node || !node->AddPackageRef(package)) {
      std::fprintf(stderr, "cannot record %s\n", qPrintable(entry));
      return 1;
    }
  }
  if (!db.Save(install + QStringLiteral("Install/files.dat"), nullptr, false)) return 1;
  if (!created.isEmpty() &&
      !WriteFileBytes(install + QStringLiteral("Install/InstData.dat"),
                      InstallCreationRecord(kInstallCreationSignature, "key", created.toStdString())))
    return 1;

  TFileShortcutDescrsList shortcuts;
  auto link = std::make_unique<TFileShortcutDescr>();
  link->Kind = TFileShortcutDescr::kMenuShortcut;
  link->Name = QStringLiteral("$ZPX");
  link->Caption.SetText(QString(), QStringLiteral("ZPX"));
  link->StateFlag = true;
  link->LinkFile = args[2];
  link->AddOwner(module);
  shortcuts.push_back(std::move(link));
  if (!SaveShortcutFile(shortcuts, install + QStringLiteral("Install/shortcuts.dat"), nullptr, false)) return 1;
  return 0;
}
