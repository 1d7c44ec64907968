/*
 * Fills GlobalParams and GlobalSettings at start-up and writes the changeable part back. Each
 * stage needs the one before: the program file gives the installation folder, its ZpxInst.dat
 * gives the user folder, and that folder holds the font, language, updater and platform files.
 * LoadGlobalParams reuses one ini object for three of them, clearing it in between. Reading uses
 * the user folder as configured, while both places that write go through WritableSettingsFolder
 * and silently skip the write when it returns an empty path.
 */
#include "tools/uninstaller/param_loading.h"

#include <QCollator>

#include <algorithm>

#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "platform/file_system.h"
#include "platform/message_box_flags.h"
#include "tools/common/tool_layout.h"
#include "tools/uninstaller/file_helpers.h"
#include "tools/uninstaller/general_texts.h"
#include "tools/uninstaller/folder_helpers.h"
#include "tools/uninstaller/font_replacement.h"
#include "tools/uninstaller/path_resolution.h"
#include "tools/uninstaller/shell_folders.h"
#include "tools/uninstaller/uninstall_scope.h"
#include "tools/uninstaller/utf8_mem_ini_file.h"

namespace uninstaller {

namespace {

TInstalledSlot<TInitialLanguageChooser*> InstalledChooser;

const QString kLanguageFolder = QStringLiteral("Interface/Language/");

// An empty folder stays empty: turned into "/", it would name the root and defeat the fallback to
// UserData/ in LoadGlobalParams.
QString WithDelimiter(const QString& folder) {
  return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

// Digits, because flags are read back by the atoi rule, under which a word such as "true" would
// count as 0.
QString BoolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// The folder settings are written into: the data folder, by its real path,
// when it is one an uninstall may work in (inside the installation, or
// below the home or a system data folder and holding the program's
// settings); none otherwise. The record that names it can be anyone's.
QString WritableSettingsFolder(const TGlobalParams& params) {
  TUninstallScope scope;
  scope.SetInstallFolder(params.InstallDir);
  return scope.AcceptDataFolder(params.UserDir) ? scope.DataFolder() : QString();
}

}  // namespace

TInitialLanguageChooser::~TInitialLanguageChooser() = default;

TInitialLanguageChooser* InstallInitialLanguageChooser(TInitialLanguageChooser* chooser) { return InstalledChooser.Install(chooser); }

// Lower case, like the names LoadGlobalParams takes from the platform files, so both kinds of
// entry compare alike.
QString DefaultInstallPlatform() { return QString::fromUtf16(kToolPlatformFolder).toLower(); }

void ListInterfaceLanguages(const TGlobalParams& params, QStringList* target, bool builtInEntry) {
  if (!target) return;
  const QStringList exclusion{QStringLiteral("Default")};
  QStringList names;
  ListSubfolders(params.InstallDir + kLanguageFolder + u'*', &names, false, &exclusion);
  ListSubfolders(params.UserDir + kLanguageFolder + u'*', &names, true, &exclusion);
  // Sorting comes before the built-in entry is prepended, so that entry stays first whatever its
  // text. The target's former content is replaced, not added to.
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(names.begin(), names.end(),
            [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  *target = names;
  if (builtInEntry) target->prepend(GeneralTexts.DefaultLanguageName);
}

bool SelectInitialLanguage(QString* language) {
  language->clear();
  QStringList entries;
  ListInterfaceLanguages(GlobalParams, &entries, true);
  // The built-in entry is in the list, so a size of 1 means no language folder was found. The
  // language was cleared above and stays empty on this path.
  if (entries.size() <= 1 || !InstalledChooser) return true;
  return InstalledChooser->Choose(entries, language);
}

bool LoadGlobalParams(const QString& programFile) {
  TGlobalParams& p = GlobalParams;
  TGlobalSettings& s = GlobalSettings;
  // Reset first, so either early return below leaves the parameters marked as not loaded, even
  // after an earlier load that succeeded.
  s.GlobalParamsLoaded = false;
  // With no parameter set and macrosFirst false, only "." and ".." are resolved here: the macros
  // need the folder this line is about to find.
  p.InstallDir = InstallationFolderOf(ResolvePath(programFile, nullptr, nullptr, false));

  TUTF8MemIniFile ini;
  ini.LoadFromFile(p.InstallDir + QStringLiteral("Install/ZpxInst.dat"));
  const QString install = QStringLiteral("Install");
  p.WinTemp = ini.ReadBool(install, QStringLiteral("WinTemp"), false);
  // A missing key counts as portable, which further down overrides any stored UserDir.
  const bool portable = ini.ReadBool(install, QStringLiteral("Portable"), true);
  p.ElevatedInstall = ini.ReadBool(install, QStringLiteral("ElevatedInstall"), false);
  // A stored folder may be written in the original form ("\" delimiters)
  // or begin with "$ZPX$": it is resolved with the installation's macros,
  // and a relative one is taken below the installation folder, never below
  // whatever the working folder is.
  const QString storedUserDir = ini.ReadString(install, QStringLiteral("UserDir"), QString());
  // Emptied before ResolvePath reads them through p, so values of an earlier load cannot leak in.
  // A stored "$INI$/data" therefore loses its macro part and becomes "data", placed below
  // InstallDir; path constants are not available to UserDir either.
  p.UserDir.clear();
  p.TempDir.clear();
  p.PathConsts.reset();
  if (!storedUserDir.isEmpty()) {
    QString folder = ResolvePath(storedUserDir, &p, nullptr, true);
    if (!folder.isEmpty() && !folder.startsWith(u'/')) folder = p.InstallDir + folder;
    p.UserDir = WithDelimiter(folder);
  }
  if (portable || p.UserDir.isEmpty()) p.UserDir = p.InstallDir + QStringLiteral("UserData/");
  // Derived from UserDir, so it has to wait until the portable and empty cases are settled.
  p.TempDir = p.WinTemp ? ProductTempFolder() : p.UserDir + QStringLiteral("Temp/");
  const QString pathConstsFile = ini.ReadString(install, QStringLiteral("PathConsts"), QString());
  ini.Clear();

  LoadFontReplacementSettings(p.UserDir + QStringLiteral("Zpx.ini"));
  if (HintFontApplier) HintFontApplier();

  const QString languageIni = p.UserDir + QStringLiteral("Language.ini");
  const QString languageSection = QStringLiteral("Language");
  ini.LoadFromFile(languageIni);
  p.Language = ini.ReadString(languageSection, QStringLiteral("Language"), QString());
  const bool selected = ini.ReadBool(languageSection, QStringLiteral("Selected"), false);
  // Selected decides, not an empty Language, since empty is a valid answer meaning the built-in
  // language.
  if (!selected) {
    QString chosen;
    if (!SelectInitialLanguage(&chosen)) {
      // Nothing has been stored at this point, so closing the choice means it is offered again at
      // the next start.
      ini.Clear();
      return false;
    }
    p.Language = chosen;
    FILETIME now;
    GetSystemFileTime(&now);
    ini.WriteString(languageSection, QStringLiteral("Language"), p.Language);
    ini.WriteString(languageSection, QStringLiteral("Selected"), QStringLiteral("1"));
    ini.WriteString(languageSection, QStringLiteral("ChangeTime"), FileTimeToHexText(now));
    // Without an accepted folder the choice holds for this run only. Otherwise the loaded ini is
    // pointed at the real path, so the other entries read from Language.ini are written along with
    // the three set here.
    const QString folder = WritableSettingsFolder(p);
    if (!folder.isEmpty()) {
      ini.FileName = folder + QStringLiteral("Language.ini");
      ini.UpdateFile();
    }
  }
  ini.Clear();

  p.TranslationFile.clear();
  if (!p.Language.isEmpty()) {
    // For a language "de" the user folder's Interface/Language/de/ZpxGet.bin wins over the
    // installation's; with neither file TranslationFile stays empty.
    const QString tail = kLanguageFolder + p.Language + QStringLiteral("/ZpxGet.bin");
    if (IsFilePath(p.UserDir + tail))
      p.TranslationFile = p.UserDir + tail;
    else if (IsFilePath(p.InstallDir + tail))
      p.TranslationFile = p.InstallDir + tail;
  }

  ini.LoadFromFile(p.UserDir + QStringLiteral("ZpxGet.ini"));
  const QString main = QStringLiteral("Main"), undo = QStringLiteral("Undo");
  // The field's present value serves as the default, so a missing key leaves it unchanged.
  auto readBool = [&](const QString& section, const char* key, bool& target) {
    target = ini.ReadBool(section, QString::fromLatin1(key), target);
  };
  readBool(main, "CreatePackages", s.CreatePackages);
  readBool(main, "InstallUpdates", s.InstallUpdates);
  readBool(main, "ElevatedCopierStartMessage", s.ElevatedCopierStartMessage);
  readBool(main, "ShowAntivirusWarning", s.ShowAntivirusWarning);
  readBool(main, "AllowAllPlatforms", p.AllowAllPlatforms);
  readBool(main, "NeverInstallNew", p.NeverInstallNew);
  readBool(main, "DefaultCheckURL", s.DefaultCheckURL);
  readBool(main, "DesktopShortcuts", p.DesktopShortcuts);
  readBool(main, "MenuShortcuts", p.MenuShortcuts);
  readBool(main, "CheckOnStart", s.CheckOnStart);
  readBool(main, "InstallOnStart", s.InstallOnStart);
  readBool(main, "ExitOnSuccessfulUpdate", s.ExitOnSuccessfulUpdate);
  readBool(undo, "MakeUndo", p.MakeUndo);
  readBool(undo, "Pack", p.PackUndo);
  p.UndoMaxSizeMb = ini.ReadInteger(undo, QStringLiteral("MaxSizeMb"), p.UndoMaxSizeMb);
  p.UndoMinCount = ini.ReadInteger(undo, QStringLiteral("MinCount"), p.UndoMinCount);
  p.UndoMaxCount = ini.ReadInteger(undo, QStringLiteral("MaxCount"), p.UndoMaxCount);
  s.ManualUpdateDir =
      ini.ReadString(QStringLiteral("ManualUpdate"), QStringLiteral("Dir"), s.ManualUpdateDir);
  ini.Clear();

  if (!pathConstsFile.isEmpty())
    p.LoadPathConsts(pathConstsFile);
  else
    p.PathConsts.reset();

  p.Platforms.clear();
  ForEachDirEntry(p.UserDir + QStringLiteral("Install"), QStringLiteral("*.platform"),
                  [&](const QString& name, TDirEntryKind kind) {
                    if (kind == TDirEntryKind::Folder || kind == TDirEntryKind::LinkToFolder) return;
                    // Only the last extension is cut: "Abc.x.platform" gives "abc.x".
                    p.Platforms.append(name.left(name.lastIndexOf(u'.')).toLower());
                  });
  if (p.Platforms.isEmpty()) p.Platforms.append(DefaultInstallPlatform());

  if (!s.InstallUpdates) {
    MessageServices()->ShowText(QStringLiteral("Operation not allowed"), u"ZPX", kMbIconError);
    return false;
  }
  s.GlobalParamsLoaded = true;
  return true;
}

// Mirrors the reads in LoadGlobalParams: a section or key renamed in one must be renamed in the
// other, or the saved setting is no longer found. InstallUpdates is read there but not written
// here.
void SaveUpdaterSettings() {
  const TGlobalParams& p = GlobalParams;
  const TGlobalSettings& s = GlobalSettings;
  TUTF8MemIniFile ini;
  ini.LoadFromFile(p.UserDir + QStringLiteral("ZpxGet.ini"));
  const QString main = QStringLiteral("Main"), undo = QStringLiteral("Undo");
  auto flag = [&](const QString& section, const char* key, bool value) {
    ini.WriteString(section, QString::fromLatin1(key), BoolText(value));
  };
  flag(main, "CreatePackages", s.CreatePackages);
  flag(main, "ElevatedCopierStartMessage", s.ElevatedCopierStartMessage);
  flag(main, "ShowAntivirusWarning", s.ShowAntivirusWarning);
  flag(main, "AllowAllPlatforms", p.AllowAllPlatforms);
  flag(main, "NeverInstallNew", p.NeverInstallNew);
  flag(main, "DefaultCheckURL", s.DefaultCheckURL);
  flag(main, "DesktopShortcuts", p.DesktopShortcuts);
  flag(main, "MenuShortcuts", p.MenuShortcuts);
  flag(main, "CheckOnStart", s.CheckOnStart);
  flag(main, "InstallOnStart", s.InstallOnStart);
  flag(main, "ExitOnSuccessfulUpdate", s.ExitOnSuccessfulUpdate);
  flag(undo, "MakeUndo", p.MakeUndo);
  flag(undo, "Pack", p.PackUndo);
  ini.WriteString(undo, QStringLiteral("MaxSizeMb"), QString::number(p.UndoMaxSizeMb));
  ini.WriteString(undo, QStringLiteral("MinCount"), QString::number(p.UndoMinCount));
  ini.WriteString(undo, QStringLiteral("MaxCount"), QString::number(p.UndoMaxCount));
  ini.WriteString(QStringLiteral("ManualUpdate"), QStringLiteral("Dir"), s.ManualUpdateDir);
  const QString folder = WritableSettingsFolder(p);
  if (folder.isEmpty()) return;
  ini.FileName = folder + QStringLiteral("ZpxGet.ini");
  ini.UpdateFile();
}

}  // namespace uninstaller
