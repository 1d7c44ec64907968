// Output table functions: their section text in both modes, grid texts,
// renames and removals of variables, and grouping by arguments.

#include <gtest/gtest.h>

#include "userfuncs/out_table_func_sets.h"
#include "userfuncs/out_table_functions.h"
#include "userfuncs/user_functions_set.h"
#include "userfuncs/user_var_list.h"

namespace {

using wv3::TWv3OutTableFunction;
using wv3::TWv3OutTableFunctionsList;

QStringList Lines(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list << QString::fromUtf8(line);
  return list;
}

// A null arg2 makes a function of one argument. Value is set to the first result, or to an empty
// text when there are none, because the tests below expect the list operations to keep Value and
// Results[0] equal.
TWv3OutTableFunction* AddFunction(TWv3OutTableFunctionsList& list, const char* name,
                                  const char* arg1, const char* arg2,
                                  std::initializer_list<const char*> results) {
  TWv3OutTableFunction* f = list.AddNew();
  f->Name = name;
  f->TypeName = "tab";
  f->Arg1 = arg1;
  // The pointer decides, not the text: an empty but non-null arg2 would still make a function of
  // two arguments.
  f->TwoArgs = arg2 != nullptr;
  if (arg2) f->Arg2 = arg2;
  for (const char* r : results) f->Results << QString::fromUtf8(r);
  f->Value = f->Results.isEmpty() ? "" : f->Results[0].toStdString();
  return f;
}

TEST(Wv3OutTableFunctions, ContentTextReadsBack) {
  TWv3OutTableFunctionsList list;
  AddFunction(list, "one", "arg, with comma", nullptr, {"r1", "r 2", "%4"});
  AddFunction(list, "two", "x", "y", {"v", "ignored"});
  list.ColumnWidths.Add(30);
  QStringList lines;
  list.WriteText(lines);
  // Each line is a one-letter key followed directly by its text, so "None" is the key N with the
  // name one. Words with a comma or a blank get quotes, while "%4" stays bare. The function of two
  // arguments writes only its first result, so "ignored" is dropped here.
  EXPECT_EQ(lines, Lines({" W30", " {F", "  None", "  Ttab", "  A\"arg, with comma\"",
                          "  Rr1,\"r 2\",%4", " }", " {F", "  Ntwo", "  Ttab", "  Ax,y", "  Rv",
                          " }"}));
  // WriteText leaves out the brace that closes the whole section, but ReadText needs it and moves
  // index past it. That is why index equals the number of lines afterwards.
  lines << "}";
  TWv3OutTableFunctionsList back;
  int32_t index = 0;
  // The last two flags choose what is read: true, false takes the functions and column widths;
  // false, true takes the names, buttons, columns and types.
  ASSERT_TRUE(back.ReadText(lines, index, nullptr, true, false));
  EXPECT_EQ(index, lines.size());
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.At(0)->Arg1, "arg, with comma");
  EXPECT_EQ(back.At(0)->Results, Lines({"r1", "r 2", "%4"}));
  EXPECT_TRUE(back.At(1)->TwoArgs);
  EXPECT_EQ(back.At(1)->Results, Lines({"v"}));
  EXPECT_EQ(back.At(1)->Value, "v");
  // Writing what was read gives the same lines again. This holds although the first list had one
  // more result, since that was already lost in the first writing.
  QStringList again;
  back.WriteText(again);
  again << "}";
  EXPECT_EQ(again, lines);
}

TEST(Wv3OutTableFunctions, ModesReadTheirOwnLines) {
  // One text serves both modes, so each pass has to step over the lines of the other. "{Q" opens
  // no known section: it and the line after it are passed over singly, and the last brace closes
  // the whole text.
  const QStringList lines = Lines({
      "  A x \"Икс \"\"первый\"\"\"",
      "  BA1U1D1X0P1",
      "  FI0Q1",
      "  CNName,TType,",
      "  T tab,Table,lone",
      "  W 5,6",
      "  {X",
      "   Ttab2",
      "   NSecond",
      "   Aa",
      "   Ab",
      "   F#1A0N+F-",
      "  }",
      "  {F",
      "   Nf",
      "   Aa,b,c",
      "  }",
      "  {Q",
      "  skipped $",
      " }",
  });
  // The definition pass leaves the functions and widths empty, yet still walks through the F
  // section to the final brace.
  TWv3OutTableFunctionsList definition;
  int32_t index = 0;
  ASSERT_TRUE(definition.ReadText(lines, index, nullptr, false, true));
  EXPECT_EQ(index, lines.size());
  EXPECT_EQ(definition.Count(), 0);
  EXPECT_EQ(definition.ColumnWidths.Count, 0);
  // The lookup ignores case, as the text declares "x". A doubled quote inside a quoted word stands
  // for a single one. An unknown name gives an empty text.
  EXPECT_EQ(definition.ArgumentDisplayName("X"), QStringLiteral("Икс \"первый\""));
  EXPECT_TRUE(definition.ArgumentDisplayName("y").isEmpty());
  EXPECT_FALSE(definition.ShowDeleteButton);
  EXPECT_TRUE(definition.ShowParamsButton);
  EXPECT_FALSE(definition.ShowIndices);
  EXPECT_EQ(definition.ColumnLetters, "NT");
  EXPECT_EQ(definition.ColumnTitles, Lines({"Name", "Type"}));
  // The C line splits into three entries, the last one empty after the trailing comma. The letters
  // and titles hold just the two filled entries, while the count is 3.
  EXPECT_EQ(definition.ColumnCount, 3);
  // The T line holds names and titles in turn: "tab" with "Table", then "lone" with no title after
  // it. The X section adds the third type, with its own name, title and argument names.
  ASSERT_EQ(definition.Types.size(), 3u);
  EXPECT_EQ(definition.Types[0]->Title, "Table");
  EXPECT_EQ(definition.Types[1]->Name, "lone");
  const wv3::TWv3OutTableFuncType& second = *definition.Types[2];
  EXPECT_EQ(second.Name, "tab2");
  EXPECT_EQ(second.Title, "Second");
  EXPECT_EQ(second.ArgNames, Lines({"a", "b"}));
  EXPECT_TRUE(second.OneArgAllowed);
  EXPECT_FALSE(second.TwoArgsAllowed);
  EXPECT_FALSE(second.VarArgs);
  EXPECT_TRUE(second.VarValues);
  EXPECT_FALSE(second.FuncValues);

  TWv3OutTableFunctionsList content;
  // ReadText advances index, so it has to go back to 0 before the same lines are read again.
  index = 0;
  ASSERT_TRUE(content.ReadText(lines, index, nullptr, true, false));
  EXPECT_TRUE(content.Types.empty());
  EXPECT_TRUE(content.ArgNames.isEmpty());
  EXPECT_TRUE(content.ShowDeleteButton);
  EXPECT_EQ(content.ColumnWidths.ToText(), QStringLiteral("5,6"));
  ASSERT_EQ(content.Count(), 1);
  EXPECT_TRUE(content.At(0)->TwoArgs);  // three names: the first two
  EXPECT_EQ(content.At(0)->Arg1, "a");
  EXPECT_EQ(content.At(0)->Arg2, "b");

  // The array is initialised as an aggregate, so the lists behind the initializer_list members
  // live as long as the array itself. Assigning such a member later would leave it pointing at a
  // list that has already ended.
  struct Case {
    std::initializer_list<const char*> Lines;
  } const failing[] = {{{"{F", "Nf", "$", "}"}}, {{"{X", "}", "$"}}, {{"{F", "Nf"}}, {{"W1"}}};
  // None of these texts has the brace that closes the whole section: the first two close just the
  // inner one. Both modes are switched on, so neither skips its own lines.
  for (const Case& c : failing) {
    TWv3OutTableFunctionsList list;
    index = 0;
    EXPECT_FALSE(list.ReadText(Lines(c.Lines), index, nullptr, true, true)) << *c.Lines.begin();
  }
}

TEST(Wv3OutTableFunctions, ResultNamesOfUserFunctionsBecomeReferences) {
  wv3::TWv3UserVarList nVars, iVars;
  nVars.AddNewVar()->Name = "n";
  iVars.AddNewVar()->Name = "i";
  wv3::TWv3UserFunctionsSet functions;
  functions.AddNew()->ResultVar = "y";
  functions.AddNew()->ResultVar = "y";  // the last one wins
  functions.AddNew()->ResultVar = "n";
  // The owner holds plain pointers, so the variable lists and the function set must outlive it.
  const wv3::TOutTableOwner owner{&nVars, &iVars, &functions};
  TWv3OutTableFunctionsList list;
  int32_t index = 0;
  // A result name becomes "%" and the index of the function that yields it: "y" gives "%1". "n"
  // stays as it is although function 2 yields it, because a variable of that name comes first. A
  // ready reference and an unknown name are kept unchanged.
  ASSERT_TRUE(list.ReadText(Lines({"{F", "Ry,n,i,%0,zz", "}", "}"}), index, &owner, true, false));
  EXPECT_EQ(list.At(0)->Results, Lines({"%1", "n", "i", "%0", "zz"}));
  EXPECT_EQ(list.At(0)->Value, "%1");
  // References show as the function's result name again, so "%1" and "%0" both read "y". The
  // number in brackets is the position in the list, counted from 1.
  EXPECT_EQ(list.At(0)->ResultsColumnText(true, &functions), QStringLiteral("y [1], n [2], i [3], y [4], zz [5]"));

  list.ResolveIndices(*list.At(0), owner);
  // Five results leave three indices. Position 1 therefore reads "0", and position 3 is past the
  // end and gives an empty text.
  EXPECT_EQ(list.At(0)->ResultIndices.ToText(), QStringLiteral("2,0,1"));
  EXPECT_EQ(list.At(0)->ResultIndexText(1), "0");
  EXPECT_EQ(list.At(0)->ResultIndexText(3), "");
}

TEST(Wv3OutTableFunctions, GridTexts) {
  TWv3OutTableFunctionsList list;
  list.AddNewType()->Name = "tab";
  list.Types[0]->Title = "Таблица";
  list.ArgNames << "t";
  list.ArgDisplayNames << "Время";
  TWv3OutTableFunction* one = AddFunction(list, "f", "x", nullptr, {"r1", "r2"});
  TWv3OutTableFunction* two = AddFunction(list, "g", "x", "T", {"v"});
  two->TypeName = "none";
  // The odd start value shows that the call really writes the alignment: -1 for the name column, 0
  // for the type column.
  int32_t alignment = 5;
  EXPECT_EQ(one->ColumnText('N', &alignment, nullptr, true, list), QStringLiteral("f_func"));
  EXPECT_EQ(alignment, -1);
  EXPECT_EQ(one->ColumnText('T', &alignment, nullptr, true, list), QStringLiteral("Таблица"));
  EXPECT_EQ(alignment, 0);
  // A type name without an entry in Types and an unknown column letter both show as "?".
  EXPECT_EQ(two->ColumnText('T', &alignment, nullptr, true, list), QStringLiteral("?"));
  EXPECT_EQ(one->ColumnText('Z', &alignment, nullptr, true, list), QStringLiteral("?"));
  EXPECT_EQ(one->ColumnText('A', &alignment, nullptr, true, list), QStringLiteral("x [0]"));
  EXPECT_EQ(one->ColumnText('R', &alignment, nullptr, true, list), QStringLiteral("r1 [1], r2 [2]"));
  // With positions switched on, a star marks the place of the argument itself and 0 the other one.
  // "T" finds the argument "t" regardless of case and shows its display name.
  EXPECT_EQ(two->ColumnText('A', &alignment, nullptr, true, list), QStringLiteral("x [*,0],Время [0,*]"));
  EXPECT_EQ(one->ColumnText('A', &alignment, nullptr, false, list), QStringLiteral("x"));
  EXPECT_EQ(one->ColumnText('R', &alignment, nullptr, false, list), QStringLiteral("r1, r2"));
  EXPECT_EQ(two->ColumnText('A', &alignment, nullptr, false, list), QStringLiteral("x,Время"));
  EXPECT_EQ(two->ColumnText('R', &alignment, nullptr, false, list), QStringLiteral("v"));
}

TEST(Wv3OutTableFunctions, RenamesAndRemovesVariables) {
  TWv3OutTableFunctionsList list;
  AddFunction(list, "only", "x", nullptr, {"r"});
  AddFunction(list, "three", "x", nullptr, {"a", "r", "b"});
  AddFunction(list, "same", "x", nullptr, {"r", "r"});
  AddFunction(list, "pair", "u", "v", {"r"});
  AddFunction(list, "kept", "u", "v", {"w"});
  // "only", "same" and "pair" have no result besides "r" and go away. "three" keeps three results,
  // with "a" standing in for the removed one, so "b" stays at position 2.
  EXPECT_TRUE(list.RemoveName("r"));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.At(0)->Name, "three");
  EXPECT_EQ(list.At(0)->Results, Lines({"a", "a", "b"}));
  EXPECT_EQ(list.At(1)->Name, "kept");
  EXPECT_FALSE(list.RemoveName("zz"));
  EXPECT_TRUE(list.RemoveName("x"));  // the first argument takes the function with it
  ASSERT_EQ(list.Count(), 1);

  TWv3OutTableFunction* f = list.At(0);
  // The answer tells whether anything was renamed. Value has to follow Results[0], and a second
  // rename of "v" finds nothing because the name is already "v2".
  EXPECT_TRUE(f->RenameVar("w", "w2"));
  EXPECT_EQ(f->Value, "w2");
  EXPECT_EQ(f->Results, Lines({"w2"}));
  EXPECT_TRUE(f->RenameVar("v", "v2"));
  EXPECT_EQ(f->Arg2, "v2");
  EXPECT_FALSE(f->RenameVar("v", "v3"));
  // One function is left, so index 3 is out of range and gives null. Exchanging an item with
  // itself counts as no change.
  EXPECT_EQ(list.Extract(3), nullptr);
  EXPECT_FALSE(list.Exchange(0, 0));
}

TEST(Wv3OutTableFunctions, GroupsFunctionsByTypeAndArguments) {
  struct Fn {
    const char* Type;
    bool TwoArgs;
    int32_t Arg1, Arg2;
    std::initializer_list<int32_t> Results;
    int32_t ExpectedSet;
  } const functions[] = {
      {"t", false, 1, -1, {4, 5}, 0},
      {"t", false, 1, -1, {5, 6}, 0},  // same argument and type: joins
      {"u", false, 1, -1, {4}, 1},     // another type
      {"t", true, 5, 3, {7}, 2},  // first index larger: the set is (5,3) as given
      {"t", true, 5, 3, {8}, 3},  // which no function joins, not even the same pair
      {"t", true, 3, 5, {9}, 4},  // the smaller index first: a set of its own
      {"t", true, 3, 5, {10}, 4},  // that the same pair joins
      {"u", true, 3, 5, {9}, 5},
      {"t", true, 3, 4, {9}, 6},
  };
  // Add returns the index of the set that took the function and also stores it in the function's
  // SetIndex. The position passed in is what FunctionIndices records.
  wv3::TWv3OutTableFuncSets sets;
  int32_t position = 0;
  for (const Fn& fn : functions) {
    TWv3OutTableFunction f;
    f.TypeName = fn.Type;
    f.TwoArgs = fn.TwoArgs;
    f.Arg1Index = fn.Arg1;
    f.Arg2Index = fn.Arg2;
    for (int32_t r : fn.Results) f.ResultIndices.Add(r);
    EXPECT_EQ(sets.Add(f, position), fn.ExpectedSet) << position;
    EXPECT_EQ(f.SetIndex, fn.ExpectedSet);
    ++position;
  }
  ASSERT_EQ(sets.Count(), 7);
  // The results {4,5} and {5,6} merge without the repeated 5, and both functions are listed under
  // the one set.
  EXPECT_EQ(sets.At(0)->ResultIndices.ToText(), QStringLiteral("4,5,6"));
  EXPECT_EQ(sets.At(0)->FunctionIndices.ToText(), QStringLiteral("0,1"));
  EXPECT_EQ(sets.At(2)->Arg1Index, 5);
  EXPECT_EQ(sets.At(2)->Arg2Index, 3);
  EXPECT_EQ(sets.At(2)->ResultIndices.ToText(), QStringLiteral("7"));
  EXPECT_EQ(sets.At(3)->Arg1Index, 5);
  EXPECT_EQ(sets.At(3)->Arg2Index, 3);
  EXPECT_EQ(sets.At(4)->Arg1Index, 3);
  EXPECT_EQ(sets.At(4)->Arg2Index, 5);
  EXPECT_EQ(sets.At(4)->ResultIndices.ToText(), QStringLiteral("9,10"));
  EXPECT_EQ(sets.At(4)->FunctionIndices.ToText(), QStringLiteral("5,6"));
  sets.ClearRecordList();
  EXPECT_EQ(sets.Count(), 0);
}

}  // namespace
