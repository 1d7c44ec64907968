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

TEST(LowerWord, EveryLengthAndByteNearTheCapitals) {
  // Bytes whose low seven bits are capitals (0xC1..0xDA) must stay, and the
  // neighbours of 'A' and 'Z' too, at every place of words of every length
  // the lowering takes in different pieces.
  const std::string alphabet = "@AZ[`az{\xC1\xDA\x80\xFFmQ";
  for (size_t length = 1; length <= 60; ++length) {
    for (size_t shift = 0; shift < alphabet.size(); ++shift) {
      std::string word;
      for (size_t i = 0; i < length; ++i) word += alphabet[(i + shift) % alphabet.size()];
      std::string lowered = word;
      for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      EXPECT_EQ(TLowerWord(word).View(), lowered) << length << " " << shift;
    }
  }
}

TEST(LowerWord, ReassignedWordReplacesTheLongForm) {
  TLowerWord word(std::string(60, 'Q'));
  word.Assign("Id");
  EXPECT_EQ(word.View(), "id");
  word.Assign(std::string(70, 'R'));
  EXPECT_EQ(word.View(), std::string(70, 'r'));
}

}  // namespace
