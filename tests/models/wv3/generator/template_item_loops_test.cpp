// Item loops of model templates: selection by filter clauses, the
// placeholders of every kind, single items by index, counts, nested loops,
// and user texts that stay out of the code they are written into.

#include "generator/template_item_loops.h"

#include <functional>

#include "generator_test_support.h"

namespace {

using wv3test::GeneratorTest;
using wv3test::Lines;

// NUM is the place in the whole list and SEQ the place among the selected items. FIRST, LAST and
// MIDDLE go by the selection too, so b is LAST although t follows it.
const char kPositions[] = "/*NUM1*/ /*SEQ1*/ /*VAR1*/ /*FIRST1*/ /*LAST1*/ /*MIDDLE1*/";

using ItemLoops = GeneratorTest;

TEST_F(ItemLoops, AFilterSelectsByTypeAndNumbersTheSelectedInTurn) {
  Set.UseNumVars = true;
  AddVar(Set.NumVars, "a");
  AddVar(Set.NumVars, "m", 'M');
  AddVar(Set.NumVars, "p", 'P');
  AddVar(Set.NumVars, "b");
  AddVar(Set.NumVars, "t", '1');
  // The two TYPE pairs are alternatives: a, p and b match at places 0, 2 and 3. The skipped m
  // leaves a gap in NUM but none in SEQ.
  EXPECT_EQ(Generate({"//@Wv3CMD_FOREACH_BEGIN_1 NVAR FOR TYPE V TYPE P", kPositions,
                      "//@Wv3CMD_FOREACH_END_1"}),
            Lines({"0 0 a 1 0 0", "2 1 p 0 0 1", "3 2 b 0 1 0"}));
  // Matrices, arrays and tables are stored as "M"; a pair whose first word
  // is no filter word ends the clause.
  EXPECT_EQ(Generate({"//@Wv3CMD_FOREACH_BEGIN_1 NVAR FOR ZPXTYPE M FOR TYPE M",
                      "/*VAR1*/:/*ZPXTYPE1*/", "//@Wv3CMD_FOREACH_END_1"}),
            Lines({"m:M", "t:M"}));
  // Without a clause every variable; COUNT sees what FOREACH would select.
  EXPECT_EQ(Generate({"//@Wv3CMD_COUNT NVAR all", "//@Wv3CMD_COUNT NVAR d FOR ZPXTYPE D",
                      "//@Wv3CMD_COUNT NVAR none FOR TYPE X", "/*@all*/ /*@d*/ /*@none*/"}),
            Lines({"5 3 0"}));
}

TEST_F(ItemLoops, OneItemByIndex) {
  // With a single item, index 0 is FIRST and LAST at once but not MIDDLE. A word that is no number
  // is read as 0, while 1, -1 and an unknown or missing kind write no line.
  AddVar(Set.SimpleVars, "x");
  struct Case {
    const char* Command;
    QStringList Expected;
  } const cases[] = {
      {"//@Wv3CMD_FORONE_BEGIN_3 IVAR 0", Lines({"0 0 x 1 1 0"})},
      {"//@Wv3CMD_FORONE_BEGIN_3 IVAR 1", {}},
      {"//@Wv3CMD_FORONE_BEGIN_3 IVAR -1", {}},
      {"//@Wv3CMD_FORONE_BEGIN_3 IVAR nonumber", Lines({"0 0 x 1 1 0"})},
      {"//@Wv3CMD_FORONE_BEGIN_3 NOKIND 0", {}},
      {"//@Wv3CMD_FORONE_BEGIN_3", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Generate({c.Command, "/*NUM3*/ /*SEQ3*/ /*VAR3*/ /*FIRST3*/ /*LAST3*/ /*MIDDLE3*/",
                        "//@Wv3CMD_FORONE_END_3"}),
              c.Expected)
        << c.Command;
  }
}

TEST_F(ItemLoops, ValuesOfVariables) {
  Set.UseNumVars = true;
  wv3::TWv3UserVar* x = AddVar(Set.NumVars, "x");
  x->Value = " 2.5 ";
  // A question mark becomes zpxcppHugeDouble in MINVAL and CVAL, but VAL keeps it as it is, as the
  // line of u shows.
  x->Min = "?";
  // The last five placeholders stand without separators in the order value, minimum, maximum,
  // step, end step, so these two flags give 01010.
  x->MinFromInput = true;
  x->StepFromInput = true;
  x->Max = "7";
  AddVar(Set.NumVars, "u")->Value = "?";
  // Five variables may share the name o. Their value 3 is not printed for these types, while the
  // limits still fall back to 0 and 100.
  for (char type : {'P', 'A', 'M', '1', '2'}) AddVar(Set.NumVars, "o", type)->Value = "3";
  const QStringList out =
      Generate({"//@Wv3CMD_FOREACH_BEGIN_1 NVAR",
                "/*TYPE1*/|/*VAL1*/|/*CVAL1*/|/*MINVAL1*/|/*MAXVAL1*/|/*VALVAR1*/"
                "/*MINVALVAR1*//*MAXVALVAR1*//*STEPVAR1*//*ENDSTEPVAR1*/",
                "//@Wv3CMD_FOREACH_END_1"});
  EXPECT_EQ(out, Lines({"V|2.5|2.5|zpxcppHugeDouble|7|01010", "V|?|zpxcppHugeDouble|0|100|00000",
                        "P|||0|100|00000", "A|||0|100|00000", "M|||0|100|00000",
                        "1|||0|100|00000", "2|||0|100|00000"}));
  // The limits are list N's own: list I leaves them in place.
  AddVar(Set.SimpleVars, "i");
  EXPECT_EQ(Generate({"//@Wv3CMD_FOREACH_BEGIN_1 IVAR", "/*VAR1*/ /*MINVAL1*/ /*VALVAR1*/",
                      "//@Wv3CMD_FOREACH_END_1"}),
            Lines({"i /*MINVAL1*/ /*VALVAR1*/"}));
}

TEST_F(ItemLoops, ServiceInputsArePartsTakenFromInputs) {
  Set.UseNumVars = true;
  Set.NumVars.Simple = false;
  AddVar(Set.NumVars, "a");
  wv3::TWv3UserVar* x = AddVar(Set.NumVars, "x");
  // A flag turns one part of x into an input of its own, such as x_min. Without flags, a adds
  // nothing.
  x->MinFromInput = true;
  x->StepFromInput = true;
  x->EndFromInput = true;
  // The type deduced is std::initializer_list<const char*>, whose array lives as long as templ, so
  // the same template can be generated again after the flag changes.
  const auto templ = {"//@Wv3CMD_FOREACH_BEGIN_2 SERVIN",
                      "/*NUM2*/ /*VAR2*/ /*SUFFIX2*/ /*SUFFIXUC2*/ /*PARAM2*/ /*LAST2*/",
                      "//@Wv3CMD_FOREACH_END_2", "//@Wv3CMD_COUNT SERVIN mins FOR SUFFIX _min",
                      "/*@mins*/ /*@@SERVIN*/ /*@@ALLINPUTS*/"};
  // The end is an input only while end steps are used.
  EXPECT_EQ(Generate(templ), Lines({"0 x_min _min _MIN 1 0", "1 x_step _step _STEP 1 1", "1 2 2"}));
  // Sets the lowest bit and keeps the others. SERVIN and ALLINPUTS go from 2 to 3, while mins
  // stays 1 because its filter takes _min alone.
  Set.NumVars.Flags |= 1;
  EXPECT_EQ(Generate(templ).last(), QStringLiteral("1 3 3"));
}

TEST_F(ItemLoops, OutputTables) {
  Set.UseNumVars = true;
  Set.UseOutTables = true;
  // The names carry the index, so the expected argument numbers can be read off them: v10 gives
  // 10.
  for (int i = 0; i <= 10; ++i) AddVar(Set.NumVars, ("v" + std::to_string(i)).c_str());
  wv3::TWv3OutTableFunction* one = Set.OutTables.AddNew();
  one->Name = "f";
  one->Arg1 = "v9";
  // NRES counts these two, but they are read through OUTMATR_RESULT. There FORONE takes the result
  // index before the function index: 1 0 is result 1 of function 0, which is v2.
  one->Results << QStringLiteral("v1") << QStringLiteral("v2");
  wv3::TWv3OutTableFunction* two = Set.OutTables.AddNew();
  two->Name = "g";
  two->TwoArgs = true;
  // Arguments 10 before 9 give ARGTRANSP 1, as the single argument of f does; h with 9 before 10
  // gives 0.
  two->Arg1 = "v10";
  two->Arg2 = "v9";
  two->Value = "%1";
  wv3::TWv3OutTableFunction* three = Set.OutTables.AddNew();
  three->Name = "h";
  three->TwoArgs = true;
  three->Arg1 = "v9";
  three->Arg2 = "v10";
  three->Value = "v3";
  EXPECT_EQ(Generate({"//@Wv3CMD_FOREACH_BEGIN_1 OUTMATR",
                      "/*VAR1*/ /*NARGS1*/ /*FIRSTARGPARAM1*/ /*SECONDARGPARAM1*/ /*ARGTRANSP1*/ "
                      "/*NRES1*/ /*RESULT1*/",
                      "//@Wv3CMD_FOREACH_END_1"}),
            Lines({"f_func 1 9 -1 1 2 Wv3_ERROR()", "g_func 2 10 9 1 1 Wv3_ERROR()",
                   "h_func 2 9 10 0 1 v3"}));
  // The results of one function; a position outside the list writes nothing.
  EXPECT_EQ(Generate({"//@Wv3CMD_FOREACH_BEGIN_1 OUTMATR_RESULT 0", "/*NUM1*/=/*RESULT1*/",
                      "//@Wv3CMD_FOREACH_END_1", "//@Wv3CMD_FOREACH_BEGIN_1 OUTMATR_RESULT 5",
                      "never", "//@Wv3CMD_FOREACH_END_1", "//@Wv3CMD_FORONE_BEGIN_1 OUTMATR_RESULT 1 0",
                      "one /*RESULT1*/ /*FIRST1*/ /*LAST1*/", "//@Wv3CMD_FORONE_END_1"}),
            Lines({"0=v1", "1=v2", "one v2 0 1"}));
  // Sets group the functions by type and arguments, each in the order of
  // the function that made it: g (10, 9) makes a set that h (9, 10) does
  // not join.
  EXPECT_EQ(Generate({"//@Wv3CMD_FOREACH_BEGIN_1 OUTMATRSET",
                      "/*NUM1*/ /*FIRSTARG1*/ /*SECONDARG1*/ /*NFUNC1*/",
                      "//@Wv3CMD_FOREACH_BEGIN_2 OUTMATRSET_VAR /*NUM1*/", "  /*VAR2*/",
                      "//@Wv3CMD_FOREACH_END_2", "//@Wv3CMD_FOREACH_END_1",
                      "//@Wv3CMD_COUNT OUTMATR twos FOR NARGS 2", "/*@twos*/"}),
            Lines({"0 v9  1", "  f_func", "1 v10 v9 1", "  g_func", "2 v9 v10 1", "  h_func", "2"}));
}

TEST_F(ItemLoops, FunctionsAndNestedLoops) {
  AddVar(Set.SimpleVars, "a");
  AddVar(Set.SimpleVars, "b");
  AddFunction("First", "", "r1")->ReturnType = 'M';
  wv3::TWv3UserFunction* second = AddFunction("Second");
  second->AltConnVar = "alt";
  // The inner block uses NUM1 of the function loop beside its own VAR2, so outer placeholders must
  // stay filled there. The variables are gone through afresh for the second function.
  EXPECT_EQ(Generate({"//@Wv3CMD_FOREACH_BEGIN_1 FUNC", "/*TITLE1*/ /*VAR1*/ /*RETURNTYPE1*/ "
                      "/*CONNVAR1*/ /*LAST1*/",
                      "//@Wv3CMD_FOREACH_BEGIN_2 IVAR", "  /*NUM1*/./*VAR2*/",
                      "//@Wv3CMD_FOREACH_END_2", "//@Wv3CMD_FOREACH_END_1",
                      "//@Wv3CMD_COUNT FUNC n", "/*@n*/"}),
            Lines({"First r1 M  0", "  0.a", "  0.b", "Second  D alt 1", "  1.a", "  1.b", "0"}));
}

TEST_F(ItemLoops, CountsOfKindsWithoutCountAndUnknownKindsAreZero) {
  AddFunction("f");
  // Starting from old tells a written 0 from an untouched value. a becomes 0 although a function
  // exists, and the COUNT without arguments changes nothing, so c stays old.
  EXPECT_EQ(Generate({"//@Wv3CMD_SET a old", "//@Wv3CMD_SET b old", "//@Wv3CMD_SET c old",
                      "//@Wv3CMD_COUNT FUNC a", "//@Wv3CMD_COUNT NOKIND b", "//@Wv3CMD_COUNT",
                      "/*@a*/ /*@b*/ /*@c*/"}),
            Lines({"0 0 old"}));
}

TEST_F(ItemLoops, UserTextsInPlaceholdersCannotLeaveTheirPlace) {
  // Quotes, backslashes and line breaks become blanks wherever a
  // placeholder stands: in a literal, a comment or code.
  AddVar(Set.SimpleVars, "v")->Value = "1\"); evil(\"\\";
  // Left as it is, the closing backslash would join the next line to the // comment and escape the
  // end quote of the literal.
  AddFunction("a\\\nb\"c\\");
  // Characters are replaced one for one, so the title's backslash and line break give two blanks
  // and its last blank stays. VAL also loses the blanks at its end, so the quote follows evil(
  // directly.
  EXPECT_EQ(Generate({"//@Wv3CMD_FOREACH_BEGIN_1 IVAR", "s=\"/*VAL1*/\";",
                      "//@Wv3CMD_FOREACH_END_1", "//@Wv3CMD_FOREACH_BEGIN_1 FUNC",
                      "// /*TITLE1*/", "t=\"/*TITLE1*/\";", "//@Wv3CMD_FOREACH_END_1"}),
            Lines({"s=\"1 ); evil(\";", "// a  b c ", "t=\"a  b c \";"}));
  EXPECT_EQ(wv3::TextToCodeSafe("a\"b\\c\r\nd"), "a b c  d");
}

TEST_F(ItemLoops, NamesThatAreNoIdentifiersAreNotGenerated) {
  struct Case {
    const char* What;
    std::function<void(wv3::TWv3UserVarsAndFuncs&)> Spoil;
  } const cases[] = {
      {"quote in a variable name", [](auto& s) { s.SimpleVars.AddNewVar()->Name = "a\"b"; }},
      {"backslash in a service variable", [](auto& s) { s.ServVars.AddNewVar()->Name = "a\\"; }},
      {"line break in a list N name", [](auto& s) { s.NumVars.AddNewVar()->Name = "a\nint b"; }},
      {"code as a result variable",
       [](auto& s) { s.UserFunctions.AddNew()->ResultVar = "r; system(\"x\")"; }},
      {"blank in an inner function's name",
       [](auto& s) { s.UserFunctions.AddNew()->AddNewInner()->Name = "f g"; }},
      {"parameter name with a quote",
       [](auto& s) { s.UserFunctions.AddNew()->AddNewInner()->Params.AddNew()->Name = "p\""; }},
  };
  for (const Case& c : cases) {
    wv3::TWv3UserVarsAndFuncs set;
    // The template refers to none of the spoiled names, so the refusal comes from checking the
    // set, not from writing a name out.
    set.TemplateText = Lines({"code", "$HIDDEN"});
    c.Spoil(set);
    // Filled beforehand to show that a refused generation leaves the caller's list as it was.
    QStringList out{QStringLiteral("kept")};
    wv3::TModelGenerator generator(set);
    EXPECT_FALSE(generator.GenerateModelText(&out)) << c.What;
    EXPECT_EQ(out, QStringList{QStringLiteral("kept")}) << c.What;
  }
}

}  // namespace
