// Links of the block library.

#include "foundation/library_links.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/path_macros.h"

namespace {

// Link files hold one path; anything longer than this is no link.
constexpr qint64 kLibraryLinkLineLimit = 64 * 1024;

}  // namespace

QString LibraryLinkFileOf(const QString& mainPath) {
  const QFileInfo info(mainPath);
  if (info.suffix().compare(QStringLiteral("pth"), Qt::CaseInsensitive) == 0) return mainPath;
  const qsizetype slash = mainPath.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = mainPath.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > slash ? mainPath.left(dot) : mainPath;
  return stem + QStringLiteral(".pth");
}

QString ResolveLibraryLink(const QString& mainPath) {
  if (mainPath.isEmpty()) return QString();
  const QString linkFile = LibraryLinkFileOf(mainPath);
  QFile file(linkFile);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  const QByteArray line = file.readLine(kLibraryLinkLineLimit);
  QString candidate = QString::fromUtf8(line).trimmed();
  if (candidate.isEmpty()) return QString();
  candidate = ExpandPath(candidate);
  const QFileInfo target(candidate);
  if (!target.exists() || !target.isFile()) return QString();
  if (candidate.toUpper() == mainPath.toUpper()) return QString();
  return candidate;
}
