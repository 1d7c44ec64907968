#pragma once
// Where an uninstall may delete. The installation's records (the
// installed-files database, the shortcut list, the installation
// parameters) come from disk and may have been changed, and the folders
// they name may hold links: what an uninstall deletes must stay inside
//   - the installation folder,
//   - the data folder, when that lies inside the installation, or strictly
//     below the user's home folder or strictly below one of the system's
//     data folders (GetCommonAppDataFolder, GetCommonDocumentsFolder) and
//     holds settings of the program (a "Language.ini" with its section
//     "Language", a "ZpxGet.ini" with "Main" or a "Zpx.ini" with
//     "MainWindow", each a regular file): a folder there that does not look
//     like the program's is some other folder of the user's,
//   - the shortcut folders: $XDG_DATA_HOME/applications, each
//     $XDG_DATA_DIRS/…/applications and the user's desktop folder.
// Roots are taken as their real paths. Below a root no folder may be a
// symbolic link (not even the administrator's: it would lead out of the
// installation); the last part may be one, and is then deleted as a link.
// A shortcut goes only when it is a ".desktop" file whose Exec or Path
// lies in the installation.

#include <QString>
#include <QStringList>

namespace uninstaller {

// Why a data folder is or is not one an uninstall may work in.
enum class TDataFolderCheck {
  Accepted,
  OutsidePlaces,  // not inside the installation, the home or a system data folder
  NotOwn,         // in such a place, but without settings of the program
};

class TUninstallScope {
 public:
  // The installation folder (an existing folder; its real path is kept).
  void SetInstallFolder(const QString& folder);
  // Accepts the data folder where the rules above allow it; false (and no
  // data folder) otherwise.
  bool AcceptDataFolder(const QString& folder) { return CheckDataFolder(folder) == TDataFolderCheck::Accepted; }
  TDataFolderCheck CheckDataFolder(const QString& folder);
  // Whether `folder` holds settings of the program.
  static bool HoldsOwnSettings(const QString& folder);

  // With a trailing '/'; empty when unknown or refused.
  const QString& InstallFolder() const { return install_; }
  const QString& DataFolder() const { return data_; }

  // The shortcut folders of the environment (without a trailing '/').
  static QStringList DefaultShortcutFolders();
  QStringList ShortcutFolders = DefaultShortcutFolders();

  // Whether `path` lies strictly inside the installation or the accepted
  // data folder and no folder between that root and it is a link.
  bool AllowsInstalledPath(const QString& path) const;
  // Whether a shortcut's link file may be deleted: a regular ".desktop"
  // file at or below a shortcut folder, reached without links, whose Exec
  // or Path lies in the installation.
  bool AllowsShortcut(const QString& linkFile) const;
  // Whether a folder may be removed (when empty) as one the installer
  // made: by its real path the installation folder, the accepted data
  // folder or a folder inside them reached without links.
  bool AllowsCreatedFolder(const QString& folder) const;
  // Whether a menu folder may be removed (when empty): strictly below a
  // shortcut folder other than the desktop, reached without links.
  bool AllowsMenuFolder(const QString& folder) const;

  // The real path of `path`: that of its longest existing part, the rest
  // cleaned and added; without a trailing '/'. Empty for a relative path.
  static QString RealPath(const QString& path);

 private:
  QString install_;
  QString installGiven_;
  QString data_;
};

}  // namespace uninstaller
