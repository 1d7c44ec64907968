/*
 * Checks that equal texts share one entry and that the entry goes when its last holder does.
 * Counts are compared with a value read at the start of the test, because the counter is shared
 * and other holders may already have entries in it.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/interned_string.h"

namespace {

TEST(InternedString, EqualTextsShareOneEntryThatGoesWithItsLastHolder) {
  const int64_t before = InternedStringCount();
  {
    TInternedString a(std::string("interned-test-text"));
    TInternedString b;
    b = std::string("interned-test-text");
    TInternedString c = a;
    EXPECT_EQ(InternedStringCount(), before + 1);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == "interned-test-text");
    EXPECT_FALSE(a == "other");
    // a and c still hold the first text, so giving b a new one adds an entry: before + 2.
    b = std::string("interned-test-other");
    EXPECT_EQ(InternedStringCount(), before + 2);
    EXPECT_EQ(a.Get(), "interned-test-text");
    EXPECT_EQ(b.Get(), "interned-test-other");
  }
  EXPECT_EQ(InternedStringCount(), before);
}

TEST(InternedString, EmptyTextHoldsNothing) {
  const int64_t before = InternedStringCount();
  TInternedString empty;
  TInternedString set(std::string(""));
  EXPECT_TRUE(empty.empty());
  EXPECT_TRUE(set.empty());
  EXPECT_EQ(empty.Get(), "");
  EXPECT_TRUE(empty == set);
  EXPECT_EQ(InternedStringCount(), before);
  TInternedString text(std::string("x-interned"));
  text.clear();
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(InternedStringCount(), before);
}

TEST(InternedString, AssignedItsOwnTextKeepsIt) {
  TInternedString a(std::string("self-assigned"));
  // a is the sole holder here, so an assignment that released the old entry before taking in the
  // new text could lose the very text it is reading.
  a = a.Get();
  EXPECT_EQ(a.Get(), "self-assigned");
  a = a;
  EXPECT_EQ(a.Get(), "self-assigned");
}

}  // namespace
