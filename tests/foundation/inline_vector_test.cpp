#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/inline_vector.h"

namespace {

// Counts the living objects, so that a lost or twice destroyed element shows.
struct TInlineCounted {
  static inline int Live = 0;
  explicit TInlineCounted(int value) : Value(value) { ++Live; }
  ~TInlineCounted() { --Live; }
  int Value;
};

using TInlineOwners = TInlineVector<std::unique_ptr<TInlineCounted>, 2>;

class InlineVectorOwners : public ::testing::Test {
 protected:
  void SetUp() override { TInlineCounted::Live = 0; }
  void TearDown() override { EXPECT_EQ(TInlineCounted::Live, 0); }

  static TInlineOwners Owners(std::initializer_list<int> values) {
    TInlineOwners list;
    for (int v : values) list.push_back(std::make_unique<TInlineCounted>(v));
    return list;
  }
  static std::vector<int> ValuesOf(const TInlineOwners& list) {
    std::vector<int> values;
    for (const auto& p : list) values.push_back(p ? p->Value : -1);
    return values;
  }
};

TEST(InlineVector, HeapPointerSharesTheInlineRoom) {
  // The sizes the memory of many connections depends on.
  static_assert(sizeof(TInlineVector<std::unique_ptr<int>, 2>) == sizeof(std::vector<int>));
  static_assert(sizeof(TInlineVector<std::unique_ptr<int>, 1>) == 16);
  static_assert(sizeof(TInlineVector<int32_t, 2>) == 16);
  static_assert(!std::is_copy_constructible_v<TInlineOwners>);
  static_assert(std::is_copy_constructible_v<TInlineVector<std::string, 2>>);
}

// Grows past the room in place, keeps order, and comes back into place once
// few enough remain.
TEST(InlineVector, GrowsPastTheRoomAndShrinksBackIntoPlace) {
  struct TCase {
    int count;        // pushed
    int keep;         // left after erasing from the front
    bool inlineAfter; // after shrink_to_fit
    size_t capacityAfter;
  };
  const TCase cases[] = {
      {2, 2, true, 3},  // never left its place
      {3, 3, true, 3},  {3, 2, true, 3},  {4, 4, false, 4},
      {9, 1, true, 3},  {9, 5, false, 5}, {9, 0, true, 3},
  };
  for (const TCase& c : cases) {
    TInlineVector<int32_t, 3> list;
    std::vector<int32_t> expected;
    for (int i = 0; i < c.count; ++i) {
      list.push_back(i * 10);
      expected.push_back(i * 10);
    }
    EXPECT_EQ(list.is_inline(), c.count <= 3) << c.count;
    const int32_t* before = list.data();
    list.erase(list.begin(), list.begin() + (c.count - c.keep));
    expected.erase(expected.begin(), expected.begin() + (c.count - c.keep));
    EXPECT_EQ(list.data(), before) << "erase keeps the room";
    list.shrink_to_fit();
    EXPECT_EQ(list.is_inline(), c.inlineAfter) << c.count << " " << c.keep;
    EXPECT_EQ(list.capacity(), c.capacityAfter) << c.count << " " << c.keep;
    EXPECT_EQ(std::vector<int32_t>(list.begin(), list.end()), expected) << c.count;
    // And grows again from wherever it is.
    list.push_back(-1);
    expected.push_back(-1);
    EXPECT_EQ(std::vector<int32_t>(list.begin(), list.end()), expected) << c.count;
  }
}

// Inserting and erasing single elements and ranges, in place and on the
// heap, against a std::vector doing the same.
TEST_F(InlineVectorOwners, InsertAndEraseMatchAVector) {
  struct TCase {
    int initial;
    int insertAt;
    int eraseFrom;
    int eraseTo;
  };
  const TCase cases[] = {
      {0, 0, 0, 1},  // into an empty list, then erase it again
      {1, 0, 0, 0},  // before the only element (fits in place), empty erase
      {1, 1, 1, 2},  // after it
      {2, 1, 0, 2},  // the middle of a full room: goes to the heap
      {2, 2, 2, 3},
      {4, 0, 1, 4},  // on the heap
      {4, 2, 0, 5},  // down to nothing
      {5, 5, 3, 4},
  };
  for (const TCase& c : cases) {
    TInlineOwners list;
    std::vector<int> expected;
    for (int i = 0; i < c.initial; ++i) {
      list.push_back(std::make_unique<TInlineCounted>(i));
      expected.push_back(i);
    }
    auto at = list.insert(list.begin() + c.insertAt, std::make_unique<TInlineCounted>(100));
    EXPECT_EQ((*at)->Value, 100);
    expected.insert(expected.begin() + c.insertAt, 100);
    EXPECT_EQ(ValuesOf(list), expected) << c.initial << " insert at " << c.insertAt;

    auto next = list.erase(list.begin() + c.eraseFrom, list.begin() + c.eraseTo);
    expected.erase(expected.begin() + c.eraseFrom, expected.begin() + c.eraseTo);
    EXPECT_EQ(next - list.begin(), c.eraseFrom);
    EXPECT_EQ(ValuesOf(list), expected) << c.initial << " erase " << c.eraseFrom;
    EXPECT_EQ(TInlineCounted::Live, static_cast<int>(expected.size()));
    if (!list.empty()) {
      list.erase(list.begin());
      expected.erase(expected.begin());
      EXPECT_EQ(ValuesOf(list), expected);
    }
  }
}

// The whole list moved out: the source ends empty and usable, the objects
// stay where they are and live once.
TEST_F(InlineVectorOwners, MovingOutLeavesTheSourceEmpty) {
  for (int count : {1, 2, 3, 6}) {
    TInlineOwners list;
    std::vector<const TInlineCounted*> objects;
    for (int i = 0; i < count; ++i) {
      list.push_back(std::make_unique<TInlineCounted>(i));
      objects.push_back(list.back().get());
    }
    TInlineOwners old = std::move(list);
    EXPECT_TRUE(list.empty()) << count;
    EXPECT_TRUE(list.is_inline()) << count;
    ASSERT_EQ(old.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) EXPECT_EQ(old[i].get(), objects[i]) << count;
    EXPECT_EQ(TInlineCounted::Live, count);

    // The emptied source takes new elements; moving them over a filled list
    // drops that list's old ones once.
    list.push_back(std::make_unique<TInlineCounted>(50));
    old = std::move(list);
    EXPECT_EQ(ValuesOf(old), std::vector<int>{50});
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(TInlineCounted::Live, 1);
    TInlineOwners& same = old;
    old = std::move(same);
    EXPECT_EQ(ValuesOf(old), std::vector<int>{50});
  }
}

TEST_F(InlineVectorOwners, TakesTheElementsOfAStdVector) {
  for (int count : {0, 2, 5}) {
    std::vector<std::unique_ptr<TInlineCounted>> made;
    std::vector<int> expected;
    for (int i = 0; i < count; ++i) {
      made.push_back(std::make_unique<TInlineCounted>(i));
      expected.push_back(i);
    }
    TInlineOwners list = Owners({7, 8, 9});
    list = std::move(made);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(ValuesOf(list), expected);
    EXPECT_EQ(list.is_inline(), count <= 2);
    EXPECT_EQ(TInlineCounted::Live, count);
  }
}

TEST_F(InlineVectorOwners, ResizePopAndClearDestroyOnce) {
  TInlineOwners list = Owners({1, 2, 3, 4});
  list.pop_back();
  EXPECT_EQ(TInlineCounted::Live, 3);
  list.resize(5);
  EXPECT_EQ(ValuesOf(list), (std::vector<int>{1, 2, 3, -1, -1}));
  list.resize(1);
  EXPECT_EQ(ValuesOf(list), std::vector<int>{1});
  EXPECT_EQ(TInlineCounted::Live, 1);
  list.clear();
  EXPECT_EQ(TInlineCounted::Live, 0);
  EXPECT_FALSE(list.is_inline()) << "clear keeps the room";
  list.shrink_to_fit();
  EXPECT_TRUE(list.is_inline());
}

// A value taken from the list itself survives the growth or shift it causes.
TEST(InlineVector, ValuesFromTheListItself) {
  TInlineVector<std::string, 2> list{"a long text that lives on the heap", "b"};
  list.push_back(list[0]);  // grows past the room
  list.insert(list.begin(), list.back());
  list.insert(list.begin() + 2, list[1]);
  list.reserve(list.size());
  list.emplace_back(list.front());
  const std::string s = "a long text that lives on the heap";
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
            (std::vector<std::string>{s, s, s, "b", s, s}));
  list.resize(8, list[3]);
  EXPECT_EQ(list[7], "b");
  list.assign(3, list[7]);
  EXPECT_EQ(std::vector<std::string>(list.rbegin(), list.rend()),
            (std::vector<std::string>{"b", "b", "b"}));
  TInlineVector<std::string, 2> copy = list;
  EXPECT_TRUE(copy == list);
  copy.back() = "c";
  EXPECT_FALSE(copy == list);
}

}  // namespace
