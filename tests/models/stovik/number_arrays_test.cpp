// Growable arrays of doubles and integers.

#include <gtest/gtest.h>

#include "number_arrays.h"

using namespace stovik;

TEST(StovikNumberArrays, PushGrowsByTheStep) {
  TDoubleArray d;
  d.Push(1);
  EXPECT_EQ(d.Capacity, 10);
  for (int i = 2; i <= 10; ++i) d.Push(i);
  EXPECT_EQ(d.Capacity, 10);
  // The tenth push filled the storage exactly, so this one must add another step of 10, and the
  // loop below checks that the move lost none of the earlier values.
  d.Push(11);
  EXPECT_EQ(d.Capacity, 20);
  EXPECT_EQ(d.Count, 11);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(d.Items[i], i + 1);
  TIntegerArray n;
  for (int i = 0; i < 11; ++i) n.Push(i);
  EXPECT_EQ(n.Capacity, 20);
}

TEST(StovikNumberArrays, ResizeKeepsContentsOnlyBelowTheCapacity) {
  TDoubleArray d;
  d.Resize(5, false);
  for (int i = 0; i < 5; ++i) d.Items[i] = i + 0.5;
  double* storage = d.Items;
  d.Resize(4, false);  // one below the capacity: kept
  EXPECT_EQ(d.Items, storage);
  EXPECT_EQ(d.Count, 4);
  EXPECT_EQ(d.Items[3], 3.5);
  // With true as second argument the count ends at 0 rather than 2, while the capacity of 5 stays.
  d.Resize(2, true);
  EXPECT_EQ(d.Count, 0);
  EXPECT_EQ(d.Capacity, 5);
  d.Resize(5, false);  // equal to the capacity: new storage of exactly 5
  EXPECT_EQ(d.Capacity, 5);
  EXPECT_EQ(d.Count, 5);
  d.FillValue = 7;
  d.ResizeFill(3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.Items[i], 7);
}

TEST(StovikNumberArrays, SetCountFillDiffersBetweenTheTwins) {
  TDoubleArray d;
  d.Resize(8, false);
  d.SetCount(5);
  d.SetCountFill(3, true);
  EXPECT_EQ(d.Count, 5);  // a smaller count changes nothing
  d.FillValue = 9;
  // Only the slots between the old count 5 and the new count 7 take the fill value.
  d.SetCountFill(7, true);
  EXPECT_EQ(d.Count, 7);
  EXPECT_EQ(d.Items[5], 9);
  EXPECT_EQ(d.Items[6], 9);
  // 12 exceeds the capacity of 8, and the storage becomes exactly 12, not a multiple of the step.
  d.SetCountFill(12, false);
  EXPECT_EQ(d.Capacity, 12);
  EXPECT_EQ(d.Items[6], 9);  // copied over

  TIntegerArray n;
  n.Resize(8);
  n.SetCount(5);
  // Here the second argument is the fill value itself, not a flag: slots 5 to 7 become 4 although
  // the count asked for is 3.
  n.SetCountFill(3, 4);
  EXPECT_EQ(n.Count, 8);  // fills and takes in the whole capacity
  for (int i = 5; i < 8; ++i) EXPECT_EQ(n.Items[i], 4);
}

TEST(StovikNumberArrays, InsertDeleteAndFriends) {
  TIntegerArray n;
  n.Insert(2, 5);  // past the end: count 3
  EXPECT_EQ(n.Count, 3);
  EXPECT_EQ(n.Items[2], 5);
  n.Items[0] = 1;
  n.Items[1] = 2;
  // The first of these pushes finds all 3 slots full and adds the step of 10, hence 13.
  for (int i = 0; i < 7; ++i) n.Push(10 + i);  // capacity 13, count 10
  n.Insert(1, 99);
  n.Insert(0, 98);
  n.Insert(12, 97);
  n.Insert(13, 96);  // no room left: grows by the step
  EXPECT_EQ(n.Count, 14);
  const int expected[] = {98, 1, 99, 2, 5, 10, 11, 12, 13, 14, 15, 16, 97, 96};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(n.Items[i], expected[i]) << i;
  // -1 and 14, one past the last element, are outside the array and are ignored.
  n.Delete(-1);
  n.Delete(14);
  EXPECT_EQ(n.Count, 14);
  n.Delete(0);
  EXPECT_EQ(n.Items[0], 1);
  // The last element, 96, moves into the freed slot, so the order is not kept.
  n.SwapDelete(0);
  EXPECT_EQ(n.Items[0], 96);
  EXPECT_EQ(n.Count, 12);
  EXPECT_EQ(n.IndexOf(5), 3);
  EXPECT_EQ(n.IndexOf(1234), -1);
  n.AddUnique(5);
  EXPECT_EQ(n.Count, 12);
  n.AddUnique(6);
  EXPECT_EQ(n.Count, 13);

  TDoubleArray d;
  d.Push(1);
  d.Delete(0);  // the only element: storage released
  EXPECT_EQ(d.Items, nullptr);
  EXPECT_EQ(d.Capacity, 0);
  d.SetAt(-1, 3);
  EXPECT_EQ(d.Count, 0);
  d.SetAt(2, 3);
  EXPECT_EQ(d.Count, 3);
  EXPECT_EQ(d.Items[0], 0);  // filled with the fill value
  const double raw[] = {4, 5};
  // A negative count is refused; the next call replaces the three elements with two.
  EXPECT_FALSE(d.AssignRaw(-1, raw));
  EXPECT_TRUE(d.AssignRaw(2, raw));
  EXPECT_EQ(d.Count, 2);
  TDoubleArray e;
  e.GrowBy = 4;
  // The growth step is copied along with the elements, so 4 becomes 10.
  e.Assign(&d);
  EXPECT_EQ(e.Count, 2);
  EXPECT_EQ(e.Items[1], 5);
  EXPECT_EQ(e.GrowBy, 10);
  e.Assign(nullptr);
  EXPECT_EQ(e.Count, 0);
  EXPECT_NE(e.Items, nullptr);  // storage kept
}
