#include "foundation/pointer_list.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <new>
#include <string>
#include <vector>

#include "interface_texts/message_boxes.h"

#include "tests/common/sanitizer_build.h"

namespace {

// Four distinct objects to point at, named by their letters.
char A = 'A', B = 'B', C = 'C', D = 'D', E = 'E';

// The list as letters, "-" for a null entry.
std::string Letters(const TVList& l) {
  std::string s;
  for (int32_t i = 0; i < l.Count; ++i) s += l.Items[i] ? *static_cast<char*>(l.Items[i]) : '-';
  return s;
}

void Fill(TVList& l, std::initializer_list<char*> items) {
  for (char* p : items) l.Add(p);
}

}  // namespace

TEST(PointerList, NewListHasNoStorage) {
  TVList l;
  EXPECT_EQ(l.Items, nullptr);
  EXPECT_EQ(l.Count, 0);
  EXPECT_EQ(l.Capacity, 0);
  EXPECT_EQ(l.GrowthMin, 10);
  EXPECT_EQ(l.GrowthMax, 500);
}

TEST(PointerList, CapacitiesFollowTheGrowthRule) {
  const std::vector<int32_t> defaults = {10,  20,  30,  45,   67,   100,  150,  225,
                                         337, 505, 757, 1135, 1635, 2135, 2635, 3135};
  const std::vector<int32_t> min100 = {100, 200, 300, 450, 675, 1012, 1512, 2012, 2512};
  for (const auto& [growthMin, want] : {std::pair{10, defaults}, std::pair{100, min100}}) {
    TVList l;
    l.GrowthMin = growthMin;
    std::vector<int32_t> seen;
    while (seen.size() < want.size()) {
      const int32_t before = l.Capacity;
      l.Add(&A);
      if (l.Capacity != before) seen.push_back(l.Capacity);
    }
    EXPECT_EQ(seen, want) << "GrowthMin " << growthMin;
  }
}

TEST(PointerList, AddVariants) {
  TVList l;
  Fill(l, {&A, &B, &C, &D});
  bool added = true;
  EXPECT_EQ(l.Add(&D, true, &added), 3);
  EXPECT_FALSE(added);
  EXPECT_EQ(l.Count, 4);
  EXPECT_EQ(l.Add(&D, false, &added), 4);  // duplicates allowed without the test
  EXPECT_TRUE(added);
  EXPECT_EQ(l.AddNotNull(nullptr, false, &added), -1);
  EXPECT_FALSE(added);
  EXPECT_EQ(l.Count, 5);
  EXPECT_EQ(l.Add(nullptr), 5);  // a plain Add keeps nulls
  EXPECT_EQ(Letters(l), "ABCDD-");
}

TEST(PointerList, AddToFreeSlot) {
  TVList l;
  Fill(l, {&A, nullptr, &B, nullptr});
  EXPECT_EQ(l.AddToFreeSlot(&C), 1);
  EXPECT_EQ(l.AddToFreeSlot(&A, true), 0);
  EXPECT_EQ(l.AddToFreeSlot(&A), 3);  // without the test: the next free slot
  EXPECT_EQ(l.AddToFreeSlot(&D), 4);  // no free slot: appended
  EXPECT_EQ(Letters(l), "ACBAD");
}

TEST(PointerList, IndexGetSetOutOfRange) {
  TVList l;
  EXPECT_EQ(l.GetItem(0), nullptr);
  l.SetItem(0, &A);  // no storage: ignored
  l.Delete(0);
  Fill(l, {&A, &B});
  EXPECT_EQ(l.GetItem(-1), nullptr);
  EXPECT_EQ(l.GetItem(2), nullptr);
  EXPECT_EQ(l.GetItem(1), &B);
  l.SetItem(2, &C);
  l.SetItem(-1, &C);
  l.SetItem(1, &D);
  EXPECT_EQ(Letters(l), "AD");
  EXPECT_EQ(l.IndexOf(&D), 1);
  EXPECT_EQ(l.IndexOf(&C), -1);
}

TEST(PointerList, ClearPointerAndDelete) {
  TVList l;
  Fill(l, {&A, &B, &A});
  EXPECT_TRUE(l.ClearPointer(&A));
  EXPECT_EQ(Letters(l), "-B-");
  EXPECT_FALSE(l.ClearPointer(&C));
  l.Delete(1);
  EXPECT_EQ(Letters(l), "--");
  EXPECT_EQ(l.Capacity, 10);  // Delete keeps the capacity
  l.Delete(2);
  l.Delete(-1);
  EXPECT_EQ(l.Count, 2);
}

TEST(PointerList, PackAndTrimNulls) {
  TVList l;
  Fill(l, {nullptr, &A, nullptr, &B});
  l.Pack();
  EXPECT_EQ(Letters(l), "AB");
  EXPECT_EQ(l.Capacity, 2);

  TVList allNull;
  Fill(allNull, {nullptr, nullptr});
  allNull.Pack();
  EXPECT_EQ(allNull.Items, nullptr);
  EXPECT_EQ(allNull.Capacity, 0);

  TVList noNull;
  Fill(noNull, {&A, &B});
  noNull.Pack();
  EXPECT_EQ(noNull.Capacity, 10);  // nothing to remove: storage kept

  TVList t;
  Fill(t, {&A, nullptr, &B, nullptr, nullptr});
  t.TrimNulls(false);
  EXPECT_EQ(Letters(t), "A-B");
  t.SetItem(0, nullptr);
  t.SetItem(2, nullptr);
  t.TrimNulls(false);
  EXPECT_EQ(t.Count, 0);
  EXPECT_NE(t.Items, nullptr);
  t.Add(nullptr);
  t.TrimNulls(true);
  EXPECT_EQ(t.Items, nullptr);
  EXPECT_EQ(t.Capacity, 0);
  t.TrimNulls(true);  // no storage: nothing
}

TEST(PointerList, MoveAndReverse) {
  struct Case {
    int32_t from, to;
    const char* want;
  } cases[] = {
      {0, 99, "BCDA"}, {3, 1, "ADBC"}, {1, 2, "ACBD"}, {2, 1, "ACBD"},
      {-5, 2, "BCAD"}, {2, 2, "ABCD"}, {99, -1, "DABC"},
  };
  for (const auto& c : cases) {
    TVList l;
    Fill(l, {&A, &B, &C, &D});
    l.Move(c.from, c.to);
    EXPECT_EQ(Letters(l), c.want) << c.from << " -> " << c.to;
  }
  TVList l;
  Fill(l, {&A, &B, &C, &D, &E});
  l.Reverse();
  EXPECT_EQ(Letters(l), "EDCBA");
}

TEST(PointerList, SortSelectionOrder) {
  auto byLetter = [](void* a, void* b) -> int32_t {
    return *static_cast<char*>(a) - *static_cast<char*>(b);
  };
  TVList l;
  Fill(l, {&B, &E, &A});
  l.Sort(byLetter, false);
  EXPECT_EQ(Letters(l), "EBA");
  l.Sort(byLetter, true);
  EXPECT_EQ(Letters(l), "ABE");

  // Among equal entries the first one found wins: with entries ranked
  // 1 (x), 0 (y), 0 (z) ascending, y is chosen before z for position 0, and
  // the swap carries x behind z.
  struct Ranked {
    int rank;
    char name;
  } x{1, 'x'}, y{0, 'y'}, z{0, 'z'};
  TVList r;
  r.Add(&x);
  r.Add(&y);
  r.Add(&z);
  r.Sort([](void* a, void* b) -> int32_t {
    return static_cast<Ranked*>(a)->rank - static_cast<Ranked*>(b)->rank;
  }, true);
  std::string names;
  for (int32_t i = 0; i < r.Count; ++i) names += static_cast<Ranked*>(r.Items[i])->name;
  EXPECT_EQ(names, "yzx");
}

TEST(PointerList, CapacityOperations) {
  TVList l;
  l.SetCountNull(3);
  EXPECT_EQ(l.Count, 3);
  EXPECT_EQ(l.Capacity, 3);  // exactly what was needed
  EXPECT_EQ(Letters(l), "---");
  l.SetCountNull(2);  // never shrinks
  EXPECT_EQ(l.Count, 3);
  l.SetItem(0, &A);
  l.EnsureCapacity(2);
  EXPECT_EQ(l.Capacity, 3);
  l.EnsureCapacity(8);
  EXPECT_EQ(l.Capacity, 8);
  EXPECT_EQ(Letters(l), "A--");
  l.SetCapacity(1);  // below Count: the first entries are kept
  EXPECT_EQ(Letters(l), "A");
  l.GrowthMin = 7;
  l.SetCapacity(0);
  EXPECT_EQ(l.Items, nullptr);
  EXPECT_EQ(l.Count, 0);
  EXPECT_EQ(l.GrowthMin, 7);  // growth settings survive Clear
}

namespace {
int gMemMessages = 0;
int CountingPresenter(const QString&, const QString&, int) {
  ++gMemMessages;
  return 1;
}
}  // namespace

// Storage that cannot be had shows the out-of-memory message and ends the
// work with std::bad_alloc; the list stays as it was. Run in a child process
// whose address space is limited, so that the allocation really fails.
TEST(PointerListDeathTest, AllocationFailureShowsMessageAndKeepsList) {
  if (kSanitizerOwnsTheHeap) GTEST_SKIP() << "the sanitizer needs more address space than the limit leaves";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TVList l;
        l.Add(&A);
        l.Add(&B);
        SetMessageBoxPresenter(&CountingPresenter);
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = rlim_t(8) << 30;  // 8 GiB of address space
        setrlimit(RLIMIT_AS, &limit);
        bool threw = false;
        try {
          l.SetCapacity(0x7FFFFFF0);  // 16 GiB of entries
        } catch (const std::bad_alloc&) {
          threw = true;
        }
        const bool intact = l.Count == 2 && l.Capacity == 10 && l.Items[1] == &B;
        std::_Exit(threw && intact && gMemMessages == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
