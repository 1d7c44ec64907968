#pragma once
// The system folders the installation's path macros name, and showing a
// folder in the desktop's file manager. On this system:
//   program files           /opt
//   documents of all users  /usr/local/share
//   data of all users       /var/lib
//   the user's documents    the desktop's documents folder (XDG), else the home folder
// Every folder is given without a trailing '/'.

#include <QString>

namespace uninstaller {

enum class TShellFolder { CommonDocuments, ProgramFiles, CommonAppData, Personal };

QString GetShellFolder(TShellFolder folder);
inline QString GetCommonDocumentsFolder() { return GetShellFolder(TShellFolder::CommonDocuments); }
inline QString GetProgramFilesFolder() { return GetShellFolder(TShellFolder::ProgramFiles); }
inline QString GetCommonAppDataFolder() { return GetShellFolder(TShellFolder::CommonAppData); }
inline QString GetPersonalFolder() { return GetShellFolder(TShellFolder::Personal); }

// The system temporary folder, without a trailing '/'; empty when unknown.
QString SystemTempPath();
// The product's own folder below it (this user's), with a trailing '/'; not
// created. Empty when no temporary folder is known.
QString ProductTempFolder();

// Shows the folder, or the nearest existing folder above it, in the file
// manager (through the foundation's document opener).
void ExploreFolder(const QString& path);

}  // namespace uninstaller
