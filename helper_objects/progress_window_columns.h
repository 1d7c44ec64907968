#pragma once
// Where the open progress windows go: all of them, in the order they were
// opened, in columns of equal windows centred on the screen. A column holds
// one window less than fit on the screen's height (at least one).

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

// The top-left corners of `count` windows of the given size on the screen;
// empty when there are none or the size is empty.
std::vector<QPoint> ProgressWindowPlaces(int32_t count, int32_t width, int32_t height,
                                         const QRect& screen);
