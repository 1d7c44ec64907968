#include "foundation/text_keywords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The table's texts in order, written out independently of the table.
const char* const kExpectedKeywords[] = {
    "win32", "win64", "file", "file64", "name", "pos", "system", "begin", "end", "layer",
    "options", "sizeable", "showcross", "fixed", "fixpos", "cname", "hidden", "up", "down",
    "left", "right", "auto", "group", "groups", "vars", "in", "out", "port", "menu", "run",
    "matrix", "oneindex", "double", "short", "int", "float", "char", "logical", "signal",
    "struct", "runtime", "string", "type", "default", "hide", "multi", "types", "bitmaps",
    "bmp", "transparent", "datapng", "id", "data", "editor", "noauto", "window", "title",
    "scroll", "size", "open", "maximized", "buttons", "modebar", "printbar", "layerbar",
    "zoombar", "displaybar", "status", "calcbar", "noscroll", "field", "grid", "color", "rgb",
    "show", "snap", "zoom", "wallpaper", "tile", "crosscolor", "blocknames", "varnames",
    "delay", "simple", "complex", "spacing", "font", "bold", "italic", "underline", "strikeout",
    "height", "charset", "esc", "ansi", "rus", "oem", "symbol", "layers", "config", "current",
    "=", "*", "~", "-", "points", "lines", "comment", "picture", "fill", "fixangle", "fixscale",
    "angle", "scale", "xvar", "xmul", "yvar", "ymul", "anglevar", "avargrad", "cw", "scalevar",
    "showvar", "neq", "equ", "false", "greater", "less", "grequal", "lessequal", "colorvar",
    "altcolvar", "altcol", "from", "to", "dash", "dot", "dashdot", "dashdotdot", "solid",
    "inside", "empty", "width", "scalewidth", "rect", "roundrect", "corner", "ellipse",
    "diameter", "center", "sector", "segment", "arc", "label", "text", "line", "arrow", "both",
    "ctrl", "polygon", "polyline", "shape", "bevel", "raised", "lowered", "light", "dark",
    "textblock", "content", "block", "dllblock", "dll", "func", "func64", "lockw", "lockh",
    "draw", "cycle", "mouse", "pass", "setup", "hint", "key", "input", "output", "port",
    "styles", "style", "dotsize", "bus", "conn", "all", "on", "off", "var", "additional", "gr",
    "pictures", "ver", "version", "rev", "dlldata", "enddlldata", "blob", "endblob", "print",
    "page", "portrait", "landscape", "zone", "pgnum", "combine", "links", "match", "before",
    "after", "actions", "sel", "apply", "delete", "lib", "tree", "autocomp", "model", "alt",
    "layout", "vcenter", "hcenter", "parent", "ext", "format", "tools", "param", "noborder",
    "nofill", "class", "classes", "curclasses", "global", "object", "languages", "lang",
    "csvdelim", "translate", "notranslate", "transid", "linkstyle", "schemeglobal", "matchback",
    "noedit", "noeditchildren", "classfilters", "filter", "option", "and", "or", "single", "op",
    "not", "seq", "classonly", "showrem", "windowconfig", "windowconfigtranslid",
};

}  // namespace

TEST(TextKeywords, TableHoldsTheKeywordsInOrder) {
  static_assert(sizeof kExpectedKeywords / sizeof kExpectedKeywords[0] == kTextKeywordCount);
  const char* const* table = TextKeywordTable();
  for (int i = 0; i < kTextKeywordCount; ++i) EXPECT_STREQ(table[i], kExpectedKeywords[i]) << i;
  // The table is static data: every call gives the same entries, and each
  // entry is its named constant.
  EXPECT_EQ(TextKeywordTable(), table);
  EXPECT_EQ(table[0], Kw_win32);
  EXPECT_EQ(table[7], Kw_begin);
  EXPECT_EQ(table[kTextKeywordCount - 1], Kw_windowconfigtranslid);
  // "port" has two entries of its own with the same text.
  EXPECT_EQ(table[27], Kw_port);
  EXPECT_EQ(table[185], Kw_port2);
  EXPECT_NE(static_cast<const void*>(Kw_port), static_cast<const void*>(Kw_port2));
  EXPECT_STREQ(Kw_port2, "port");
  EXPECT_STREQ(Kw_equal, "=");
  EXPECT_STREQ(Kw_star, "*");
  EXPECT_STREQ(Kw_tilde, "~");
  EXPECT_STREQ(Kw_minus, "-");
  for (int i = 0; i < kTextKeywordCount; ++i)
    for (const char* p = table[i]; *p; ++p) EXPECT_FALSE(*p >= 'A' && *p <= 'Z') << table[i];
}

TEST(TextKeywords, Punctuation) {
  const char* const* p = TextPunctuationTable();
  EXPECT_STREQ(p[0], " ");
  EXPECT_STREQ(p[1], "+");
  EXPECT_STREQ(p[2], "\"");
  EXPECT_STREQ(p[3], "\\");
  EXPECT_STREQ(p[4], ",");
  EXPECT_EQ(p[1], KwJoin);
  EXPECT_EQ(KwJoinChar, KwJoin[0]);
}

TEST(TextKeywords, MatchTextKeyword) {
  struct Case {
    const char* text;
    const char* keyword;
    bool match;
    int32_t skip;
  } cases[] = {
      {"begin 5", "begin", true, 6},
      {"begin", "begin", true, 5},
      {"beginning", "begin", false, -1},
      {"begin+", "begin", true, 6},
      {"begin\t\"x\"", "begin", true, 6},
      {"begin\r\n", "begin", true, 6},
      {"BEGIN 1", "begin", true, 6},   // keywords are read without regard to case
      {"Rgb 1 2 3", "rgb", true, 4},
      {"begi", "begin", false, -1},
      {" begin", "begin", false, -1},
      {"= 1 2", "=", true, 2},
      {"=1", "=", false, -1},
      {"", "begin", false, -1},
      {"", "", true, 0},
      {" x", "", true, 1},
  };
  for (const auto& c : cases) {
    int32_t skip = -1;
    EXPECT_EQ(MatchTextKeyword(c.text, c.keyword, &skip), c.match) << c.text;
    if (c.match) {
      EXPECT_EQ(skip, c.skip) << c.text;
    }
    EXPECT_EQ(MatchTextKeywordStr(c.text, c.keyword, nullptr), c.match) << c.text;
  }
  EXPECT_FALSE(MatchTextKeyword(nullptr, "begin"));
  EXPECT_TRUE(MatchTextKeywordStr("end", std::string(Kw_end)));
}

TEST(TextKeywords, KeywordValueTexts) {
  EXPECT_EQ(TextKeywordString(Kw_name, "a\"b"), "name \"a\\\"b\"");
  EXPECT_EQ(TextKeywordString("text", "\xD0\x96\n"), "text \"\xD0\x96\\n\"");
  EXPECT_EQ(TextKeywordUnsigned(Kw_color, static_cast<uint32_t>(-1)), "color 4294967295");
  EXPECT_EQ(TextKeywordInt(Kw_pos, -1), "pos -1");
  EXPECT_EQ(TextKeywordInt(Kw_pos, INT32_MIN), "pos -2147483648");
  EXPECT_EQ(TextKeywordIntPair(Kw_size, 640, -480), "size 640 -480");
}

TEST(TextKeywords, EscapeAndUnescape) {
  struct Case {
    std::string plain;
    std::string escaped;
  } cases[] = {
      {"\r\n", "\\r\\n"},
      {"a\\b", "a\\\\b"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"tab\there", "tab\there"},
      {"\xD0\x96\xD0\xB8\\", "\xD0\x96\xD0\xB8\\\\"},
      {"", ""},
      // Longer texts, searched for their first escape another way.
      {std::string(40, 'x') + "\"q\n", std::string(40, 'x') + "\\\"q\\n"},
      {std::string(33, 'y'), std::string(33, 'y')},
  };
  // One reused buffer: nothing of an earlier value stays behind.
  std::string reused = "left over from before";
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeTextValue(c.plain, false), c.escaped);
    EXPECT_EQ(EscapeTextValue(c.plain, true), "\"" + c.escaped + "\"");
    EXPECT_EQ(UnescapeTextValue(c.escaped), c.plain);
    UnescapeTextValueInto(reused, c.escaped);
    EXPECT_EQ(reused, c.plain);
  }
  EXPECT_EQ(UnescapeTextValue("\\t"), "t");
  EXPECT_EQ(UnescapeTextValue("end\\"), "end\\");  // a lone final backslash is kept
  UnescapeTextValueInto(reused, "end\\");
  EXPECT_EQ(reused, "end\\");
  EXPECT_EQ(EscapeTextValueW(QStringLiteral(u"Ж\""), true), "\"\xD0\x96\\\"\"");
}

TEST(TextKeywords, QuoteLongTextValue) {
  EXPECT_EQ(QuoteLongTextValue("abcdefghijkl", 2, 5),
            "\"abcde\"+\r\n  +\"fghij\"+\r\n  +\"kl\"");
  EXPECT_EQ(QuoteLongTextValue("abcdefghijkl", 2, 2),
            "\"abcde\"+\r\n  +\"fghij\"+\r\n  +\"kl\"");
  EXPECT_EQ(QuoteLongTextValue("abcdefghijkl", -1, 6), "\"abcdef\"+\r\n+\"ghijkl\"");
  EXPECT_EQ(QuoteLongTextValue("short", 4, 5), "\"short\"");
  EXPECT_EQ(QuoteLongTextValue("a\"b", 0, 100), "\"a\\\"b\"");

  // Cyrillic letters are two bytes each: pieces of 4 bytes, never a split
  // character.
  const std::string cyr = "\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94";  // АБВГД
  EXPECT_EQ(QuoteLongTextValue(cyr, 0, 5),
            "\"\xD0\x90\xD0\x91\"+\r\n+\"\xD0\x92\xD0\x93\"+\r\n+\"\xD0\x94\"");
  // A four-byte character with a longest piece of 5.
  const std::string emoji = "a\xF0\x9F\x98\x80" "b\xF0\x9F\x98\x80";
  EXPECT_EQ(QuoteLongTextValue(emoji, 0, 5),
            "\"a\xF0\x9F\x98\x80\"+\r\n+\"b\xF0\x9F\x98\x80\"");
  const std::string emoji2 = "ab\xF0\x9F\x98\x80" "cd";
  EXPECT_EQ(QuoteLongTextValue(emoji2, 0, 5),
            "\"ab\"+\r\n+\"\xF0\x9F\x98\x80" "c\"+\r\n+\"d\"");
}
