/*
 * Chooses the settings folder at start, derives the other program folders from it and the program
 * folder, and creates those the program writes into. SetUpProgramFolders reads the installation
 * data, lets StartSettingsFolder decide, and leaves the outcome in program-wide variables.
 * MakeProgramFolders takes its paths from those variables, so it has to run after it.
 */
#include "shell/shell_folders.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/file_name_case.h"
#include "foundation/own_copy_arguments.h"
#include "foundation/path_macros.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/utf8_ini_file.h"
#include "shell/program_globals.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

// Only asks, creates nothing. A missing folder is judged by its direct parent, so a path with two
// missing levels counts as not writable.
bool FolderCanBeWritten(const QString& folder) {
  const QFileInfo info(folder);
  if (info.exists()) return info.isDir() && info.isWritable();
  const QFileInfo parent(ParentFolder(IncludeTrailingDelimiter(folder)));
  return parent.isDir() && parent.isWritable();
}

QString XdgSettingsFolder() { return ChooseSettingsFolder(QString(), QString()); }

}  // namespace

TInstallData ReadInstallData(const QString& programFolder) {
  TInstallData data;
  const QString path =
      MatchFileNameCase(IncludeTrailingDelimiter(programFolder) + QStringLiteral("Install/ZpxInst.dat"));
  if (!IsRegularFilePath(path)) return data;
  TUTF8MemIniFile ini;
  if (!ini.LoadFromFile(path)) return data;
  // Set only once the file has loaded. On the earlier returns Portable still holds its default of
  // true, so callers must test Found before using the other fields.
  data.Found = true;
  const QString section = QStringLiteral("Install");
  data.Portable = ini.ReadBool(section, QStringLiteral("Portable"), true);
  data.WinTemp = ini.ReadBool(section, QStringLiteral("WinTemp"), false);
  data.UserDir = ini.ReadString(section, QStringLiteral("UserDir"), QString()).trimmed();
  return data;
}

QString StartSettingsFolder(const QString& programFolder, const QString& iniFolder,
                            bool iniGiven, const TInstallData& install) {
  const QString program = IncludeTrailingDelimiter(ToNativeSeparators(programFolder));
  // A folder given on the command line outranks the installation data; a switch with an empty
  // folder is treated as not given.
  if (iniGiven && !iniFolder.isEmpty()) return ChooseSettingsFolder(program, iniFolder);
  const QString standard = ChooseSettingsFolder(program, QString());
  if (!install.Found) return standard;
  if (install.Portable) {
    // User data inside the program folder, as long as it can be written there.
    const QString userData = program + QStringLiteral("UserData/");
    return FolderCanBeWritten(userData) ? userData : XdgSettingsFolder();
  }
  if (install.UserDir.isEmpty()) return standard;
  // Only a macro at the very start stands for a folder; a relative name
  // lies in the program folder, never in the working directory.
  QString folder = ToNativeSeparators(install.UserDir);
  // The folders known at this point of the start: the program's own.
  const struct {
    TPathMacro Macro;
    QString Folder;
  } known[] = {{TPathMacro::Zpx, program},
               {TPathMacro::Dll, program + QStringLiteral("Dll/")},
               {TPathMacro::Doc, program + QStringLiteral("Doc/")},
               {TPathMacro::ZpxInclude, program + QStringLiteral("Include/")},
               {TPathMacro::WinTemp, SystemTempFolder()}};
  // The macro is sought in the stored text, and only the remainder is converted to native
  // separators. The first match ends the search; without one, `folder` stays the converted
  // UserDir.
  for (const auto& entry : known) {
    QString rest;
    if (ReplaceLeadingMacro(install.UserDir, PathMacroText(entry.Macro), QString(), &rest)) {
      folder = entry.Folder + ToNativeSeparators(rest);
      break;
    }
  }
  // With the program in "/opt/app/", a UserDir of "data" gives "/opt/app/data/".
  if (QDir::isRelativePath(folder)) folder = program + folder;
  return IncludeTrailingDelimiter(NormalizePath(folder));
}

void SetUpProgramFolders(const QString& programFolder, const QString& iniFolder, bool iniGiven) {
  const TInstallData install = ReadInstallData(programFolder);
  // Without installation data the two variables keep the values they had.
  if (install.Found) {
    PortableInstall = install.Portable;
    WinTempInstall = install.WinTemp;
  }
  IniFolderGiven = iniGiven;
  // Has to follow the block above, which may change WinTempInstall.
  UseSystemTempFolder = WinTempInstall;
  const QString settings = StartSettingsFolder(programFolder, iniFolder, iniGiven, install);
  // The base folders must be set before UpdateProgramFolders derives the rest from them.
  SetBaseFolders(programFolder, settings);
  // The copies this program starts take the same folder, as it was found.
  SetSettingsFolderSwitches(iniGiven && !iniFolder.isEmpty()
                                ? QStringList{QStringLiteral("/ini"), settings}
                                : QStringList());
  UpdateProgramFolders();
}

bool MakeProgramFolders(bool savePanel) {
  if (savePanel) return true;
  bool made = true;
  const QString temp = ProgramFolders.Temp.GetUnicode();
  // The user's own folder under the system's temporary folder is made private; any other temporary
  // folder is made as an ordinary path.
  if (UseSystemTempFolder && temp == UserTempFolder())
    made = EnsurePrivateFolder(temp) && made;
  else if (!temp.isEmpty())
    made = MakeFolderPath(temp) && made;
  // The call stands before `&& made`, so one failure does not keep the remaining folders from
  // being made. Empty paths are skipped and do not count as failures.
  for (const QString& folder : {SettingsFolderPath.GetUnicode(), ProgramFolders.Models.GetUnicode()})
    if (!folder.isEmpty()) made = MakeFolderPath(folder) && made;
  return made;
}
