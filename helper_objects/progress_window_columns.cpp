#include "helper_objects/progress_window_columns.h"

std::vector<QPoint> ProgressWindowPlaces(int32_t count, int32_t width, int32_t height,
                                         const QRect& screen) {
  std::vector<QPoint> places;
  if (count <= 0 || width <= 0 || height <= 0) return places;
  const int32_t fit = screen.height() / height;
  int32_t rows = fit >= 2 ? fit - 1 : 1;
  int32_t columns = 1;
  if (count < rows) {
    rows = count;
  } else {
    columns = count / rows + (count % rows != 0 ? 1 : 0);
  }
  const int32_t top = screen.top() + (screen.height() - height * rows) / 2;
  const int32_t left = screen.left() + (screen.width() - width * columns) / 2;
  places.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i)
    places.emplace_back(left + width * (i / rows), top + height * (i % rows));
  return places;
}
