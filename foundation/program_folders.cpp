/*
 * Works out where the program keeps its files and fills a new settings folder from the defaults.
 * ProgramFolderFromExecutable and ChooseSettingsFolder yield the two base paths, SetBaseFolders
 * stores them, and UpdateProgramFolders derives the entries of ProgramFolders from them. Those
 * entries are a snapshot, so a change of base folder, language or temp setting shows there only
 * after another update. The language lookups read the settings folder afresh at each call.
 * FillSettingsFromDefaults and CompleteSettingsFromDefaults both copy from "DefSettings", and the
 * presence of "Zpx.ini" decides between them.
 */
#include "foundation/program_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/folder_copy.h"
#include "foundation/message_services.h"
#include "foundation/path_macros.h"
#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"
#include "platform/native_file_names.h"
#include "platform/file_system.h"

TProgramFolders ProgramFolders;

namespace {

QString NativeFolderText(TDualString& folder) {
  return IncludeTrailingDelimiter(ToNativeSeparators(folder.GetUnicode()));
}

bool CanWriteFolder(const QString& folder) {
  // Creating an entry in a folder takes both write and search permission on it.
  return ::access(NativeFileName(folder).constData(), W_OK | X_OK) == 0;
}

QString ConfigHome() {
  // Under their own bytes: Qt's names of these variables would hold U+FFFD
  // for a byte that is not UTF-8.
  const QString xdg = FileNameFromNative(qgetenv("XDG_CONFIG_HOME"));
  // A relative value is ignored; otherwise the settings would depend on the working directory.
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
  const QString home = FileNameFromNative(qgetenv("HOME"));
  return (home.isEmpty() ? QDir::homePath() : home) + QStringLiteral("/.config");
}

// Tries the password database, then USER, then the bare user number such as "1000". The name
// becomes part of one folder name in UserTempFolder, hence the refusal of a USER value with a
// slash.
QString UserName() {
  const uid_t uid = ::getuid();
  if (const passwd* pw = ::getpwuid(uid); pw && pw->pw_name && *pw->pw_name) {
    return FileNameFromNative(pw->pw_name);
  }
  const QString env = qEnvironmentVariable("USER");
  if (!env.isEmpty() && !env.contains(u'/')) return env;
  return QString::number(uid);
}

// For language "de" and name "Library" this is "Interface/Language/de/Library" below the settings
// folder. Callers handle an empty language themselves, as it would leave an empty path level.
QString LanguageCandidate(const QString& settings, const std::string& language,
                          const QString& name) {
  return settings + QStringLiteral("Interface/Language/") + Utf8ToUStr(language) + u'/' + name;
}

QString FindInProgramFolder(const char* first, const char* second) {
  const QString program = NativeFolderText(ProgramFolderPath);
  // An empty base would turn the names into paths relative to the working directory.
  if (program.isEmpty()) return {};
  for (const char* name : {first, second}) {
    const QString path = program + QString::fromLatin1(name);
    if (IsRegularFilePath(path)) return path;
  }
  return {};
}

}  // namespace

QString ProgramFolderFromExecutable() {
  QString folder;
  // Under the folder's own bytes: Qt's application folder turns a byte
  // that is not UTF-8 into U+FFFD.
  const QString executable = ExecutableFileName();
  if (!executable.isEmpty()) {
    // Cuts the file name off: "/opt/zpx/run" leaves "/opt/zpx", and the delimiter is added at the
    // end.
    folder = executable.left(executable.lastIndexOf(u'/'));
  } else if (QCoreApplication::instance()) {
    folder = QCoreApplication::applicationDirPath();
  }
  return IncludeTrailingDelimiter(NormalizePath(folder));
}

QString ChooseSettingsFolder(const QString& programFolder, const QString& iniFolder) {
  // An explicit folder wins without any test that it exists or can be written. It is made absolute
  // now, so a later change of working directory does not move it.
  if (!iniFolder.isEmpty()) {
    return IncludeTrailingDelimiter(
        NormalizePath(QFileInfo(ToNativeSeparators(iniFolder)).absoluteFilePath()));
  }
  const QString program = IncludeTrailingDelimiter(ToNativeSeparators(programFolder));
  if (!program.isEmpty()) {
    const QString ini = program + QStringLiteral("Ini/");
    const QFileInfo info(program + QStringLiteral("Ini"));
    // An existing "Ini" must itself be a writable folder; a missing one counts as usable when the
    // program folder would let it be created. The isSymLink test catches a dangling link, for
    // which exists() is false although the name is taken.
    const bool writable = info.exists() || info.isSymLink()
                              ? info.isDir() && CanWriteFolder(ini)
                              : CanWriteFolder(program);
    if (writable) return ini;
  }
  return IncludeTrailingDelimiter(ConfigHome()) + QStringLiteral("ZPX/");
}

void SetBaseFolders(const QString& programFolder, const QString& settingsFolder) {
  ProgramFolderPath.SetUnicode(IncludeTrailingDelimiter(ToNativeSeparators(programFolder)));
  SettingsFolderPath.SetUnicode(IncludeTrailingDelimiter(ToNativeSeparators(settingsFolder)));
}

// Reads the base folders and the language once at the start, so SetBaseFolders has to come first.
void UpdateProgramFolders() {
  const QString program = NativeFolderText(ProgramFolderPath);
  const QString settings = NativeFolderText(SettingsFolderPath);
  const std::string language = CurrentInterfaceLanguage.GetUtf8();
  const QString lang = Utf8ToUStr(language);

  ProgramFolders.ModelLibraries.SetUnicode(program + QStringLiteral("Dll/"));
  ProgramFolders.Include.SetUnicode(program + QStringLiteral("Include/"));
  const QString doc = program + QStringLiteral("Doc/");
  ProgramFolders.Doc.SetUnicode(doc);
  ProgramFolders.Models.SetUnicode(settings + QStringLiteral("Models/"));

  // Without a system folder UserTempFolder answers empty, and the choice falls back to "Temp/" in
  // the settings folder.
  const QString systemTemp = UseSystemTempFolder ? UserTempFolder() : QString();
  ProgramFolders.Temp.SetUnicode(systemTemp.isEmpty() ? settings + QStringLiteral("Temp/")
                                                      : systemTemp);

  // Library, panel and templates must exist in the language's folder to be
  // taken from there; the examples folder is the language's in any case.
  ProgramFolders.BlockLibrary.SetUnicode(
      CurrentLanguageFolderPath(QStringLiteral("Library"), true, true));
  ProgramFolders.BlockPanel.SetUnicode(
      CurrentLanguageFolderPath(QStringLiteral("Panel"), true, true));
  ProgramFolders.Templates.SetUnicode(
      CurrentLanguageFolderPath(QStringLiteral("Template"), true, true));
  const QString samples = CurrentLanguageFolderPath(QStringLiteral("Samples"), true, false);
  ProgramFolders.Samples.SetUnicode(samples);

  // With language "de" the documents are in "Doc/de/", and the samples in
  // "Interface/Language/de/Samples/de/", because `samples` already lies in the language's folder.
  // Without a language both end in "Default/".
  const QString perLanguage = lang.isEmpty() ? QStringLiteral("Default/") : lang + u'/';
  ProgramFolders.DocLanguage.SetUnicode(doc + perLanguage);
  ProgramFolders.SamplesLanguage.SetUnicode(samples + perLanguage);
  ProgramFolders.InterfaceLanguage.SetUnicode(
      lang.isEmpty() ? program : program + QStringLiteral("Interface/Language/") + lang + u'/');
}

// The fallback path is returned without a check, so the caller may still get a file that does not
// exist. A null name yields the folder itself.
QString LanguageFilePath(const char16_t* name, const std::string& language, bool fallBack) {
  const QString settings = NativeFolderText(SettingsFolderPath);
  const QString file = name ? UStrFromChars(name) : QString();
  if (language.empty()) return settings + file;
  const QString candidate = LanguageCandidate(settings, language, file);
  if (fallBack && !IsRegularFilePath(candidate)) return settings + file;
  return candidate;
}

QString CurrentLanguageFilePath(const QString& name) {
  return NormalizePath(LanguageFilePath(UStrChars(name), CurrentInterfaceLanguage.GetUtf8(), true));
}

// The counterpart of LanguageFilePath for folders: the candidate must be a folder to be chosen,
// and no trailing delimiter is added here.
QString LanguageFolderPath(const QString& folder, const std::string& language, bool fallBack) {
  const QString settings = NativeFolderText(SettingsFolderPath);
  if (language.empty()) return settings + folder;
  const QString candidate = LanguageCandidate(settings, language, folder);
  if (fallBack && !IsFolderPath(candidate)) return settings + folder;
  return candidate;
}

QString CurrentLanguageFolderPath(const QString& folder, bool trailingDelimiter, bool fallBack) {
  const QString path =
      NormalizePath(LanguageFolderPath(folder, CurrentInterfaceLanguage.GetUtf8(), fallBack));
  return trailingDelimiter ? IncludeTrailingDelimiter(path) : path;
}

// The user name in the path keeps several users of one temporary area apart, as in
// "/tmp/ZPX-1000/". The path is only named; EnsurePrivateFolder can create it.
QString UserTempFolder() {
  const QString system = SystemTempFolderName();
  if (system.isEmpty()) return {};
  return IncludeTrailingDelimiter(system) + QStringLiteral("ZPX-") + UserName() + u'/';
}

bool EnsurePrivateFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  // Trailing slashes are removed because lstat on "name/" would follow a symbolic link instead of
  // reporting it.
  QString path = ToNativeSeparators(folder);
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  const QByteArray name = NativeFileName(path);
  struct stat st;
  if (::lstat(name.constData(), &st) != 0) {
    // Only a missing entry leads to creation; any other error, such as a parent that cannot be
    // searched, ends in false.
    if (errno != ENOENT) return false;
    // EEXIST is tolerated because another process may have made the entry since the first lstat.
    // The second lstat then puts whatever is there through the same checks.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return false;
    if (::lstat(name.constData(), &st) != 0) return false;
  }
  // lstat describes a link itself, so a link to a folder fails here too. The mask further down
  // keeps only the owner's bits: 0755 becomes 0700.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  // An own folder that others may read or enter is closed to them.
  if ((st.st_mode & 077) != 0 && ::chmod(name.constData(), st.st_mode & 0700) != 0) return false;
  return true;
}

namespace {

void ReportFolderCopyError(const QString& from, const QString& to) {
  // The list holds bare pointers into these strings, so they must live until the message call
  // returns.
  const std::string source = ShownFileName(from);
  const std::string target = ShownFileName(to);
  const char* list[] = {"%OLD", source.c_str(), "%NAME", target.c_str(), nullptr};
  MessageByKey(16, "DirCopyError", u"Ошибка копирования папки:\n%OLD в\n%NAME", list);
}

}  // namespace

void FillSettingsFromDefaults(bool ask, bool force) {
  const QString program = NativeFolderText(ProgramFolderPath);
  const QString settings = NativeFolderText(SettingsFolderPath);
  if (program.isEmpty() || settings.isEmpty()) return;
  const QString defaults = program + QStringLiteral("DefSettings");
  if (!IsFolderPath(defaults)) return;
  // An existing "Zpx.ini" marks the folder as already set up, and only `force` copies regardless.
  if (!force && PathLeadsToEntry(settings + QStringLiteral("Zpx.ini"))) return;

  if (ask) {
    const std::string folder = ShownFileName(settings);
    const char* list[] = {"%s", folder.c_str(), nullptr};
    const int answer = MessageByKey(
        52, "FillNewIniDir",
        u"Папка настроек ZPX \"%s\" пуста. Заполнить ее настройками по умолчанию "
        u"(стандартными блоками для панели блоков и т.п.)?",
        list);
    // Every answer but 6 leaves the settings folder as it is.
    if (answer != 6) return;
  }
  // A failed copy is only reported to the user; the caller learns nothing of it.
  if (!CopyFolderIfNewer(defaults, settings, true)) ReportFolderCopyError(defaults, settings);
}

void CompleteSettingsFromDefaults() {
  const QString program = NativeFolderText(ProgramFolderPath);
  const QString settings = NativeFolderText(SettingsFolderPath);
  if (program.isEmpty() || settings.isEmpty()) return;
  const QString defaults = program + QStringLiteral("DefSettings/");
  // The reverse of the test in FillSettingsFromDefaults: without "Zpx.ini" the folder is left for
  // that function to fill whole.
  if (!IsFolderPath(defaults) || !PathLeadsToEntry(settings + QStringLiteral("Zpx.ini"))) return;
  // Only folders the settings lack entirely: one the user has, emptied or
  // changed, stays as it is.
  QStringList folders = FolderEntryNames(defaults, TListedEntries::Folders);
  // Sorting makes the order of copies, and of any error messages, independent of the listing.
  folders.sort();
  for (const QString& name : folders) {
    if (name.startsWith(u'.')) continue;
    if (EntryExists(settings + name)) continue;
    // A failure is reported for its folder and the loop goes on with the next one.
    if (!CopyFolderIfNewer(defaults + name, settings + name, true))
      ReportFolderCopyError(defaults + name, settings + name);
  }
}

QString FindUpdaterProgram() { return FindInProgramFolder("zpxget", "zpxget64"); }

QString FindUninstallerProgram() { return FindInProgramFolder("zpxremove", "zpxremove64"); }
