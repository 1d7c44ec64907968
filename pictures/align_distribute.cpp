#include "pictures/align_distribute.h"

#include <utility>

void AlignAndDistribute(std::vector<void*>& objects, void* reference, uint8_t axis,
                        const TAlignMove& move, const TAlignExtent& extent, int32_t distance,
                        int32_t mode) {
  const size_t n = objects.size();
  if (mode < 1 || mode > 7 || n < 2) return;
  std::vector<int64_t> key(n), size(n);
  int64_t total = 0;
  for (size_t i = 0; i < n; ++i) {
    int32_t position = 0, extentSize = 0;
    extent(objects[i], axis, position, extentSize);
    size[i] = extentSize;
    total += extentSize;
    switch (mode) {
      case 2:
      case 5: key[i] = int64_t(position) + extentSize / 2; break;
      case 3:
      case 7: key[i] = int64_t(position) + extentSize; break;
      default: key[i] = position; break;
    }
  }
  const auto swapEntries = [&](size_t a, size_t b) {
    std::swap(objects[a], objects[b]);
    std::swap(key[a], key[b]);
    std::swap(size[a], size[b]);
  };
  size_t from = 0;
  if (mode <= 3 && reference) {
    for (size_t i = 0; i < n; ++i)
      if (objects[i] == reference) {
        swapEntries(0, i);
        from = 1;
        break;
      }
  }
  // Selection sort: among equal keys the first one met stays first.
  const bool descending = mode == 3 || mode == 7;
  for (size_t i = from; i < n; ++i) {
    int64_t c = key[i];
    size_t m = i;
    for (size_t j = i + 1; j < n; ++j)
      if (descending ? key[j] > c : key[j] < c) {
        c = key[j];
        m = j;
      }
    if (m != i) swapEntries(i, m);
  }
  size_t end = n;  // the first index that does not move
  int64_t step = distance;
  if (mode >= 4 && distance < 0) {
    const size_t last = n - 1;
    const int64_t gaps = int64_t(last);
    if (mode == 6)
      step = (key[last] + size[last] - key[0] - total) / gaps;
    else if (mode == 7)
      step = (key[0] - key[last]) / gaps;
    else
      step = (key[last] - key[0]) / gaps;
    end = last;
  }
  for (size_t j = 1; j < end; ++j) {
    const int64_t old = key[j];
    int64_t delta = 0;
    switch (mode) {
      case 1:
      case 2:
      case 3: delta = key[0] - old; break;
      case 4:
      case 5: key[j] = key[j - 1] + step; delta = key[j] - old; break;
      case 6: key[j] = key[j - 1] + size[j - 1] + step; delta = key[j] - old; break;
      default: key[j] = key[j - 1] - step; delta = key[j] - old; break;
    }
    if (delta != 0) move(objects[j], axis, static_cast<int32_t>(delta));
  }
}

bool ApplyAlignSettings(std::vector<void*>& objects, void* lastSelected,
                        const TAlignSettings& settings, const TAlignMove& move,
                        const TAlignExtent& extent) {
  if (settings.HorizontalMode == 0 && settings.VerticalMode == 0) return false;
  void* reference = settings.ByReference ? lastSelected : nullptr;
  AlignAndDistribute(objects, reference, 1, move, extent, settings.Distance,
                     settings.HorizontalMode);
  AlignAndDistribute(objects, reference, 0, move, extent, settings.Distance,
                     settings.VerticalMode);
  return true;
}
