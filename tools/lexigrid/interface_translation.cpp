/*
 * Works out the program's folders, language and translation file once, then opens that file for
 * readers of single groups. SetupInterfaceLanguage fills the shared globals in order: the root,
 * the user's data folder, the language read from there, and the translation path built from all
 * three. TInterfaceGroupHolder and OpenLanguageFile depend on that path, so setup has to run
 * before them. An empty path means that there is no translation to read.
 */
#include "tools/lexigrid/interface_translation.h"

#include <QFileInfo>

#include "platform/native_file_names.h"
#include "tools/common/tool_layout.h"
#include "tools/lexigrid/file_read.h"
#include "tools/lexigrid/font_replacement_settings.h"
#include "tools/lexigrid/utf8_mem_ini_file.h"
#include "tools/lexigrid/utf_conversion.h"

namespace lexigrid {

QString RootFolder;
QString UserDataFolder;
QString InterfaceLanguage;
QString TranslationFilePath;
QString CommonOkText = QStringLiteral("OK");
QString CommonCancelText = QStringLiteral("Отмена");

namespace {

QString WithSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// Keeps the slash at the end: "/a/b/" gives "/a/", and both "/a/" and "/" give "/".
QString ParentFolder(const QString& folder) {
  QString f = folder;
  if (f.size() > 1 && f.endsWith(u'/')) f.chop(1);
  const qsizetype slash = f.lastIndexOf(u'/');
  return slash <= 0 ? QStringLiteral("/") : f.left(slash + 1);
}

}  // namespace

void SetupInterfaceLanguage(const QString& programPath) {
  const QFileInfo program(programPath);
  // For a program in "/opt/zpx/Bin/Grid/" the two steps give "/opt/zpx/Bin/" and then "/opt/zpx/".
  RootFolder = ParentFolder(ParentFolder(WithSlash(AbsoluteFolderOf(programPath))));
  UserDataFolder = RootFolder + QStringLiteral("UserData/");
  TUTF8MemIniFile ini;
  // Without the file, or without a "Portable" entry in it, the installation counts as portable and
  // UserData under the root stays in use.
  if (ini.LoadFromFile(RootFolder + QStringLiteral("Install/ZpxInst.dat")) &&
      !ini.ReadBool(QStringLiteral("Install"), QStringLiteral("Portable"), true)) {
    QString dir = ini.ReadString(QStringLiteral("Install"), QStringLiteral("UserDir"), UserDataFolder);
    if (dir.startsWith(u'$')) {
      // The separator is part of the macro because RootFolder already ends with one: with root
      // "/opt/zpx/", "$ZPX$\Data" becomes "/opt/zpx/Data".
      for (const QString& macro : {QStringLiteral("$ZPX$\\"), QStringLiteral("$ZPX$/")}) {
        const qsizetype at = dir.indexOf(macro);
        if (at >= 0) {
          dir.replace(at, macro.size(), RootFolder);
          break;
        }
      }
    }
    UserDataFolder = WithSlash(NativeToolPath(dir));
  }
  UserDataFolder = WithSlash(UserDataFolder);
  // Cleared so that a repeated setup keeps nothing from the earlier one.
  InterfaceLanguage.clear();
  TranslationFilePath.clear();
  if (ini.LoadFromFile(UserDataFolder + QStringLiteral("Language.ini")))
    InterfaceLanguage = ini.ReadString(QStringLiteral("Language"), QStringLiteral("Language"), {});
  // "Default" in any letter case means the built-in texts, which the rest of the code recognises
  // by an empty language.
  if (InterfaceLanguage.toUpper() == QStringLiteral("DEFAULT")) InterfaceLanguage.clear();
  if (!InterfaceLanguage.isEmpty()) {
    const QString relative = QStringLiteral("Interface/Language/") + InterfaceLanguage + QStringLiteral("/Bin/") +
                             program.completeBaseName() + QStringLiteral(".bin");
    // When neither copy exists the path stays empty although the language is set.
    if (PathLeadsToEntry(UserDataFolder + relative))
      TranslationFilePath = UserDataFolder + relative;
    else if (PathLeadsToEntry(RootFolder + relative))
      TranslationFilePath = RootFolder + relative;
  }
  ReadFontReplacementSettings(UserDataFolder + QStringLiteral("Zpx.ini"));
}

TInterfaceGroupHolder::TInterfaceGroupHolder() {
  Decoder = &lexigrid::Utf8BufToUnicode;
  UnsetKindApart = true;
}

bool TInterfaceGroupHolder::ReadGroup(const std::string& name) {
  // Lexigrid drops the current group even when there is no file to read.
  Clear();
  {
    // The probe lives in its own block, so it is destroyed before the path is read again below.
    TFileRead reader;
    if (!OpenLanguageFile(reader)) return false;
  }
  // Two arguments select the inherited overload, so this is not a recursion.
  return ReadGroup(TranslationFilePath, name.c_str());
}

bool OpenLanguageFile(TFileRead& reader) {
  return !TranslationFilePath.isEmpty() && reader.Open(TranslationFilePath);
}

}  // namespace lexigrid
