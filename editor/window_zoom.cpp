/*
 * Computes zoom percents, factors and scroll ranges from plain numbers and texts, with no state
 * between calls. ZoomListItems builds the texts that the step functions and ZoomListLimits read
 * back, and ZoomListLimits in turn feeds ZoomRectFactor. Percents and factors both occur: a factor
 * of 1.0 is 100 percent.
 */
#include "editor/window_zoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/geometry_helpers.h"
#include "foundation/number_texts.h"
#include "scheme/workspace_zoom.h"

namespace {

// The whole number a zoom text starts with ("120%" gives 120).
int32_t ZoomTextIntegerPrefix(const QString& text) {
  const double value = TextToDouble(text.toUtf8().toStdString());
  if (!std::isfinite(value)) return 0;
  return TruncateToInt32(value);
}

}  // namespace

QStringList ZoomListItems(int32_t width, int32_t height, bool preventDangerous) {
  QStringList items;
  bool leftOut = false;
  int32_t largest = -1;
  for (int32_t percent : kZoomListPercents) {
    // Percents up to 100 are listed whatever the workspace size, so `largest` is always set after
    // the loop.
    if (preventDangerous && percent > 100 &&
        WorkspaceZoomTooLarge(width, height, percent / 100.0)) {
      leftOut = true;
      continue;
    }
    if (largest < 0) largest = percent;
    items << QString::number(percent) + u'%';
  }
  const int32_t fits = WorkspaceMaxZoomPercent(width, height);
  // With 200 as the largest item, a fit of 260 is added because 60 is more than 50; a fit of 250
  // is not.
  if (leftOut && largest < fits && fits - largest > largest / 4)
    items.prepend(QString::number(fits) + u'%');
  return items;
}

double ZoomTextPercent(const QString& text) {
  if (text == QStringLiteral("?")) return std::numeric_limits<double>::infinity();
  return TextToDouble(text.toUtf8().toStdString());
}

bool ZoomPercentAccepted(double percent) { return std::isfinite(percent) && percent > 0.0; }

int32_t ZoomInStepPercent(const QStringList& items, const QString& present) {
  const int32_t now = ZoomTextIntegerPrefix(present);
  int32_t best = -1;
  for (const QString& item : items) {
    const int32_t value = ZoomTextIntegerPrefix(item);
    // Takes the smallest value above the present one, whatever the order of the items: "120%"
    // steps in to 150.
    if (value > now && (best < 0 || value < best)) best = value;
  }
  return best;
}

int32_t ZoomOutStepPercent(const QStringList& items, const QString& present) {
  const int32_t now = ZoomTextIntegerPrefix(present);
  int32_t best = -1;
  for (const QString& item : items) {
    const int32_t value = ZoomTextIntegerPrefix(item);
    // Texts that give 0 are passed over, so a step out never lands on 0.
    if (value > 0 && value < now && value > best) best = value;
  }
  return best;
}

TZoomChoice ChooseZoom(double percent, int32_t width, int32_t height, bool noScrollBars,
                       bool preventDangerous, bool largeZoom) {
  TZoomChoice choice;
  choice.Percent = std::max(percent, 1.0);
  // Comes first, so without scroll bars the percent is not lowered even when dangerous scales are
  // prevented.
  if (noScrollBars) {
    choice.Viewport = TZoomViewport::kLarge;
  } else if (WorkspaceZoomTooLarge(width, height, std::trunc(choice.Percent) / 100.0)) {
    if (!preventDangerous) {
      choice.Viewport = TZoomViewport::kLarge;
    } else if (choice.Percent > 100.0) {
      choice.Percent = WorkspaceMaxZoomPercent(width, height);
    }
  } else if (largeZoom) {
    choice.Viewport = TZoomViewport::kNormal;
  }
  return choice;
}

TZoomRectLimits ZoomListLimits(const QStringList& items) {
  TZoomRectLimits limits;
  limits.ToList = true;
  if (items.isEmpty()) {
    limits.Smallest = 0.25;
    limits.Largest = 10.0;
  } else {
    // Relies on the items being sorted from largest to smallest, as ZoomListItems gives them.
    limits.Smallest = ZoomTextPercent(items.last()) * 0.01;
    limits.Largest = ZoomTextPercent(items.first()) * 0.01;
  }
  return limits;
}

double ZoomRectFactor(int32_t clientWidth, int32_t clientHeight, double w, double h,
                      const TZoomRectLimits& limits) {
  // Takes the smaller of the two ratios. A 1000 x 1000 rectangle in 800 x 600 pixels gives 0.8 by
  // width, but needs 800 pixels of height, so 0.6 is used.
  double z = clientWidth / w;
  if (clientHeight < h * z) z = clientHeight / h;
  // Rounding down keeps the whole rectangle visible: 0.678 becomes 0.67.
  if (limits.ToList) z = std::floor(z * 100.0) / 100.0;
  // Written as a negation so that a NaN also ends up at the smallest factor.
  if (!(z > limits.Smallest)) {
    z = limits.Smallest;
  } else if (limits.ToList && z >= limits.Largest) {
    z = limits.Largest;
  }
  return z;
}

// From factor 1.0 a step of 10 gives 110 up and 90 down.
double WheelZoomPercent(bool up, int32_t stepPercent, double factor) {
  if (up) return (stepPercent + 100) * factor;
  return std::max((100 - stepPercent) * factor, 1.0);
}

// With mouse 100, middle 60 and a factor going from 1 to 2 the result is 80: the mouse stays 40
// pixels from the middle.
double ZoomKeptMiddle(double mouse, double middle, double factor, double newFactor) {
  return mouse - (mouse - middle) * factor / newFactor;
}

// A side of 1000 at factor 2 in a view of 800 gives 1200; an exact fit gives 0, not 100.
int32_t LargeZoomScrollMax(int32_t side, double factor, int32_t viewSide) {
  const int32_t range = TruncateToInt32(double(side) * factor) - viewSide;
  return range < 0 ? 100 : range;
}
