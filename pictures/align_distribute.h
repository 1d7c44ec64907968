#pragma once
// Aligning and distributing objects along one axis, for any kind of object
// (picture items, blocks) through two callbacks. Mode codes, the same for
// both axes: 0 leave the axis alone; 1 align near edges, 2 middles, 3 far
// edges; 4 distribute near edges, 5 middles, 6 the gaps between objects,
// 7 far edges. The key of an object is its position (modes 1, 4, 6), its
// middle (2, 5) or its far edge (3, 7).

#include <cstdint>
#include <functional>
#include <vector>

// The object's position and size along the axis.
using TAlignExtent = std::function<void(void* object, uint8_t axis, int32_t& position,
                                        int32_t& size)>;
// Moves the object by `delta` along the axis.
using TAlignMove = std::function<void(void* object, uint8_t axis, int32_t delta)>;

// Carries out one axis of an align or distribute request. `objects` is
// reordered (sorted by key; an align reference in the list comes first).
// `distance`: 0 or more a fixed distance, −1 space equally (distribute
// modes). Nothing happens for mode 0 or fewer than two objects.
void AlignAndDistribute(std::vector<void*>& objects, void* reference, uint8_t axis,
                        const TAlignMove& move, const TAlignExtent& extent, int32_t distance,
                        int32_t mode);

// The choice of the align and distribute dialog, one mode per axis.
struct TAlignSettings {
  int32_t VerticalMode = 0;    // 0..7
  int32_t HorizontalMode = 0;  // 0..7
  int32_t Distance = -1;       // −1: space equally
  bool ByReference = false;    // align to the last selected object
};

// What both callers of the dialog do with its choice: the objects (in
// their container's order) are aligned along the horizontal axis (1), then
// along the vertical axis (0), which sees the order the first call left;
// the last selected object is the reference only when the choice asks for
// it. False (nothing moved) when both modes are 0.
bool ApplyAlignSettings(std::vector<void*>& objects, void* lastSelected,
                        const TAlignSettings& settings, const TAlignMove& move,
                        const TAlignExtent& extent);
