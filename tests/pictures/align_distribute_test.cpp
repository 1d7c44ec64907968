// Aligning and distributing objects along one axis.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "pictures/align_distribute.h"

namespace {

// Runs AlignAndDistribute and ApplyAlignSettings on plain structs instead of real picture objects.
// The functions under test see opaque pointers and reach the data through two callbacks: one
// reports position and size on an axis, the other shifts the object by a delta. Results are
// therefore read from the structs, while the pointer list itself is checked for the order it was
// sorted into. A table covers the modes on one axis, a reference sort covers the order, and boxes
// with two axes cover the dialog settings.
struct TAlignObject {
  int32_t Position;
  int32_t Size;
};

struct TAlignCase {
  const char* name;
  std::vector<TAlignObject> objects;
  int reference;  // index, or −1
  int32_t mode;
  // In the spacing cases −1 spreads the objects evenly between the two outermost ones, while 0 or
  // more is a fixed step from the first in sorted order.
  int32_t distance;
  std::vector<int32_t> positions;  // afterwards, in the original order
};

// The list points into a local copy of the objects, which must not grow after the pointers are
// taken. The call may reorder the list but not the objects, so positions collected from the vector
// compare in the original order.
void RunAlignCase(const TAlignCase& c) {
  std::vector<TAlignObject> objects = c.objects;
  std::vector<void*> list;
  for (TAlignObject& o : objects) list.push_back(&o);
  std::vector<uint8_t> axes;
  AlignAndDistribute(
      list, c.reference >= 0 ? &objects[c.reference] : nullptr, 0,
      [&](void* o, uint8_t axis, int32_t delta) {
        axes.push_back(axis);
        static_cast<TAlignObject*>(o)->Position += delta;
      },
      [](void* o, uint8_t, int32_t& position, int32_t& size) {
        position = static_cast<TAlignObject*>(o)->Position;
        size = static_cast<TAlignObject*>(o)->Size;
      },
      c.distance, c.mode);
  std::vector<int32_t> positions;
  for (const TAlignObject& o : objects) positions.push_back(o.Position);
  EXPECT_EQ(positions, c.positions) << c.name;
  // The axis number given to the call has to reach the move callback unchanged.
  for (uint8_t axis : axes) EXPECT_EQ(axis, 0) << c.name;
}

TEST(AlignDistributeTest, AlignAndDistributeTable) {
  // For equal gaps, the objects span 0 to 110 and their sizes sum to 40, so the remaining 70 makes
  // two gaps of 35 and the middle one goes to 45. For equal tops, the span of 100 has three steps,
  // and 33.3 and 66.7 are cut to 33 and 66 while the last object stays at 100.
  const TAlignCase cases[] = {
      {"tops to the topmost", {{30, 5}, {10, 5}, {20, 5}}, -1, 1, -1, {10, 10, 10}},
      {"tops to the reference", {{30, 5}, {10, 5}, {20, 5}}, 2, 1, -1, {20, 20, 20}},
      {"middles to the smallest middle", {{0, 20}, {20, 4}}, -1, 2, -1, {0, 8}},
      {"bottoms to the bottom-most", {{0, 10}, {5, 20}, {2, 3}}, -1, 3, -1, {15, 5, 22}},
      {"gaps spaced equally", {{0, 10}, {50, 20}, {100, 10}}, -1, 6, -1, {0, 45, 100}},
      {"gaps of a fixed distance", {{0, 10}, {50, 20}, {100, 10}}, -1, 6, 5, {0, 15, 40}},
      {"bottoms at distance 0", {{0, 10}, {30, 20}, {5, 5}}, -1, 7, 0, {40, 30, 45}},
      {"tops spaced equally", {{0, 5}, {70, 5}, {30, 5}, {100, 5}}, -1, 4, -1,
       {0, 66, 33, 100}},
      {"two objects spaced equally stay", {{0, 5}, {70, 5}}, -1, 4, -1, {0, 70}},
      {"mode 0 leaves the axis", {{30, 5}, {10, 5}}, -1, 0, -1, {30, 10}},
      {"one object", {{30, 5}}, -1, 1, -1, {30}},
  };
  for (const TAlignCase& c : cases) RunAlignCase(c);
}

// The first place takes c, and a goes to the place c came from, giving c, b, a. Then b and a are
// equal, so b stays ahead. A stable sort would give c, a, b and fail here.
TEST(AlignDistributeTest, SortKeepsTheFirstOfEqualKeys) {
  int a = 5, b = 5, c = 3;
  std::vector<void*> list{&a, &b, &c};
  AlignAndDistribute(
      list, nullptr, 1, [](void*, uint8_t, int32_t) {},
      [](void* o, uint8_t, int32_t& position, int32_t& size) {
        position = *static_cast<int*>(o);
        size = 1;
      },
      0, 4);
  EXPECT_EQ(list, (std::vector<void*>{&c, &b, &a}));
}

// The order the objects take is that of the plain selection sort (each
// place takes the first least key left, its object going where that came
// from), for long lists full of equal keys, in every mode.
TEST(AlignDistributeTest, LongListsTakeThePlainSelectionSortOrder) {
  uint32_t seed = 12345;
  // Unsigned arithmetic wraps, so the sequence is the same on every run and platform. The upper 16
  // bits are used because the low bits of such a generator repeat after short periods.
  const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int32_t mode = 1; mode <= 7; ++mode)
    for (const size_t n : {size_t(2), size_t(7), size_t(300)}) {
      std::vector<TAlignObject> objects(n);
      // Nine positions and three sizes make at most 27 different objects, so 300 of them are full
      // of ties. Braced initialisers are evaluated left to right, which fixes which number becomes
      // the position.
      for (TAlignObject& o : objects) o = {int32_t(next() % 9) * 10, int32_t(next() % 3) * 4};
      std::vector<void*> list;
      for (TAlignObject& o : objects) list.push_back(&o);
      // Modes 2 and 5 sort by the middle, 3 and 7 by the bottom, the others by the top. The half
      // size is an integer division.
      const auto keyOf = [mode](const TAlignObject& o) -> int64_t {
        if (mode == 2 || mode == 5) return int64_t(o.Position) + o.Size / 2;
        if (mode == 3 || mode == 7) return int64_t(o.Position) + o.Size;
        return o.Position;
      };
      std::vector<void*> expected = list;
      const bool descending = mode == 3 || mode == 7;
      for (size_t i = 0; i < n; ++i) {
        size_t m = i;
        for (size_t j = i + 1; j < n; ++j) {
          const int64_t kj = keyOf(*static_cast<TAlignObject*>(expected[j]));
          const int64_t km = keyOf(*static_cast<TAlignObject*>(expected[m]));
          // The strict comparison keeps the earliest of equal keys. With >= or <= the last one
          // would win and the expected order would change.
          if (descending ? kj > km : kj < km) m = j;
        }
        std::swap(expected[i], expected[m]);
      }
      AlignAndDistribute(
          list, nullptr, 0, [](void*, uint8_t, int32_t) {},
          [](void* o, uint8_t, int32_t& position, int32_t& size) {
            position = static_cast<TAlignObject*>(o)->Position;
            size = static_cast<TAlignObject*>(o)->Size;
          },
          -1, mode);
      EXPECT_EQ(list, expected) << "mode " << mode << ", " << n << " objects";
    }
}

// The objects go to the topmost position, 10, rather than to 99, and the outside object is not
// moved either.
TEST(AlignDistributeTest, AReferenceOutsideTheListIsIgnored) {
  std::vector<TAlignObject> objects{{30, 5}, {10, 5}};
  TAlignObject outside{99, 1};
  std::vector<void*> list{&objects[0], &objects[1]};
  AlignAndDistribute(
      list, &outside, 0,
      [](void* o, uint8_t, int32_t delta) { static_cast<TAlignObject*>(o)->Position += delta; },
      [](void* o, uint8_t, int32_t& position, int32_t& size) {
        position = static_cast<TAlignObject*>(o)->Position;
        size = static_cast<TAlignObject*>(o)->Size;
      },
      -1, 1);
  EXPECT_EQ(objects[0].Position, 10);
  EXPECT_EQ(outside.Position, 99);
}

struct TAlignBox {
  int32_t X, Y, W, H;
};

// Both axes of a dialog choice on boxes; the positions afterwards.
std::vector<TAlignBox> ApplyToBoxes(std::vector<TAlignBox> boxes, int lastSelected,
                                   const TAlignSettings& settings, bool* applied = nullptr) {
  std::vector<void*> list;
  for (TAlignBox& b : boxes) list.push_back(&b);
  // The pointers refer to the by-value parameter, so the caller's boxes stay as they were and can
  // be compared with the result.
  const bool done = ApplyAlignSettings(
      list, lastSelected >= 0 ? &boxes[lastSelected] : nullptr, settings,
      [](void* o, uint8_t axis, int32_t delta) {
        auto* b = static_cast<TAlignBox*>(o);
        (axis == 1 ? b->X : b->Y) += delta;
      },
      [](void* o, uint8_t axis, int32_t& position, int32_t& size) {
        auto* b = static_cast<TAlignBox*>(o);
        position = axis == 1 ? b->X : b->Y;
        size = axis == 1 ? b->W : b->H;
      });
  if (applied) *applied = done;
  return boxes;
}

// After the horizontal pass the list is second, third, first box. The vertical pass picks the
// first box, whose bottom of 40 is the lowest on screen, and swaps the second to the end, so the
// bottoms become 40, 35 for the third and 30 for the second. With the vertical pass first, the
// second box would get 35.
TEST(AlignDistributeTest, DialogChoiceMovesBothAxesHorizontalFirst) {
  const std::vector<TAlignBox> boxes = {{30, 30, 10, 10}, {10, 10, 10, 20}, {20, 20, 10, 10}};
  // Lefts to the leftmost, bottoms spaced by 5 from the bottom-most up.
  TAlignSettings settings;
  settings.HorizontalMode = 1;
  settings.VerticalMode = 7;
  settings.Distance = 5;
  std::vector<TAlignBox> after = ApplyToBoxes(boxes, 2, settings);
  for (const TAlignBox& b : after) EXPECT_EQ(b.X, 10);
  EXPECT_EQ(after[0].Y + after[0].H, 40);  // the first in bottom order stays
  // Of the equal bottoms the first in the order the horizontal pass left
  // (sorted by lefts: the third box before the second) comes first.
  EXPECT_EQ(after[2].Y + after[2].H, 35);
  EXPECT_EQ(after[1].Y + after[1].H, 30);

  // The last selected object is the reference only when asked for.
  settings = TAlignSettings();
  // The horizontal mode keeps its default here, so the X values must come through untouched.
  settings.VerticalMode = 1;
  after = ApplyToBoxes(boxes, 2, settings);
  for (const TAlignBox& b : after) EXPECT_EQ(b.Y, 10);
  settings.ByReference = true;
  after = ApplyToBoxes(boxes, 2, settings);
  for (const TAlignBox& b : after) EXPECT_EQ(b.Y, 20);
  for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(after[i].X, boxes[i].X);

  // Starts as true, so that the false checked below can come from nowhere but the call.
  bool applied = true;
  after = ApplyToBoxes(boxes, 0, TAlignSettings(), &applied);
  EXPECT_FALSE(applied);
  for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(after[i].Y, boxes[i].Y);
}

}  // namespace
