/*
 * Computes the window buttons' grid, positions and shortened captions with plain arithmetic; text
 * widths come from a caller's function.
 */
#include "shell/win_button_layout.h"

#include <algorithm>

TWinButtonLayout LayOutWinButtons(int32_t count, int32_t clientWidth, int32_t normalWidth,
                                  int32_t minWidth, int32_t gap) {
  TWinButtonLayout layout;
  // Five windows in 600 pixels, normal width 180, minimum 100, gap 3: 600 / 183 = 3 is too few,
  // but 600 / 103 = 5 fits, so each gets 600 / 5 - 3 = 117 in one row.
  if (clientWidth / std::max(normalWidth + gap, 1) >= count) {
    layout.ButtonWidth = normalWidth;
  } else {
    const int32_t k = clientWidth / std::max(minWidth + gap, 1);
    if (k >= count) layout.ButtonWidth = clientWidth / std::max(count, 1) - gap;
    else if (k > 0) layout.ButtonWidth = clientWidth / k - gap;
    else layout.ButtonWidth = minWidth;
  }
  // At least one column, so the divisions by Columns hold even in a very narrow bar.
  layout.Columns = std::max(clientWidth / std::max(layout.ButtonWidth + gap, 1), 1);
  layout.Rows = count / layout.Columns + (count % layout.Columns ? 1 : 0);
  return layout;
}

int32_t WinButtonBarHeight(const TWinButtonLayout& layout, int32_t verticalGap) {
  // No windows give zero rows, yet the bar keeps one row's height.
  if (layout.Rows <= 1) return kWinButtonHeight;
  return kWinButtonHeight + (layout.Rows - 1) * (kWinButtonHeight + verticalGap);
}

void WinButtonPosition(const TWinButtonLayout& layout, int32_t index, int32_t gap,
                       int32_t verticalGap, int32_t* left, int32_t* top) {
  *left = (index % layout.Columns) * (layout.ButtonWidth + gap);
  *top = (index / layout.Columns) * (kWinButtonHeight + verticalGap);
}

QString FitWinButtonCaption(const QString& title, int32_t room,
                            const std::function<int32_t(const QString&)>& width) {
  if (width(title) < room) return title;
  room -= width(QStringLiteral("..."));
  if (room < 0) return QString();
  int32_t i = static_cast<int32_t>(title.size());
  for (int32_t n = 1; n < title.size(); ++n) {
    // The first prefix that reaches the room is one character too long, hence i - 1 below.
    if (width(title.left(n)) >= room) {
      i = n;
      break;
    }
  }
  return i > 1 ? title.left(i - 1) + QStringLiteral("...") : QString();
}
