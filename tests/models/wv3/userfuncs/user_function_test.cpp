// User functions: numbering, inner function names, renames, type tests,
// references and display names, declarations and remapped calls.

#include <gtest/gtest.h>

#include "userfuncs/user_functions_set.h"
#include "userfuncs/user_var_list.h"

namespace {

using wv3::TWv3GeneralUserFunction;
using wv3::TWv3UserFunction;
using wv3::TWv3UserFunctionsSet;

// The number offered is one below the smallest in use while that is not negative: {3, 5} gives 2
// and {1} gives 0. With no room below, it is one above the largest: {0, 1, 2} gives 3 and {-3, 2}
// gives 3. An entry of -1 holds no number and does not count, so {-1, 4} gives 3. Beside INT32_MAX
// there is no number above, and the gap at 1 is taken.
TEST(Wv3UserFunctionsSet, NextFreeNumberFillsDownwardsFirst) {
  struct Case {
    std::initializer_list<int32_t> Numbers;
    int32_t Expected;
  } const cases[] = {
      {{}, 0}, {{0, 1, 2}, 3}, {{3, 5}, 2}, {{-1}, 0}, {{-1, 4}, 3}, {{-3, 2}, 3}, {{1}, 0},
      // Never -1 (no number) and never a number in use.
      {{-2}, 0}, {{-5, -2}, 0}, {{0, INT32_MAX}, 1},
  };
  for (const Case& c : cases) {
    TWv3UserFunctionsSet set;
    for (int32_t n : c.Numbers) set.Add(std::make_unique<TWv3UserFunction>())->Number = n;
    EXPECT_EQ(set.NextFreeNumber(), c.Expected);
  }
  TWv3UserFunctionsSet set;
  EXPECT_EQ(set.AddNew()->Number, 0);
  EXPECT_EQ(set.AddNew()->Number, 1);
  // A negative index is taken as 0, so no new function appears here.
  EXPECT_EQ(set.GetOrCreate(-5), set.At(0));
  // Asking for index 3 in a set of two also fills index 2, which is why the count becomes 4.
  set.GetOrCreate(3);
  EXPECT_EQ(set.Count(), 4);
  // Index 4 is one past the last function. Refusals are reported by the result, as is the exchange
  // of a function with itself below.
  EXPECT_FALSE(set.Delete(4));
  EXPECT_FALSE(set.Exchange(0, 0));
}

// A free name comes back unchanged, as "h" does. For a taken one the trailing digits are cut off
// and a new number is sought for the stem: "g5" beside "g3" becomes "g2", one below the smallest.
// The number 0 is not handed out, so "k1" becomes "k2" and not "k0".
TEST(Wv3UserFunction, UniqueInnerNames) {
  struct Case {
    std::initializer_list<const char*> Inner, Further;
    const char* Name;
    const char* Expected;
  } const cases[] = {
      {{"f", "f1"}, {}, "f", "f2"},
      {{"g3", "g5"}, {}, "g5", "g2"},
      {{"k1"}, {}, "k1", "k2"},
      {{"f", "f1"}, {}, "h", "h"},
      {{}, {"f"}, "f", "f1"},
      {{"a0"}, {"a"}, "a", "a1"},
  };
  for (const Case& c : cases) {
    TWv3UserFunction function;
    for (const char* name : c.Inner) function.AddNewInner()->Name = name;
    // Names taken outside the inner functions come in through this list and block a name just as
    // inner ones do.
    QStringList further;
    for (const char* name : c.Further) further << QString::fromUtf8(name);
    EXPECT_EQ(function.UniqueInnerName(c.Name, &further), c.Expected) << c.Name;
  }
}

// Calls to inner functions are written with the prefix _f_ in the bodies, so renaming a function
// has to change the inner function's Name and the calls in the outer and inner bodies together.
// Renaming a variable works on a narrower range: the outer body and ConnVar.
TEST(Wv3UserFunction, RenamesFunctionsAndVariables) {
  TWv3UserFunction function;
  function.Body = "return _f_a(x) + s.old + ::old + p->old + old;";
  function.ConnVar = "old";
  function.ResultVar = "old";
  TWv3GeneralUserFunction* inner = function.AddNewInner();
  inner->Name = "a";
  inner->Body = "return old + _f_a(1);";

  EXPECT_TRUE(function.RenameFunction("a", "b"));
  EXPECT_EQ(inner->Name, "b");
  EXPECT_EQ(inner->Body, "return old + _f_b(1);");
  EXPECT_EQ(function.Body, "return _f_b(x) + s.old + ::old + p->old + old;");
  EXPECT_FALSE(function.RenameFunction("zz", "y"));

  EXPECT_TRUE(function.RenameVar("old", "nu"));
  // A name after "." or "::" is left alone, while one after "->" is renamed like a plain variable.
  EXPECT_EQ(function.Body, "return _f_b(x) + s.old + ::old + p->nu + nu;");
  EXPECT_EQ(function.ConnVar, "nu");
  // ResultVar is not touched by RenameVar; a caller that wants it changed has to set it.
  EXPECT_EQ(function.ResultVar, "old");
  EXPECT_EQ(inner->Body, "return old + _f_b(1);");  // inner bodies are not renamed
  EXPECT_TRUE(function.UsesVarName("old"));          // but do count as uses
  EXPECT_FALSE(function.UsesName("old"));
}

// A matrix parameter answers to kind M whatever value type is asked for: M of D passes the check
// for M and B. A return type of M alone does not answer to kind M, but a scalar return type does
// answer to kind V. A parameter of kind P with type B neither counts as a non-double part nor
// matches V and B.
TEST(Wv3UserFunction, TypeTests) {
  struct Case {
    char ReturnType;
    std::initializer_list<std::pair<char, char>> Params;  // kind, value type
    bool NonDouble;
    char CheckKind, CheckType;
    bool Check;
  } const cases[] = {
      {'D', {{'M', 'D'}}, false, 'M', 'B', true},
      {'D', {{'V', 'B'}}, true, 'V', 'B', true},
      {'M', {}, true, 'M', 'D', false},
      {'D', {}, false, 'V', 'D', true},
      {'D', {{'P', 'B'}}, false, 'V', 'B', false},
      {'B', {}, true, 'V', 'B', true},
  };
  for (const Case& c : cases) {
    TWv3GeneralUserFunction function;
    function.ReturnType = c.ReturnType;
    for (auto [kind, type] : c.Params) {
      auto* p = function.Params.AddNew();
      p->Kind = kind;
      p->Type = type;
    }
    EXPECT_EQ(function.HasNonDoubleParts(), c.NonDouble) << c.ReturnType;
    EXPECT_EQ(function.CheckTypes(c.CheckKind, c.CheckType), c.Check) << c.ReturnType;
  }
  // A user function answers for its inner functions too.
  TWv3UserFunctionsSet set;
  TWv3UserFunction* f = set.AddNew();
  EXPECT_FALSE(set.AnyHasNonDoubleParts());
  f->AddNewInner()->ReturnType = 'A';
  EXPECT_TRUE(set.AnyHasNonDoubleParts());
  EXPECT_TRUE(set.AnyHasInner());
  // No parameter has kind 1 here, and the inner return type A does not stand in for one.
  EXPECT_FALSE(set.AnyUsesType('1', 'D'));
}

// A display name shows the function's position, or its result variable if it has one, while a
// reference holds its Number after "%". Moving functions therefore changes the display names but
// not the references.
TEST(Wv3UserFunctionsSet, ReferencesAndDisplayNames) {
  TWv3UserFunctionsSet set;
  set.Multiple = true;
  TWv3UserFunction* first = set.AddNew();
  TWv3UserFunction* second = set.AddNew();
  second->ResultVar = "y";
  // Position 0 now has number 7, so a mix-up of position and number would show in the checks
  // below.
  first->Number = 7;
  EXPECT_EQ(set.DisplayName(0), QStringLiteral("функция 0"));
  EXPECT_EQ(set.DisplayName(1), QStringLiteral("y"));
  EXPECT_EQ(set.RefOfDisplayName(QStringLiteral("функция 0")), "%7");
  // The extra blank before the number is accepted, and the positional name works even though this
  // function is displayed as "y".
  EXPECT_EQ(set.RefOfDisplayName(QStringLiteral("функция  1")), "%1");
  EXPECT_EQ(set.RefOfDisplayName(QStringLiteral("функция 5")), "");
  EXPECT_EQ(set.RefOfDisplayName(QStringLiteral("y")), "%1");
  EXPECT_EQ(set.FindByRef("%7"), 0);
  EXPECT_EQ(set.FindByRef("y"), 1);
  EXPECT_EQ(set.FindByRef("%"), -1);  // reads as number 0, which no function has
  EXPECT_EQ(set.FindByRef(""), -1);
  EXPECT_EQ(set.DisplayNameOfRef("%1"), QStringLiteral("y"));
  // A reference that matches no function is shown as it stands.
  EXPECT_EQ(set.DisplayNameOfRef("z"), QStringLiteral("z"));
  first->Number = -1;
  EXPECT_EQ(set.FindByRef("%-1"), -1);  // -1 selects none, even with a function at -1
  set.Multiple = false;
  EXPECT_EQ(set.DisplayName(0), QStringLiteral("функция"));
}

// The title is trimmed, and the connection variable is added only when there is one. With
// UseAltConnVar set, AltConnVar is shown although ConnVar still holds "c".
TEST(Wv3UserFunction, ListCaptions) {
  TWv3UserFunction function;
  EXPECT_EQ(function.ListCaption(2), QStringLiteral("2: (без названия)"));
  function.Title = "  Sum ";
  function.ConnVar = "c";
  EXPECT_EQ(function.ListCaption(0), QStringLiteral("0: Sum (переменная связи: c)"));
  function.UseAltConnVar = true;
  function.AltConnVar = "alt";
  EXPECT_EQ(function.ListCaption(0), QStringLiteral("0: Sum (переменная связи: alt)"));
}

TEST(Wv3UserFunction, InnerListOperations) {
  TWv3UserFunction function;
  EXPECT_FALSE(function.DeleteInner(-1));
  function.AddNewInner()->Name = "a";
  function.AddNewInner()->Name = "b";
  EXPECT_FALSE(function.ExchangeInner(1, 1));
  EXPECT_FALSE(function.ExchangeInner(0, 2));
  EXPECT_TRUE(function.ExchangeInner(0, 1));
  // The start value -2 is neither a valid index nor the -1 of a failed search, so both searches
  // are seen to write it.
  int32_t index = -2;
  EXPECT_EQ(function.FindInnerByName("a", &index), function.InnerAt(1));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(function.FindInnerByName("zz", &index), nullptr);
  EXPECT_EQ(index, -1);

  // Equality leaves out the name, the title and the white space around the body. White space
  // inside the body counts, so the doubled blank further down makes the functions differ.
  TWv3GeneralUserFunction probe;
  probe.Name = "other";
  probe.Title = "other";
  probe.Body = "\r\n  return 1;\n\n";
  function.InnerAt(1)->Body = "return 1;";
  EXPECT_EQ(function.FindEqualInner(probe, &index), function.InnerAt(1));
  probe.Body = "return  1;";
  EXPECT_EQ(function.FindEqualInner(probe), nullptr);

  TWv3UserFunction copy;
  // This function must be gone after the copy: the count of 2 shows that the list is replaced, not
  // extended.
  copy.AddNewInner();
  function.InnerAt(0)->Params.AddNew()->Name = "p";
  copy.CopyInnerFrom(function);
  ASSERT_EQ(copy.InnerCount(), 2);
  EXPECT_EQ(copy.InnerAt(0)->Name, "b");
  EXPECT_EQ(copy.InnerAt(0)->Params.At(0)->Name, "p");
}

// Kinds 1 and 2 are declared as references, the others by value. An empty list declares "void" and
// gives no structure at all.
TEST(Wv3InnerFunctionParams, DeclarationsAndPointerStructure) {
  wv3::TWv3InnerFunctionParamList params;
  const wv3::TCTypeNames types{"double", "Matrix", "Tri", "bool", "Table2", "Table", "Array"};
  EXPECT_EQ(params.DeclarationText(types), "void");
  QStringList lines;
  EXPECT_FALSE(params.OrigParStructText("S", &lines, types, 2));
  EXPECT_TRUE(lines.isEmpty());
  ASSERT_TRUE(params.ParseRecord("V x"));
  ASSERT_TRUE(params.ParseRecord("M m"));
  ASSERT_TRUE(params.ParseRecord("1 t"));
  EXPECT_EQ(params.DeclarationText(types), "double x,Matrix m,Table &t");
  ASSERT_TRUE(params.ParseRecord("VB b"));
  ASSERT_TRUE(params.ParseRecord("2 u"));
  EXPECT_EQ(params.DeclarationText(types), "double x,Matrix m,Table &t,bool b,Table2 &u");
  // The last argument is the indent in blanks: with 1 the struct line starts after one blank and
  // its members after three. The structure holds a pointer to each parameter, set by the
  // assignments that follow it.
  ASSERT_TRUE(params.OrigParStructText("Wv3_OrigParStr", &lines, types, 1));
  const QStringList expected{
      " struct {",          "   double *x;", "   Matrix *m;", "   Table *t;", "   bool *b;",
      "   Table2 *u;",      " } Wv3_OrigParStr;",
      " Wv3_OrigParStr.x=&x;", " Wv3_OrigParStr.m=&m;", " Wv3_OrigParStr.t=&t;",
      " Wv3_OrigParStr.b=&b;", " Wv3_OrigParStr.u=&u;"};
  EXPECT_EQ(lines, expected);

  TWv3GeneralUserFunction function;
  function.ReturnType = '3';
  EXPECT_EQ(function.ReturnTypeName(types), "Tri");
  function.ReturnType = 'X';
  // An unknown return type falls back to the name for double.
  EXPECT_EQ(function.ReturnTypeName(types), "double");
}

TEST(Wv3UserFunction, RemapsCallsAfterTheParametersChanged) {
  TWv3UserFunction function;
  function.Body = "return _f_g(1, 2) * s._f_g(3,4);";
  TWv3GeneralUserFunction* inner = function.AddNewInner();
  inner->Name = "h";
  inner->Body = "return _f_g(a, b);";
  TWv3GeneralUserFunction* broken = function.AddNewInner();
  broken->Body = "return _f_g(1) + _f_g;";  // a bare name cannot be remapped
  // g's parameters were (p, q); now (q, p, r) with r new.
  wv3::TWv3UserVarList rows;
  // Order carries the parameter's former position, and -1 marks one that had none.
  auto row = [&](const char* name, int32_t former) {
    wv3::TWv3UserVar* var = rows.AddNewVar();
    var->Name = name;
    var->Order = former;
  };
  row("q", 1);
  row("p", 0);
  row("r", -1);
  // Each new parameter fetches the argument at its former position: (1, 2) becomes 2, then 1, then
  // the placeholder for the new r. Arguments are trimmed and joined by bare commas, and a call
  // written after "s." is remapped too.
  EXPECT_TRUE(function.RemapInnerCalls("g", &rows));
  EXPECT_EQ(function.Body,
            "return _f_g(2,1,Wv3_ORIGPARAM(@g@)) * s._f_g(4,3,Wv3_ORIGPARAM(@g@));");
  EXPECT_EQ(inner->Body, "return _f_g(b,a,Wv3_ORIGPARAM(@g@));");
  // The body is left whole, so its first call is not changed either, and the result is still true
  // because other bodies were remapped.
  EXPECT_EQ(broken->Body, "return _f_g(1) + _f_g;");
  EXPECT_FALSE(function.RemapInnerCalls("g", nullptr));
}

}  // namespace
