// The menu with its entries in columns, offscreen with real Qt events: the
// columns side by side, the keys that move through them and choose, the
// mouse, and a menu closed without a choice.

#include "platform/ui/column_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

// Nine entries, a column break before the fourth and the seventh; the
// entry's data is its index.
void FillThreeColumns(TColumnMenu& menu) {
  for (int i = 0; i < 9; ++i)
    menu.AddEntry(QIcon(), QStringLiteral("Entry number %1").arg(i), i == 3 || i == 6)
        ->setData(i);
}

// Runs `act` on the menu once it is shown, and gives the data of the
// entry chosen (-1: none).
int ChooseWith(TColumnMenu& menu, const std::function<void(TColumnMenu&)>& act) {
  QTimer::singleShot(0, [&] {
    if (QApplication::activePopupWidget() != &menu) return;
    act(menu);
    if (menu.isVisible()) menu.close();
  });
  QAction* chosen = menu.ExecAt(QPoint(20, 20));
  return chosen ? chosen->data().toInt() : -1;
}

void Keys(TColumnMenu& menu, const std::vector<Qt::Key>& keys) {
  for (Qt::Key key : keys) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &menu;
    QTest::keyClick(target, key);
  }
}

TEST(ColumnMenu, TheEntriesStandInTheirColumnsSideBySide) {
  TColumnMenu menu;
  FillThreeColumns(menu);
  QRect entries[9];
  ChooseWith(menu, [&](TColumnMenu& shown) {
    for (int i = 0; i < 9; ++i) entries[i] = shown.EntryGeometry(shown.Entries()[size_t(i)]);
  });
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(menu.Column(menu.Entries()[size_t(i)]), i / 3) << i;
    EXPECT_EQ(menu.Row(menu.Entries()[size_t(i)]), i % 3) << i;
    ASSERT_FALSE(entries[i].isEmpty()) << i;
    // A row: the same top as the first column's entry of that row.
    EXPECT_EQ(entries[i].top(), entries[i % 3].top()) << i;
    if (i >= 3) EXPECT_GE(entries[i].left(), entries[i - 3].right()) << i;
  }
  EXPECT_GT(menu.width(), 3 * entries[0].width() - 1);
  EXPECT_LT(menu.height(), 4 * entries[0].height());
  EXPECT_EQ(menu.EntryGeometry(nullptr), QRect());
}

TEST(ColumnMenu, TheKeysMoveThroughTheColumnsAndChoose) {
  struct Case {
    const char* what;
    std::vector<Qt::Key> keys;
    int chosen;
  };
  const std::vector<Case> cases = {
      {"the first Down marks the first entry", {Qt::Key_Down, Qt::Key_Return}, 0},
      {"Down goes on into the next column", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                             Qt::Key_Down, Qt::Key_Return}, 3},
      {"Right keeps the row", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Enter}, 4},
      {"Right from the last column comes back to the first",
       {Qt::Key_End, Qt::Key_Right, Qt::Key_Space}, 2},
      {"Left from the first column goes to the last", {Qt::Key_Home, Qt::Key_Left,
                                                        Qt::Key_Return}, 6},
      {"the first Up marks the last entry", {Qt::Key_Up, Qt::Key_Return}, 8},
      {"Up from the first entry wraps round", {Qt::Key_Home, Qt::Key_Up, Qt::Key_Up,
                                               Qt::Key_Return}, 7},
      {"Escape closes without a choice", {Qt::Key_Down, Qt::Key_Escape}, -1},
      {"Enter before any entry is marked chooses none", {Qt::Key_Return, Qt::Key_Escape}, -1},
  };
  for (const Case& c : cases) {
    TColumnMenu menu;
    FillThreeColumns(menu);
    EXPECT_EQ(ChooseWith(menu, [&](TColumnMenu& shown) { Keys(shown, c.keys); }), c.chosen)
        << c.what;
  }
}

TEST(ColumnMenu, AClickOnAnEntryChoosesItAndADisabledOneIsPassedOver) {
  TColumnMenu menu;
  FillThreeColumns(menu);
  menu.Entries()[4]->setEnabled(false);
  int triggered = -1;
  QObject::connect(menu.Entries()[7], &QAction::triggered, [&] { triggered = 7; });
  const auto clickOn = [](int index) {
    return [index](TColumnMenu& shown) {
      const QPoint at = shown.EntryGeometry(shown.Entries()[size_t(index)]).center();
      QWidget* face = shown.childAt(at);
      ASSERT_NE(face, nullptr);
      const QPoint local = face->mapFrom(&shown, at);
      QTest::mouseMove(face, local);
      QTest::mouseClick(face, Qt::LeftButton, Qt::NoModifier, local);
    };
  };
  EXPECT_EQ(ChooseWith(menu, clickOn(7)), 7);
  EXPECT_EQ(triggered, 7);
  EXPECT_EQ(ChooseWith(menu, clickOn(4)), -1);
  // Down passes over the disabled entry.
  EXPECT_EQ(ChooseWith(menu, [](TColumnMenu& shown) {
              Keys(shown, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                           Qt::Key_Down, Qt::Key_Return});
            }),
            5);
}

}  // namespace
