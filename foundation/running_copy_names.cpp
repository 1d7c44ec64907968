#include "foundation/running_copy_names.h"

#include "foundation/path_macros.h"
#include "platform/native_file_names.h"
#include "platform/user_runtime_folder.h"

namespace {

QString FlattenRunningCopyName(QString text) {
  for (QChar& c : text) {
    if (c == u'\\' || c == u'/')
      c = u'$';
    else if (c == u':')
      c = u'_';
  }
  return text;
}

// The folder of a path, its trailing separator kept; empty without one.
QString FolderWithSeparator(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
  return cut < 0 ? QString() : path.left(cut + 1);
}

}  // namespace

QString InstanceControlBlockName(const QString& executablePath) {
  return FlattenRunningCopyName(executablePath) + QStringLiteral("$ZpxSharedMemoryInstanceControl");
}

QString RunningFlagName(const QString& executablePath, const QString& mainProgram) {
  return FlattenRunningCopyName(FileNameInUpperCase(FolderWithSeparator(executablePath) + mainProgram)) +
         QStringLiteral("$ZpxRunningFlag");
}

QString ServiceWindowClassName(const QString& executablePath) {
  const QString folder = FolderWithSeparator(NormalizePath(executablePath));
  return FlattenRunningCopyName(QStringLiteral("ZPXSERV$") + FileNameInUpperCase(folder)).left(256);
}

QString ServiceSocketPrefix(const QString& className) {
  return QLatin1Char('s') + RuntimeNameKey(FileNameInUpperCase(className)) + QLatin1Char('-');
}

QString ServiceSocketPath(const QString& className, qint64 pid) {
  const QString folder = UserRuntimeFolder();
  if (folder.isEmpty()) return QString();
  return folder + ServiceSocketPrefix(className) + QString::number(pid);
}
