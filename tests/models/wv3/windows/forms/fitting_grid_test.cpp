// The owner-drawn grid of the library's lists: a text wider than its
// column tells the owner while painting, and fitting widens columns to
// their texts but never narrows them.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>

#include "form_test_support.h"
#include "windows/forms/fitting_grid.h"

TEST(Wv3FittingGrid, ATooNarrowColumnIsReportedAndWidenedButNeverNarrowed) {
  wv3::TFittingGrid grid(nullptr);
  const QString longText = QStringLiteral("a rather long cell text");
  grid.SetCellText([&](int column, int, int* alignment) {
    *alignment = 1;
    return column == 0 ? longText : QStringLiteral("x");
  });
  grid.SetTitles({QStringLiteral("Name"), QStringLiteral("V")});
  grid.SetShape(2, 1);
  grid.setColumnWidth(0, 20);
  grid.setColumnWidth(1, 300);
  int reports = 0;
  grid.OnTooNarrow = [&] { ++reports; };
  grid.resize(400, 100);
  ASSERT_TRUE(wv3test::ShowExposed(&grid));
  grid.viewport()->repaint();
  EXPECT_GT(reports, 0);
  grid.FitColumns();
  const int zero = QFontMetrics(grid.font()).horizontalAdvance(QLatin1Char('0'));
  EXPECT_GE(grid.columnWidth(0), QFontMetrics(grid.font()).horizontalAdvance(longText) + zero);
  EXPECT_EQ(grid.columnWidth(1), 300);  // wider than needed: kept
  reports = 0;
  grid.viewport()->repaint();
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(grid.item(0, 0)->data(Qt::UserRole).toInt(), 1);
}
