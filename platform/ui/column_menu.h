#pragma once
// A pop-up menu whose entries stand in columns side by side: an entry
// marked as a column break begins the next column. The entries are actions
// the menu owns (found by their object names, carrying their data), drawn
// as the style draws menu entries. Up and Down go through the entries in
// their order, across the columns; Left and Right go to the entry of the
// same row in the neighbouring column; Home and End to the first and the
// last; Enter, Space or a click chooses; Escape or a click outside closes
// the menu without a choice.

#include <QMenu>
#include <QPoint>
#include <QRect>
#include <vector>

class QAction;
class QIcon;
class QString;
class QWidgetAction;
class TColumnMenuGrid;

class TColumnMenu : public QMenu {
 public:
  explicit TColumnMenu(QWidget* parent = nullptr);

  // Appends an entry; with `newColumn` it begins a column.
  QAction* AddEntry(const QIcon& icon, const QString& text, bool newColumn);
  // The entries in their order.
  const std::vector<QAction*>& Entries() const { return entries_; }
  // The column and the row an entry stands in.
  int Column(QAction* entry) const;
  int Row(QAction* entry) const;
  // Where an entry is drawn, in the menu's own coordinates (empty for an
  // action that is not an entry).
  QRect EntryGeometry(QAction* entry) const;
  // The entry the keys or the mouse have marked, or none.
  QAction* CurrentEntry() const;

  // Shows the menu at the screen point and waits; the chosen entry, or
  // null when the menu was closed without a choice.
  QAction* ExecAt(const QPoint& screenPoint);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class TColumnMenuGrid;
  void Choose(QAction* entry);

  std::vector<QAction*> entries_;
  std::vector<bool> breaks_;
  TColumnMenuGrid* grid_ = nullptr;
  QWidgetAction* holder_ = nullptr;
  QAction* chosen_ = nullptr;
};
