/*
 * Chooses, creates and checks the per-user folder for run-time files. SetUpUserRuntimeFolder may
 * write the fallback path into XDG_RUNTIME_DIR, and UserRuntimeFolder recognises that value later,
 * so both settle on the same folder. Nothing is cached: each call to UserRuntimeFolder checks the
 * folder again, and a refusal comes back as an empty name with its reason in `problem`.
 */
#include "platform/user_runtime_folder.h"

#include <QCryptographicHash>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/native_file_names.h"

namespace {

QString Mode(const struct stat& st) {
  // The mask drops the file type bits: 040755 becomes "0755".
  return QString::number(st.st_mode & 07777, 8).rightJustified(4, u'0');
}

// Makes `path` an owner-only folder of this user, or refuses it; `problem`
// (may be null) gets why.
bool EnsurePrivateRuntimeFolder(const QByteArray& path, QString* problem = nullptr) {
  const QString name = ShownFileNameText(FileNameFromNative(path));
  const auto refuse = [&](const QString& why) {
    if (problem) *problem = name + u' ' + why;
    return false;
  };
  // Creating comes first, without asking whether the folder exists; an existing entry goes through
  // the same checks as a new one.
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
    return refuse(QStringLiteral("cannot be made: ") + QString::fromLocal8Bit(std::strerror(errno)));
  struct stat st {};
  // lstat looks at the entry itself. stat would follow a link, and the link test below could not
  // succeed.
  if (::lstat(path.constData(), &st) != 0)
    return refuse(QStringLiteral("cannot be read: ") + QString::fromLocal8Bit(std::strerror(errno)));
  if (S_ISLNK(st.st_mode)) return refuse(QStringLiteral("is a symbolic link"));
  if (!S_ISDIR(st.st_mode)) return refuse(QStringLiteral("is no folder"));
  if (st.st_uid != ::getuid()) return refuse(QStringLiteral("belongs to another user (uid %1)").arg(st.st_uid));
  // A folder of this user with mode 0755 has 055 left under the mask and is tightened to 0700; it
  // is refused only when chmod fails.
  if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
    return refuse(QStringLiteral("cannot be closed to other users: ") + QString::fromLocal8Bit(std::strerror(errno)));
  return true;
}

// Whether $XDG_RUNTIME_DIR may hold the folder: this user's, and no other
// user may write into it.
bool UsableRuntimeParent(const QByteArray& path, QString* problem) {
  const QString name = QStringLiteral("the run-time folder ") + ShownFileNameText(FileNameFromNative(path));
  struct stat st {};
  // Unlike the check of the inner folder, this follows a symbolic link and judges its target.
  if (::stat(path.constData(), &st) != 0) {
    if (problem) *problem = name + QStringLiteral(" cannot be read: ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    if (problem) *problem = name + QStringLiteral(" is no folder");
    return false;
  }
  if (st.st_uid != ::getuid()) {
    if (problem) *problem = name + QStringLiteral(" belongs to another user (uid %1)").arg(st.st_uid);
    return false;
  }
  // Only write access counts here: 0755 passes, 0775 is refused.
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    if (problem) *problem = QStringLiteral("other users may write into ") + name + QStringLiteral(" (mode ") +
                            Mode(st) + u')';
    return false;
  }
  return true;
}

QByteArray FallbackRuntimeFolder() {
  return "/tmp/zpx-" + QByteArray::number(static_cast<qulonglong>(::getuid()));
}

}  // namespace

QString UserRuntimeFolder(QString* problem) {
  if (problem) problem->clear();
  const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
  QByteArray folder;
  // The fallback named by SetUpUserRuntimeFolder is the folder itself.
  if (!xdg.isEmpty() && xdg.startsWith('/') && xdg != FallbackRuntimeFolder()) {
    // An absolute but unusable parent ends the search; the folder under /tmp is not tried in its
    // place.
    if (!UsableRuntimeParent(xdg, problem)) return QString();
    folder = xdg;
    // Both /run/user/1000 and /run/user/1000/ lead to /run/user/1000/zpx.
    if (!folder.endsWith('/')) folder += '/';
    folder += "zpx";
  } else {
    folder = FallbackRuntimeFolder();
  }
  if (!EnsurePrivateRuntimeFolder(folder, problem)) return QString();
  return FileNameFromNative(folder) + u'/';
}

void SetUpUserRuntimeFolder() {
  const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
  if (!xdg.isEmpty() && xdg.startsWith('/')) return;
  const QByteArray folder = FallbackRuntimeFolder();
  // On refusal the variable stays as it was, and a later UserRuntimeFolder call tries the same
  // path and reports why.
  if (EnsurePrivateRuntimeFolder(folder)) qputenv("XDG_RUNTIME_DIR", folder);
}

QString RuntimeNameKey(const QString& name) {
  const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
  // 24 hex digits keep 96 bits of the digest, and the key's length does not depend on the name's.
  return QString::fromLatin1(digest.toHex().left(24));
}
