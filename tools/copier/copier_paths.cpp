#include "tools/copier/copier_paths.h"

#include <QStringList>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace copier {

QString CommandPath(const std::u16string& text) {
  QString path = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  path.replace(u'\\', u'/');
  return path;
}

QString NormalizePath(const QString& path) {
  if (path.isEmpty()) return QString();
  QString text = path;
  text.replace(u'\\', u'/');
  QStringList parts = text.split(u'/');
  for (qsizetype i = 0; i < parts.size();) {
    if (parts[i] == QStringLiteral(".")) {
      parts.removeAt(i);
      continue;
    }
    if (parts[i] == QStringLiteral("..") && i > 0 && parts[i - 1] != QStringLiteral("..")) {
      if (i == 1 && parts[0].isEmpty()) {
        // The root: nothing above it.
        parts.removeAt(i);
        continue;
      }
      parts.removeAt(i);
      parts.removeAt(i - 1);
      --i;
      continue;
    }
    ++i;
  }
  QString joined = parts.join(u'/');
  // "/.." leaves only the root's empty component.
  if (joined.isEmpty() && text.startsWith(u'/')) joined = QStringLiteral("/");
  return joined;
}

QString ExtractFolderPart(const QString& path) {
  qsizetype n = path.size();
  if (n > 0 && path.endsWith(u'/')) --n;
  while (n > 0 && path[n - 1] != u'/') --n;
  if (n <= 0) return path;
  return path.left(n);
}

QString ExtractFileNamePart(const QString& path) {
  if (path.isEmpty() || path.endsWith(u'/')) return QString();
  return path.mid(path.lastIndexOf(u'/') + 1);
}

QString AddTrailingSlash(const QString& path) {
  return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

QString RemoveTrailingSlash(const QString& path) {
  return path.endsWith(u'/') ? path.left(path.size() - 1) : path;
}

bool IsExistingFolder(const QString& path, bool* isFile) {
  if (isFile) *isFile = false;
  if (path.isEmpty()) return false;
  if (IsFolderPath(path)) return true;
  if (isFile) *isFile = EntryExists(path);
  return false;
}

bool IsExistingFile(const QString& path, bool* isFolder) {
  if (isFolder) *isFolder = false;
  if (path.isEmpty() || !EntryExists(path)) return false;
  if (IsFolderPath(path)) {
    if (isFolder) *isFolder = true;
    return false;
  }
  return true;
}

QString OwnProgramPath() {
  // The buffer grows until the link's text fits; a failed read gives up.
  for (size_t room = 512; room <= 65536; room *= 2) {
    std::vector<char> buffer(room);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), room);
    if (n <= 0) return QString();
    if (static_cast<size_t>(n) < room) return NormalizePath(FileNameFromNative(QByteArray(buffer.data(), int(n))));
  }
  return QString();
}

char16_t* GetEnvVarAlloc(const char* name) {
  if (!name || !name[0]) return nullptr;
  const char* text = std::getenv(name);
  if (!text || !text[0]) return nullptr;
  const std::u16string value = FileNameFromNative(text).toStdU16String();
  auto* buffer = new char16_t[value.size() + 1];
  std::copy(value.begin(), value.end(), buffer);
  buffer[value.size()] = 0;
  return buffer;
}

void GetEnvVar(TDynString& value, const char* name) {
  value.Clear();
  char16_t* text = GetEnvVarAlloc(name);
  if (!text) return;
  value.Assign(text);
  FreeWide(text);
}

}  // namespace copier
