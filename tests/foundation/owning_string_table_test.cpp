/*
 * Checks, by counting live objects in gAlive, that a string-keyed table makes an object on the
 * first request for a key, returns the same object for a repeated key, keeps its items in key
 * order and deletes them on Clear and on destruction.
 */
#include "foundation/owning_string_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int gAlive = 0;

struct TCounted {
  TCounted() { ++gAlive; }
  ~TCounted() { --gAlive; }
  std::string Text;
};

TEST(OwningStringTable, OwnsOneObjectPerKeyUntilClearedOrDestroyed) {
  gAlive = 0;
  {
    TOwningStringTable<TCounted> table;
    bool added = false;
    TCounted* b = table.FindOrAddItem("b", &added);
    EXPECT_TRUE(added);
    b->Text = "second";
    // Added after "b" yet expected at index 0 below, so the test depends on ordering by key and
    // not by insertion.
    table.FindOrAddItem("a")->Text = "first";
    EXPECT_EQ(table.FindOrAddItem("b", &added), b);  // found, not made again
    EXPECT_FALSE(added);
    EXPECT_EQ(gAlive, 2);
    // The objects move with their keys.
    ASSERT_EQ(table.Count, 2);
    EXPECT_EQ(table.ItemAt(0)->Text, "first");
    EXPECT_EQ(table.ItemAt(1), b);
    EXPECT_EQ(table.FindItem("b"), b);
    EXPECT_EQ(table.FindItem("c"), nullptr);
    EXPECT_EQ(table.FindItem(nullptr), nullptr);
    EXPECT_EQ(table.ItemAt(2), nullptr);
    EXPECT_EQ(table.ItemAt(-1), nullptr);

    table.Clear();
    EXPECT_EQ(gAlive, 0);
    EXPECT_EQ(table.Count, 0);
    table.FindOrAddItem("again");
    EXPECT_EQ(gAlive, 1);
  }
  EXPECT_EQ(gAlive, 0);  // the destructor deleted the rest
}

}  // namespace
