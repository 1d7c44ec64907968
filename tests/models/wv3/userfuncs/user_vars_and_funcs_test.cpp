// A block's set of user variables and functions: its description text of
// one function, marks, queries and marker replacements.

#include <gtest/gtest.h>

#include "fake_host.h"
#include "foundation/utf_codec.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace {

using wv3::TWv3UserVarsAndFuncs;

QStringList Lines(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list << QString::fromUtf8(line);
  return list;
}

// Returns the new record so that a caller can set more on it in the same statement, as is done for
// ValueKind below.
wv3::TWv3UserVar* AddVar(wv3::TWv3UserVarList& list, const char* name, char type = 'V',
                         const char* value = "0") {
  wv3::TWv3UserVar* var = list.AddNewVar();
  var->Name = name;
  var->Type = type;
  var->Value = value;
  return var;
}

// Keeps the list's order, so comparing the result checks the order as well as the names.
std::vector<std::string> Names(const wv3::TWv3UserVarList& list) {
  std::vector<std::string> names;
  for (const auto& var : list.Vars) names.push_back(var->Name);
  return names;
}

TEST(Wv3UserVarsAndFuncs, DescriptionTextSortsVariableLinesAndKeepsTheDeclarationOrder) {
  TWv3UserVarsAndFuncs set;
  AddVar(set.SimpleVars, "B", 'V', "2");
  AddVar(set.SimpleVars, "a", 'M');
  // Variables of this list are written with a leading "S", which is how reading finds the right
  // list again.
  AddVar(set.ServVars, "Cs", 'V', "1")->ValueKind = 'B';
  AddVar(set.NumVars, "n");  // UseNumVars off: not written
  wv3::TWv3UserFunction* f = set.UserFunctions.AddNew();
  f->Title = "Sum";
  f->ResultVar = "y";
  f->Body = "y = a + B;";
  QStringList text;
  set.SaveFunctionToText(0, &text, false);
  // Whole lines are sorted: "S" lines before "V" lines, a before B.
  EXPECT_EQ(text, Lines({"S Cs VB 1", "V a M", "V B V 2", "F", "TSum", "Xy", "|y = a + B;", "}",
                         "#ORDER#", "B", "a", "Cs"}));

  TWv3UserVarsAndFuncs back;
  ASSERT_TRUE(back.LoadFromText(&text, false));
  EXPECT_EQ(Names(back.SimpleVars), (std::vector<std::string>{"B", "a"}));
  EXPECT_EQ(Names(back.ServVars), (std::vector<std::string>{"Cs"}));
  ASSERT_EQ(back.UserFunctions.Count(), 1);
  // Reading ends the body line with a line break that the source body did not have. The comparison
  // and the second writing below must not see this as a difference.
  EXPECT_EQ(back.UserFunctions.At(0)->Body, "y = a + B;\r\n");
  EXPECT_TRUE(back.SameFunctionText(0, set));
  QStringList again;
  back.SaveFunctionToText(0, &again, false);
  EXPECT_EQ(again, text);

  // Ignoring the order keeps the order of the lines read.
  TWv3UserVarsAndFuncs unordered;
  // The order part is in the text but is passed over, so the sorted lines decide: "a" before "B".
  ASSERT_TRUE(unordered.LoadFromText(&text, true));
  EXPECT_EQ(Names(unordered.SimpleVars), (std::vector<std::string>{"a", "B"}));
}

TEST(Wv3UserVarsAndFuncs, ListNVariablesAreWrittenOnlyWhenUsedAndComeBackInListI) {
  TWv3UserVarsAndFuncs set;
  set.UseNumVars = true;
  AddVar(set.NumVars, "k", 'V', "3");
  AddVar(set.SimpleVars, "x");
  set.UserFunctions.AddNew();
  QStringList text;
  set.SaveFunctionToText(0, &text, false);
  // The names behind "#ORDER#" start with the NumVars list. A function without title, result or
  // body still writes its "T" and "X" lines, but no body line.
  EXPECT_EQ(text, Lines({"V k V 3", "V x V 0", "F", "T", "X", "}", "#ORDER#", "k", "x"}));
  TWv3UserVarsAndFuncs back;
  ASSERT_TRUE(back.LoadFromText(&text, false));
  // Variables of both lists are written with the same "V", so the text does not tell them apart
  // and reading puts them all into SimpleVars.
  EXPECT_EQ(back.NumVars.Count(), 0);
  EXPECT_EQ(Names(back.SimpleVars), (std::vector<std::string>{"k", "x"}));

  // Out of range or without lines nothing is written.
  QStringList untouched = Lines({"keep"});
  // There is one function, so 1 is the first index out of range. The list passed in keeps its
  // content and is not emptied.
  set.SaveFunctionToText(1, &untouched, false);
  set.SaveFunctionToText(-1, &untouched, false);
  EXPECT_EQ(untouched, Lines({"keep"}));
}

TEST(Wv3UserVarsAndFuncs, LoadFromTextRefusesLinesItCannotRead) {
  struct Case {
    const char* What;
    QStringList Text;
    bool Ok;
    int Vars;
  } const cases[] = {
      {"a line of blanks", Lines({"V x V 0", "   "}), false, 0},
      {"an unknown line", Lines({"V x V 0", "Q"}), false, 0},
      {"a bad variable line", Lines({"V x Z"}), false, 0},
      {"an empty line is skipped", Lines({"", "V x V 0", ""}), true, 1},
      {"no lines", QStringList(), true, 0},
      {"other # lines are skipped", Lines({"#ORDER ", "#ORDER#x", "#", "V x V 0"}), true, 1},
  };
  for (const Case& c : cases) {
    TWv3UserVarsAndFuncs set;
    // Left over from before the load. It has to be gone in every case, the refused ones included.
    AddVar(set.ServVars, "old");
    EXPECT_EQ(set.LoadFromText(&c.Text, false), c.Ok) << c.What;
    // A refused text leaves nothing half read: "V x V 0" stands before the bad line in the first
    // two cases, and still no variable remains.
    EXPECT_EQ(set.SimpleVars.Count(), c.Vars) << c.What;
    EXPECT_EQ(set.ServVars.Count(), 0) << c.What;
    // A text that is read leaves exactly one function, even if it has no lines at all.
    EXPECT_EQ(set.UserFunctions.Count(), c.Ok ? 1 : 0) << c.What;
  }
  TWv3UserVarsAndFuncs set;
  EXPECT_FALSE(set.LoadFromText(nullptr, false));
  // "#ORDER " does not start the order part: the variable line after it is read.
  const QStringList text = Lines({"#ORDER ", "V y V 0", "V x V 0", "#ORDER#", "x", "y"});
  ASSERT_TRUE(set.LoadFromText(&text, false));
  // The variable lines give "y", "x"; the order part behind them turns this round.
  EXPECT_EQ(Names(set.SimpleVars), (std::vector<std::string>{"x", "y"}));
}

TEST(Wv3UserVarsAndFuncs, SameFunctionTextIgnoresTheOrderOfVariables) {
  TWv3UserVarsAndFuncs one, two;
  AddVar(one.SimpleVars, "a");
  AddVar(one.SimpleVars, "b");
  AddVar(two.SimpleVars, "b");
  AddVar(two.SimpleVars, "a");
  one.UserFunctions.AddNew()->Body = "x";
  two.UserFunctions.AddNew()->Body = "x";
  // Both sets hold the same variables in opposite order. Order is left out of the comparison, but
  // a changed value, set next on "b", is not.
  EXPECT_TRUE(one.SameFunctionText(0, two));
  two.SimpleVars.At(0)->Value = "1";
  EXPECT_FALSE(one.SameFunctionText(0, two));
}

TEST(Wv3UserVarsAndFuncs, ClearKeepsTheLayoutThatSurvivesAReload) {
  TWv3UserVarsAndFuncs set;
  AddVar(set.NumVars, "n");
  set.NumVars.Title = QStringLiteral("title");
  set.UserFunctions.AddNew();
  set.UserFunctions.Multiple = true;
  set.Caption = QStringLiteral("c");
  set.UseNumVars = set.UseOutTables = set.LogicalValues = true;
  set.WindowWidth = 10;
  set.HelpTopic = "t";
  set.TemplateText << QStringLiteral("x");
  set.Clear();
  EXPECT_EQ(set.NumVars.Count(), 0);
  // The list loses its variables but not its title, so Clear must empty the list rather than
  // replace it with a new one.
  EXPECT_EQ(set.NumVars.Title, QStringLiteral("title"));  // a list keeps its layout
  EXPECT_EQ(set.UserFunctions.Count(), 0);
  EXPECT_TRUE(set.Caption.isEmpty());
  EXPECT_FALSE(set.UseNumVars);
  EXPECT_FALSE(set.UseOutTables);
  EXPECT_TRUE(set.TemplateText.isEmpty());
  // Multiple, LogicalValues, WindowWidth and HelpTopic outlive Clear, although the other switches,
  // the caption and the template text are reset. A new member has to be put on one of the two
  // sides on purpose.
  EXPECT_TRUE(set.UserFunctions.Multiple);
  EXPECT_TRUE(set.LogicalValues);
  EXPECT_EQ(set.WindowWidth, 10);
  EXPECT_EQ(set.HelpTopic, "t");
}

TEST(Wv3UserVarsAndFuncs, MarksTypesAndMovingProgramVariables) {
  TWv3UserVarsAndFuncs set;
  AddVar(set.SimpleVars, "p1", 'P');
  AddVar(set.SimpleVars, "v");
  AddVar(set.SimpleVars, "p2", 'P');
  AddVar(set.NumVars, "n");
  set.MoveParamsToNumVars();
  EXPECT_EQ(Names(set.SimpleVars), (std::vector<std::string>{"v"}));
  // The 'P' variables go behind those already there and keep their order among themselves, while
  // "v" stays in its list.
  EXPECT_EQ(Names(set.NumVars), (std::vector<std::string>{"n", "p1", "p2"}));

  set.UserFunctions.AddNew();
  set.MarkAllUsed();
  // Index 2 is "p2", one of the moved variables. On functions the same call sets Fixed, and
  // ClearUsedMarks takes both kinds of mark back.
  EXPECT_TRUE(set.NumVars.At(2)->InUse && set.SimpleVars.At(0)->InUse);
  EXPECT_TRUE(set.UserFunctions.At(0)->Fixed);
  set.ClearUsedMarks();
  EXPECT_FALSE(set.NumVars.At(2)->InUse || set.SimpleVars.At(0)->InUse);
  EXPECT_FALSE(set.UserFunctions.At(0)->Fixed);

  EXPECT_FALSE(set.HasNonDoubleParts());
  EXPECT_FALSE(set.UsesType('V', 'B'));
  AddVar(set.ServVars, "flag")->ValueKind = 'B';
  EXPECT_TRUE(set.HasNonDoubleParts());
  EXPECT_TRUE(set.UsesType('V', 'B'));
  // The 'P' variables now sit in NumVars, so the query has to look beyond the simple list.
  EXPECT_TRUE(set.UsesType('P', 0));
  EXPECT_FALSE(set.UsesType('M', 0));
  set.UserFunctions.At(0)->ReturnType = 'M';
  // No variable has this type or kind; the answer changes through the function's return type
  // alone.
  EXPECT_TRUE(set.UsesType('V', 'M'));  // what the function set answers for its return type
}

TEST(Wv3UserVarsAndFuncs, MarkerReplacementsRunInOrderOverEveryOccurrence) {
  TWv3UserVarsAndFuncs set;
  set.Markers = Lines({"A", "B", "C"});
  set.Replacements = Lines({"B", "[b]"});  // the third marker has no replacement
  // The first marker turns the text into "B-B-C-B", and the second then also replaces the letters
  // the first one put in. Changing the order of the pairs would change the result.
  EXPECT_EQ(set.ApplyMarkerReplacements("A-B-C-A"), "[b]-[b]-C-[b]");
  EXPECT_EQ(set.ApplyMarkerReplacements(""), "");
  bool overflow = false;
  set.Markers = Lines({"x"});
  set.Replacements = Lines({"xxxx"});
  // Two marks of one character become eight characters. The inserted text is not searched again
  // for the same marker, or a replacement containing its own marker would not end.
  EXPECT_EQ(set.ApplyMarkerReplacements("xx", 100, &overflow), "xxxxxxxx");
  EXPECT_FALSE(overflow);
  // Eight marks would grow to 32 characters, more than the limit of 20. The flag reports this, and
  // the returned text is not looked at.
  set.ApplyMarkerReplacements("xxxxxxxx", 20, &overflow);
  EXPECT_TRUE(overflow);
}

TEST(Wv3UserVarsAndFuncs, AccessorsTrimAndAnswerEmptyOutOfRange) {
  TWv3UserVarsAndFuncs set;
  wv3::TWv3UserFunction* f = set.UserFunctions.AddNew();
  f->Title = " \tOne\r\n";
  f->Body = "a;\r\n  \r\n";
  f->ConnVar = "  ";
  f->AltConnVar = " alt ";
  // Still used after the next AddNew, so the function records must keep their address when the
  // list grows.
  wv3::TWv3UserFunction* g = set.UserFunctions.AddNew();
  g->Title = "  ";
  g->Body = "";
  g->ConnVar = " c ";
  set.UserFunctions.AddNew()->Title = "Three";
  EXPECT_EQ(set.FunctionTitle(0), "One");
  EXPECT_EQ(set.FunctionTitle(3), "");
  // A single body comes back unchanged with its line breaks, unlike the title above and the joined
  // bodies below, which are trimmed.
  EXPECT_EQ(set.FunctionBody(0), "a;\r\n  \r\n");
  EXPECT_EQ(set.FunctionBody(-1), "");
  // A title of blanks leaves no empty line between the others.
  EXPECT_EQ(set.FunctionTitlesText(), "One\nThree");
  EXPECT_EQ(set.FunctionBodiesText(), "a;");
  // ConnVar holds blanks, which counts as empty, so the alternative name is taken, trimmed.
  EXPECT_EQ(set.FunctionConnVarName(0), "alt");
  EXPECT_EQ(set.FunctionConnVarName(1), "c");
  EXPECT_EQ(set.FunctionConnVarName(5), "");
  AddVar(set.SimpleVars, "x");
  AddVar(set.SimpleVars, "y");
  AddVar(set.NumVars, "n");
  // Index 0 means the simple variables and 1 the NumVars list; other values give an empty text.
  EXPECT_EQ(set.VarNamesText(0), "x, y");
  EXPECT_EQ(set.VarNamesText(1), "n");
  EXPECT_EQ(set.VarNamesText(2), "");
  // The text rectangle's forms: one name a line.
  EXPECT_EQ(set.InputVarsText(), "x\ny");
  EXPECT_EQ(set.OutputVarsText(), "n");
  g->ResultVar = "r";
  EXPECT_EQ(set.ArgumentName(0), "n");
  // The index runs through NumVars first and then the functions' results: 0 is "n", 1 the first
  // function, which has no result name, and 2 is "r". Index 4 is past the last function.
  EXPECT_EQ(set.ArgumentName(2), "r");
  EXPECT_EQ(set.ArgumentName(4), "");
  EXPECT_EQ(set.ArgumentName(-1), "");
}

TEST(Wv3UserVarsAndFuncs, OutputTableIndexesAndValueChoices) {
  TWv3UserVarsAndFuncs set;
  AddVar(set.NumVars, "n0");
  AddVar(set.NumVars, "n1");
  set.OutTables.ArgNames = Lines({"T"});
  wv3::TWv3UserFunction* f = set.UserFunctions.AddNew();
  f->Number = 4;
  f->ResultVar = "r";
  wv3::TWv3OutTableFunction* one = set.OutTables.AddNew();
  one->TypeName = "tab";
  one->Arg1 = "t";  // an argument name, found without regard to case
  // The second entry means the function by its Number, not by its position. The third matches
  // nothing.
  one->Results = Lines({"n1", "%4", "gone"});
  wv3::TWv3OutTableFunction* two = set.OutTables.AddNew();
  two->TypeName = "tab";
  two->TwoArgs = true;
  two->Arg1 = "n1";
  two->Arg2 = "n0";
  two->Value = "%4";
  set.ResolveOutTableIndexes(one, 0);
  set.ResolveOutTableIndexes(two, 1);
  set.ResolveOutTableIndexes(nullptr, 2);
  // Arguments are counted over NumVars and then the table's own names: "n0" is 0, "n1" is 1, so
  // "T" is 2. The unused second argument gives -1.
  EXPECT_EQ(one->Arg1Index, 2);
  EXPECT_EQ(one->Arg2Index, -1);
  // Results are counted over NumVars and then the functions: "n1" is 1 and "%4" is 2, the first
  // function behind two variables. The unknown name is left out, so the indices can be fewer than
  // the names.
  EXPECT_EQ(one->ResultIndices.ToText(), "1,2");
  EXPECT_EQ(two->Arg1Index, 1);
  EXPECT_EQ(two->Arg2Index, 0);
  EXPECT_EQ(two->ResultIndices.ToText(), "2");
  // Both table functions have the same type name but different arguments and get a set each. The
  // null one adds none.
  EXPECT_EQ(set.OutTableFuncSets.Count(), 2);
  EXPECT_EQ(one->SetIndex, 0);

  wv3::TWv3OutTableFuncType type;
  QStringList list = Lines({"stale"});
  set.ListValueRefs(&type, &list);
  // The old entry is gone, so the list is emptied first. References name a function by its number,
  // "%4", while the choices below show its result name "r" at the same position.
  EXPECT_EQ(list, Lines({"n0", "n1", "%4"}));
  set.ListValueChoices(&type, &list);
  EXPECT_EQ(list, Lines({"n0", "n1", "r"}));
  type.VarValues = false;
  set.ListValueRefs(&type, &list);
  // With VarValues off the variables drop out and the functions stay.
  EXPECT_EQ(list, Lines({"%4"}));
  set.ListValueRefs(nullptr, &list);
  EXPECT_TRUE(list.isEmpty());
}

}  // namespace
