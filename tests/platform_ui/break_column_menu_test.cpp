// The menu of ordinary actions whose marked action begins a new column,
// offscreen with real Qt events: a plain menu without a mark, the columns
// side by side with one, the keys across them, and the release of the
// click that opened the menu.

#include "platform/ui/break_column_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// "a", "b", a separator, "c" (a column break), "d"; each action's data is
// its caption's letter.
std::vector<QAction*> FillTwoColumns(TBreakColumnMenu& menu, bool withBreak) {
  std::vector<QAction*> out;
  for (const char* caption : {"a", "b", "-", "c", "d"}) {
    if (caption[0] == '-') {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromLatin1(caption));
    action->setData(QString::fromLatin1(caption));
    if (caption[0] == 'c') TBreakColumnMenu::SetColumnBreak(action, withBreak);
    out.push_back(action);
  }
  return out;
}

// Shows the menu, runs `act` on it once it is up and gives the data of the
// action triggered ("" for none).
QString ChooseWith(TBreakColumnMenu& menu, const std::function<void()>& act) {
  QString chosen;
  QObject::connect(&menu, &QMenu::triggered, [&](QAction* action) {
    chosen = action->data().toString();
  });
  QTimer::singleShot(0, [&] {
    if (QApplication::activePopupWidget() == &menu) act();
    if (menu.isVisible()) menu.close();
  });
  menu.exec(QPoint(20, 20));
  return chosen;
}

void Keys(TBreakColumnMenu& menu, const std::vector<Qt::Key>& keys) {
  for (Qt::Key key : keys) QTest::keyClick(&menu, key);
}

void Mouse(TBreakColumnMenu& menu, QEvent::Type type, const QPoint& at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent event(type, at, menu.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(&menu, &event);
}

TEST(BreakColumnMenu, WithoutAMarkItIsAPlainMenuOfOneColumn) {
  TBreakColumnMenu menu;
  const std::vector<QAction*> actions = FillTwoColumns(menu, false);
  EXPECT_EQ(menu.ColumnCount(), 1);
  for (QAction* action : actions) {
    EXPECT_EQ(menu.Column(action), 0);
    EXPECT_EQ(menu.EntryGeometry(action), menu.actionGeometry(action));
  }
  // The plain menu's keys: the fourth Down marks "d", below the separator.
  EXPECT_EQ(ChooseWith(menu, [&] { Keys(menu, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                               Qt::Key_Down, Qt::Key_Return}); }),
            QStringLiteral("d"));
}

TEST(BreakColumnMenu, TheMarkedActionBeginsAColumnBesideTheFirst) {
  TBreakColumnMenu menu;
  const std::vector<QAction*> actions = FillTwoColumns(menu, true);
  ASSERT_EQ(menu.ColumnCount(), 2);
  const QRect a = menu.EntryGeometry(actions[0]), b = menu.EntryGeometry(actions[1]);
  const QRect c = menu.EntryGeometry(actions[2]), d = menu.EntryGeometry(actions[3]);
  EXPECT_EQ(menu.Column(actions[1]), 0);
  EXPECT_EQ(menu.Column(actions[2]), 1);
  EXPECT_EQ(c.top(), a.top());
  EXPECT_EQ(d.top(), c.bottom() + 1);
  EXPECT_GT(c.left(), qMax(a.right(), b.right()));
  // The menu is as wide as both columns and as high as the longer (the
  // first, with the separator).
  EXPECT_GT(menu.sizeHint().width(), d.right());
  EXPECT_GT(menu.sizeHint().height(), b.bottom());
  EXPECT_LT(menu.sizeHint().height(), 4 * a.height());
}

TEST(BreakColumnMenu, TheKeysGoThroughTheEntriesAndAcrossTheColumns) {
  struct TCase {
    std::vector<Qt::Key> Keys;
    const char* Chosen;
  };
  const TCase cases[] = {
      {{Qt::Key_Down, Qt::Key_Return}, "a"},
      // Down passes over the separator into the next column.
      {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "c"},
      // Right keeps the row, Left goes back; Up from the first wraps round.
      {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return}, "d"},
      {{Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return}, "a"},
      {{Qt::Key_Up, Qt::Key_Return}, "d"},
      {{Qt::Key_End, Qt::Key_Up, Qt::Key_Space}, "c"},
      {{Qt::Key_Down, Qt::Key_Escape}, ""},
  };
  for (const TCase& c : cases) {
    TBreakColumnMenu menu;
    FillTwoColumns(menu, true);
    EXPECT_EQ(ChooseWith(menu, [&] { Keys(menu, c.Keys); }), QString::fromLatin1(c.Chosen))
        << c.Chosen;
  }
}

TEST(BreakColumnMenu, AClickChoosesButTheReleaseOfTheOpeningClickDoesNot) {
  TBreakColumnMenu menu;
  const std::vector<QAction*> actions = FillTwoColumns(menu, true);
  QString chosen = ChooseWith(menu, [&] {
    // The button let go over "c" without a press in the menu.
    Mouse(menu, QEvent::MouseButtonRelease, menu.EntryGeometry(actions[2]).center());
  });
  EXPECT_EQ(chosen, QString());
  chosen = ChooseWith(menu, [&] {
    const QPoint at = menu.EntryGeometry(actions[3]).center();
    Mouse(menu, QEvent::MouseButtonPress, at);
    Mouse(menu, QEvent::MouseButtonRelease, at);
  });
  EXPECT_EQ(chosen, QStringLiteral("d"));
}

}  // namespace
