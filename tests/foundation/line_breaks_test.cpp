#include "foundation/line_breaks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LineBreaks, ModesAsTheirTable) {
  const struct {
    const char* in;
    int32_t mode;
    const char* out;
  } cases[] = {
      {"a\r\nb\rc", 1, "a\nb\rc"},
      {"a\r\nb\rc", 2, "a\r\nbc"},  // with any LF every CR goes first
      {"a\r\nb\rc", 3, "a bc"},
      {"a\nb", 2, "a\r\nb"},
      {"a\r\n\r\nb", 2, "a\r\n\r\nb"},
      {"x\ry", 2, "x\ry"},  // no LF: byte for byte equal, CR included
      {"a\n", 3, "a "},
      {"a\n\nb", 1, "a\n\nb"},
      {"a\r\nb", 0, "a\r\nb"},
      {"a\r\nb", 4, "a\r\nb"},
      {"a\r\nb", -1, "a\r\nb"},
      {"\xD0\xAF\r\n\xFF", 1, "\xD0\xAF\n\xFF"},  // other bytes pass unchanged
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertLineBreaks(c.mode, c.in), c.out) << c.mode << " " << c.in;
  EXPECT_EQ(ToCrLfText(0, "a\nb\r"), "a\nb\r");  // the flag 0 keeps any text
  EXPECT_EQ(ToCrLfText(2, "a\nb"), "a\r\nb");
}

TEST(LineBreaks, NullAndWideTexts) {
  for (int32_t mode = 0; mode <= 4; ++mode) EXPECT_EQ(ConvertLineBreaks(mode, nullptr), "");
  EXPECT_EQ(ToLfText(nullptr), "");
  EXPECT_EQ(ToCrLfText(1, nullptr), "");
  EXPECT_EQ(WideToLfText(nullptr), "");
  EXPECT_EQ(LinesToOneLine(""), "");
  EXPECT_EQ(WideToLfText(u"Я\r\nb\rc"), "\xD0\xAF\nb\rc");
  EXPECT_EQ(WideToLfText(u"Я\nb"), "\xD0\xAF\nb");
}

}  // namespace
