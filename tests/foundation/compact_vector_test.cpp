/*
 * Checks a vector that is only as large as one pointer, using int32_t values. The tests cover the
 * empty state, growth, erasing, copying, moving and inserting ranges. Several of them pass the
 * vector its own elements, since growing or shifting could overwrite or free a value before it has
 * been read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/compact_vector.h"

namespace {

std::vector<int32_t> CompactValues(const TCompactVector<int32_t>& list) {
  return std::vector<int32_t>(list.begin(), list.end());
}

TEST(CompactVector, EmptyTakesOnePointerAndNoBlock) {
  // With a single pointer in the object, the size and capacity have to be kept outside it, and an
  // empty vector must answer without any block.
  static_assert(sizeof(TCompactVector<int32_t>) == sizeof(void*));
  TCompactVector<int32_t> list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.capacity(), 0u);
  EXPECT_EQ(list.begin(), list.end());
  list.shrink_to_fit();
  EXPECT_EQ(list.data(), nullptr);
}

TEST(CompactVector, GrowsKeepsOrderAndEraseCloses) {
  TCompactVector<int32_t> list;
  for (int32_t i = 0; i < 100; ++i) list.push_back(i);
  ASSERT_EQ(list.size(), 100u);
  EXPECT_GE(list.capacity(), 100u);
  EXPECT_EQ(list[57], 57);
  // A value taken from the list itself survives the growth it causes.
  list.shrink_to_fit();
  // shrink_to_fit has left no spare room, so this push has to grow the storage that list[4] lies
  // in.
  list.push_back(list[4]);
  EXPECT_EQ(list.back(), 4);
  // The even values 0 to 98 are 50 elements, and the 4 added at the end makes 51.
  list.erase(std::remove_if(list.begin(), list.end(), [](int32_t v) { return v % 2; }),
             list.end());
  ASSERT_EQ(list.size(), 51u);
  EXPECT_EQ(list[1], 2);
  EXPECT_EQ(list[49], 98);
  EXPECT_EQ(list.back(), 4);
  list.clear();
  EXPECT_TRUE(list.empty());
  list.shrink_to_fit();
  EXPECT_EQ(list.data(), nullptr);
}

TEST(CompactVector, CopiesAndReverseAssignments) {
  TCompactVector<int32_t> list;
  for (int32_t v : {4, 5, 6}) list.push_back(v);
  TCompactVector<int32_t> copy = list;
  copy.push_back(7);
  EXPECT_EQ(CompactValues(list), (std::vector<int32_t>{4, 5, 6}));
  EXPECT_EQ(CompactValues(copy), (std::vector<int32_t>{4, 5, 6, 7}));
  // From its own values, reversed.
  copy.assign(copy.rbegin(), copy.rend());
  EXPECT_EQ(CompactValues(copy), (std::vector<int32_t>{7, 6, 5, 4}));
  TCompactVector<int32_t> moved = std::move(copy);
  EXPECT_EQ(moved.size(), 4u);
  // The source of a move is left empty and usable.
  EXPECT_TRUE(copy.empty());
  moved = list;
  EXPECT_EQ(CompactValues(moved), CompactValues(list));
  moved.assign(list.end(), list.end());
  EXPECT_TRUE(moved.empty());
}

}  // namespace

// Filling with one value and inserting a range anywhere, also a range taken
// from the vector itself.
TEST(CompactVectorRanges, AssignCountAndInsertRange) {
  TCompactVector<int32_t> v;
  v.assign(3, -1);
  EXPECT_EQ(std::vector<int32_t>(v.begin(), v.end()), (std::vector<int32_t>{-1, -1, -1}));
  const int32_t front[2] = {7, 8};
  // The list becomes 7, 8, -1, -1, -1. The next insert puts a 7 at index 3, and the last one
  // appends an 8.
  v.insert(v.begin(), front, front + 2);
  v.insert(v.begin() + 3, front, front + 1);
  v.insert(v.end(), front + 1, front + 2);
  EXPECT_EQ(std::vector<int32_t>(v.begin(), v.end()),
            (std::vector<int32_t>{7, 8, -1, 7, -1, -1, 8}));
  // The source -1, -1, 8 lies behind the insertion point, so making room at index 1 moves the very
  // values being copied.
  v.insert(v.begin() + 1, v.begin() + 4, v.end());  // its own values
  EXPECT_EQ(std::vector<int32_t>(v.begin(), v.end()),
            (std::vector<int32_t>{7, -1, -1, 8, 8, -1, 7, -1, -1, 8}));
  // v[3] is 8 and lies in the content being replaced, so it must be read before that content is
  // dropped.
  v.assign(2, v[3]);  // a value of its own
  EXPECT_EQ(std::vector<int32_t>(v.begin(), v.end()), (std::vector<int32_t>{8, 8}));
  v.assign(0, 1);
  EXPECT_TRUE(v.empty());
}
