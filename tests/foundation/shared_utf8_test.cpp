#include "foundation/shared_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads like a constant string; equal texts, also those of dual strings set
// from UTF-8, share one copy of the characters.
TEST(SharedUtf8, ReadsLikeAStringAndSharesItsCopy) {
  const int64_t before = DualStringTextCount();
  TDualString name;
  name.SetUtf8("shared-utf8-block");
  TSharedUtf8 a(std::string("shared-utf8-block"));
  TSharedUtf8 b = "shared-utf8-block";
  EXPECT_EQ(a.c_str(), name.Utf8Chars());
  EXPECT_EQ(b.c_str(), a.c_str());
  EXPECT_EQ(DualStringTextCount(), before + 1);

  const std::string& text = a;
  EXPECT_EQ(text, "shared-utf8-block");
  EXPECT_TRUE(a == std::string("shared-utf8-block"));
  EXPECT_TRUE(std::string("shared-utf8-block") == a);
  EXPECT_TRUE(a != "other");
  EXPECT_EQ(a + ":" + b, "shared-utf8-block:shared-utf8-block");
  EXPECT_EQ("<" + a + '>', "<shared-utf8-block>");
  EXPECT_EQ(a.substr(7, 4), "utf8");
  EXPECT_EQ(a.find_first_of(".-"), 6u);
  EXPECT_EQ(a.size(), 17u);

  b.clear();
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(b.Get(), "");
  EXPECT_STREQ(b.c_str(), "");
}

// Change works on a copy and keeps what the change left, whatever it answers.
TEST(SharedUtf8, ChangeKeepsTheEditedText) {
  TSharedUtf8 path = "Bus.a";
  const bool answer = path.Change([](std::string& text) {
    text.replace(0, 3, "Line");
    return true;
  });
  EXPECT_TRUE(answer);
  EXPECT_EQ(path.Get(), "Line.a");
  path.Change([](std::string& text) { text.clear(); });
  EXPECT_TRUE(path.empty());
}

}  // namespace
