#include "editor/ui/control_bar.h"

#include <QToolBar>

#include <algorithm>

TControlBar::TControlBar(QWidget* parent, int32_t rowSize) : QWidget(parent), rowSize_(rowSize) {
  setObjectName(QStringLiteral("ControlBar1"));
}

void TControlBar::PlaceBar(QToolBar* bar, int32_t left, int32_t top) {
  const int32_t row = std::max(0, (top + rowSize_ / 2) / rowSize_);
  bar->setFixedHeight(rowSize_);
  bar->adjustSize();
  bar->move(std::max(0, left), row * rowSize_);
}

void TControlBar::AppendBar(QToolBar* bar) {
  int32_t right = 0;
  for (QToolBar* other : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
    if (other != bar && other->isVisibleTo(this) && other->y() < rowSize_)
      right = std::max(right, other->x() + other->width());
  PlaceBar(bar, right, 0);
}

void TControlBar::FitHeight() {
  int32_t bottom = rowSize_;
  for (QToolBar* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
    if (bar->isVisibleTo(this)) bottom = std::max(bottom, bar->y() + bar->height());
  setFixedHeight(bottom);
}
