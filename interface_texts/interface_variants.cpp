/*
 * Finds, lists, loads and saves the folders of interface variants and refreshes the running
 * program after a switch. Listing and existence checks look through the same two search patterns,
 * one below the program folder and one below the settings folder. Loading and saving both take
 * their paths from SetSwitchParamPaths, so the two agree on where a variant lies. The refresh hook
 * and the two current files are shared state filled from outside; an empty one is skipped.
 */
#include "interface_texts/interface_variants.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>

#include "foundation/file_listing.h"
#include "foundation/installed_slot.h"
#include "foundation/path_macros.h"
#include "foundation/shell_services.h"
#include "foundation/utf8_ini_file.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"

TDualString CurrentStructTypesFile;
TDualString CurrentLineStylesFile;

namespace {

// May stay empty: SwitchInterfaceVariant tests it before the call, so a program without a scheme
// model can still switch.
TInstalledSlot<TRootWindowsRefresh> rootWindowsRefresh;

const QString kDefaultVariant = QStringLiteral("Default");
const QString kParamsIni = QStringLiteral("params.ini");

bool IsDefaultVariantName(const QString& name) {
  return name.compare(kDefaultVariant, Qt::CaseInsensitive) == 0;
}

// "Interface\<type>\<rest>" below the folder of `macro`, expanded.
QString VariantPath(TPathMacro macro, const QString& type, const QString& rest) {
  // The macro comes first and the rest is joined with backslashes before expansion: type
  // "Language" and rest "German" give the macro text followed by "Interface\Language\German".
  const QString stored =
      PathMacroText(macro) + QStringLiteral("Interface\\") + type + QLatin1Char('\\') + rest;
  return ExpandPathMacros(stored, QString(), true, nullptr, nullptr, false);
}

// The callback cannot end the listing, so once a folder is found the remaining entries return at
// the first test. The name tests come before IsFolderPath, which has to ask the file system.
bool NonDefaultFolderIn(const QString& pattern) {
  QString folder, namePattern;
  SplitSearchPattern(pattern, &folder, &namePattern);
  bool found = false;
  ForEachDirEntry(folder, namePattern, [&](const QString& name, TDirEntryKind) {
    if (found || name.startsWith(QLatin1Char('.')) || IsDefaultVariantName(name)) return;
    if (IsFolderPath(IncludeTrailingDelimiter(folder) + name)) found = true;
  });
  return found;
}

// Copies a file the main window uses into the variant's settings folder
// under its own name; a failure is not reported.
void CopyIntoVariant(TDualString& file, const QString& folder) {
  // No current file, or one that has since vanished, means there is nothing to copy. Otherwise
  // only the folder changes: "/a/types.dat" becomes "types.dat" in the variant's folder.
  const QString source = file.GetUnicode();
  if (source.isEmpty() || !IsFilePath(source)) return;
  CopyFileEntry(source, IncludeTrailingDelimiter(folder) + QFileInfo(source).fileName(), true);
}

QString SwitchFlagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

TRootWindowsRefresh InstallRootWindowsRefresh(TRootWindowsRefresh refresh) {
  return rootWindowsRefresh.Install(refresh);
}

bool ListInterfaceVariants(const QString& type, QStringList* list, const QString& defaultText,
                           bool defaultFirst, int* index) {
  const QString programPattern = VariantPath(TPathMacro::Zpx, type, QStringLiteral("*.*"));
  const QString settingsPattern = VariantPath(TPathMacro::Ini, type, QStringLiteral("*.*"));
  // Existence query only: nothing is collected or sorted, `index` gets -1, and the settings folder
  // is searched only when the program folder has no match.
  if (!list) {
    if (index) *index = -1;
    return NonDefaultFolderIn(programPattern) || NonDefaultFolderIn(settingsPattern);
  }
  QStringList names;
  ListSubfolders(programPattern, names, false);
  ListSubfolders(settingsPattern, names, true);
  // Stable, so names that differ only in letter case compare equal and keep the order in which
  // they were collected, the program folder's first.
  std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  // Folder names differ in letter case here, so "Default" and "DEFAULT" may
  // both exist: none of them is listed.
  names.erase(std::remove_if(names.begin(), names.end(), IsDefaultVariantName), names.end());
  // Inserted after sorting and after the removal of "Default", so the display text stays at
  // position 0 and survives even if it reads "Default" itself.
  if (defaultFirst) names.insert(0, defaultText);
  *list = names;

  if (index) {
    const QString current = CurrentInterfaceLanguage.GetUnicode();
    if (current.isEmpty()) {
      *index = 0;
    } else {
      *index = -1;
      // Starts behind the display text, which is no folder name and must not match a language.
      // With the default text, "English" and "German" in the list, the current language "german"
      // gives index 2.
      for (qsizetype i = defaultFirst ? 1 : 0; i < names.size(); ++i) {
        if (names[i].compare(current, Qt::CaseInsensitive) == 0) {
          *index = static_cast<int>(i);
          break;
        }
      }
    }
  }
  // The default text alone is no choice: with `defaultFirst` a list of one entry gives false, a
  // list of two gives true.
  return defaultFirst ? names.size() > 1 : !names.isEmpty();
}

void SetSwitchParamPaths(TInterfaceSwitchParams& params, const QString& type,
                         const QString& variant) {
  const QString name = variant.isEmpty() ? kDefaultVariant : variant;
  // Each ini path is built from the folder set just before it, so the order of these lines
  // matters.
  params.ProgramFolder = VariantPath(TPathMacro::Zpx, type, name);
  params.ProgramIni = IncludeTrailingDelimiter(params.ProgramFolder) + kParamsIni;
  params.SettingsFolder = VariantPath(TPathMacro::Ini, type, name);
  params.SettingsIni = IncludeTrailingDelimiter(params.SettingsFolder) + kParamsIni;
}

void LoadSwitchParams(TInterfaceSwitchParams& params, const QString& type, const QString& variant) {
  const bool all = variant.isEmpty();
  // The reset must come first: it drops values left from an earlier load, which would otherwise
  // serve as fallbacks below, and it would also wipe the switches and paths set next.
  params = TInterfaceSwitchParams();
  params.PanelAndLibrary = params.Templates = params.Types = params.Styles = all;
  SetSwitchParamPaths(params, type, variant);

  if (IsFilePath(params.ProgramIni)) {
    TUTF8MemIniFile ini;
    if (ini.LoadFromFile(params.ProgramIni)) {
      const QString main = QStringLiteral("Main");
      // The present value is the fallback, so a missing key keeps the default: 1 for the empty
      // variant name, 0 for a named one. Any number other than 0 turns the switch on.
      params.PanelAndLibrary =
          ini.ReadInteger(main, QStringLiteral("PanelAndLibrary"), params.PanelAndLibrary) != 0;
      params.Templates = ini.ReadInteger(main, QStringLiteral("Templates"), params.Templates) != 0;
      params.Types = ini.ReadInteger(main, QStringLiteral("Types"), params.Types) != 0;
      params.Styles = ini.ReadInteger(main, QStringLiteral("Styles"), params.Styles) != 0;
    }
  }
  if (IsFilePath(params.SettingsIni)) {
    TUTF8MemIniFile ini;
    if (ini.LoadFromFile(params.SettingsIni)) {
      const QString dir = QStringLiteral("Dir");
      params.PanelDir = ini.ReadString(dir, QStringLiteral("Panel"), params.PanelDir);
      params.LibraryDir = ini.ReadString(dir, QStringLiteral("Library"), params.LibraryDir);
      params.TemplatesDir = ini.ReadString(dir, QStringLiteral("Templates"), params.TemplatesDir);
    }
  }
}

bool SaveSwitchParams(TInterfaceSwitchParams& params, const QString& type, const QString& variant) {
  SetSwitchParamPaths(params, type, variant);
  // Both folders must exist before anything is written; if either cannot be made, neither ini file
  // is touched.
  if (!MakeFolderPath(params.SettingsFolder) || !MakeFolderPath(params.ProgramFolder)) return false;

  bool written = true;
  {
    TUTF8MemIniFile ini;
    // The old content is loaded first so that other sections and keys survive the rewrite. The
    // load may fail for a new variant, so its result is ignored and the file name is set
    // explicitly for UpdateFile.
    ini.LoadFromFile(params.ProgramIni);
    ini.FileName = params.ProgramIni;
    const QString main = QStringLiteral("Main");
    ini.WriteString(main, QStringLiteral("PanelAndLibrary"),
                    SwitchFlagText(params.PanelAndLibrary));
    ini.WriteString(main, QStringLiteral("Templates"), SwitchFlagText(params.Templates));
    ini.WriteString(main, QStringLiteral("Types"), SwitchFlagText(params.Types));
    ini.WriteString(main, QStringLiteral("Styles"), SwitchFlagText(params.Styles));
    written = ini.UpdateFile() && written;
  }
  {
    TUTF8MemIniFile ini;
    ini.LoadFromFile(params.SettingsIni);
    ini.FileName = params.SettingsIni;
    const QString dir = QStringLiteral("Dir");
    // A folder is written only if its switch is on and its text is not empty. In the other cases a
    // key from an earlier save stays in the file as it was.
    if (params.PanelAndLibrary) {
      if (!params.PanelDir.isEmpty())
        ini.WriteString(dir, QStringLiteral("Panel"), params.PanelDir);
      if (!params.LibraryDir.isEmpty())
        ini.WriteString(dir, QStringLiteral("Library"), params.LibraryDir);
    }
    if (params.Templates && !params.TemplatesDir.isEmpty())
      ini.WriteString(dir, QStringLiteral("Templates"), params.TemplatesDir);
    // Written even without changes, so that the variant's params.ini exists.
    ini.Modified = true;
    // UpdateFile stands left of && so that it runs even when the program folder's file could not
    // be written; the failure is still kept in `written`.
    written = ini.UpdateFile() && written;
  }
  if (params.Types) CopyIntoVariant(CurrentStructTypesFile, params.SettingsFolder);
  if (params.Styles) CopyIntoVariant(CurrentLineStylesFile, params.SettingsFolder);
  // Both writes must have succeeded and the settings file must be there. The copies above do not
  // affect the result.
  return written && IsFilePath(params.SettingsIni);
}

void SwitchInterfaceVariant(const QString& type, const std::string& oldVariant,
                            const std::string& newVariant, bool refresh) {
  (void)oldVariant;
  (void)newVariant;
  // The variant names play no part here: making the new language current and storing it is left to
  // the caller, and without `refresh` the call does nothing.
  if (type.isEmpty() || !refresh) return;
  if (rootWindowsRefresh) rootWindowsRefresh();
  TMainFormServices* main = MainFormServices();
  main->UpdateLanguageFiles(true);
  main->UpdateMenuVisibility();
  main->UpdateControls();
  main->RefreshAllWindows(0, 0, 0);
}
