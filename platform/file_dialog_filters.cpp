#include "platform/file_dialog_filters.h"

#include <QRegularExpression>

QStringList StoredFilterToNameFilters(const QString& filter) {
  // The patterns a description already ends with, "Files (*.a)" or
  // "Files (*.a,*.b)", which the patterns of the pair replace.
  static const QRegularExpression ownPatterns(QStringLiteral("\\s*\\([^()]*\\*[^()]*\\)\\s*$"));
  QStringList result;
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString t = p.trimmed();
      if (!t.isEmpty()) patterns << t;
    }
    if (patterns.isEmpty()) continue;
    QString description = parts[i].trimmed();
    description.remove(ownPatterns);
    result << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                  QLatin1Char(')');
  }
  return result;
}
