// The two text forms of user functions: the function form blocks hand to
// each other and the set form of templates and model texts.

#include <gtest/gtest.h>

#include "userfuncs/user_functions_set.h"

namespace {

using wv3::TWv3GeneralUserFunction;
using wv3::TWv3UserFunction;
using wv3::TWv3UserFunctionsSet;

QStringList Lines(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list << QString::fromUtf8(line);
  return list;
}

// Returns its argument so that calls can be chained. The body ends in an extra line break on
// purpose: the writers must drop the empty lines at its end.
TWv3UserFunction& MakeSum(TWv3UserFunction& function) {
  function.Title = "Sum";
  function.ResultVar = "y";
  function.Body = "y = x;\n\n";
  return function;
}

// Each line starts with a character that tells what it holds. The title and result variable are
// written even when empty, the other fields only when they differ from their defaults, which is
// why the first output has no C, "!" or R line.
TEST(Wv3UserFunctionText, WritesTheFunctionForm) {
  TWv3UserFunction function;
  QStringList lines;
  MakeSum(function).WriteText(&lines);
  EXPECT_EQ(lines, Lines({"F", "TSum", "Xy", "|y = x;", "}"}));
  function.WriteText(nullptr);  // nothing to write into

  TWv3GeneralUserFunction* g = function.AddNewInner();
  g->Name = "g";
  g->Title = "G";
  g->ResultVar = "r";
  g->ReturnType = 'B';
  g->Params.ParseRecord("V a");
  g->Params.ParseRecord("VB b");
  // The second line looks like a closing brace. Written as "|  }", it cannot end the record when
  // read back.
  g->Body = "return a;\r\n  }";
  function.ConnVar = "c";
  function.FirstLineTitle = true;
  function.ReturnType = 'M';
  lines.clear();
  function.WriteText(&lines);
  EXPECT_EQ(lines, Lines({"F", "TSum", "Xy", "Cc", "!", "RM", "|y = x;", "{g", "TG", "Xr", "RB",
                          "P V a", "P VB b", "|return a;", "|  }", "}", "}"}));

  TWv3UserFunction back;
  int32_t index = 0;
  // Reading moves the index past the closing line, so a caller can go on from there.
  ASSERT_TRUE(back.ReadText(lines, index));
  EXPECT_EQ(index, lines.size());
  QStringList again;
  back.WriteText(&again);
  EXPECT_EQ(again, lines);
  // Bodies come back with every line ended by "\r\n", whatever line ends they had before. The body
  // differs from the original text, yet it writes the same lines again.
  EXPECT_EQ(back.Body, "y = x;\r\n");
  EXPECT_EQ(back.InnerAt(0)->Body, "return a;\r\n  }\r\n");
}

// On success the index stands after the closing brace: in the first case that is 6, the line
// "after". On a refused line it stays on that line, as with "Qq" at 2. Empty lines and a repeated
// "F" are passed over.
TEST(Wv3UserFunctionText, FunctionFormReading) {
  struct Case {
    std::initializer_list<const char*> Lines;
    bool Ok;
    int32_t Index;  // where reading stopped
  } const cases[] = {
      {{"F", "", "Tt", "F", "Xy", "}", "after"}, true, 6},
      {{"F", "Tt", "Qq", "}"}, false, 2},
      {{"F", "Tt"}, true, 2},                     // running out is no failure
      {{"F", "{g", "P VX a", "}", "}"}, false, 2},  // an unknown value type
      {{"F", "{g", "P", "}", "}"}, false, 2},
      {{"F", "{g", "P MD m", "Q", "}"}, false, 3},
  };
  for (const Case& c : cases) {
    TWv3UserFunction function;
    int32_t index = 0;
    EXPECT_EQ(function.ReadText(Lines(c.Lines), index), c.Ok) << *c.Lines.begin();
    EXPECT_EQ(index, c.Index);
  }
  TWv3UserFunction function;
  int32_t index = 0;
  ASSERT_TRUE(function.ReadText(Lines({"F", "{g", "P MD m", "|}", "}", "}"}), index));
  ASSERT_EQ(function.InnerCount(), 1);
  EXPECT_EQ(function.InnerAt(0)->Params.At(0)->Kind, 'M');
  EXPECT_EQ(function.InnerAt(0)->Params.At(0)->Type, 'D');
  EXPECT_EQ(function.InnerAt(0)->Body, "}\r\n");  // a body line of "}" stays a body line
  // A start index beyond the list is a failure, unlike running out of lines after the record has
  // begun.
  index = 5;
  EXPECT_FALSE(function.ReadText(Lines({"F"}), index));

  // A parameter name with a blank or a leading quote is written quoted and
  // reads back whole.
  TWv3GeneralUserFunction quoted;
  ASSERT_TRUE(quoted.Params.ParseRecord("V \"a b\""));
  ASSERT_TRUE(quoted.Params.ParseRecord("M \"\"\"q\""));
  QStringList lines;
  quoted.WriteText(&lines);
  // A general function opens with "{" and its name, which is empty here, instead of "F".
  EXPECT_EQ(lines, Lines({"{", "T", "X", "P V \"a b\"", "P M \"\"\"q\"", "}"}));
  TWv3GeneralUserFunction back;
  index = 0;
  ASSERT_TRUE(back.ReadText(lines, index));
  EXPECT_TRUE(back.Params == quoted.Params);
  EXPECT_EQ(back.Params.At(1)->Name, "\"q");
}

// The set form differs from the function form: the result variable has V instead of X, the number
// is written after I, C is present even when empty, and nesting shows as indentation. The number
// after "{F" is the position, so the function numbered 3 is written as F0.
TEST(Wv3UserFunctionText, WritesTheSetForm) {
  TWv3UserFunctionsSet set;
  TWv3UserFunction* function = set.AddNew();
  MakeSum(*function).Number = 3;
  QStringList lines;
  set.WriteText(lines);
  EXPECT_EQ(lines, Lines({" {F0", "  TSum", "  Vy", "  I3", "  C", "  |y = x;", " }"}));

  function->UseAltConnVar = true;
  function->AltConnVar = "z";
  function->ReturnType = 'A';
  TWv3GeneralUserFunction* inner = function->AddNewInner();
  inner->Name = "h";
  inner->Params.ParseRecord("2 \"t\"");
  inner->Body = "return 0;";
  // The new function gets number 2, one below the 3 in use, hence "I2" in the expected text.
  set.AddNew()->Body = "}";
  lines.clear();
  set.WriteText(lines);
  // The inner function's parameter line carries no indent, and its name loses the quotes because
  // it has no blank or quote to protect.
  EXPECT_EQ(lines, Lines({" {F0", "  TSum", "  Vy", "  I3", "  C", "  RA", "  Bz", "  {F", "   T",
                          "   V", "   Ih", "P 2 t", "   |return 0;", "  }", "  |y = x;", " }",
                          " {F1", "  T", "  V", "  I2", "  C", "  |}", " }"}));

  TWv3UserFunctionsSet back;
  back.Multiple = true;
  // WriteText leaves out the brace that closes the whole set, but the reader needs it, so it is
  // added here and again before the comparison.
  lines << "}";
  int32_t index = 0;
  ASSERT_TRUE(back.ReadFromText(lines, index, true));
  EXPECT_EQ(index, lines.size());
  ASSERT_EQ(back.Count(), 2);
  EXPECT_TRUE(back.At(0)->UseAltConnVar);
  EXPECT_EQ(back.At(0)->AltConnVar, "z");
  EXPECT_EQ(back.At(1)->Body, "}\r\n");
  QStringList again;
  back.WriteText(again);
  again << "}";
  EXPECT_EQ(again, lines);
}

TEST(Wv3UserFunctionText, SetFormReading) {
  // I-1 takes the next free number; a parameter that does not parse is skipped.
  TWv3UserFunctionsSet set;
  set.Multiple = true;
  int32_t index = 0;
  // Reading F1 first creates function 0 as well, with number 0. When I-1 is met, 0 and 5 are in
  // use and nothing is free below 0, so the function gets 6.
  ASSERT_TRUE(set.ReadFromText(Lines({"{F1", "I5", "}", "{F0", "I-1", "{F", "P VX a", "P MD m",
                                      "}", "}", "}"}),
                               index, true));
  ASSERT_EQ(set.Count(), 2);
  EXPECT_EQ(set.At(1)->Number, 5);
  EXPECT_EQ(set.At(0)->Number, 6);  // the function itself still holds 0
  ASSERT_EQ(set.At(0)->InnerCount(), 1);
  ASSERT_EQ(set.At(0)->InnerAt(0)->Params.Count(), 1);
  EXPECT_EQ(set.At(0)->InnerAt(0)->Params.At(0)->Name, "m");

  // Without Multiple every function record goes into function 0.
  TWv3UserFunctionsSet single;
  index = 0;
  // The second record replaces the first instead of adding to it: the title becomes "b" and the
  // body line "x" is gone.
  ASSERT_TRUE(single.ReadFromText(Lines({"{F0", "Ta", "|x", "}", "{F1", "Tb", "}", "}"}), index, true));
  ASSERT_EQ(single.Count(), 1);
  EXPECT_EQ(single.At(0)->Title, "b");
  EXPECT_EQ(single.At(0)->Body, "");

  // Unlike the function form, a refused line inside a function is already consumed: "$" is at 2
  // and the index ends at 3.
  struct Case {
    std::initializer_list<const char*> Lines;
    bool Ok;
    int32_t Index;
  } const cases[] = {
      {{"{X", "skipped }", "junk", "}"}, true, 4},
      {{"{F0", "T", "$", "more"}, false, 3},
      {{"$", "x", "y"}, false, 2},
      {{"{F0", "}"}, false, 2},  // the set never closes
      {{"{F99999", "}", "}"}, false, 1},  // more functions than a set may number
  };
  for (const Case& c : cases) {
    TWv3UserFunctionsSet read;
    read.Multiple = true;
    index = 0;
    EXPECT_EQ(read.ReadFromText(Lines(c.Lines), index, true), c.Ok) << *c.Lines.begin();
    EXPECT_EQ(index, c.Index) << *c.Lines.begin();
    EXPECT_LE(read.Count(), 1);
  }

  // Without create nothing is stored, and an inner function's closing line
  // ends the function.
  TWv3UserFunctionsSet dropped;
  // This function must disappear: reading empties the set even when nothing is to be created.
  dropped.AddNew();
  index = 0;
  const QStringList lines = Lines({"{F0", "{F", "Ih", "}", "Tlate", "}", "}"});
  // The brace at 3 ends F0, "Tlate" is passed over and the brace at 5 closes the set. The index is
  // therefore 6 and the last brace stays unread.
  EXPECT_TRUE(dropped.ReadFromText(lines, index, false));
  EXPECT_EQ(dropped.Count(), 0);
  EXPECT_EQ(index, 6);
}

}  // namespace
