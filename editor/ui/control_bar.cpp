/*
 * Lays out toolbars in rows of rowSize_ pixels. PlaceBar and AppendBar give a bar its own place;
 * WrapBars moves bars that stick out to lower rows and notes their home in dynamic properties, so
 * a later call can first put them back. MoveOverlappingBars pushes bars apart, and FitHeight
 * adjusts the height to the result, so it belongs after the moves.
 */
#include "editor/ui/control_bar.h"

#include <QPoint>
#include <QToolBar>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {
constexpr const char* kRowsProperty = "controlBarRows";
// Where WrapBars took a bar from, and where it put it.
constexpr const char* kHomeProperty = "controlBarHome";
constexpr const char* kWrappedAtProperty = "controlBarWrappedAt";

// Whether the bar stands where WrapBars put it: moved since by anything
// else, that new place is its own.
bool StandsWrapped(const QToolBar* bar) {
  const QVariant at = bar->property(kWrappedAtProperty);
  return at.isValid() && at.toPoint() == bar->pos();
}

void ForgetHome(QToolBar* bar) {
  bar->setProperty(kHomeProperty, QVariant());
  bar->setProperty(kWrappedAtProperty, QVariant());
}
}  // namespace

// For a wrapped bar this is the place it returns to, not the place where it is seen now.
QPoint TControlBar::HomePos(const QToolBar* bar) const {
  return StandsWrapped(bar) ? bar->property(kHomeProperty).toPoint() : bar->pos();
}

// Only stores the number; the height changes at the next PlaceBar.
void TControlBar::SetBarRows(QToolBar* bar, int32_t rows) { bar->setProperty(kRowsProperty, rows); }

// The row size must be above 0, since the layout divides by it.
TControlBar::TControlBar(QWidget* parent, int32_t rowSize) : QWidget(parent), rowSize_(rowSize) {
  setObjectName(QStringLiteral("ControlBar1"));
}

void TControlBar::PlaceBar(QToolBar* bar, int32_t left, int32_t top) {
  ForgetHome(bar);
  // Rounds to the nearest row: with rows of 26, a top of 12 gives row 0 and 13 gives row 1.
  // Negative results become row 0.
  const int32_t row = std::max(0, (top + rowSize_ / 2) / rowSize_);
  // A bar without the property reads as 0 and gets one row.
  bar->setFixedHeight(rowSize_ * std::max(1, bar->property(kRowsProperty).toInt()));
  bar->adjustSize();
  bar->move(std::max(0, left), row * rowSize_);
}

void TControlBar::AppendBar(QToolBar* bar) {
  int32_t right = 0;
  // isVisibleTo also counts bars while this widget itself is not shown yet; hidden bars take no
  // room.
  for (QToolBar* other : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
    if (other != bar && other->isVisibleTo(this) && other->y() < rowSize_)
      right = std::max(right, other->x() + other->width());
  PlaceBar(bar, right, 0);
}

void TControlBar::FitHeight() {
  // Starting from one row keeps the height when no bar is visible.
  int32_t bottom = rowSize_;
  for (QToolBar* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
    if (bar->isVisibleTo(this)) bottom = std::max(bottom, bar->y() + bar->height());
  setFixedHeight(bottom);
}

void TControlBar::WrapBars(int32_t width) {
  if (width <= 0) return;
  std::vector<QToolBar*> bars;
  for (QToolBar* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Every bar goes home first, so the result depends on the width and not on earlier wraps, and
    // widening brings bars back. The move must come before ForgetHome, which clears the home it
    // reads.
    if (StandsWrapped(bar)) bar->move(bar->property(kHomeProperty).toPoint());
    ForgetHome(bar);
    if (bar->isVisibleTo(this)) bars.push_back(bar);
  }
  // Row by row and left to right, so wrapped bars keep their reading order.
  std::sort(bars.begin(), bars.end(), [](const QToolBar* a, const QToolBar* b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  // The right end of each row, from the bars that fit where they are.
  std::vector<int32_t> rowEnds;
  const auto rowOf = [this](const QToolBar* bar) { return std::max(0, bar->y() / rowSize_); };
  std::vector<QToolBar*> outside;
  for (QToolBar* bar : bars) {
    const auto row = static_cast<size_t>(rowOf(bar));
    if (rowEnds.size() <= row) rowEnds.resize(row + 1, 0);
    // A bar at a row's start stays even when it is wider than the bar.
    if (bar->x() + bar->width() <= width || bar->x() == 0) {
      rowEnds[row] = std::max(rowEnds[row], bar->x() + bar->width());
    } else {
      outside.push_back(bar);
    }
  }
  for (QToolBar* bar : outside) {
    // The search starts below the bar's own row and takes the first row with room; an empty row
    // accepts even a bar that is too wide. At width 300 with row 1 empty, bars of 150 and 100 that
    // stick out of row 0 land in row 1 at 0 and 150; a second bar of 160 would reach 310 and goes
    // to row 2.
    size_t row = static_cast<size_t>(rowOf(bar)) + 1;
    while (row < rowEnds.size() && rowEnds[row] > 0 && rowEnds[row] + bar->width() > width) ++row;
    if (rowEnds.size() <= row) rowEnds.resize(row + 1, 0);
    const QPoint home = bar->pos();
    bar->move(rowEnds[row], static_cast<int32_t>(row) * rowSize_);
    bar->setProperty(kHomeProperty, home);
    // Read back after the move, because StandsWrapped compares it with the bar's actual position.
    bar->setProperty(kWrappedAtProperty, bar->pos());
    rowEnds[row] += bar->width();
  }
}

void TControlBar::MoveOverlappingBars() {
  std::vector<QToolBar*> bars;
  for (QToolBar* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
    if (bar->isVisibleTo(this)) bars.push_back(bar);
  std::sort(bars.begin(), bars.end(), [](const QToolBar* a, const QToolBar* b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  // The first bar in reading order stays; each later one gives way to those before it. A wrapped
  // bar moved here no longer stands where WrapBars put it, so the new place becomes its own.
  for (size_t i = 1; i < bars.size(); ++i) {
    // Each move goes right, past a bar placed before: it ends.
    for (bool moved = true; moved;) {
      // Passing one bar can land on another that was already checked, so the check repeats until a
      // whole pass moves nothing.
      moved = false;
      for (size_t j = 0; j < i; ++j) {
        if (!bars[i]->geometry().intersects(bars[j]->geometry())) continue;
        bars[i]->move(bars[j]->x() + bars[j]->width(), bars[i]->y());
        moved = true;
      }
    }
  }
}
