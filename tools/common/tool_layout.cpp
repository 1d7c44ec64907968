/*
 * Builds installation paths as plain text, without looking at the disk; backslashes become '/'
 * before a path is cut or extended.
 */
#include "tools/common/tool_layout.h"

QString ToolExecutableName(const QString& baseName) { return baseName; }

QString InstallationFolderOf(const QString& executablePath) {
  const QString path = NativeToolPath(executablePath);
  const qsizetype slash = path.lastIndexOf(u'/');
  // The slash is kept: /opt/app/ZpxDelete gives /opt/app/. A bare name gives an empty string.
  return slash < 0 ? QString() : path.left(slash + 1);
}

namespace {

QString FolderWithTrailingSlash(const QString& folder) {
  QString f = NativeToolPath(folder);
  // An empty folder stays empty, so the copier path is then relative instead of starting at the
  // root.
  if (!f.isEmpty() && !f.endsWith(u'/')) f += u'/';
  return f;
}

}  // namespace

QString CopierProgramPath(const QString& installationFolder, bool elevated) {
  return FolderWithTrailingSlash(installationFolder) + QStringLiteral("Bin/") +
         QString::fromUtf16(kToolPlatformFolder) + u'/' +
         ToolExecutableName(QString::fromUtf16(elevated ? kElevatedCopierName : kNormalCopierName));
}

QString NativeToolPath(const QString& text) {
  QString path = text;
  path.replace(u'\\', u'/');
  return path;
}
