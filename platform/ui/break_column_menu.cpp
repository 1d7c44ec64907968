/*
 * Lays out, draws and steers a QMenu in several columns as soon as a visible action after the
 * first one carries the column mark, and otherwise leaves the work to QMenu. Layout is the base:
 * it computes the cells anew from the present actions, and the size, the painting, the hit tests
 * and the keys start from its result, where an empty list stands for the plain menu. The marked
 * entry is kept in current_ as an index into those cells. A choice by key or mouse goes through
 * Activate, which hands it back to QMenu.
 */
#include "platform/ui/break_column_menu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionMenuItem>
#include <algorithm>
#include <cstdlib>

namespace {

// The dynamic property that carries the mark. It sits on the action itself, so an action shown in
// several of these menus breaks the column in each.
const char* const kColumnBreak = "newColumn";

}  // namespace

TBreakColumnMenu::TBreakColumnMenu(QWidget* parent) : QMenu(parent) {}

void TBreakColumnMenu::SetColumnBreak(QAction* action, bool newColumn) {
  if (action) action->setProperty(kColumnBreak, newColumn);
}

bool TBreakColumnMenu::IsColumnBreak(const QAction* action) {
  return action && action->property(kColumnBreak).toBool();
}

// Works in two passes: the first gathers the visible actions and looks for a break, the second
// places them from top to bottom. A column's width is known only at its end, so closeColumn widens
// its cells afterwards. With entries 80 and 120 wide and a break before a third of 60, the first
// two become 120 wide and the third starts 120 further right.
std::vector<TBreakColumnMenu::TCell> TBreakColumnMenu::Layout() const {
  std::vector<TCell> cells;
  bool breaks = false;
  for (QAction* action : actions()) {
    if (!action->isVisible()) continue;
    // A mark on the first visible action starts no new column, as nothing stands before it; alone
    // it leaves the menu plain.
    if (!cells.empty() && IsColumnBreak(action)) breaks = true;
    cells.push_back({action, QRect(), 0, 0});
  }
  if (!breaks) return {};
  const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
  const int hMargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
  const int vMargin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
  const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  const QMargins margins = contentsMargins();
  const int top = frame + vMargin + margins.top();
  int x = frame + hMargin + margins.left(), y = top, column = 0, row = 0;
  int columnWidth = 0;
  size_t columnStart = 0;
  auto closeColumn = [&](size_t end) {
    for (size_t i = columnStart; i < end; ++i) cells[i].Rect.setWidth(columnWidth);
    x += columnWidth;
    columnWidth = 0;
    columnStart = end;
  };
  for (size_t i = 0; i < cells.size(); ++i) {
    QAction* action = cells[i].Action;
    if (i > 0 && IsColumnBreak(action)) {
      closeColumn(i);
      y = top;
      ++column;
      row = 0;
    }
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    QSize contents(2, 2);
    if (!action->isSeparator()) {
      // Font attributes set on the action win; the menu's font fills in the others.
      const QFontMetrics metrics(action->font().resolve(font()));
      contents = QSize(metrics.horizontalAdvance(action->text()),
                       std::max(metrics.height(), action->icon().isNull() ? 0 : icon));
    }
    const QSize size = style()->sizeFromContents(QStyle::CT_MenuItem, &option, contents, this);
    cells[i].Rect = QRect(x, y, size.width(), size.height());
    cells[i].Column = column;
    cells[i].Row = row++;
    columnWidth = std::max(columnWidth, size.width());
    y += size.height();
  }
  // No break follows the last column, so it gets its common width here.
  closeColumn(cells.size());
  return cells;
}

int TBreakColumnMenu::ColumnCount() const {
  const std::vector<TCell> cells = Layout();
  return cells.empty() ? 1 : cells.back().Column + 1;
}

int TBreakColumnMenu::Column(QAction* action) const {
  const std::vector<TCell> cells = Layout();
  if (cells.empty()) return action && action->isVisible() && actions().contains(action) ? 0 : -1;
  for (const TCell& cell : cells)
    if (cell.Action == action) return cell.Column;
  return -1;
}

QRect TBreakColumnMenu::EntryGeometry(QAction* action) const {
  const std::vector<TCell> cells = Layout();
  if (cells.empty()) return actionGeometry(action);
  for (const TCell& cell : cells)
    if (cell.Action == action) return cell.Rect;
  return QRect();
}

QSize TBreakColumnMenu::sizeHint() const {
  const std::vector<TCell> cells = Layout();
  if (cells.empty()) return QMenu::sizeHint();
  QRect all;
  for (const TCell& cell : cells) all |= cell.Rect;
  const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
  const int hMargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
  const int vMargin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
  const QMargins margins = contentsMargins();
  // The cells already start behind the left and top margins, so only the right and bottom ones are
  // added. QRect::right() is the last column of pixels inside, hence the + 1: a cell at x 5 with
  // width 100 has right() 104 and ends at 105.
  return QSize(all.right() + 1 + frame + hMargin + margins.right(),
               all.bottom() + 1 + frame + vMargin + margins.bottom());
}

bool TBreakColumnMenu::Choosable(const QAction* action) {
  return action->isVisible() && action->isEnabled() && !action->isSeparator();
}

int TBreakColumnMenu::IndexAt(const std::vector<TCell>& cells, const QPoint& point) const {
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i].Rect.contains(point)) return int(i);
  return -1;
}

// Finds the next choosable entry, wrapping at both ends, or -1 when there is none; the list must
// not be empty. `from` may lie just outside the list: with 4 entries, -1 going forward tries 0
// first and 4 going back tries 3 first. The second remainder keeps the index from being negative:
// going back from 0, -1 % 4 is -1, and (-1 + 4) % 4 is 3.
int TBreakColumnMenu::Step(const std::vector<TCell>& cells, int from, int direction) const {
  const int count = int(cells.size());
  for (int n = 1; n <= count + 1; ++n) {
    const int i = ((from + direction * n) % count + count) % count;
    if (Choosable(cells[size_t(i)].Action)) return i;
  }
  return -1;
}

void TBreakColumnMenu::SetCurrent(int index) {
  if (index == current_) return;
  current_ = index;
  update();
}

void TBreakColumnMenu::Activate(QAction* action) {
  // The plain menu chooses its active action on Enter: it closes every
  // menu up to the one the user opened and triggers the action.
  setActiveAction(action);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // Calls the base handler directly; this class's own would take Return as a choice and come back
  // to Activate without end.
  QMenu::keyPressEvent(&enter);
}

void TBreakColumnMenu::paintEvent(QPaintEvent* event) {
  const std::vector<TCell> cells = Layout();
  if (cells.empty()) {
    QMenu::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionMenuItem panel;
  panel.initFrom(this);
  panel.state = QStyle::State_None;
  panel.checkType = QStyleOptionMenuItem::NotCheckable;
  panel.maxIconWidth = 0;
  panel.reservedShortcutWidth = 0;
  style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &painter, this);
  for (size_t i = 0; i < cells.size(); ++i) {
    QStyleOptionMenuItem option;
    initStyleOption(&option, cells[i].Action);
    option.rect = cells[i].Rect;
    option.menuRect = rect();
    // The highlight follows current_ alone. The flag is cleared as well as set, because
    // initStyleOption derives it from QMenu's own active action, which may be another entry.
    if (int(i) == current_ && Choosable(cells[i].Action))
      option.state |= QStyle::State_Selected;
    else
      option.state &= ~QStyle::State_Selected;
    style()->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
  }
  const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
  if (frame > 0) {
    QStyleOptionFrame border;
    border.rect = rect();
    border.palette = palette();
    border.state = QStyle::State_None;
    border.lineWidth = frame;
    border.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_FrameMenu, &border, &painter, this);
  }
}

void TBreakColumnMenu::mouseMoveEvent(QMouseEvent* event) {
  const std::vector<TCell> cells = Layout();
  const QPoint at = event->position().toPoint();
  if (cells.empty() || !rect().contains(at)) {
    QMenu::mouseMoveEvent(event);
    return;
  }
  if (!moved_) {
    // The length adds both axes: with a drag distance of 10, a move by 6 and 4 is still ignored,
    // while 6 and 5 begins the marking.
    if ((event->globalPosition().toPoint() - openedAt_).manhattanLength() <=
        QApplication::startDragDistance())
      return;
    moved_ = true;
  }
  const int index = IndexAt(cells, at);
  SetCurrent(index >= 0 && Choosable(cells[size_t(index)].Action) ? index : -1);
}

void TBreakColumnMenu::mousePressEvent(QMouseEvent* event) {
  if (Layout().empty() || !rect().contains(event->position().toPoint())) {
    QMenu::mousePressEvent(event);
    return;
  }
  pressed_ = true;
  event->accept();
}

void TBreakColumnMenu::mouseReleaseEvent(QMouseEvent* event) {
  const std::vector<TCell> cells = Layout();
  const QPoint at = event->position().toPoint();
  if (cells.empty() || !rect().contains(at)) {
    QMenu::mouseReleaseEvent(event);
    return;
  }
  if (!pressed_) return;
  pressed_ = false;
  // The entry under the release counts, not the one that was pressed, so the pointer can still be
  // dragged to another entry.
  const int index = IndexAt(cells, at);
  if (index >= 0 && Choosable(cells[size_t(index)].Action)) Activate(cells[size_t(index)].Action);
}

void TBreakColumnMenu::keyPressEvent(QKeyEvent* event) {
  const std::vector<TCell> cells = Layout();
  if (cells.empty()) {
    QMenu::keyPressEvent(event);
    return;
  }
  const int count = int(cells.size());
  // The actions may have become fewer since current_ was set, so an index past the end is dropped
  // before it is used below.
  if (current_ >= count) current_ = -1;
  switch (event->key()) {
    case Qt::Key_Down:
      SetCurrent(Step(cells, current_ < 0 ? -1 : current_, +1));
      return;
    case Qt::Key_Up:
      SetCurrent(Step(cells, current_ < 0 ? count : current_, -1));
      return;
    case Qt::Key_Home:
      SetCurrent(Step(cells, -1, +1));
      return;
    case Qt::Key_End:
      SetCurrent(Step(cells, count, -1));
      return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const int shift = event->key() == Qt::Key_Right ? 1 : -1;
      if (current_ < 0 && shift > 0) {
        SetCurrent(Step(cells, -1, +1));
        return;
      }
      const int column = current_ < 0 ? -1 : cells[size_t(current_)].Column + shift;
      // With nothing marked (Left only, as Right was handled above) or no column on that side, the
      // key goes on to QMenu.
      if (current_ < 0 || column < 0 || column > cells.back().Column) break;
      const int row = cells[size_t(current_)].Row;
      // The nearest row with a choosable entry wins, the upper one on a tie, since only a smaller
      // distance replaces it. From row 3 into a column with rows 0 and 1, row 1 is taken. A column
      // without a choosable entry leaves the mark where it was.
      int best = -1;
      for (int i = 0; i < count; ++i) {
        const TCell& cell = cells[size_t(i)];
        if (cell.Column != column || !Choosable(cell.Action)) continue;
        if (best < 0 || std::abs(cell.Row - row) < std::abs(cells[size_t(best)].Row - row))
          best = i;
      }
      if (best >= 0) SetCurrent(best);
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (current_ >= 0) Activate(cells[size_t(current_)].Action);
      else SetCurrent(Step(cells, -1, +1));
      return;
    default:
      break;
  }
  QMenu::keyPressEvent(event);
}

void TBreakColumnMenu::leaveEvent(QEvent* event) {
  SetCurrent(-1);
  QMenu::leaveEvent(event);
}

void TBreakColumnMenu::showEvent(QShowEvent* event) {
  current_ = -1;
  pressed_ = false;
  moved_ = false;
  // Kept in screen coordinates, because mouseMoveEvent compares it with the global position of the
  // pointer.
  openedAt_ = QCursor::pos();
  QMenu::showEvent(event);
}

void TBreakColumnMenu::hideEvent(QHideEvent* event) {
  current_ = -1;
  pressed_ = false;
  QMenu::hideEvent(event);
}
