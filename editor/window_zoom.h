#pragma once
// The arithmetic of a scheme window's zoom, apart from the widgets: the
// zoom list, reading a zoom text, the zoom steps, the viewport a percent
// needs, the factor that fits a rectangle, the wheel zoom and the point it
// keeps under the mouse, and the scroll limits of the large-zoom viewport.
// Sizes are workspace sizes in scheme units unless named pixels.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The zoom box's percents, largest first.
inline constexpr std::array<int32_t, 13> kZoomListPercents = {1000, 500, 200, 150, 100, 75, 50,
                                                             25,   15,  10,  5,   2,   1};

// Items of the zoom box for a workspace: every percent followed by "%";
// with dangerous scales prevented, the percents above 100 that are too
// large are left out, and when the largest one that fits lies well above
// the largest one listed (by more than a quarter of it) it heads the list.
QStringList ZoomListItems(int32_t width, int32_t height, bool preventDangerous);

// The percent a zoom text gives: "?" is an unset value (+infinity), any
// other text is read as a number ("150%" gives 150, "abc" gives 0).
double ZoomTextPercent(const QString& text);

// Whether SetZoom takes a percent at all: 0 or less, and anything not
// finite, leave the zoom as it is.
bool ZoomPercentAccepted(double percent);

// The next list item above (in step) or below (out step) the present
// percent, taken as the whole number the zoom box text starts with; -1
// when there is none.
int32_t ZoomInStepPercent(const QStringList& items, const QString& present);
int32_t ZoomOutStepPercent(const QStringList& items, const QString& present);

// What a zoom change does to the viewport.
enum class TZoomViewport { kKeep, kLarge, kNormal };

struct TZoomChoice {
  double Percent = 100.0;  // the percent to apply (raised to 1, maybe lowered)
  TZoomViewport Viewport = TZoomViewport::kKeep;
};

// The percent and viewport of a zoom change to `percent` (accepted by
// ZoomPercentAccepted): the switched-off scroll bars always use the
// large-zoom viewport; a workspace too large at the whole percent uses it
// too, or with dangerous scales prevented has a percent above 100 lowered
// to the largest that fits and keeps the viewport as it is; anything else
// leaves the large-zoom viewport.
TZoomChoice ChooseZoom(double percent, int32_t width, int32_t height, bool noScrollBars,
                       bool preventDangerous, bool largeZoom);

// Limits of a zoom to a rectangle (factors, 1.0 = 100 %).
struct TZoomRectLimits {
  bool ToList = false;
  double Smallest = 1e-8;
  double Largest = 10.0;
};
// The limits the zoom list gives (its last and first item); an empty list
// gives 25 % and 1000 %.
TZoomRectLimits ZoomListLimits(const QStringList& items);
// The factor that shows a rectangle of w x h scheme units in a client
// area of pixels; limited to the list, it is floored to a whole percent.
double ZoomRectFactor(int32_t clientWidth, int32_t clientHeight, double w, double h,
                      const TZoomRectLimits& limits);

// The percent a wheel notch zooms to from the factor `factor`: up
// multiplies by 1 + step / 100, down by 1 - step / 100, never below 1 %.
double WheelZoomPercent(bool up, int32_t stepPercent, double factor);

// The new middle of the view (scheme units, one axis) that keeps the
// scheme point `mouse` where it is on the screen when the factor goes from
// `factor` to `newFactor` around the middle `middle`.
double ZoomKeptMiddle(double mouse, double middle, double factor, double newFactor);

// The scroll limit of the large-zoom viewport along one axis: the
// workspace side in pixels less the view side; 100 when the workspace is
// the smaller.
int32_t LargeZoomScrollMax(int32_t side, double factor, int32_t viewSide);
