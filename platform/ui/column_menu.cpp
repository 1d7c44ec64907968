/*
 * Shows a pop-up menu with its entries in columns and returns the chosen one. To QMenu it holds a
 * single QWidgetAction, whose widget, the grid, places and draws the entries and follows the
 * input; the entries themselves are kept by the menu, beside a vector of break marks with the same
 * indexes. AddEntry extends both vectors and then has the grid lay itself out again. A key or a
 * click ends in Choose, which records the entry, triggers it and hides the menu, so that ExecAt
 * can return it.
 */
#include "platform/ui/column_menu.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>
#include <algorithm>

// The entries' face inside the menu: one widget that lays the entries out
// in their columns, draws them and follows the keys and the mouse.
class TColumnMenuGrid : public QWidget {
 public:
  explicit TColumnMenuGrid(TColumnMenu* menu) : QWidget(menu), menu_(menu) {
    // Without tracking, move events come only while a button is held, and the entry under a
    // hovering pointer would not be marked.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
  }

  // The columns after an entry was added: the first index of each.
  void Relayout() {
    // starts_ is built first, because ColumnEnd reads it. The first entry begins a column whether
    // marked or not: five entries with a break at index 3 give starts_ {0, 3}, so the columns hold
    // entries 0 to 2 and 3 to 4.
    starts_.clear();
    for (size_t i = 0; i < menu_->entries_.size(); ++i)
      if (i == 0 || menu_->breaks_[i]) starts_.push_back(int(i));
    cells_.assign(menu_->entries_.size(), QRect());
    int x = 0, height = 0;
    for (size_t c = 0; c < starts_.size(); ++c) {
      const int from = starts_[c];
      const int to = ColumnEnd(int(c));
      int width = 0;
      // The widest entry is found before a cell is set, so that the highlight and the click area
      // fill the whole column width.
      for (int i = from; i < to; ++i) width = std::max(width, EntrySize(i).width());
      int y = 0;
      for (int i = from; i < to; ++i) {
        const int h = EntrySize(i).height();
        cells_[size_t(i)] = QRect(x, y, width, h);
        y += h;
      }
      x += width;
      height = std::max(height, y);
    }
    size_ = QSize(x, height);
    setFixedSize(size_);
    updateGeometry();
  }

  QRect Cell(int index) const {
    return index >= 0 && index < int(cells_.size()) ? cells_[size_t(index)] : QRect();
  }
  // starts_ rises, so the last start not above the index gives the column. With starts_ {0, 3},
  // index 4 stands in column 1, and RowOf gives 4 - 3 = 1. A negative index gives -1.
  int ColumnOf(int index) const {
    int column = -1;
    for (size_t c = 0; c < starts_.size(); ++c)
      if (starts_[c] <= index) column = int(c);
    return column;
  }
  int RowOf(int index) const {
    const int column = ColumnOf(index);
    return column < 0 ? -1 : index - starts_[size_t(column)];
  }
  void Reset() { SetCurrent(-1); }

  int current = -1;

  // The keys of the menu; false for a key the menu itself takes (Escape).
  bool HandleKey(QKeyEvent* event) {
    const int count = int(cells_.size());
    if (count == 0) return false;
    switch (event->key()) {
      case Qt::Key_Down:
        SetCurrent(Step(current < 0 ? -1 : current, +1));
        return true;
      case Qt::Key_Up:
        SetCurrent(Step(current < 0 ? count : current, -1));
        return true;
      case Qt::Key_Home:
        SetCurrent(Step(-1, +1));
        return true;
      case Qt::Key_End:
        SetCurrent(Step(count, -1));
        return true;
      case Qt::Key_Left:
      case Qt::Key_Right: {
        if (current < 0) {
          SetCurrent(Step(-1, +1));
          return true;
        }
        const int columns = int(starts_.size());
        // Left adds columns - 1 instead of taking 1 away, which keeps the sum from going negative.
        // With 3 columns, Left from column 0 gives (0 + 2) % 3 = 2, so both keys wrap round.
        const int shift = event->key() == Qt::Key_Right ? 1 : columns - 1;
        const int column = (ColumnOf(current) + shift) % columns;
        const int row = RowOf(current);
        const int last = ColumnEnd(column) - 1;
        // A shorter column offers its last entry: from row 4 into a column of two entries starting
        // at 5, min(5 + 4, 6) gives 6. When that entry is disabled or hidden the mark stays, and
        // no other row is tried.
        const int target = std::min(starts_[size_t(column)] + row, last);
        if (Enabled(target)) SetCurrent(target);
        return true;
      }
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
        if (current >= 0 && Enabled(current)) menu_->Choose(menu_->entries_[size_t(current)]);
        return true;
      default:
        return false;
    }
  }

 protected:
  QSize sizeHint() const override { return size_; }

  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    setFocus(Qt::PopupFocusReason);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (int i = 0; i < int(cells_.size()); ++i) {
      const QStyleOptionMenuItem option = Option(i);
      // The style is given the menu as the widget, not the grid, so that it draws the entries as
      // those of a QMenu.
      style()->drawControl(QStyle::CE_MenuItem, &option, &painter, menu_);
    }
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const int at = IndexAt(event->position().toPoint());
    SetCurrent(at >= 0 && Enabled(at) ? at : -1);
  }
  void leaveEvent(QEvent*) override { SetCurrent(-1); }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const int at = IndexAt(event->position().toPoint());
    if (at >= 0 && Enabled(at)) menu_->Choose(menu_->entries_[size_t(at)]);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // An ignored key goes on to the parent, the menu, whose keyPressEvent asks HandleKey again,
    // gets false again and leaves the key to QMenu. Escape closes the menu this way.
    if (!HandleKey(event)) event->ignore();
  }

 private:
  int ColumnEnd(int column) const {
    return column + 1 < int(starts_.size()) ? starts_[size_t(column) + 1]
                                            : int(menu_->entries_.size());
  }
  bool Enabled(int index) const {
    QAction* entry = menu_->entries_[size_t(index)];
    return entry->isEnabled() && entry->isVisible();
  }
  // The next enabled entry from `from` in the direction, wrapping round.
  int Step(int from, int direction) const {
    // `from` may be -1 or count, the places just before the first and after the last entry. The
    // list must not be empty, which HandleKey checks first. With 3 entries, going back from 0
    // gives (-1 % 3 + 3) % 3 = 2.
    const int count = int(cells_.size());
    for (int n = 1; n <= count + 1; ++n) {
      const int i = ((from + direction * n) % count + count) % count;
      if (Enabled(i)) return i;
    }
    return -1;
  }
  void SetCurrent(int index) {
    if (index == current) return;
    current = index;
    update();
  }
  int IndexAt(const QPoint& point) const {
    for (int i = 0; i < int(cells_.size()); ++i)
      if (cells_[size_t(i)].contains(point)) return i;
    return -1;
  }
  // One icon width serves all entries, so that their texts line up: with small icons of 16, it is
  // 20 as soon as one entry has an icon, else 0.
  int IconWidth() const {
    int width = 0;
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu_);
    for (QAction* entry : menu_->entries_)
      if (!entry->icon().isNull()) width = std::max(width, icon + 4);
    return width;
  }
  QStyleOptionMenuItem Option(int index) const {
    QAction* entry = menu_->entries_[size_t(index)];
    QStyleOptionMenuItem option;
    option.initFrom(menu_);
    option.palette = menu_->palette();
    option.state = QStyle::State_None;
    if (menu_->isEnabled() && entry->isEnabled()) option.state |= QStyle::State_Enabled;
    else option.palette.setCurrentColorGroup(QPalette::Disabled);
    if (index == current) option.state |= QStyle::State_Selected;
    option.font = entry->font().resolve(menu_->font());
    option.fontMetrics = QFontMetrics(option.font);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.checkType = QStyleOptionMenuItem::NotCheckable;
    option.menuHasCheckableItems = false;
    option.text = entry->text();
    option.icon = entry->icon();
    option.maxIconWidth = IconWidth();
    option.reservedShortcutWidth = 0;
    option.rect = Cell(index);
    option.menuRect = rect();
    return option;
  }
  // Relayout calls this while the entry's cell is still empty, so the size has to come from the
  // text, font and icon and not from option.rect.
  QSize EntrySize(int index) const {
    QAction* entry = menu_->entries_[size_t(index)];
    QStyleOptionMenuItem option = Option(index);
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu_);
    QSize contents(option.fontMetrics.horizontalAdvance(entry->text()),
                   std::max(option.fontMetrics.height(), entry->icon().isNull() ? 0 : icon));
    return style()->sizeFromContents(QStyle::CT_MenuItem, &option, contents, menu_);
  }

  TColumnMenu* menu_;
  std::vector<int> starts_;
  std::vector<QRect> cells_;
  QSize size_;
};

TColumnMenu::TColumnMenu(QWidget* parent) : QMenu(parent) {
  grid_ = new TColumnMenuGrid(this);
  holder_ = new QWidgetAction(this);
  holder_->setDefaultWidget(grid_);
  // Only the holder is added as an action of the menu. Adding the entries too would make QMenu
  // show them a second time.
  addAction(holder_);
}

QAction* TColumnMenu::AddEntry(const QIcon& icon, const QString& text, bool newColumn) {
  auto* entry = new QAction(icon, text, this);
  // Both vectors must have grown before Relayout runs, since it reads them by the same index.
  entries_.push_back(entry);
  breaks_.push_back(newColumn);
  grid_->Relayout();
  return entry;
}

int TColumnMenu::Column(QAction* entry) const {
  const auto it = std::find(entries_.begin(), entries_.end(), entry);
  return it == entries_.end() ? -1 : grid_->ColumnOf(int(it - entries_.begin()));
}

int TColumnMenu::Row(QAction* entry) const {
  const auto it = std::find(entries_.begin(), entries_.end(), entry);
  return it == entries_.end() ? -1 : grid_->RowOf(int(it - entries_.begin()));
}

QRect TColumnMenu::EntryGeometry(QAction* entry) const {
  const auto it = std::find(entries_.begin(), entries_.end(), entry);
  if (it == entries_.end()) return QRect();
  // Cells are relative to the grid, so its position is added to get the menu's coordinates.
  return grid_->Cell(int(it - entries_.begin())).translated(grid_->pos());
}

QAction* TColumnMenu::CurrentEntry() const {
  return grid_->current >= 0 ? entries_[size_t(grid_->current)] : nullptr;
}

QAction* TColumnMenu::ExecAt(const QPoint& screenPoint) {
  // Cleared before each showing, so that closing the menu without a choice gives null and not the
  // entry chosen last time.
  chosen_ = nullptr;
  grid_->Reset();
  exec(screenPoint);
  return chosen_;
}

void TColumnMenu::keyPressEvent(QKeyEvent* event) {
  // The keys reach the menu itself while its entries have no focus.
  if (!grid_->HandleKey(event)) QMenu::keyPressEvent(event);
}

void TColumnMenu::Choose(QAction* entry) {
  // Recorded before hide(), which ends the exec() that ExecAt waits in. Directly connected slots
  // run inside trigger(), while the menu is not yet hidden by this call.
  chosen_ = entry;
  entry->trigger();
  hide();
}
