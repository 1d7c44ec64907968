// The code generated models get for user functions: the calculation class
// with its declarations and inner functions, the logic class includes, a
// function's body and the literal lists of titles, bodies and description
// texts.

#include "generator/function_code_writer.h"

#include "generator_test_support.h"

namespace {

using wv3test::GeneratorTest;
using wv3test::Lines;

using FunctionCode = GeneratorTest;

// Compares the complete output for one function line by line, so spacing, member order and the
// closing #undef lines are all fixed. Variables of the service list come before the simple ones,
// whatever their kind. The expected _Calc_main turns an exception of the generated body into
// zpxcppHugeDouble, so callers get a value instead of a throw.
TEST_F(FunctionCode, ClassOfANumberFunctionWithoutBase) {
  AddVar(Set.NumVars, "n");  // list N is not used: not declared
  AddVar(Set.ServVars, "s");
  AddVar(Set.SimpleVars, "a");
  AddVar(Set.SimpleVars, "lb")->ValueKind = 'B';
  AddVar(Set.SimpleVars, "p", 'P');
  AddVar(Set.SimpleVars, "t2", '2');
  AddFunction("f", "y = a + 1;", "y");
  const QStringList expected = Lines({
      "#define ERRORVALUE (Wv3_ERROR())",
      "#define Wv3_CALCCLASSNAME Calc",
      "#define Wv3_CALCTYPE_VALUE",
      "class Calc",
      "{",
      "  public:",
      "    inline double Wv3_ERROR(void){return zpxcppHugeDouble;};",
      "    double s;",
      "    double a;",
      "    Wv3_Boolean lb;",
      "    double p;",
      "    Wv3_TwoArgFunc t2;",
      "    // Функция вычисления (генерируемая)",
      "    double _Calc_gen(void);",
      "    // Функция вычисления double (с перехватом исключений)",
      "    double _Calc_main(void)",
      "    { double __temp;",
      "      ZPXCPP_TRY",
      "        { __temp=_Calc_gen(); }",
      "      ZPXCPP_CATCHALL",
      "        { __temp=zpxcppHugeDouble; }",
      "      return __temp;",
      "    };",
      "    // Функция вычисления исходного типа (с перехватом исключений)",
      "    double _Calc_original(void)",
      "{ return _Calc_main(); };",
      "};",
      "// Функция вычисления (генерируемая)",
      "double Calc::_Calc_gen(void)",
      "{",
      "  #define Wv3_ORIGPARAM(x) (Wv3_CALCCLASSNAME::x)",
      "  double y;",
      "  #ifndef CPP_ERRORRETRYCOMPILE",
      "y = a + 1;",
      "  #endif // ifndef CPP_ERRORRETRYCOMPILE",
      "; /* */",
      "  return y;",
      "  #undef Wv3_ORIGPARAM",
      "}",
      "#undef Wv3_CALCCLASSNAME",
      "#undef ERRORVALUE",
      "//----------------------------------------------------------------------",
  });
  // The 0 is the index of the function in the set, Calc the name of the class to write.
  EXPECT_EQ(Generate({"//@Wv3_FUNCCLASS 0 Calc"}), expected);
  // With list N in use its variables come first, all as numbers.
  Set.UseNumVars = true;
  // Entry 7 is the first declaration, after three defines, the class line, the brace, the access
  // label and Wv3_ERROR. Without list N it holds "double s;".
  EXPECT_EQ(Generate({"//@Wv3_FUNCCLASS 0 Calc"})[7], QStringLiteral("    double n;"));
}

// A base class and a result that is no plain number change several parts of the class at once;
// only the lines that differ from the plain case are checked.
TEST_F(FunctionCode, ClassWithABaseAndAMatrixResult) {
  AddFunction("f", "", "")->ReturnType = 'M';
  const QStringList out = Generate({"//@Wv3_FUNCCLASS 0 Calc Base"});
  EXPECT_EQ(out[2], QStringLiteral("#define Wv3_CALCTYPE_MATRIX"));
  EXPECT_EQ(out[3], QStringLiteral("class Calc : public Base"));
  EXPECT_FALSE(out.contains(QStringLiteral("    inline double Wv3_ERROR(void){return zpxcppHugeDouble;};")));
  // The double variant has to convert the matrix, while _Calc_original keeps the type and so needs
  // a __temp of its own instead of calling _Calc_main.
  EXPECT_TRUE(out.contains(QStringLiteral("        { __temp=wv3_AsDouble(_Calc_gen()); }")));
  EXPECT_TRUE(out.contains(QStringLiteral("    Wv3_Matrix _Calc_original(void)")));
  EXPECT_TRUE(out.contains(QStringLiteral("    { Wv3_Matrix __temp;")));
  const qsizetype constructor = out.indexOf(QStringLiteral("    Calc(void):Base(){ };"));
  // indexOf gives -1 for a missing line; stopping here keeps the offsets below from reading the
  // wrong lines.
  ASSERT_GT(constructor, 0);
  EXPECT_EQ(out[constructor + 1], QStringLiteral("    virtual ~Calc(){ };"));
  EXPECT_EQ(out[constructor + 2], QStringLiteral("};"));
  // With no result variable named, the body still has to return something, so it ends with a
  // default-constructed matrix.
  EXPECT_EQ(out[out.indexOf(QStringLiteral("; /* */")) + 1], QStringLiteral("  return Wv3_Matrix();"));
  // No class for a function that is not there or without a class name.
  EXPECT_EQ(Generate({"//@Wv3_FUNCCLASS 1 Calc", "//@Wv3_FUNCCLASS 0", "//@Wv3_FUNCCLASS -1 C"}),
            QStringList());
}

TEST_F(FunctionCode, InnerFunctionsAndCommandsInBodies) {
  // The command line defines k before the marker that uses it. The inner function g of f is called
  // by its generated name _f_g.
  wv3::TWv3UserFunction* f = AddFunction("f", "//@Wv3CMD_SET k 5\nreturn _f_g(/*@k*/);");
  wv3::TWv3GeneralUserFunction* g = f->AddNewInner();
  g->Name = "g";
  g->Body = "r = Wv3_ORIGPARAM(q) * 2;";
  g->ResultVar = "r";
  g->Params.AddNew()->Name = "q";
  g->Params.At(0)->Kind = 'V';
  const QStringList out = Generate({"//@Wv3_FUNCCLASS 0 Calc"});
  EXPECT_TRUE(out.contains(QStringLiteral("    // Внутренние функции (генерируемые)")));
  // The list is searched for whole lines, so the text without the four leading spaces finds the
  // definitions after the class, not the declarations inside it.
  const qsizetype definition = out.indexOf(QStringLiteral("// Внутренние функции (генерируемые)"));
  ASSERT_GT(definition, 0);
  EXPECT_TRUE(out[definition + 1].startsWith(QStringLiteral("double Calc::_f_g(")));
  EXPECT_EQ(out[definition + 3], QStringLiteral("  double r;"));
  // An inner function reaches the caller's parameters through pointers in Wv3_OrigParStr, whereas
  // the main body names the class member directly. The same macro thus has two meanings in one
  // output, and each must be undefined before the next definition.
  EXPECT_TRUE(out.contains(QStringLiteral("  #define Wv3_ORIGPARAM(x) (*(Wv3_OrigParStr.x))")));
  EXPECT_TRUE(out.contains(QStringLiteral("  #undef Wv3_ORIGPARAM")));
  EXPECT_TRUE(out.contains(QStringLiteral("  return r;")));
  // The class is expanded again: the command in the body ran, its marker
  // is replaced.
  EXPECT_TRUE(out.contains(QStringLiteral("return _f_g(5);")));
  EXPECT_FALSE(out.join(u'\n').contains(QStringLiteral("Wv3CMD_SET")));
}

TEST_F(FunctionCode, LiteralListsOfTitlesAndBodies) {
  // The arguments are prefix, end and separator. An empty set still gives an empty literal, so the
  // surrounding C++ statement stays valid.
  EXPECT_EQ(Generate({"//@Wv3_ALLFUNCTITLES P E S"}), Lines({"P\"\"E"}));
  AddFunction("  A ", "a;\n b;  \n");
  AddFunction("");
  AddFunction("B", "c");
  // Three functions give two literals: the empty title is skipped and "  A " is trimmed. Every
  // literal but the last carries a line break and the separator; the last takes the end text
  // instead.
  EXPECT_EQ(Generate({"//@Wv3_ALLFUNCTITLES P E S"}), Lines({"P\"A\\n\"S", "\"B\"E"}));
  // Arguments with spaces are quoted. Trailing blanks of the body go, but the indent before b
  // stays.
  EXPECT_EQ(Generate({"//@Wv3_ALLFUNCBODIES \"{ \" \" };\" ,"}),
            Lines({"{ \"a;\\n b;\\n\",", "\"c\" };"}));
  // Quotes and backslashes are escaped, bytes beyond ASCII written as
  // byte escapes (and so a hexadecimal digit right after one).
  Set.UserFunctions.Clear();
  AddFunction("say \"hi\" \\ жa1 z");
  // A hexadecimal escape in C++ has no length limit, so \xB6 followed by a1 would be read as one
  // longer escape. Hence a and 1 become \x61 and \x31, and the space ends the run.
  EXPECT_EQ(Generate({"//@Wv3_ALLFUNCTITLES x= ;"}),
            Lines({"x=\"say \\\"hi\\\" \\\\ \\xD0\\xB6\\x61\\x31 z\";"}));
}

TEST_F(FunctionCode, DescriptionTextAsLiterals) {
  AddVar(Set.SimpleVars, "a");
  AddFunction("T \"q\"", "r = a;", "r");
  QStringList description;
  Set.SaveFunctionToText(0, &description, false);
  ASSERT_GE(description.size(), 3);
  const QStringList out = Generate({"//@Wv3_FUNCEXPORT 0 \"const char* t = \" ;"});
  // One literal is written for each line of the description.
  ASSERT_EQ(out.size(), description.size());
  EXPECT_TRUE(out.first().startsWith(QStringLiteral("const char* t = \"")));
  for (qsizetype k = 0; k + 1 < out.size(); ++k) EXPECT_TRUE(out[k].endsWith(QStringLiteral("\\n\"")));
  EXPECT_TRUE(out.last().endsWith(QStringLiteral("\";")));
  EXPECT_FALSE(out.last().endsWith(QStringLiteral("\\n\";")));
  // The title's quotes are escaped inside the literal.
  EXPECT_TRUE(out.join(QString()).contains(QStringLiteral("T \\\"q\\\"")));
  // An index past the last function writes nothing, not even the prefix and end.
  EXPECT_EQ(Generate({"//@Wv3_FUNCEXPORT 1 P S"}), QStringList());
}

TEST_F(FunctionCode, BodyLinesAndLogicIncludes) {
  // All three line endings are mixed here; CR LF counts as one break, so no empty line appears
  // between a and b.
  AddFunction("f", "a\r\nb\rc\nd");
  EXPECT_EQ(Generate({"//@Wv3CMD_FUNCTEXT 0", "//@Wv3CMD_FUNCTEXT 3"}), Lines({"a", "b", "c", "d"}));
  EXPECT_EQ(Generate({"//@Wv3_INCLUDEFUNCCLASSES"}), QStringList());
  AddVar(Set.SimpleVars, "b")->ValueKind = 'B';
  EXPECT_EQ(Generate({"//@Wv3_INCLUDEFUNCCLASSES"}),
            Lines({" // Классы для логических параметров", "#define Wv3CLASSINC_BOOLEAN",
                   "#include <ZpxWv3Mk2/Wv3Mk2Logic.cpp>"}));
  // A second kind, found in another variable list, adds one line to the three above rather than a
  // block of its own.
  AddVar(Set.ServVars, "t")->ValueKind = '3';
  EXPECT_EQ(Generate({"//@Wv3_INCLUDEFUNCCLASSES"}).size(), 4);
}

}  // namespace
