#pragma once
// A pop-up menu of ordinary actions (filled, cleared and triggered as any
// menu's) in which an action marked as a column break begins a new column
// beside the one before it. Without a marked visible action it is a plain
// menu. With one, the menu lays out, draws and follows its entries itself:
// Up and Down go through the enabled entries in their order, across the
// columns; Left and Right go to the entry of the same row in the
// neighbouring column (Left in the first column and Right in the last do
// what they do in a plain menu, so a submenu still closes with Left);
// Enter, Space or a click chooses, as in a plain menu.

#include <QMenu>
#include <QPoint>
#include <QRect>
#include <vector>

class QAction;

class TBreakColumnMenu : public QMenu {
 public:
  explicit TBreakColumnMenu(QWidget* parent = nullptr);

  // Marks an action as the first of a new column (or clears the mark).
  static void SetColumnBreak(QAction* action, bool newColumn);
  static bool IsColumnBreak(const QAction* action);

  // The number of columns the shown entries stand in (1 without a break).
  int ColumnCount() const;
  // The column of a shown action; -1 for an action not shown.
  int Column(QAction* action) const;
  // Where an action is drawn in the menu's coordinates: its own cell when
  // the menu has columns, else the plain menu's place.
  QRect EntryGeometry(QAction* action) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct TCell {
    QAction* Action;
    QRect Rect;
    int Column;
    int Row;
  };
  // The shown actions in their cells; empty when no shown action breaks.
  std::vector<TCell> Layout() const;
  int IndexAt(const std::vector<TCell>& cells, const QPoint& point) const;
  static bool Choosable(const QAction* action);
  int Step(const std::vector<TCell>& cells, int from, int direction) const;
  void SetCurrent(int index);
  void Activate(QAction* action);

  int current_ = -1;
  // The mouse was pressed on the menu since it opened; the release of the
  // click that opened it chooses nothing.
  bool pressed_ = false;
  // Where the pointer stood when the menu opened; until it has moved away
  // the entry under it is not marked.
  QPoint openedAt_;
  bool moved_ = false;
};
