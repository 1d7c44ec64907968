// Taking received functions into a block's set: merging one in place of a
// function, composing one as an inner function, and dropping variables that
// nothing uses any more.

#include <gtest/gtest.h>

#include "fake_host.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace {

using wv3::TWv3UserVarsAndFuncs;

// The returned pointer lets a caller set a mark such as KeepOnNewFunction or InUse in the same
// statement; the variable itself stays in the list.
wv3::TWv3UserVar* AddVar(wv3::TWv3UserVarList& list, const char* name, char type = 'V',
                         const char* value = "0") {
  wv3::TWv3UserVar* var = list.AddNewVar();
  var->Name = name;
  var->Type = type;
  var->Value = value;
  return var;
}

std::vector<std::string> Names(const wv3::TWv3UserVarList& list) {
  std::vector<std::string> names;
  for (const auto& var : list.Vars) names.push_back(var->Name);
  return names;
}

// A received set: one function with `body` and result y, list I as given.
void Receive(TWv3UserVarsAndFuncs& received, const char* body,
             std::initializer_list<std::pair<const char*, char>> vars) {
  wv3::TWv3UserFunction* f = received.UserFunctions.AddNew();
  f->Title = "got";
  f->Body = body;
  f->ResultVar = "y";
  // The value 5 differs from AddVar's default 0, so a later check for 5 shows that the received
  // value replaced the set's own.
  for (const auto& [name, type] : vars) AddVar(received.SimpleVars, name, type, "5");
}

TEST(Wv3MergeFunction, AReceivedVariableMeetsListN) {
  struct Case {
    const char* What;
    char Type;
    bool Keep;
    std::vector<std::string> N, I;
    const char* NValue;  // of the N variable x, when it stays
  } const cases[] = {
      {"a matrix replaces an N variable", 'M', false, {}, {"x"}, nullptr},
      {"a kept N variable stays, the received one is renamed", 'M', true, {"x"}, {"x1"}, "0"},
      {"a value only updates the N variable", 'V', false, {"x"}, {}, "5"},
      {"so does a program", 'P', false, {"x"}, {}, "5"},
  };
  for (const Case& c : cases) {
    TWv3UserVarsAndFuncs set, received;
    set.UseNumVars = true;
    AddVar(set.NumVars, "x")->KeepOnNewFunction = c.Keep;
    Receive(received, "y = x;", {{"x", c.Type}});
    ASSERT_TRUE(set.MergeReceivedFunction(0, received)) << c.What;
    EXPECT_EQ(Names(set.NumVars), c.N) << c.What;
    EXPECT_EQ(Names(set.SimpleVars), c.I) << c.What;
    // NValue is null where list N is expected to end up empty; At(0) would then have no variable
    // to read.
    if (c.NValue) {
      EXPECT_EQ(set.NumVars.At(0)->Value, c.NValue) << c.What;
    }
    if (!c.I.empty()) {
      EXPECT_EQ(set.SimpleVars.At(0)->Type, c.Type) << c.What;
    }
    // The body is taken as it came.
    EXPECT_EQ(set.UserFunctions.At(0)->Body, "y = x;") << c.What;
    // Multiple is left unset here, and the merged function ends up Fixed. With Multiple set, the
    // later test expects the opposite.
    EXPECT_TRUE(set.UserFunctions.At(0)->Fixed) << c.What;
  }
}

// Without Multiple, the marks are taken as they stand. The received body names neither "kept" nor
// "used", yet both survive through KeepOnNewFunction and InUse, while the unmarked "old" goes. The
// received "a" takes over from the set's own, so type M and value 1 become V and 5.
TEST(Wv3MergeFunction, WithoutMultipleOnlyMarkedVariablesSurvive) {
  TWv3UserVarsAndFuncs set, received;
  AddVar(set.SimpleVars, "old");
  AddVar(set.SimpleVars, "kept")->KeepOnNewFunction = true;
  AddVar(set.SimpleVars, "used")->InUse = true;
  AddVar(set.SimpleVars, "a", 'M', "1");
  AddVar(set.ServVars, "s", 'V', "7");
  Receive(received, "y = a;", {{"a", 'V'}});
  AddVar(received.ServVars, "s", 'V', "8");
  AddVar(received.ServVars, "t");
  wv3::TWv3GeneralUserFunction* inner = received.UserFunctions.At(0)->AddNewInner();
  inner->Name = "h";
  ASSERT_TRUE(set.MergeReceivedFunction(0, received));
  EXPECT_EQ(Names(set.SimpleVars), (std::vector<std::string>{"kept", "used", "a"}));
  EXPECT_EQ(set.SimpleVars.At(2)->Type, 'V');
  EXPECT_EQ(set.SimpleVars.At(2)->Value, "5");
  EXPECT_EQ(Names(set.ServVars), (std::vector<std::string>{"s", "t"}));
  EXPECT_EQ(set.ServVars.At(0)->Value, "7");  // an existing S variable keeps its fields
  const wv3::TWv3UserFunction& f = *set.UserFunctions.At(0);
  EXPECT_EQ(f.Title, "got");
  EXPECT_EQ(f.ResultVar, "y");
  ASSERT_EQ(f.InnerCount(), 1);
  EXPECT_EQ(f.InnerAt(0)->Name, "h");

  // Nothing to take: false.
  TWv3UserVarsAndFuncs empty;
  EXPECT_FALSE(set.MergeReceivedFunction(0, empty));
  // A negative index is refused even though this received set was merged successfully before.
  EXPECT_FALSE(set.MergeReceivedFunction(-1, received));
}

TEST(Wv3MergeFunction, WithMultipleTheMarksAreRecomputedAndConnectionVariablesGoToListN) {
  TWv3UserVarsAndFuncs set, received;
  set.UseNumVars = true;
  set.UserFunctions.Multiple = true;
  set.UserFunctions.ConnVarFromList = true;
  AddVar(set.SimpleVars, "stale")->InUse = true;  // marks are recomputed: dropped
  AddVar(set.SimpleVars, "c");                    // a value: moves to list N
  AddVar(set.SimpleVars, "m", 'M');               // a matrix: renamed, a new N value
  // This is function 0, the one being replaced. The received function names c both in its body and
  // as its connection variable, so c is still in use after the merge.
  set.UserFunctions.AddNew()->ConnVar = "c";
  wv3::TWv3UserFunction* other = set.UserFunctions.AddNew();
  other->ConnVar = "m";
  // The body uses m as a matrix while ConnVar names it as a connection. The two uses have to part:
  // list N gets a new value m, and the matrix gives up the name and becomes m1.
  other->Body = "q = m[0];";
  Receive(received, "y = c + 1;", {});
  received.UserFunctions.At(0)->ConnVar = "c";
  ASSERT_TRUE(set.MergeReceivedFunction(0, received));
  EXPECT_EQ(Names(set.NumVars), (std::vector<std::string>{"c", "m"}));
  EXPECT_EQ(Names(set.SimpleVars), (std::vector<std::string>{"m1"}));
  EXPECT_EQ(set.NumVars.At(1)->Type, 'V');
  // The matrix is renamed in the bodies; the function's connection variable
  // stays the new value of list N, which is why that value is kept.
  EXPECT_EQ(set.UserFunctions.At(1)->Body, "q = m1[0];");
  EXPECT_EQ(set.UserFunctions.At(1)->ConnVar, "m");
  EXPECT_FALSE(set.UserFunctions.At(0)->Fixed || set.UserFunctions.At(1)->Fixed);
}

TEST(Wv3ComposeFunction, ParametersComeFromListIAndTheSameFunctionIsReused) {
  TWv3UserVarsAndFuncs set, received;
  Receive(received, "y = a * b;", {{"a", 'V'}, {"b", 'M'}});
  received.SimpleVars.At(0)->ValueKind = 'B';
  AddVar(received.ServVars, "s", 'V', "3");
  wv3::TWv3GeneralUserFunction* inner = nullptr;
  // The set starts with no function at all. Composing still succeeds, and the inner function is
  // found in function 0 afterwards.
  EXPECT_EQ(set.ComposeFunction(received, "f", &inner), 0);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Name, "f");
  EXPECT_EQ(inner->Body, "y = a * b;");
  EXPECT_EQ(inner->ResultVar, "y");
  ASSERT_EQ(inner->Params.Count(), 2);
  EXPECT_EQ(inner->Params.At(0)->Name, "a");
  EXPECT_EQ(inner->Params.At(0)->Kind, 'V');
  EXPECT_EQ(inner->Params.At(0)->Type, 'B');
  EXPECT_EQ(inner->Params.At(1)->Name, "b");
  EXPECT_EQ(inner->Params.At(1)->Kind, 'M');
  // Composing also writes to the received set: its variable a is now marked as used.
  EXPECT_TRUE(received.SimpleVars.At(0)->InUse);
  ASSERT_EQ(set.ServVars.Count(), 1);
  EXPECT_FALSE(set.ServVars.At(0)->InUse);  // unlike a merged copy

  TWv3UserVarsAndFuncs again;
  Receive(again, "y = a * b;", {{"a", 'V'}, {"b", 'M'}});
  again.SimpleVars.At(0)->ValueKind = 'B';
  // Name, body and parameters match the first call, so the existing index 0 comes back and the
  // inner count stays at 1.
  EXPECT_EQ(set.ComposeFunction(again, "f", &inner), 0);
  EXPECT_EQ(set.UserFunctions.At(0)->InnerCount(), 1);

  TWv3UserVarsAndFuncs empty;
  EXPECT_EQ(set.ComposeFunction(empty, "f", &inner), -1);
  // The pointer still held the earlier function, so null here shows that a failed call resets it.
  EXPECT_EQ(inner, nullptr);
}

TEST(Wv3ComposeFunction, InnerFunctionsAreSharedOrRenamedWithTheirCalls) {
  TWv3UserVarsAndFuncs set, received;
  wv3::TWv3UserFunction* host = set.UserFunctions.AddNew();
  wv3::TWv3GeneralUserFunction* same = host->AddNewInner();
  same->Name = "sq";
  same->Body = "r = x * x;";
  wv3::TWv3GeneralUserFunction* clash = host->AddNewInner();
  clash->Name = "g";
  clash->Body = "r = 1;";

  // A call to an inner function is written as _f_ plus its name, so a function that gets a new
  // name needs its calls rewritten in each copied body.
  Receive(received, "y = _f_g(a) + _f_twice(a);", {{"a", 'V'}});
  wv3::TWv3UserFunction* source = received.UserFunctions.At(0);
  wv3::TWv3GeneralUserFunction* g = source->AddNewInner();
  g->Name = "g";  // other than the host's g: copied as g1
  // g calls twice, which comes after it in the source. Its copy must still end up calling sq, so
  // the new names have to reach calls to later functions too.
  g->Body = "r = 2 + _f_twice(x);";
  wv3::TWv3GeneralUserFunction* twice = source->AddNewInner();
  twice->Name = "twice";  // equal to the host's sq: shared
  twice->Body = "r = x * x;";

  wv3::TWv3GeneralUserFunction* composed = nullptr;
  // The host holds sq at 0 and g at 1. The copy g1 takes 2, twice adds nothing because sq serves
  // for it, and the composed function lands at 3. Its wanted name g is taken, and so is g1, which
  // leaves g2.
  EXPECT_EQ(set.ComposeFunction(received, "g", &composed), 3);
  ASSERT_EQ(host->InnerCount(), 4);
  EXPECT_EQ(host->InnerAt(2)->Name, "g1");
  EXPECT_EQ(host->InnerAt(2)->Body, "r = 2 + _f_sq(x);");
  EXPECT_EQ(composed->Name, "g2");
  EXPECT_EQ(composed->Body, "y = _f_g1(a) + _f_sq(a);");
  // The host's own bodies keep their text; only the copied ones are rewritten.
  EXPECT_EQ(host->InnerAt(0)->Body, "r = x * x;");
  EXPECT_EQ(host->InnerAt(1)->Body, "r = 1;");
}

TEST(Wv3MergeFunction, DroppingAnUnusedListNVariableRemovesItFromTables) {
  TWv3UserVarsAndFuncs set;
  set.UseNumVars = true;
  AddVar(set.NumVars, "arg");
  AddVar(set.NumVars, "used");
  set.UserFunctions.AddNew()->Body = "y = used;";
  wv3::TWv3OutTableFunction* table = set.OutTables.AddNew();
  // Being a table's argument doesn't count as use: no body names arg, so it stays unmarked.
  table->Arg1 = "arg";
  table->Results << QStringLiteral("used");
  set.MarkUsedVars(true);
  EXPECT_FALSE(set.NumVars.At(0)->InUse);
  EXPECT_TRUE(set.NumVars.At(1)->InUse);
  // Dropping goes by the InUse marks, so they must be computed first. The table goes along with
  // its argument arg, although its result variable "used" remains.
  set.DropUnusedVars();
  EXPECT_EQ(Names(set.NumVars), (std::vector<std::string>{"used"}));
  EXPECT_EQ(set.OutTables.Count(), 0);
}

}  // namespace
