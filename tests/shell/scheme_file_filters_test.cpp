// The scheme open dialog shows the schemes the examples are kept in.

#include "shell/scheme_file_filters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The patterns of the first entry of a Qt filter ("Word (*.a *.b);;...").
QStringList FirstEntryPatterns(const QString& filter) {
  const QString first = filter.section(QStringLiteral(";;"), 0, 0);
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\(([^)]*)\\)")).match(first);
  return m.hasMatch() ? m.captured(1).split(u' ', Qt::SkipEmptyParts) : QStringList();
}

TEST(SchemeFileFilters, TheOpenDialogShowsEveryExampleSchemeInItsFirstEntry) {
  const QStringList patterns = FirstEntryPatterns(SchemeOpenDialogFilter());
  ASSERT_FALSE(patterns.isEmpty());
  EXPECT_FALSE(patterns.contains(QStringLiteral("*")));  // schemes only, first
  EXPECT_TRUE(SchemeOpenDialogFilter().endsWith(QStringLiteral(" (*)")));
#ifdef ZPX_EXAMPLES_DIR
  const QStringList schemes =
      QDir(QStringLiteral(ZPX_EXAMPLES_DIR))
          .entryList({QStringLiteral("*.txt"), QStringLiteral("*.zpx")}, QDir::Files);
  ASSERT_FALSE(schemes.isEmpty());
  for (const QString& scheme : schemes) {
    EXPECT_TRUE(QDir::match(patterns, scheme)) << scheme.toStdString();
  }
#endif
  EXPECT_EQ(FirstEntryPatterns(SchemeSaveDialogFilter()), QStringList{QStringLiteral("*.zpx")});
}

}  // namespace
