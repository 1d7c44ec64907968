#include <gtest/gtest.h>

#include <string>

#include "structgen/serv_struct_gen_holder.h"

namespace {

const std::string kHead =
    "action define \"// @NAME@ begin\" \"// @NAME@ end\"\n"
    "action servoffset \"// steps\" \"// end steps\"\n"
    "file a.h define\n";

struct TRejectedCase {
  const char* What;
  std::string Text;
  std::string Line;  // the line the load error shows
};

// Every rejected line stops the reading; LastLine names it.
TEST(ServStructDefinition, ARejectedLineStopsTheReadingAndIsKept) {
  const TRejectedCase cases[] = {
      {"file naming define before its action",
       "file a.h define\naction define \"//@NAME@\" \"//end\"\n", "file a.h define"},
      {"define marker without @NAME@", "action define \"// begin\" \"// end\"\n",
       "action define \"// begin\" \"// end\""},
      {"unknown action kind", "action other s e\n", "action other s e"},
      {"empty end marker", "action servoffset s \"\"\n", "action servoffset s \"\""},
      {"second action of a kind", kHead + "action define \"x@NAME@\" y\n",
       "action define \"x@NAME@\" y"},
      {"file names differing in case", kHead + "file A.H servoffset\n", "file A.H servoffset"},
      {"file without kind word", kHead + "file b.h\n", "file b.h"},
      {"file with unknown kind word", kHead + "file b.h servoffset funcs\n",
       "file b.h servoffset funcs"},
      {"file with undeclared action", kHead + "file b.h funcget\n", "file b.h funcget"},
      {"field outside a structure", kHead + "field int a\n", "field int a"},
      {"field named twice", kHead + "struct S\nfield int a\nfield long a\n", "field long a"},
      {"field without a name", kHead + "struct S\nfield int\n", "field int"},
      {"array field without a count", kHead + "struct S\narrayfield char a\n",
       "arrayfield char a"},
      {"structure named twice", kHead + "struct S\nstruct S\n", "struct S"},
      {"structure without a name", kHead + "struct\n", "struct"},
      {"function named twice", "func f i\nfunc f j\n", "func f j"},
      {"function without its second word", "func f\n", "func f"},
      {"comment line without a field", kHead + "struct S\n... more\n", "... more"},
      {"alias without field or function", kHead + "alias A \"#if 1\"\n", "alias A \"#if 1\""},
  };
  for (const TRejectedCase& c : cases) {
    TServStructGenHolder holder;
    EXPECT_FALSE(holder.LoadDefinitionText(c.Text)) << c.What;
    EXPECT_EQ(holder.LastLine, c.Line) << c.What;
  }
}

TEST(ServStructDefinition, AMissingFileIsALoadFailureWithNoLine) {
  TServStructGenHolder holder;
  EXPECT_FALSE(holder.LoadDefinition(QStringLiteral("/nonexistent/StructDef.txt")));
  EXPECT_EQ(holder.LastLine, "");
}

TEST(ServStructDefinition, EntriesCommentsAliasesAndConstantsAreRead) {
  TServStructGenHolder holder;
  ASSERT_TRUE(holder.LoadDefinitionText(
      "\xEF\xBB\xBF; a comment line\n\n" + kHead +
      "const Cond \"#ifdef WIDE\"\n"
      "const Other $Cond\n"
      "const COND \"#if WIDE\"\n"  // names compare without regard to case
      "struct S0\n"
      "mainstruct 1\n"
      "struct S1\n"
      "rem \"first line\\nsecond\"\n"
      "field \"const char*\" NameA \"the name\"\n"
      "... \"and more\"\n"
      "...\n"
      "alias Name $cond\n"
      ".\n"
      "mainstruct 0\n"));
  ASSERT_EQ(holder.Structs.size(), 2u);
  EXPECT_EQ(holder.Structs[0]->IsMain, 0);
  EXPECT_EQ(holder.Structs[1]->IsMain, 1);
  EXPECT_EQ(holder.ConstValue("other"), "#ifdef WIDE");
  const auto& fields = holder.Structs[1]->Fields;
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].Type, "");
  EXPECT_EQ(fields[0].Comments, std::vector<std::string>{"first line\nsecond"});
  EXPECT_EQ(fields[1].Type, "const char*");
  EXPECT_EQ(fields[1].Comments, (std::vector<std::string>{"the name", "and more"}));
  EXPECT_EQ(fields[1].HasAlias, 1);
  EXPECT_EQ(fields[1].AliasName, "Name");
  EXPECT_EQ(fields[1].AliasText, "#if WIDE");
  EXPECT_TRUE(fields[2].Type.empty());
  EXPECT_TRUE(fields[2].Comments.empty());
}

// A "func" line takes its options; one "rem" line after it becomes a comment
// entry and ends the function, so a second one adds nothing.
TEST(ServStructDefinition, FunctionsTakeOptionsAndOneCommentEntry) {
  TServStructGenHolder holder;
  ASSERT_TRUE(holder.LoadDefinitionText(
      "func zpxA void* gpa zpxAExport rem \"the A\" other\n"
      "alias zpxAlias \"#ifdef OLD\"\n"
      "rem \"group two\"\n"
      "rem \"not taken\"\n"
      "func zpxB int\n"));
  ASSERT_EQ(holder.LastLine, "");
  ASSERT_EQ(holder.Functions.size(), 3u);
  const TServStructFunction& a = *holder.Functions[0];
  EXPECT_EQ(a.Name, "zpxA");
  EXPECT_EQ(a.Second, "void*");
  EXPECT_EQ(a.ProcName, "zpxAExport");
  EXPECT_EQ(a.Remark, "the A");
  EXPECT_EQ(a.AliasName, "zpxAlias");
  EXPECT_EQ(a.AliasText, "#ifdef OLD");
  EXPECT_EQ(holder.Functions[1]->Name, "");
  EXPECT_EQ(holder.Functions[1]->Remark, "group two");
  EXPECT_EQ(holder.Functions[2]->Name, "zpxB");
  // A "func" line ends the structure: the field after it has none.
  TServStructGenHolder ended;
  EXPECT_FALSE(ended.LoadDefinitionText("struct S\nfunc f i\nfield int a\n"));
  EXPECT_EQ(ended.LastLine, "field int a");
}

}  // namespace
