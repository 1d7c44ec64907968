// Row editing of string grids and shortcut keys routed to menu items.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include <string>
#include <vector>

#include "foundation/ui/grid_rows.h"
#include "foundation/ui/menu_shortcuts.h"

namespace {

// A grid of one column whose rows hold the given texts.
struct TGrid {
  // Each text goes into column 0 and again, with an apostrophe added, into column 1. "a" is thus
  // paired with "a'", and a row operation that moves only one of the two cells shows up in Rows().
  // The table owns the items once they are set.
  explicit TGrid(std::vector<const char*> rows) : grid(static_cast<int>(rows.size()), 2) {
    for (int r = 0; r < grid.rowCount(); ++r) {
      grid.setItem(r, 0, new QTableWidgetItem(QString::fromUtf8(rows[r])));
      grid.setItem(r, 1, new QTableWidgetItem(QString::fromUtf8(rows[r]) + QStringLiteral("'")));
    }
  }
  // Gives the grid as one string, row by row, checking on the way that both cells of a row still
  // belong together.
  std::string Rows() const {
    std::string out;
    for (int r = 0; r < grid.rowCount(); ++r) {
      const QTableWidgetItem* item = grid.item(r, 0);
      const QTableWidgetItem* second = grid.item(r, 1);
      // A row may hold no items at all, so a missing item counts as empty text.
      const QString a = item ? item->text() : QString();
      const QString b = second ? second->text() : QString();
      // The second column must move with the first.
      EXPECT_TRUE(b == (a.isEmpty() ? QString() : a + QStringLiteral("'"))) << r;
      // An empty row is written as an underscore: "abc" with a row inserted at 1 reads "a_bc".
      out += (a.isEmpty() ? QStringLiteral("_") : a).toStdString();
    }
    return out;
  }
  QTableWidget grid;
};

TEST(GridRows, Operations) {
  using TOp = void (*)(QTableWidget*);
  struct Case {
    const char* name;
    TOp op;
    int current;  // -1: the heading row
    const char* rows;
    // The selection follows a moved row, so moving row 2 up ends at 1. Deleting the last of three
    // rows leaves row 1 current.
    int currentAfter;
  } cases[] = {
      {"insert, heading", GridInsertRow, -1, "abc_", -1},
      {"insert, middle", GridInsertRow, 1, "a_bc", 1},
      {"insert, first", GridInsertRow, 0, "_abc", 0},
      {"delete, heading", GridDeleteRow, -1, "abc", -1},
      {"delete, middle", GridDeleteRow, 1, "ac", 1},
      {"delete, last", GridDeleteRow, 2, "ab", 1},
      {"up, first", GridMoveRowUp, 0, "abc", 0},
      {"up, heading", GridMoveRowUp, -1, "abc", -1},
      {"up, last", GridMoveRowUp, 2, "acb", 1},
      {"down, first", GridMoveRowDown, 0, "bac", 1},
      {"down, last", GridMoveRowDown, 2, "abc", 2},
      {"down, heading", GridMoveRowDown, -1, "abc", -1},
  };
  for (const Case& c : cases) {
    // A new grid for each case keeps one operation from changing the start of the next.
    TGrid g({"a", "b", "c"});
    // Row and column -1 together leave no current cell. In that state insert appends a row, while
    // delete and both moves change nothing.
    g.grid.setCurrentCell(c.current, c.current < 0 ? -1 : 0);
    c.op(&g.grid);
    EXPECT_EQ(g.Rows(), c.rows) << c.name;
    EXPECT_EQ(g.grid.currentRow(), c.currentAfter) << c.name;
  }
}

TEST(MenuShortCuts, FindsItemsInVisibleEnabledSubMenusOnly) {
  QMenuBar bar;
  QMenu* file = bar.addMenu(QStringLiteral("File"));
  QAction* open = file->addAction(QStringLiteral("Open"));
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  QMenu* recent = file->addMenu(QStringLiteral("Recent"));
  QAction* last = recent->addAction(QStringLiteral("Last"));
  last->setShortcut(QKeySequence(Qt::Key_F5));
  QAction* plain = file->addAction(QStringLiteral("Plain"));  // no shortcut
  QAction* redo = file->addAction(QStringLiteral("Redo"));     // a second key too
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  // The counters show which action was triggered, which the returned bool alone cannot tell.
  int opened = 0, lasts = 0, plains = 0, redos = 0;
  QObject::connect(redo, &QAction::triggered, [&] { ++redos; });
  QObject::connect(open, &QAction::triggered, [&] { ++opened; });
  QObject::connect(last, &QAction::triggered, [&] { ++lasts; });
  QObject::connect(plain, &QAction::triggered, [&] { ++plains; });

  const TShortCut ctrlO = static_cast<TShortCut>(scCtrl | 'O');
  const TShortCut f5 = 0x74;
  EXPECT_TRUE(ClickMenuShortCut(&bar, ctrlO));
  // The search may start at a single menu too, and goes down from it into Recent.
  EXPECT_TRUE(ClickMenuShortCut(file, f5));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(lasts, 1);
  EXPECT_FALSE(ClickMenuShortCut(&bar, static_cast<TShortCut>(scCtrl | 'P')));
  EXPECT_FALSE(ClickMenuShortCut(&bar, 0));  // no key never picks an item without shortcut
  EXPECT_EQ(plains, 0);
  // Either of the two keys triggers Redo, hence the count of 2.
  EXPECT_TRUE(ClickMenuShortCut(&bar, static_cast<TShortCut>(scCtrl | 'R')));
  EXPECT_TRUE(ClickMenuShortCut(&bar, static_cast<TShortCut>(scCtrl | 'Y')));
  EXPECT_EQ(redos, 2);

  // Last itself stays visible and enabled; hiding the entry that opens its menu is enough to put
  // it out of reach.
  recent->menuAction()->setVisible(false);
  EXPECT_FALSE(ClickMenuShortCut(&bar, f5));
  // Shown again first, so that the next refusal comes from the disabled state alone.
  recent->menuAction()->setVisible(true);
  recent->menuAction()->setEnabled(false);
  EXPECT_FALSE(ClickMenuShortCut(&bar, f5));
  file->menuAction()->setEnabled(false);
  EXPECT_FALSE(ClickMenuShortCut(&bar, ctrlO));
  // Unchanged counts prove that the refused calls triggered nothing.
  EXPECT_EQ(lasts, 1);
  EXPECT_EQ(opened, 1);
}

}  // namespace
