// The library's text type and text routines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "str.h"

namespace stovik {
// The format test sets this to 0 before a call and reads it after. It is declared inside the
// namespace so that it names the library's own variable.
extern int StrFormatPasses;
}

using namespace stovik;

namespace {

std::string TextOf(TStrData* record) {
  std::string text = record ? StrText(record) : "<none>";
  StrRelease(record);
  return text;
}

}  // namespace

TEST(StovikStr, MakingRecordsFromTexts) {
  EXPECT_EQ(StrNew(""), nullptr);
  EXPECT_EQ(StrNew(nullptr), nullptr);
  EXPECT_EQ(StrWrap(""), nullptr);
  EXPECT_EQ(StrNewNOrNone("abc", 0), nullptr);
  EXPECT_EQ(StrNewNOrNone(nullptr, 3), nullptr);
  EXPECT_EQ(StrAllocOrNone(0, nullptr), nullptr);
  EXPECT_EQ(TextOf(StrNewN("abc", 0)), "");  // a record holding the empty text
  EXPECT_EQ(TextOf(StrNewN(nullptr, 5)), "");
  EXPECT_EQ(TextOf(StrNewN("abcdef", 4)), "abcd");
  // The length is an upper bound: copying stops at the end of the text, so 9 yields just "ab".
  EXPECT_EQ(TextOf(StrNewN("ab", 9)), "ab");
  EXPECT_EQ(TextOf(StrConcat("ab", "cd")), "abcd");
  EXPECT_EQ(TextOf(StrConcat("", "cd")), "cd");
  EXPECT_EQ(StrConcat(nullptr, ""), nullptr);
  // The count limits the second text here, whereas in StrConcatPrefixN it limits the first.
  EXPECT_EQ(TextOf(StrConcatN("ab", "cdef", 2)), "abcd");
  EXPECT_EQ(TextOf(StrConcatN("ab", "cdef", 0)), "ab");
  EXPECT_EQ(TextOf(StrConcatPrefixN("abcd", 2, "xy")), "abxy");
  EXPECT_EQ(TextOf(StrConcatPrefixN("abcd", 2, "")), "ab");
  EXPECT_EQ(StrLenN("abcdef", 3), 3);
  EXPECT_EQ(StrLenN("ab", 9), 2);
  EXPECT_EQ(StrLenN(nullptr, 9), 0);
  // Starts at -1 to show that the length is written even when no copy is returned.
  int length = -1;
  EXPECT_EQ(StrCopyRaw("", &length, 4), nullptr);
  EXPECT_EQ(length, 0);
}

TEST(StovikStr, SharingAndWrapping) {
  // The wrapped record points straight at this array, so the array has to outlive it.
  const char borrowed[] = "kept";
  TStrData* wrapped = StrWrap(borrowed);
  EXPECT_TRUE(wrapped->Borrowed);
  EXPECT_EQ(wrapped->Text, borrowed);  // no copy
  EXPECT_EQ(StrLength(wrapped), 4);    // measured
  // Sharing hands back the same record with one more reference, and each reference needs its own
  // release.
  TStrData* shared = StrShare(wrapped);
  EXPECT_EQ(shared->Refs, 2);
  StrRelease(shared);
  EXPECT_EQ(wrapped->Refs, 1);
  StrRelease(wrapped);  // frees the record, not the borrowed text
  char* buffer = nullptr;
  TStrData* again = StrWrap(borrowed);
  // The duplicate owns its text and reports the address through buffer, so the two records are
  // released separately.
  TStrData* copy = StrDup(again, &buffer);
  EXPECT_STREQ(buffer, "kept");
  EXPECT_NE(buffer, borrowed);
  StrRelease(copy);
  StrRelease(again);
}

TEST(StovikStr, HolderEditing) {
  TStr s;
  s.Append("ab");
  EXPECT_STREQ(s.Text(), "ab");
  // Kept for comparing addresses only. The holder may have released this record by then, so it
  // must not be read through.
  TStrData* before = s.Data;
  s.Append("");  // an empty text on a non-empty holder still makes a new equal record
  EXPECT_STREQ(s.Text(), "ab");
  EXPECT_NE(s.Data, before);
  s.AppendNonEmpty("");
  // Takes "cd" from "cdef", giving "abcd"; the two prepends then put ">" and a single "[" in
  // front.
  s.AppendN("cdef", 2);
  s.Prepend(">");
  s.PrependN("[[[", 1);
  EXPECT_STREQ(s.Text(), "[>abcd");
  TStr shared(s);
  s.Append("!");
  EXPECT_STREQ(shared.Text(), "[>abcd");  // a shared record is never changed in place
  // Length 0 drops the holder's record, so there is no buffer to return.
  EXPECT_EQ(s.SetLength(0), nullptr);
  EXPECT_TRUE(s.Empty());
}

TEST(StovikStr, FormattingUsesTheLocalBufferBelowEightyCharacters) {
  struct Case {
    int Length;
    int Passes;
  };
  // 79 characters and the closing zero just fill 80 bytes, so one pass is enough. At 80 characters
  // the first pass only yields the length and a second one writes the text.
  for (const Case c : {Case{0, 1}, Case{79, 1}, Case{80, 2}, Case{300, 2}}) {
    SCOPED_TRACE(c.Length);
    TStr s;
    StrFormatPasses = 0;
    const char* text = s.Format("%s", std::string(c.Length, 'x').c_str());
    EXPECT_EQ(StrFormatPasses, c.Passes);
    // An empty result leaves no record and returns null, which must not reach the std::string
    // below.
    if (c.Length == 0) {
      EXPECT_EQ(text, nullptr);
      EXPECT_TRUE(s.Empty());
    } else {
      EXPECT_EQ(std::string(text), std::string(c.Length, 'x'));
      EXPECT_EQ(s.Length(), c.Length);
    }
  }
  TStr s;
  // Gives the holder a text first, so that the null format is seen to clear it.
  s.Format("a");
  EXPECT_EQ(s.Format(nullptr), nullptr);
  EXPECT_TRUE(s.Empty());
}

TEST(StovikStr, AppendFormatKeepsWhatWasThere) {
  TStr s;
  s.Format("%d-", 12);
  // The 100 added characters exceed the local buffer, so this covers the longer route with "12-"
  // already in the holder.
  s.AppendFormat("%s", std::string(100, 'y').c_str());
  EXPECT_EQ(std::string(s.Text()), "12-" + std::string(100, 'y'));
  s.AppendFormat("%d", 7);
  EXPECT_EQ(s.Length(), 3 + 100 + 1);
  TStr made = TStr::FormatNew("%s=%d", "k", 3);
  EXPECT_STREQ(made.Text(), "k=3");
}

TEST(StovikStr, ReadingLines) {
  struct Case {
    const char* Text;
    std::vector<std::string> Lines;
  };
  // "\r\n" and "\n\r" each count as one break, but a repeated character counts as two: "a\r\rb\n"
  // reads as "a", an empty line, "b". An empty line comes back as no record, and a final break
  // starts no further line.
  const Case cases[] = {
      {"a\r\n\nb", {"a", "<none>", "b"}},
      {"a\n\rb", {"a", "b"}},
      {"a\r\rb\n", {"a", "<none>", "b"}},
      {"\n", {"<none>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    std::vector<std::string> lines;
    // StrReadLine moves the cursor past the line and its break. The loop has to test the cursor
    // and not the result, since null also stands for an empty line.
    const char* cursor = c.Text;
    while (*cursor) lines.push_back(TextOf(StrReadLine(&cursor)));
    EXPECT_EQ(lines, c.Lines);
  }
}

TEST(StovikStr, TrimmingSplittingReplacing) {
  EXPECT_EQ(StrTrim(" \t \t", nullptr), nullptr);
  EXPECT_EQ(TextOf(StrTrim(" a b ", nullptr)), "a b");
  EXPECT_EQ(TextOf(StrTrim("--x-", "-")), "x");
  TStrData* plain = StrNew("ab");
  // The result is a further reference to plain, so both pointers are released.
  TStrData* same = StrTrimStr(plain, nullptr);
  EXPECT_EQ(same, plain);  // nothing trimmed: shared
  StrRelease(same);
  StrRelease(plain);

  TStr left, right;
  // The split is at the first separator; later ones stay in the right part.
  EXPECT_TRUE(StrSplitAt("x=1=2", "=", left, right, false));
  EXPECT_STREQ(left.Text(), "x");
  EXPECT_STREQ(right.Text(), "1=2");
  // Without a separator the whole text goes left and the right part is cleared, losing the "1=2"
  // of the earlier call.
  EXPECT_FALSE(StrSplitAt("abc", "=", left, right, false));
  EXPECT_STREQ(left.Text(), "abc");
  EXPECT_TRUE(right.Empty());
  EXPECT_TRUE(StrSplitAt(" k = v ", "=", left, right, true));
  EXPECT_STREQ(left.Text(), "k");
  EXPECT_STREQ(right.Text(), "v");
  EXPECT_TRUE(StrSplitAt("=v", "=", left, right, false));
  EXPECT_TRUE(left.Empty());

  TStrData* text = StrNew("$N and $N");
  EXPECT_EQ(TextOf(StrReplace(text, "$N", "5", true)), "5 and 5");
  EXPECT_EQ(TextOf(StrReplace(text, "$N", "5", false)), "5 and $N");
  EXPECT_EQ(TextOf(StrReplace(text, "$N", "", true)), " and ");
  // An empty search text replaces nothing and gives the text back as it was.
  EXPECT_EQ(TextOf(StrReplace(text, "", "5", true)), "$N and $N");
  StrRelease(text);
  EXPECT_EQ(StrReplace(nullptr, "$N", "5", true), nullptr);
}

TEST(StovikStr, ReadingTokens) {
  struct Case {
    const char* Text;
    const char* Separators;
    const char* Skip;
    std::vector<std::string> Tokens;
  };
  // By default commas and semicolons separate, and blanks around a token are skipped. In the first
  // case the doubled quote becomes one quote, and the empty stretch between blank and semicolon is
  // a token of its own. An unclosed quote runs to the end of the text, and an empty skip set keeps
  // the blanks.
  const Case cases[] = {
      {"a, \"b\"\"c\" ;d", nullptr, nullptr, {"a", "b\"c", "", "d"}},
      {"x,,y", nullptr, nullptr, {"x", "", "y"}},
      {"\"open", nullptr, nullptr, {"open"}},
      {"\"q\"", nullptr, nullptr, {"q"}},
      {"  ", nullptr, nullptr, {}},
      {" a|b ", "|", "", {" a", "b "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    std::vector<std::string> tokens;
    const char* cursor = c.Text;
    // Bounds the loop, so a cursor that stops moving fails the test instead of hanging it.
    for (int guard = 0; guard < 20; ++guard) {
      TStr token;
      bool atEnd = false;
      StrNextToken(token, &cursor, &atEnd, nullptr, c.Separators, c.Skip);
      // The end is reported by a call that found no token, so the check comes before the push;
      // otherwise an extra empty token would be listed.
      if (atEnd) break;
      tokens.push_back(token.Text());
    }
    EXPECT_EQ(tokens, c.Tokens);
    EXPECT_EQ(*cursor, 0);
  }
}

TEST(StovikStr, PrefixAndComparison) {
  // Both -1 and 0 compare the whole prefix, while a positive count compares only that many
  // characters, so "abX" and "abY" agree at 2.
  EXPECT_TRUE(StrStartsWith("{DDS}x", "{DDS}", -1));
  EXPECT_TRUE(StrStartsWith("{DDS}x", "{DDS}", 0));
  EXPECT_FALSE(StrStartsWith("{DD", "{DDS}", -1));
  EXPECT_TRUE(StrStartsWith("abX", "abY", 2));
  struct Case {
    const char *A, *B;
    int Sign;
  };
  // Null and "" are equal and sort after a non-empty text, the reverse of strcmp for "" against
  // "a".
  for (const Case c : {Case{nullptr, nullptr, 0}, Case{nullptr, "", 0}, Case{nullptr, "a", 1},
                       Case{"a", nullptr, -1}, Case{"", nullptr, 0}, Case{"", "a", 1},
                       Case{"a", "b", -1}, Case{"b", "a", 1}, Case{"a", "a", 0}}) {
    const int r = StrCompare(c.A, c.B);
    // Only the sign of the result is fixed, so it is reduced to -1, 0 or 1 before comparing.
    EXPECT_EQ((r > 0) - (r < 0), c.Sign) << (c.A ? c.A : "null") << " " << (c.B ? c.B : "null");
  }
  EXPECT_TRUE(SameOptText(nullptr, ""));
  EXPECT_TRUE(SameOptText("a", "a"));
  EXPECT_FALSE(SameOptText("a", nullptr));
}
