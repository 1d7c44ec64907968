#pragma once
// The layout of the window-button tool bar: one button per registered
// window in rows and columns that fill the bar's client width.

#include <QString>

#include <cstdint>
#include <functional>

struct TWinButtonLayout {
  int32_t ButtonWidth = 0;
  int32_t Columns = 1;
  int32_t Rows = 0;
};

inline constexpr int32_t kWinButtonHeight = 26;

// `count` buttons in `clientWidth` with the normal width `normalWidth`,
// the minimum width `minWidth` and the horizontal gap `gap`.
TWinButtonLayout LayOutWinButtons(int32_t count, int32_t clientWidth, int32_t normalWidth,
                                  int32_t minWidth, int32_t gap);
// The bar's client height with `verticalGap` between rows.
int32_t WinButtonBarHeight(const TWinButtonLayout& layout, int32_t verticalGap);
// Button `index`: its left and top.
void WinButtonPosition(const TWinButtonLayout& layout, int32_t index, int32_t gap,
                       int32_t verticalGap, int32_t* left, int32_t* top);
// The title as it fits `room` pixels, measured by `width`: whole, or the
// longest fitting prefix followed by "...", or empty.
QString FitWinButtonCaption(const QString& title, int32_t room,
                            const std::function<int32_t(const QString&)>& width);
