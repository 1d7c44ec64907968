/*
 * Lines objects up or spaces them out along one axis, reaching them only through the `extent` and
 * `move` callbacks. Each object is reduced to a key (near edge, centre or far edge), the objects
 * are sorted by key, and the first one becomes the fixed point for the rest. Modes 1 to 3 align,
 * modes 4 to 7 distribute. The caller's vector is left in the sorted order.
 */
#include "pictures/align_distribute.h"

#include <cstdint>
#include <utility>
#include <vector>

void AlignAndDistribute(std::vector<void*>& objects, void* reference, uint8_t axis,
                        const TAlignMove& move, const TAlignExtent& extent, int32_t distance,
                        int32_t mode) {
  const size_t n = objects.size();
  // Mode 0 means nothing to do on this axis. At least two objects also keeps the gap count used as
  // a divisor above zero.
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
      // Halving drops the remainder: position 10 with size 5 gives centre 12.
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
  // The reference takes place 0 and is left out of the sort, so the others align to it instead of
  // to the object with the extreme key.
  if (mode <= 3 && reference) {
    for (size_t i = 0; i < n; ++i)
      if (objects[i] == reference) {
        swapEntries(0, i);
        from = 1;
        break;
      }
  }
  // Selection sort: each place takes the first of the least keys (the
  // greatest when descending) among those not placed yet, and the one it
  // held goes to where that came from. A tree over the places finds that
  // one in a logarithmic step, so that the order comes out as the plain
  // walk would give it, equal keys included.
  const bool descending = mode == 3 || mode == 7;
  const auto before = [&](size_t a, size_t b) {
    if (key[a] != key[b]) return descending ? key[a] > key[b] : key[a] < key[b];
    // The place breaks ties, making the order strict, so the tree may combine its nodes in any
    // sequence.
    return a < b;
  };
  size_t leaves = 1;
  while (leaves < n) leaves *= 2;
  constexpr size_t kNone = SIZE_MAX;
  std::vector<size_t> best(2 * leaves, kNone);
  const auto better = [&](size_t a, size_t b) {
    if (a == kNone) return b;
    if (b == kNone) return a;
    return before(b, a) ? b : a;
  };
  // Leaves hold places, not objects. A swap therefore leaves them as they are, and only the nodes
  // above the two places need refreshing.
  for (size_t i = 0; i < n; ++i) best[leaves + i] = i;
  for (size_t v = leaves - 1; v >= 1; --v) best[v] = better(best[2 * v], best[2 * v + 1]);
  const auto refresh = [&](size_t place) {
    for (size_t v = (leaves + place) / 2; v >= 1; v /= 2) best[v] = better(best[2 * v], best[2 * v + 1]);
  };
  // The best place in [from, n).
  const auto first = [&](size_t lo) {
    size_t found = kNone;
    for (size_t l = lo + leaves, r = n + leaves; l < r; l /= 2, r /= 2) {
      if (l & 1) found = better(found, best[l++]);
      if (r & 1) found = better(found, best[--r]);
    }
    return found;
  };
  // Equal keys can change their order: A=5, B=5, C=3 becomes C, B, A, because C takes A's place
  // and A goes to C's.
  for (size_t i = from; i < n; ++i) {
    const size_t m = first(i);
    if (m == kNone || m == i) continue;
    swapEntries(i, m);
    refresh(i);
    refresh(m);
  }
  size_t end = n;  // the first index that does not move
  int64_t step = distance;
  // A negative distance asks for even spacing between the outer two objects, which both stay put.
  // In mode 6, sizes 10, 20, 10 at 0, 15, 50 give (50 + 10 - 0 - 40) / 2 = 10, so the middle one
  // moves to 20. A remainder of the division ends up in the last gap.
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
  // Spacing modes store the new key before moving on, since the next object is placed from it.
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
      // Mode 7 sorts far edges in descending order, so each next one lies lower by the step.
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
  // The second call receives the objects as the first one sorted them, which decides ties there.
  // The result is true once either mode is set, even if nothing moved.
  AlignAndDistribute(objects, reference, 1, move, extent, settings.Distance,
                     settings.HorizontalMode);
  AlignAndDistribute(objects, reference, 0, move, extent, settings.Distance,
                     settings.VerticalMode);
  return true;
}
