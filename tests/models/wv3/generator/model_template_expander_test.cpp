// Expanding model templates: line classes, markers, the marker and text
// commands, block commands and their end lines, re-expansion, the hidden
// part written in place of the template's, and the bounds that stop a
// template (or a user function in it) that would expand without end.

#include <gtest/gtest.h>

#include "fake_host.h"
#include "foundation/utf_codec.h"
#include "generator/loop_check.h"
#include "generator/model_template_expander.h"
#include "helpers/helper_fakes.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace {

using wv3::TModelTemplateExpander;
using wv3::TWv3UserVarsAndFuncs;

QStringList Lines(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list << QString::fromUtf8(line);
  return list;
}

class Wv3TemplateExpander : public ::testing::Test {
 protected:
  void SetUp() override {
    wv3test::InstallHelperFakes(Host, &Program);
    Host.Attach();
  }
  QStringList Generate(std::initializer_list<const char*> templ) {
    Set.TemplateText = Lines(templ);
    QStringList out;
    TModelTemplateExpander expander(Set);
    EXPECT_TRUE(expander.GenerateModelText(&out));
    return out;
  }
  void AddVar(wv3::TWv3UserVarList& list, const char* name) { list.AddNewVar()->Name = name; }
  wv3test::TFakeHost Host;
  wv3test::TFakeHelperProgram Program;
  TWv3UserVarsAndFuncs Set;
};

TEST_F(Wv3TemplateExpander, TheTemplatesHiddenPartIsReplacedByTheBlocksOwn) {
  AddVar(Set.SimpleVars, "a");
  AddVar(Set.SimpleVars, "b");
  QStringList section;
  Set.SimpleVars.WriteSection(section);
  QStringList expected = Lines({"A", "$HIDDEN", "{I"});
  expected << section << Lines({"}", "$C", "D"});
  EXPECT_EQ(Generate({"A", "$HIDDEN", "B", "$C", "D"}), expected);
  // Without a later "$" line everything after it is dropped.
  expected = Lines({"A", "$HIDDEN", "{I"});
  expected << section << Lines({"}"});
  EXPECT_EQ(Generate({"A", "$HIDDEN", "B", " $C"}), expected);
  // Blanks make it an ordinary line.
  EXPECT_EQ(Generate({" $HIDDEN", "$HIDDEN ", "x"}), Lines({" $HIDDEN", "$HIDDEN ", "x"}));
}

TEST_F(Wv3TemplateExpander, TheHiddenPartCarriesEverySectionAndItsOptions) {
  Set.UseNumVars = true;
  Set.LogicalValues = true;
  AddVar(Set.NumVars, "n");
  AddVar(Set.ServVars, "s");
  Set.UserFunctions.AddNew()->Title = "f";
  Set.OutTables.AddNew()->Name = "t";  // UseOutTables off: not written
  const QStringList out = Generate({"$HIDDEN"});
  ASSERT_GE(out.size(), 4);
  EXPECT_EQ(out.mid(out.size() - 4), Lines({"{O", " :LogicalValues=1", " :EndStep=0", "}"}));
  EXPECT_TRUE(out.contains(QStringLiteral("{N")));
  EXPECT_TRUE(out.contains(QStringLiteral("{S")));
  EXPECT_TRUE(out.contains(QStringLiteral("{F")));
  EXPECT_FALSE(out.contains(QStringLiteral("{I")));
  EXPECT_FALSE(out.contains(QStringLiteral("{T")));

  // What is written reads back as the model text.
  TWv3UserVarsAndFuncs back;
  ASSERT_TRUE(back.LoadFromFiles(false, out.join(u'\n'), QStringLiteral("$HIDDEN\n{W\nFN1\n}"), nullptr));
  EXPECT_EQ(back.NumVars.Count(), 1);
  EXPECT_EQ(back.ServVars.Count(), 1);
  EXPECT_EQ(back.UserFunctions.Count(), 1);
  EXPECT_TRUE(back.LogicalValues);
  EXPECT_EQ(back.NumVars.Flags & 1, 0u);
}

TEST_F(Wv3TemplateExpander, CommandLinesAndComments) {
  EXPECT_EQ(Generate({"a", "//@Wv3_REM note", "  \t//@Wv3_REMARK", "//@Wv3_RE", "//@Other x", "b"}),
            Lines({"a", "//@Wv3_RE", "//@Other x", "b"}));
  // An item loop nothing runs stays in the text.
  EXPECT_EQ(Generate({"//@Wv3CMD_FOREACH_BEGIN_1 IVAR", "x", "//@Wv3CMD_FOREACH_END_1"}),
            Lines({"//@Wv3CMD_FOREACH_BEGIN_1 IVAR", "x", "//@Wv3CMD_FOREACH_END_1"}));
}

TEST_F(Wv3TemplateExpander, MarkersTakeEffectOnLaterLines) {
  EXPECT_EQ(Generate({"v=/*@K*/", "//@Wv3CMD_SET K 5", "v=/*@K*/", "//@Wv3CMD_SET K \"a b\"",
                      "v=/*@K*//*@K*/"}),
            Lines({"v=/*@K*/", "v=5", "v=a ba b"}));
  // Names differ in case only: one marker, spelled as first defined.
  EXPECT_EQ(Generate({"//@Wv3CMD_SET k 1", "//@Wv3CMD_SET K 2", "/*@k*/ /*@K*/"}),
            Lines({"2 /*@K*/"}));
  // A marker in a SET's arguments is replaced; the name may come from one.
  EXPECT_EQ(Generate({"//@Wv3CMD_SET N x", "//@Wv3CMD_SET /*@N*/ 3", "/*@x*/"}), Lines({"3"}));
  EXPECT_EQ(Generate({"//@Wv3CMD_SET K 1", "//@Wv3CMD_CLEAR k", "/*@K*/", "//@Wv3CMD_CLEAR none"}),
            Lines({"/*@K*/"}));
}

TEST_F(Wv3TemplateExpander, Calculations) {
  struct Case {
    const char* Command;
    const char* Expected;
  } const cases[] = {
      {"r 7 - 9", "-2"},       {"r 1 CAT 2", "12"},   {"r x && 1", "0"},  {"r 2 && -1", "1"},
      {"r 0 || 0", "0"},       {"r 0 || 3", "1"},     {"r 5 + -7", "-2"}, {"r 4 * 2", "old"},
      {"r 1 cat 2", "old"},    {"r 12abc + 1", "13"}, {"r /*@@NVAR*/ + 1", "1"},
  };
  for (const Case& c : cases) {
    const std::string command = std::string("//@Wv3CMD_CALC ") + c.Command;
    EXPECT_EQ(Generate({"//@Wv3CMD_SET r old", command.c_str(), "/*@r*/"}), Lines({c.Expected}))
        << c.Command;
  }
}

TEST_F(Wv3TemplateExpander, ConditionsCountsAndTypes) {
  const auto templ = {"//@Wv3CMD_IF_BEGIN_1 /*@@NVAR*/ NE 0", "has /*@@NVAR*/", "//@Wv3CMD_IF_END_1",
                      "//@Wv3CMD_IF_BEGIN_2 /*@@NVAR*/ ne 0", "never", "//@Wv3CMD_IF_END_2"};
  EXPECT_EQ(Generate(templ), QStringList());
  AddVar(Set.NumVars, "n");
  AddVar(Set.NumVars, "m");
  EXPECT_EQ(Generate(templ), Lines({"has 2"}));
  EXPECT_EQ(Generate({"//@Wv3CMD_DEFINE NV NVAR", "//@Wv3CMD_DEFINE NV SERVIN", "//@Wv3CMD_DEFINE",
                      "//@Wv3CMD_DEFINE S IANDSVAR"}),
            Lines({"#define NV 2", "#define S 0"}));
  Set.SimpleVars.AddNewVar()->Type = 'M';
  EXPECT_EQ(Generate({"//@Wv3CMD_CHECKTYPE M m", "//@Wv3CMD_CHECKTYPE VB b", "/*@m*/,/*@b*/",
                      "/*@@IVAR*/ /*@@IANDSVAR*/ /*@@ALLINPUTS*/ /*@@ENDSTEP*/"}),
            Lines({"1,0", "1 1 1 0"}));
}

TEST_F(Wv3TemplateExpander, BlockEndLines) {
  // The end line is found by its prefix: block 1 also ends at end line 12.
  EXPECT_EQ(Generate({"//@Wv3CMD_IF_BEGIN_1 a EQ a", "in", "//@Wv3CMD_IF_END_12", "after",
                      "//@Wv3CMD_IF_END_1"}),
            Lines({"in", "after", "//@Wv3CMD_IF_END_1"}));
  // No end line before a "$" line: the command is copied, its body expanded as lines.
  EXPECT_EQ(Generate({"//@Wv3CMD_IF_BEGIN_3 a EQ b", "//@Wv3CMD_SET q 1", "/*@q*/", "$X",
                      "//@Wv3CMD_IF_END_3"}),
            Lines({"//@Wv3CMD_IF_BEGIN_3 a EQ b", "1", "$X", "//@Wv3CMD_IF_END_3"}));
  // Nested blocks are expanded in the passes after the one that wrote them.
  EXPECT_EQ(Generate({"//@Wv3CMD_IF_BEGIN_1 x EQ x", "//@Wv3CMD_IF_BEGIN_2 y EQ y", "deep",
                      "//@Wv3CMD_IF_END_2", "//@Wv3CMD_SET z 9", "/*@z*/", "//@Wv3CMD_IF_END_1"}),
            Lines({"deep", "9"}));
}

TEST_F(Wv3TemplateExpander, HelpMarkersAreQuotedCStrings) {
  Set.HelpTopic = "a\"b";
  Set.HelpFile = QStringLiteral("c:\\h.hlp");
  EXPECT_EQ(Generate({"/*@@HELPTOPIC*/ /*@@HELPUI*/"}), Lines({"\"a\\\"b\" \"c:\\\\h.hlp\""}));
  Set.HelpTopic.clear();
  EXPECT_EQ(Generate({"/*@@HELPTOPIC*/"}), Lines({"\"\""}));
}

TEST_F(Wv3TemplateExpander, NothingIsGeneratedWithoutATemplateOrAList) {
  TModelTemplateExpander expander(Set);
  QStringList out = Lines({"kept"});
  EXPECT_FALSE(expander.GenerateModelText(&out));
  Set.TemplateText << QStringLiteral("x");
  EXPECT_FALSE(expander.GenerateModelText(nullptr));
  EXPECT_TRUE(expander.GenerateModelText(&out));
  EXPECT_EQ(out, Lines({"kept", "x"}));
  EXPECT_TRUE(Set.Markers.isEmpty());  // the table is emptied at the end
}

// A generator whose class command writes the bodies of the user functions,
// as generated classes do.
class TBodyWritingExpander : public TModelTemplateExpander {
 public:
  using TModelTemplateExpander::TModelTemplateExpander;
  int Runs = 0;

 protected:
  bool RunItemCommand(const wv3::TTemplateCommandCall& call, QStringList& output) override {
    if (call.Command != wv3::TTemplateCommand::FuncClass) return false;
    ++Runs;
    for (const auto& function : Set.UserFunctions.Functions) function->AppendBodyLines(output);
    return true;
  }
};

TEST_F(Wv3TemplateExpander, AFunctionBodyThatWritesItsOwnClassFailsInsteadOfRunningForever) {
  wv3::TWv3UserFunction* f = Set.UserFunctions.AddNew();
  f->Body = "y = 1;";
  Set.TemplateText = Lines({"head", "//@Wv3_FUNCCLASS 0", "tail"});
  QStringList out;
  {
    TBodyWritingExpander expander(Set);
    ASSERT_TRUE(expander.GenerateModelText(&out));
    EXPECT_EQ(out, Lines({"head", "y = 1;", "tail"}));
    EXPECT_EQ(expander.Runs, 1);
  }
  f->Body = "y = 1;\r\n//@Wv3_FUNCCLASS 0";
  out = Lines({"kept"});
  TBodyWritingExpander expander(Set);
  EXPECT_FALSE(expander.GenerateModelText(&out));
  EXPECT_TRUE(expander.LimitReached());
  EXPECT_EQ(out, Lines({"kept"}));
  EXPECT_LE(expander.Runs, expander.Limits.MaxDepth + 1);
  EXPECT_TRUE(Set.Markers.isEmpty());
}

TEST_F(Wv3TemplateExpander, TextThatGrowsWithoutBoundFails) {
  // Each pass doubles the marker; nested blocks keep the passes going.
  QStringList templ = Lines({"//@Wv3CMD_SET d \"/*@d*//*@d*/\""});
  for (int i = 1; i <= 30; ++i) templ << QStringLiteral("//@Wv3CMD_IF_BEGIN_%1 a EQ a").arg(i);
  templ << QStringLiteral("/*@d*/");
  for (int i = 30; i >= 1; --i) templ << QStringLiteral("//@Wv3CMD_IF_END_%1").arg(i);
  Set.TemplateText = templ;
  TModelTemplateExpander expander(Set);
  expander.Limits.MaxBytes = 1 << 20;
  QStringList out;
  EXPECT_FALSE(expander.GenerateModelText(&out));
  EXPECT_TRUE(out.isEmpty());
  // Markers that double each other in one line are bounded the same way.
  QStringList chain;
  for (int i = 0; i < 40; ++i)
    chain << QStringLiteral("//@Wv3CMD_SET m%1 \"/*@m%2*//*@m%2*/\"").arg(i).arg(i + 1);
  chain << QStringLiteral("/*@m0*/");
  Set.TemplateText = chain;
  EXPECT_FALSE(expander.GenerateModelText(&out));
  // Also in a command's arguments.
  chain.last() = QStringLiteral("//@Wv3CMD_SET big /*@m0*/");
  Set.TemplateText = chain;
  EXPECT_FALSE(expander.GenerateModelText(&out));
  EXPECT_TRUE(expander.LimitReached());
  // Within the bounds the same kind of text is generated.
  Set.TemplateText = Lines({"//@Wv3CMD_SET d \"/*@d*//*@d*/\"", "//@Wv3CMD_IF_BEGIN_1 a EQ a",
                            "<d>/*@d*/", "//@Wv3CMD_IF_END_1"});
  ASSERT_TRUE(expander.GenerateModelText(&out));
  EXPECT_EQ(out, Lines({"<d>/*@d*//*@d*//*@d*//*@d*/"}));
}

TEST(Wv3LoopCheck, AcceptsEveryNameUntilActive) {
  wv3::TLoopCheck check;
  EXPECT_TRUE(check.Accepts("x"));
  check.Active = true;
  EXPECT_FALSE(check.Accepts("x"));
  check.Names << QStringLiteral("x") << QStringLiteral("ж");
  EXPECT_TRUE(check.Accepts("x"));
  EXPECT_TRUE(check.Accepts("ж"));
  EXPECT_FALSE(check.Accepts("X"));
}

}  // namespace
