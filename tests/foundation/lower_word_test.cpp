#include "foundation/lower_word.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LowerWord, LowersAsciiAndComparesWholeWords) {
  struct Case {
    std::string word;
    std::string lowered;
  } cases[] = {
      {"", ""},
      {"Begin", "begin"},
      {"END", "end"},
      {"dllBlock2_X", "dllblock2_x"},
      {"Слой", "Слой"},  // bytes above 0x7F stay as they are
      {std::string(47, 'A'), std::string(47, 'a')},
      {std::string(48, 'B'), std::string(48, 'b')},
      {std::string(49, 'C') + "Z", std::string(49, 'c') + "z"},  // beyond the small buffer
  };
  for (const auto& c : cases) {
    const TLowerWord word(c.word);
    EXPECT_EQ(word.View(), c.lowered) << c.word;
    EXPECT_EQ(word.Str(), c.lowered) << c.word;
    EXPECT_EQ(word.empty(), c.word.empty()) << c.word;
  }
  const TLowerWord word("Points");
  EXPECT_TRUE(word == "points");
  EXPECT_FALSE(word == "point");    // a keyword that is a prefix
  EXPECT_FALSE(word == "pointsx");  // a keyword the word is a prefix of
  EXPECT_TRUE(word != "Points");
}

TEST(LowerWord, ReassignedWordReplacesTheLongForm) {
  TLowerWord word(std::string(60, 'Q'));
  word.Assign("Id");
  EXPECT_EQ(word.View(), "id");
  word.Assign(std::string(70, 'R'));
  EXPECT_EQ(word.View(), std::string(70, 'r'));
}

}  // namespace
