#include "remote/session_folders.h"

#include <QDir>
#include <QFileInfo>

namespace {

void ReplaceFirstSessionMacro(QString& text, QStringView macro, const QString& value) {
  const qsizetype at = text.indexOf(macro, 0, Qt::CaseInsensitive);
  if (at >= 0) text.replace(at, macro.size(), value);
}

bool IsSessionDelimiter(QChar c) { return c == u'/' || c == u'\\'; }

}  // namespace

QString ExpandSessionFolderMacros(const QString& text, const QString& base, bool strip,
                                  const TSessionFolders& folders) {
  QString result = text;
  ReplaceFirstSessionMacro(result, u"$SESSIONDIR$", folders.SessionDir);
  ReplaceFirstSessionMacro(result, u"$INBOX$", folders.Inbox);
  ReplaceFirstSessionMacro(result, u"$SCHEMES$", folders.Schemes);
  ReplaceFirstSessionMacro(result, u"$RESULTS$", folders.Results);
  ReplaceFirstSessionMacro(result, u"$IMAGES$", folders.Images);
  result.replace(u'\\', u'/');
  if (!result.isEmpty()) {
    const qsizetype slash = result.lastIndexOf(u'/');
    if (slash < 0) {
      QString folder = base;
      folder.replace(u'\\', u'/');
      if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
      result = folder + result;
    }
  }
  if (strip && result.size() > 1 && IsSessionDelimiter(result.back())) result.chop(1);
  return result;
}

QString DefaultSessionId(const QString& sessionFile) {
  QString name = sessionFile;
  name.replace(u'\\', u'/');
  name = name.mid(name.lastIndexOf(u'/') + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  const qsizetype cut = name.indexOf(u'_');
  return cut < 0 ? name : name.left(cut);
}

QString SessionPathInside(const QString& path, const QString& base, const QString& folder) {
  if (path.isEmpty() || folder.isEmpty()) return QString();
  QString p = path;
  p.replace(u'\\', u'/');
  if (QFileInfo(p).isRelative()) p = base + u'/' + p;
  p = QDir::cleanPath(p);
  const QString root = QDir::cleanPath(folder);
  const QString prefix = root.endsWith(u'/') ? root : root + u'/';
  if (!p.startsWith(prefix) || p.size() == prefix.size()) return QString();
  return p;
}
