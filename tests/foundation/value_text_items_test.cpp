// Items of value texts: where the first item starts and ends, and how many
// items its first brace level holds.
#include <gtest/gtest.h>

#include <string>

#include "foundation/value_text_items.h"

namespace {

TEST(ValueTextItems, ScanValueItem) {
  const struct {
    const char* text;
    bool ok;
    size_t start, end;
    int32_t count;
  } cases[] = {
      {"{{1, 2}, {3, 4}}", true, 0, 16, 2},
      {"{1, 2}, {3, 4}}", true, 0, 6, 2},
      {" \t\r\n{1,2,3}", true, 4, 11, 3},
      {"12, 13", true, 0, 2, 1},
      {"12}", true, 0, 2, 1},
      {"", true, 0, 0, 0},
      {"  ", true, 2, 2, 0},
      {",5", true, 0, 0, 0},
      {"{}", true, 0, 2, 0},
      {"{ {  } }", true, 0, 8, 0},
      {"{{}, {}}", true, 0, 8, 2},
      {"{[2,3] 1, (4) 5}", true, 0, 16, 2},  // commas in sizes do not count
      {"[2,3] 1, 7", true, 0, 7, 1},
      {"{\"a,b}\", \"c\\\"}\"}, x", true, 0, 16, 2},  // nor those in quotes
      {"{\"a\\\\\", 2}", true, 0, 10, 2},             // an escaped backslash before the quote
      {"1]", false, 0, 0, 0},
      {"(1))", false, 0, 0, 0},
      {"[{1}]", false, 0, 0, 0},
      {"[1}]", false, 0, 0, 0},
      {"[1, 2", false, 0, 0, 0},
      {"{\"abc}", false, 0, 0, 0},
      {"{{1, 2}, {3", false, 0, 0, 0},  // braces left open
      {"{1,2", false, 0, 0, 0},
      {"{", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    size_t start = 99, end = 99;
    int32_t count = 99;
    EXPECT_EQ(ScanValueItem(c.text, start, end, count), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(count, c.count);
  }
}

}  // namespace
