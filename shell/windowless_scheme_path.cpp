#include "shell/windowless_scheme_path.h"

#include <QFileInfo>

TWindowlessSchemePath::TWindowlessSchemePath(const QString& file) : before_(SchemeFilePath) {
  const QFileInfo info(file);
  QString folder = info.absolutePath();
  if (!folder.endsWith(u'/')) folder += u'/';
  SchemeFilePath.FileName.SetUnicode(info.absoluteFilePath());
  SchemeFilePath.Folder.SetUnicode(folder);
  SchemeFilePath.NoFile = 0;
}

TWindowlessSchemePath::~TWindowlessSchemePath() { SchemeFilePath = before_; }
