/*
 * Checks that case folding changes ASCII letters and nothing else. A table of texts goes through
 * the string functions, and a loop over all 256 byte values compares the single-character form
 * with plain arithmetic.
 */
#include "foundation/ascii_case.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
  // std::string fields can hold a zero byte, so the last row proves that folding goes on past it.
  struct Case {
    std::string text;
    std::string lower;
    std::string upper;
  } cases[] = {
      {"", "", ""},
      {"Begin END", "begin end", "BEGIN END"},
      {"dllBlock2_X", "dllblock2_x", "DLLBLOCK2_X"},
      // The neighbours of the letters stay: '@' '[' '`' '{'.
      {"@AZ[`az{", "@az[`az{", "@AZ[`AZ{"},
      // UTF-8 sequences and bytes whose low seven bits are letters stay.
      {"Слой", "Слой", "Слой"},
      {"\xC1\xDA\xE1\xFA\x80\xFF", "\xC1\xDA\xE1\xFA\x80\xFF", "\xC1\xDA\xE1\xFA\x80\xFF"},
      {std::string("a\0B", 3), std::string("a\0b", 3), std::string("A\0B", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AsciiLower(c.text), c.lower) << c.text;
    EXPECT_EQ(AsciiUpper(c.text), c.upper) << c.text;
    EXPECT_EQ(AsciiLower(std::string_view(c.text)), c.lower) << c.text;
    EXPECT_EQ(AsciiUpper(std::string_view(c.text)), c.upper) << c.text;
  }
  EXPECT_EQ(AsciiLower("MiXeD"), "mixed");
  EXPECT_EQ(AsciiUpper("MiXeD"), "MIXED");
}

TEST(AsciiCase, EveryByte) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    // The ranges are tested on the int, so bytes from 128 up compare correctly even where char is
    // signed.
    const bool capital = b >= 'A' && b <= 'Z';
    const bool small = b >= 'a' && b <= 'z';
    EXPECT_EQ(AsciiLower(c), capital ? static_cast<char>(b + 32) : c) << b;
    EXPECT_EQ(AsciiUpper(c), small ? static_cast<char>(b - 32) : c) << b;
  }
}

}  // namespace
