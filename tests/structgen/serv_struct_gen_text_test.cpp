#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "structgen/serv_struct_gen_holder.h"

namespace {

using TLines = std::vector<std::string>;

std::string Blanks(size_t n) { return std::string(n, ' '); }

// The member list: a comment entry before the first field, a field with two
// comment lines, a text field with its alias, an array and a blank line.
// "const char*" + "NameA" + 15 moves the comment column from 30 to 31.
TEST(ServStructGenText, TheBodyOpensOnTheFirstFieldAndAlignsEveryField) {
  TServStructGenHolder holder;
  ASSERT_TRUE(holder.LoadDefinitionText(
      "struct S\n"
      "rem head\n"
      "field int32_t x \"the x\"\n"
      "... more\n"
      "field \"const char*\" NameA\n"
      "alias Name \"#ifndef W\"\n"
      "arrayfield char Buf 16\n"
      ".\n"));
  const TLines expected = {
      "  // head",
      "{ union",
      "    { int32_t x;" + Blanks(15) + "// the x",
      Blanks(31) + "// more",
      "      ZPXBIGGESTTYPE align0;",
      "    };",
      "  union",
      "    { const char* NameA;",
      "      ZPXBIGGESTTYPE align1;",
      "      #ifndef W",
      "        const char* Name;",
      "      #endif",
      "    };",
      "  union",
      "    { char Buf[16];",
      "      ZPXBIGGESTTYPE align2[1+(16)*sizeof(char)/sizeof(ZPXBIGGESTTYPE)];",
      "    };",
      "",
  };
  EXPECT_EQ(holder.Structs[0]->BodyText(), expected);
}

TEST(ServStructGenText, ADeclarationLongerThanTheColumnTakesItsCommentDirectly) {
  TServStructGenHolder holder;
  ASSERT_TRUE(holder.LoadDefinitionText("struct S\nfield int a c1\nfield long b c2\n"));
  holder.Structs[0]->Fields[1].Type = std::string(20, 't');  // longer than the column
  const TLines body = holder.Structs[0]->BodyText();
  // Column 20 + 1 + 15 = 36.
  EXPECT_EQ(body[1], "    { int a;" + Blanks(36 - 12) + "// c1");
  EXPECT_EQ(body[5], "    { " + std::string(20, 't') + " b;" + Blanks(36 - 29) + "// c2");
}

// Steps of the offsets check: structure numbers count every structure,
// entry numbers every entry; one alias group per alias name (without regard
// to case), written after its first field under that field's condition.
TEST(ServStructGenText, OffsetStepsNumberRecordsAndGroupAliases) {
  TServStructGenHolder holder;
  ASSERT_TRUE(holder.LoadDefinitionText(
      "struct S0\nfield int q\n"
      "mainstruct 1\n"
      "struct S1\n"
      "rem head\n"
      "field int a\nalias X \"#if A\"\n"
      ".\n"
      "field int b\nalias x \"#if B\"\n"
      "field int c\nalias Y \"#if C\"\n"
      "struct S2\nfield int z\n"));
  const TLines expected = {
      "  _o(S1,1)",
      "    _f(S1,a) // 1",
      "      _co_start",
      "      #if A",
      "        _co_check(S1,a,X)",
      "      #endif",
      "      #if A",
      "        _co_check(S1,b,X)",
      "      #endif",
      "      _co_end(S1,X)",
      "    _f(S1,b) // 3",
      "    _f(S1,c) // 4",
      "      _co_start",
      "      #if C",
      "        _co_check(S1,c,Y)",
      "      #endif",
      "      _co_end(S1,Y)",
      "  _o(S2,2)",
      "    _f(S2,z) // 0",
  };
  EXPECT_EQ(holder.GlobalText(kServGenServOffset, 8), expected);
}

TEST(ServStructGenText, FunctionTablesAndAliasesFollowTheIndentation) {
  TServStructGenHolder holder;
  ASSERT_TRUE(holder.LoadDefinitionText(
      "func zpxA void* gpa zpxAExport rem \"the A\"\n"
      "alias oldA \"#ifdef OLD\"\n"
      "rem grp\n"
      "func zpxB int\n"
      "alias oldB \"#ifdef OLD\"\n"
      "func zpxC int\n"
      "alias oldC \"#ifdef NEW\"\n"));
  EXPECT_EQ(holder.GlobalText(kServGenFuncGet, 2),
            (TLines{"  _ZPX_AUX_FUNC(zpxA,void*,\"zpxAExport\") // the A", "  // grp",
                    "  _ZPX_AUX_FUNC(zpxB,int,\"zpxB\")", "  _ZPX_AUX_FUNC(zpxC,int,\"zpxC\")"}));
  EXPECT_EQ(holder.GlobalText(kServGenFuncVars, 0),
            (TLines{"_ZPX_AUX_FUNC(zpxA,void*) // the A", "// grp", "_ZPX_AUX_FUNC(zpxB,int)",
                    "_ZPX_AUX_FUNC(zpxC,int)"}));
  EXPECT_EQ(holder.GlobalText(kServGenFuncAliases, 2),
            (TLines{"  #ifdef OLD", "      #define oldA zpxA", "      #define oldB zpxB",
                    "  #endif // #ifdef OLD", "  #ifdef NEW", "      #define oldC zpxC",
                    "  #endif // #ifdef NEW"}));
}

}  // namespace
