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

}  // namespace

QString UserRuntimeFolder() {
  const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
  QByteArray folder;
  if (!xdg.isEmpty() && xdg.startsWith('/')) {
    folder = xdg;
    if (!folder.endsWith('/')) folder += '/';
    folder += "zpx";
  } else {
    folder = "/tmp/zpx-" + QByteArray::number(static_cast<qulonglong>(::getuid()));
  }
  if (!EnsurePrivateRuntimeFolder(folder)) return QString();
  return QString::fromLocal8Bit(folder) + u'/';
}

QString RuntimeNameKey(const QString& name) {
  const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.toHex().left(24));
}
