/*
 * Finds the modification folders of an interface type on disk and writes the pair of params.ini
 * files of a new one. Both functions work below two roots, Interface/<type>/ in the settings
 * folder and in the program folder, which one helper builds from the global folder paths. Listing
 * merges the two roots into one sorted list; writing puts the switches in the program copy and the
 * folder paths in the settings copy. Nothing is cached, so a listing reads the disk again.
 */
#include "interface_texts/interface_mod_folders.h"

#include <QDir>

#include <algorithm>

#include "foundation/shell_services.h"
#include "foundation/utf8_ini_file.h"
#include "platform/file_system.h"

namespace {

// The base is joined without a separator, so it must already end with one. An unset base gives an
// empty string, which lets the listing skip it instead of searching a relative folder.
QString ModFoldersRoot(TDualString& base, const QString& type) {
  const QString folder = base.GetUnicode();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("Interface/") + type + QLatin1Char('/');
}

}  // namespace

QStringList ListInterfaceModFolders(const QString& type, int32_t* currentIndex) {
  QStringList names;
  for (TDualString* base : {&SettingsFolderPath, &ProgramFolderPath}) {
    const QString root = ModFoldersRoot(*base, type);
    if (root.isEmpty()) continue;
    // QDir::Hidden adds folders with the hidden attribute; where hidden means a leading dot, the
    // test below drops them again.
    for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
      if (name.startsWith(QLatin1Char('.')) || name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0)
        continue;
      // The comparison is case-sensitive: a folder present in both roots is one entry, while "Rus"
      // and "rus" stay two.
      if (!names.contains(name)) names.append(name);
    }
  }
  // Sorting must come before the index search, since currentIndex refers to the final order.
  std::sort(names.begin(), names.end());
  if (currentIndex) {
    const QString language = CurrentInterfaceLanguage.GetUnicode();
    if (type.compare(QLatin1String("Language"), Qt::CaseInsensitive) != 0 || language.isEmpty())
      *currentIndex = 0;
    else
      *currentIndex = static_cast<int32_t>(names.indexOf(language));
  }
  return names;
}

bool WriteInterfaceModSwitches(const QString& type, const QString& name,
                               const TInterfaceModSwitches& switches) {
  const QString programFolder = ModFoldersRoot(ProgramFolderPath, type) + name + QLatin1Char('/');
  const QString settingsFolder = ModFoldersRoot(SettingsFolderPath, type) + name + QLatin1Char('/');
  // Both folders are made before either file is opened, so a folder that can't be made leaves no
  // file changed.
  if (!MakeFolderPath(programFolder) || !MakeFolderPath(settingsFolder)) return false;

  TUTF8MemIniFile program;
  if (!program.Open(programFolder + QStringLiteral("params.ini"), true)) return false;
  const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
  program.WriteString(QStringLiteral("Main"), QStringLiteral("PanelAndLibrary"), flag(switches.PanelAndLibrary));
  program.WriteString(QStringLiteral("Main"), QStringLiteral("Templates"), flag(switches.Templates));
  program.WriteString(QStringLiteral("Main"), QStringLiteral("Types"), flag(switches.Types));
  program.WriteString(QStringLiteral("Main"), QStringLiteral("Styles"), flag(switches.Styles));
  if (!program.UpdateFile()) return false;

  TUTF8MemIniFile settings;
  if (!settings.Open(settingsFolder + QStringLiteral("params.ini"), true)) return false;
  // A folder key is written only when its switch is on and its path is set; otherwise the key is
  // not touched.
  if (switches.PanelAndLibrary) {
    if (!switches.PanelDir.isEmpty())
      settings.WriteString(QStringLiteral("Dir"), QStringLiteral("Panel"), switches.PanelDir);
    if (!switches.LibraryDir.isEmpty())
      settings.WriteString(QStringLiteral("Dir"), QStringLiteral("Library"), switches.LibraryDir);
  }
  if (switches.Templates && !switches.TemplatesDir.isEmpty())
    settings.WriteString(QStringLiteral("Dir"), QStringLiteral("Templates"), switches.TemplatesDir);
  return settings.UpdateFile();
}
