// The texts of the system-path kinds, read from the program-wide folders and
// settings.

#include "service_api/system_path_texts.h"

#include <QCoreApplication>

#include "foundation/font_replacement.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"

TDualString ProgramFilePathText;
TDualString DefaultNetworkServer;
TDualString BackupFileExtension;
TDualString DefaultLanguageDisplayName;

namespace {

QString SysPathDual(TDualString& text) { return text.GetUnicode(); }

QString SysPathDefaultLanguageName() {
  if (DefaultLanguageDisplayName.IsEmpty()) return QStringLiteral(u"По умолчанию (русский)");
  return DefaultLanguageDisplayName.GetUnicode();
}

}  // namespace

QString CurrentLanguageNameText() {
  const QString language = CurrentInterfaceLanguage.GetUnicode();
  return language.isEmpty() ? QStringLiteral("Default") : language;
}

QString SystemPathText(int64_t kind) {
  const bool noFile = SchemeFilePath.NoFile != 0;
  switch (kind) {
    case 0: return SysPathDual(SchemeFilePath.FileName);
    case 1: return SysPathDual(ProgramFolderPath);
    case 2: return SysPathDual(ProgramFolders.ModelLibraries);
    case 3:
      if (ProgramFilePathText.IsEmpty()) return QCoreApplication::applicationFilePath();
      return SysPathDual(ProgramFilePathText);
    case 4: return SysPathDual(ProgramFolders.Templates);
    case 5: return SysPathDual(ProgramFolders.BlockLibrary);
    case 6: return SysPathDual(ProgramFolders.BlockPanel);
    case 7: return SysPathDual(ProgramFolders.Temp);
    case 8: return SysPathDual(ProgramFolders.Include);
    case 9: return noFile ? QString() : SysPathDual(SchemeFilePath.FileName);
    case 10: return SysPathDual(SettingsFolderPath);
    case 11: return SysPathDual(DefaultNetworkServer);
    case 12: return SysPathDual(ProgramFolders.Models);
    case 13: return SysPathDual(BackupFileExtension);
    case 14: return SysPathDual(ProgramFolders.DocLanguage);
    case 15: return noFile ? QString() : SysPathDual(SchemeFilePath.Folder);
    case 16: return CurrentLanguageNameText();
    case 17: return SysPathDefaultLanguageName();
    case 18: return SysPathDual(ProgramFolders.SamplesLanguage);
    case 19: return WindowFontReplacement.Face();
    case 20: return HintFontReplacement.Face();
    case 21: return SysPathDual(ReplacementFontForSymbol);
    default: return QString();
  }
}
