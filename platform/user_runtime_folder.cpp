#include "platform/user_runtime_folder.h"

#include <QCryptographicHash>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Makes `path` an owner-only folder of this user, or refuses it.
bool EnsurePrivateRuntimeFolder(const QByteArray& path) {
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
  if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) return false;
  return true;
}

QByteArray FallbackRuntimeFolder() {
  return "/tmp/zpx-" + QByteArray::number(static_cast<qulonglong>(::getuid()));
}

}  // namespace

QString UserRuntimeFolder() {
  const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
  QByteArray folder;
  // The fallback named by SetUpUserRuntimeFolder is the folder itself.
  if (!xdg.isEmpty() && xdg.startsWith('/') && xdg != FallbackRuntimeFolder()) {
    folder = xdg;
    if (!folder.endsWith('/')) folder += '/';
    folder += "zpx";
  } else {
    folder = FallbackRuntimeFolder();
  }
  if (!EnsurePrivateRuntimeFolder(folder)) return QString();
  return QString::fromLocal8Bit(folder) + u'/';
}

void SetUpUserRuntimeFolder() {
  const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
  if (!xdg.isEmpty() && xdg.startsWith('/')) return;
  const QByteArray folder = FallbackRuntimeFolder();
  if (EnsurePrivateRuntimeFolder(folder)) qputenv("XDG_RUNTIME_DIR", folder);
}

QString RuntimeNameKey(const QString& name) {
  const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.toHex().left(24));
}
