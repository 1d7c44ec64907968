// The line-type list shows the five codes as samples, numbered or not.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QIcon>
#include <QSize>

#include "connections/ui/line_type_combo.h"

TEST(LineTypeCombo, FiveSamplesNumberedOrBlank) {
  for (const bool numbered : {true, false}) {
    QComboBox combo;
    FillLineTypeCombo(&combo, numbered);
    ASSERT_EQ(combo.count(), 5);
    EXPECT_EQ(combo.iconSize(), QSize(60, 12));
    for (int i = 0; i < combo.count(); ++i) {
      EXPECT_EQ(combo.itemText(i), numbered ? QString::number(i + 1) : QString()) << i;
      EXPECT_FALSE(combo.itemIcon(i).isNull()) << i;
    }
  }
}
