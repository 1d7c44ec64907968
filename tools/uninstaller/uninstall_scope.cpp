/*
 * Decides which paths an uninstall may touch by looking at where they lie on disk; it deletes
 * nothing itself. The installation folder has to be set first, because the data folder is then
 * judged against it; both are kept as resolved roots ending in '/'. Later questions about files,
 * created folders, shortcuts and menu folders compare a path with such a root and walk the folders
 * between with lstat, so that a link on the way is noticed. A refused root stays empty, and
 * nothing counts as lying below an empty root.
 */
#include "tools/uninstaller/uninstall_scope.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>

#include "foundation/utf8_ini_file.h"
#include "platform/native_file_names.h"
#include "platform/readable_file.h"
#include "tools/uninstaller/shell_folders.h"

namespace uninstaller {

namespace {

// A shortcut file is small; a bigger one is not read.
constexpr qint64 kMaxShortcutFileSize = 65536;
// Nor is a settings file bigger than this looked into.
constexpr qint64 kMaxSettingsFileSize = 1 << 20;

QString WithSlash(const QString& folder) {
  return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

// Whether `path` lies strictly below `root` (both real, `root` with its
// trailing '/').
bool StrictlyBelow(const QString& root, const QString& path) {
  // The trailing '/' of `root` keeps siblings apart: "/opt/zpx2/a" does not start with
  // "/opt/zpx/". The size test excludes the root itself.
  return !root.isEmpty() && path.size() > root.size() && path.startsWith(root);
}

// Whether no folder of `path` below `root` is a link (or anything but a
// folder); the last part is not looked at. A missing folder ends the check:
// nothing below it exists to be reached.
bool NoLinkBelow(const QString& root, const QString& path) {
  if (!StrictlyBelow(root, path)) return false;
  const QStringList parts = path.mid(root.size()).split(u'/', Qt::SkipEmptyParts);
  QString at = root;
  // For root "/opt/zpx/" and path "/opt/zpx/a/b.txt" only "/opt/zpx/a" is tested, so the last part
  // may itself be a link.
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    at += parts[i];
    struct stat st {};
    // Tested before the '/' is appended: with a trailing slash lstat would follow a link to a
    // folder. Errors other than a missing entry, such as no permission, count as a refusal.
    if (::lstat(NativeFileName(at).constData(), &st) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return false;
    at += u'/';
  }
  return true;
}

QString EnvFolder(const char* name) { return FileNameFromNative(qgetenv(name)); }

// The program of an Exec line: its first word, quotes removed.
QString ExecProgram(const QString& exec) {
  const QString text = exec.trimmed();
  if (text.startsWith(u'"')) {
    const qsizetype end = text.indexOf(u'"', 1);
    // An unclosed quote takes the whole rest of the line as the program.
    return end < 0 ? text.mid(1) : text.mid(1, end - 1);
  }
  const qsizetype space = text.indexOf(u' ');
  return space < 0 ? text : text.left(space);
}

}  // namespace

// Resolves links even when the end of the path is missing: parts are cut off until realpath
// succeeds, then put back. With "/opt/zpx" linking to "/data/zpx" and no "gone" in it,
// "/opt/zpx/gone/x" gives "/data/zpx/gone/x". A relative path gives an empty string.
QString TUninstallScope::RealPath(const QString& path) {
  if (!path.startsWith(u'/')) return QString();
  const QString clean = QDir::cleanPath(path);
  QString existing = clean;
  QString rest;
  for (;;) {
    // realpath allocates this buffer, which has to be freed once copied.
    char* real = ::realpath(NativeFileName(existing).constData(), nullptr);
    if (real) {
      QString result = FileNameFromNative(real);
      ::free(real);
      if (!rest.isEmpty()) result = QDir::cleanPath(result + u'/' + rest);
      return result;
    }
    const qsizetype slash = existing.lastIndexOf(u'/');
    if (slash <= 0) return clean;
    rest = rest.isEmpty() ? existing.mid(slash + 1) : existing.mid(slash + 1) + u'/' + rest;
    existing = existing.left(slash);
  }
}

void TUninstallScope::SetInstallFolder(const QString& folder) {
  const QString real = RealPath(folder);
  // The file system's root is refused, as every absolute path would lie below it.
  install_ = real.isEmpty() || real == QStringLiteral("/") ? QString() : WithSlash(real);
  // The spelling as given is kept too, since shortcuts may name the program through it.
  installGiven_ = WithSlash(QDir::cleanPath(folder));
}

TDataFolderCheck TUninstallScope::CheckDataFolder(const QString& folder) {
  // Cleared first, so that a refusal leaves no earlier data folder in force.
  data_.clear();
  const QString real = RealPath(folder);
  if (real.isEmpty() || real == QStringLiteral("/")) return TDataFolderCheck::OutsidePlaces;
  const QString candidate = WithSlash(real);
  // Inside the installation the folder is the installation's own.
  if (!install_.isEmpty() && (candidate == install_ || StrictlyBelow(install_, candidate))) {
    data_ = candidate;
    return TDataFolderCheck::Accepted;
  }
  bool inPlace = false;
  for (const QString& place : {QDir::homePath(), GetCommonAppDataFolder(), GetCommonDocumentsFolder()}) {
    const QString p = RealPath(place);
    // The places are resolved like the candidate, so a home reached through a link still matches.
    // The place itself, such as the whole home, is not accepted.
    if (!p.isEmpty() && p != QStringLiteral("/") && StrictlyBelow(WithSlash(p), candidate)) inPlace = true;
  }
  if (!inPlace) return TDataFolderCheck::OutsidePlaces;
  // Below the home any folder of the user's could be named: only one that
  // holds the program's settings is taken for the program's.
  if (!HoldsOwnSettings(candidate)) return TDataFolderCheck::NotOwn;
  data_ = candidate;
  return TDataFolderCheck::Accepted;
}

bool TUninstallScope::HoldsOwnSettings(const QString& folder) {
  static const struct {
    const char16_t* File;
    const char16_t* Section;
  } kSettings[] = {
      {u"Language.ini", u"Language"},
      {u"ZpxGet.ini", u"Main"},
      {u"Zpx.ini", u"MainWindow"},
  };
  const QString base = WithSlash(folder);
  for (const auto& settings : kSettings) {
    const QString file = base + QString::fromUtf16(settings.File);
    struct stat st {};
    // lstat keeps a link to a settings file elsewhere from vouching for this folder.
    if (::lstat(NativeFileName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size > kMaxSettingsFileSize)
      continue;
    ::TUTF8MemIniFile ini;
    // The file name alone is not enough; its section must be there too. One matching file
    // suffices.
    if (ini.LoadFromFile(file) && ini.FindSection(QString::fromUtf16(settings.Section))) return true;
  }
  return false;
}

bool TUninstallScope::AllowsCreatedFolder(const QString& folder) const {
  const QString real = RealPath(folder);
  if (real.isEmpty()) return false;
  const QString withSlash = WithSlash(real);
  for (const QString& root : {install_, data_}) {
    if (root.isEmpty()) continue;
    if (withSlash == root) return true;
    // The folder itself is walked as a last part too: it must be a real one.
    struct stat st {};
    if (NoLinkBelow(root, real) && ::lstat(NativeFileName(real).constData(), &st) == 0 && S_ISDIR(st.st_mode))
      return true;
  }
  return false;
}

QStringList TUninstallScope::DefaultShortcutFolders() {
  QStringList folders;
  QString dataHome = EnvFolder("XDG_DATA_HOME");
  if (dataHome.isEmpty()) dataHome = QDir::homePath() + QStringLiteral("/.local/share");
  folders << dataHome + QStringLiteral("/applications");
  QString dataDirs = EnvFolder("XDG_DATA_DIRS");
  if (dataDirs.isEmpty()) dataDirs = QStringLiteral("/usr/local/share:/usr/share");
  for (const QString& dir : dataDirs.split(u':', Qt::SkipEmptyParts))
    folders << QDir::cleanPath(dir) + QStringLiteral("/applications");
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  // Shortcuts are accepted at any depth below these folders, so a desktop that is the home itself
  // would open the whole home.
  if (!desktop.isEmpty() && QDir::cleanPath(desktop) != QDir::cleanPath(QDir::homePath()))
    folders << QDir::cleanPath(desktop);
  return folders;
}

bool TUninstallScope::AllowsInstalledPath(const QString& path) const {
  // Only cleaned, not resolved: resolving would hide the very links NoLinkBelow looks for. Callers
  // therefore need paths built on the real folders.
  const QString real = QDir::cleanPath(path);
  if (!path.startsWith(u'/')) return false;
  return NoLinkBelow(install_, real) || NoLinkBelow(data_, real);
}

// Accepts a link file only by both place and content: a small regular .desktop file below a
// shortcut folder whose Exec or Path leads into the installation.
bool TUninstallScope::AllowsShortcut(const QString& linkFile) const {
  if (install_.isEmpty() || !linkFile.startsWith(u'/') ||
      !linkFile.endsWith(QStringLiteral(".desktop"), Qt::CaseInsensitive))
    return false;
  const QString clean = QDir::cleanPath(linkFile);
  bool inFolder = false;
  for (const QString& folder : ShortcutFolders) {
    const QString root = WithSlash(RealPath(folder));
    if (root.size() > 1 && NoLinkBelow(root, clean)) inFolder = true;
  }
  if (!inFolder) return false;
  struct stat st {};
  if (::lstat(NativeFileName(clean).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size > kMaxShortcutFileSize)
    return false;
  QFile file;
  if (!OpenReadableFile(file, clean, nullptr, TReadableFileLinks::Refuse)) return false;
  const QStringList lines = FileNameFromNative(file.read(kMaxShortcutFileSize)).split(u'\n');
  bool inEntry = false;
  for (QString line : lines) {
    line = line.trimmed();
    if (line.startsWith(u'[')) {
      // Lines of other groups, such as additional actions, do not count.
      inEntry = line == QStringLiteral("[Desktop Entry]");
      continue;
    }
    if (!inEntry) continue;
    QString target;
    if (line.startsWith(QStringLiteral("Exec=")))
      target = ExecProgram(line.mid(5));
    else if (line.startsWith(QStringLiteral("Path=")))
      target = line.mid(5).trimmed();
    if (!target.startsWith(u'/')) continue;
    // The added '/' lets one comparison serve both keys: a Path of "/opt/zpx" becomes equal to the
    // root "/opt/zpx/", and a program "/opt/zpx/Zpx" lies below it.
    const QString cleanTarget = WithSlash(QDir::cleanPath(target));
    if (StrictlyBelow(installGiven_, cleanTarget) || cleanTarget == installGiven_) return true;
    const QString realTarget = WithSlash(RealPath(target));
    if (StrictlyBelow(install_, realTarget) || realTarget == install_) return true;
  }
  return false;
}

// Allows only real folders strictly below an "applications" folder, never that folder itself; the
// desktop is passed over.
bool TUninstallScope::AllowsMenuFolder(const QString& folder) const {
  if (!folder.startsWith(u'/')) return false;
  const QString clean = QDir::cleanPath(folder);
  for (const QString& shortcutFolder : ShortcutFolders) {
    if (!shortcutFolder.endsWith(QStringLiteral("/applications"))) continue;
    const QString root = WithSlash(RealPath(shortcutFolder));
    // The folder itself is walked as a last part too: it must be a real one.
    struct stat st {};
    if (root.size() > 1 && NoLinkBelow(root, clean) &&
        ::lstat(NativeFileName(clean).constData(), &st) == 0 && S_ISDIR(st.st_mode))
      return true;
  }
  return false;
}

}  // namespace uninstaller
