#include "foundation/c_source_escapes.h"

#include "foundation/c_text_copies.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct FreeText {
  void operator()(void* p) const { std::free(p); }
};
using TOwnedText = std::unique_ptr<char, FreeText>;

std::string Quoted(const char* text) {
  TOwnedText result(QuotedHighCharsToCodes(text));
  return result ? std::string(result.get()) : std::string("<null>");
}

// The UTF-8 bytes of "Я" and their escapes.
#define YA "\xD0\xAF"
#define YA_ESC "\\xD0\\xAF"

TEST(CSourceEscapes, EscapeHighCharsText) {
  const struct {
    std::string in;
    std::string out;
    bool changed;
  } cases[] = {
      {"x\xD0\x90" "1a-2", "x\\xD0\\x90\\x31\\x61-2", true},  // digits after escapes too
      {"a1", "a1", false},
      {"", "", false},
      {YA "g" YA "F", YA_ESC "g" YA_ESC "\\x46", true},  // g is no hexadecimal digit
      {"\xFF", "\\xFF", true},
  };
  for (const auto& c : cases) {
    bool changed = !c.changed;
    EXPECT_EQ(EscapeHighCharsText(c.in, &changed), c.out) << c.in;
    EXPECT_EQ(changed, c.changed) << c.in;
  }
  EXPECT_EQ(EscapeHighCharsText(YA), YA_ESC);  // the flag is optional
}

TEST(CSourceEscapes, OnlyPlainLiteralsChange) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"s = \"" YA "A\";", "s = \"" YA_ESC "\\x41\";"},
      {"// \"" YA "\"\n\"" YA "\"", "// \"" YA "\"\n\"" YA_ESC "\""},  // line comment
      {"/* \"" YA "\" */ \"" YA "\"", "/* \"" YA "\" */ \"" YA_ESC "\""},  // block comment
      {"/*/ \"" YA "\" */x", "/*/ \"" YA "\" */x"},  // "/*/" does not end the comment
      {"L\"" YA "\"", "L\"" YA "\""},                  // wide literal
      {"u8\"" YA "\" \"" YA "\"", "u8\"" YA "\" \"" YA "\""},  // prefix, then joined literal
      {"L\"a\"\r\n  \"" YA "\" + \"" YA "\"",  // a joined literal, then code breaks the join
       "L\"a\"\r\n  \"" YA "\" + \"" YA_ESC "\""},
      {"L\"a\" /* c */ \"" YA "\"", "L\"a\" /* c */ \"" YA "\""},  // comments keep the join
      {"x = " YA ";", "x = " YA ";"},                           // code
      {"\"\\\\\" " YA " \"" YA "\"", "\"\\\\\" " YA " \"" YA_ESC "\""},  // escaped backslash closes
      {"\"a\\\"" YA "\"", "\"a\\\"" YA_ESC "\""},                      // escaped quote does not
      {"\"" YA "\n" YA, "\"" YA_ESC "\n" YA},                        // a line break ends a literal
      {"\"" YA, "\"" YA_ESC},                                        // a literal left open
      {"'\"' " YA "'\"'", "'\"' " YA_ESC "'\"'"},  // no character literals: a quote opens
      {"f(\"" YA "\")", "f(\"" YA_ESC "\")"},
  };
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.in), c.out) << c.in;
}

TEST(CSourceEscapes, UnchangedTextIsACopy) {
  const char* text = "int a = 1; // \xD0\xAF\n\"plain\"";
  TOwnedText copy(QuotedHighCharsToCodes(text));
  ASSERT_NE(copy.get(), nullptr);
  EXPECT_NE(copy.get(), text);
  EXPECT_STREQ(copy.get(), text);
  EXPECT_EQ(QuotedHighCharsToCodes(nullptr), nullptr);
  EXPECT_EQ(QuotedHighCharsToCodes(""), nullptr);
}

TEST(CTextCopies, CopiesAndEmptyTexts) {
  TOwnedText copy(AllocCTextCopy("ab", true));
  EXPECT_STREQ(copy.get(), "ab");
  EXPECT_EQ(AllocCTextCopy("", true), nullptr);
  EXPECT_EQ(AllocCTextCopy(nullptr, true), nullptr);
  TOwnedText empty(AllocCTextCopy(nullptr, false));
  ASSERT_NE(empty.get(), nullptr);
  EXPECT_EQ(empty.get()[0], 0);
  TOwnedText e8(NewEmptyCText());
  ASSERT_NE(e8.get(), nullptr);
  EXPECT_EQ(e8.get()[0], 0);
  std::unique_ptr<char16_t, FreeText> e16(NewEmptyWideCText());
  ASSERT_NE(e16.get(), nullptr);
  EXPECT_EQ(e16.get()[0], 0);
}

}  // namespace
