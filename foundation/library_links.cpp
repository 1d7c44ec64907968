// Links of the block library.

#include "foundation/library_links.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "foundation/path_macros.h"
#include "platform/native_file_names.h"
#include "platform/readable_file.h"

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

QString LibraryLinkTextTarget(const QByteArray& bytes) {
  QByteArrayView text(bytes);
  if (text.startsWith("\xEF\xBB\xBF")) text = text.sliced(3);
  // CR, LF or CR LF ends the line.
  qsizetype end = text.size();
  for (const char lineEnd : {'\n', '\r'}) {
    const qsizetype at = text.indexOf(lineEnd);
    if (at >= 0 && at < end) end = at;
  }
  end = std::min<qsizetype>(end, kLibraryLinkLineLimit);
  const QString line = QString::fromUtf8(text.first(end)).trimmed();
  return line.isEmpty() ? QString() : ExpandPath(line);
}

QString ResolveLibraryLink(const QString& mainPath) {
  if (mainPath.isEmpty()) return QString();
  const QString linkFile = LibraryLinkFileOf(mainPath);
  QFile file;
  if (!OpenReadableFile(file, linkFile)) return QString();
  // The byte-order mark and the line break besides the longest line read.
  const QString candidate = LibraryLinkTextTarget(file.read(kLibraryLinkLineLimit + 4));
  if (candidate.isEmpty()) return QString();
  const QFileInfo target(candidate);
  if (!target.exists() || !target.isFile()) return QString();
  if (FileNameInUpperCase(candidate) == FileNameInUpperCase(mainPath)) return QString();
  return candidate;
}
