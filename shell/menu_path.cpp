/*
 * Cuts a menu path into levels in one pass over its characters.
 */
#include "shell/menu_path.h"

QStringList SplitMenuPath(const QString& path) {
  QStringList levels;
  QString piece;
  auto flush = [&levels, &piece] {
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) levels << trimmed;
    piece.clear();
  };
  for (const QChar c : path) {
    if (c == u'\\' || c == u'/' || c == u'|')
      flush();
    else
      piece += c;
  }
  // No separator follows the last level, so it is stored here.
  flush();
  return levels;
}
