/*
 * Turns a block's variables and user functions into C++ text and string literals, line by line.
 * Commands that take arguments read them as blank-separated words in a fixed order, and a function
 * index outside the set yields no code. Output goes through Line to the generator's Emit, which
 * counts it against the size limit. The calculation class is written in two steps, first the
 * declaration with its wrappers, then the bodies, which lean on macros that must stay defined
 * until the last body has been written.
 */
#include "generator/function_code_writer.h"

#include <optional>
#include <vector>

#include "foundation/utf_codec.h"
#include "generator/model_generator.h"
#include "service_table.h"
#include "userfuncs/text_words.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

const std::string I2 = "  ";
const std::string I4 = "    ";

// A decimal integer as the C run time reads one: blanks, a sign, digits.
int32_t CInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  return textwords::LeadingDecimal(text, i);
}

// The program's text conversion of `mode`; nothing when it gives none.
std::optional<std::string> ProcessText(const std::string& text, int32_t mode) {
  // The returned buffer belongs to the service table, so it is copied and then given back with
  // zpxFree. A null result stays distinct from an empty text, and callers choose whether to skip
  // the entry or write an empty literal.
  char* result = Svc.zpxProcessTextA(text.c_str(), mode, nullptr);
  if (!result) return std::nullopt;
  std::string copy(result);
  Svc.zpxFree(result);
  return copy;
}

// The type a variable is declared with; empty for a type without one.
std::string VarTypeName(const TWv3UserVar& var, const TCTypeNames& types) {
  // ValueKind matters for 'V' and 'P' alone; a kind other than '3' or 'B' there becomes a plain
  // number. The empty name of the default case makes WriteFunctionClass leave the variable out of
  // the class.
  switch (var.Type) {
    case '1': return types.Fx;
    case '2': return types.Fxy;
    case 'A': return types.Array;
    case 'M': return types.Matrix;
    case 'V':
    case 'P':
      if (var.ValueKind == '3') return types.TriState;
      if (var.ValueKind == 'B') return types.Logical;
      return types.Number;
    default: return std::string();
  }
}

// The last line of a generated function: its result variable, or the
// value of no result of its type.
std::string ReturnLine(const TWv3GeneralUserFunction& f, const std::string& rt) {
  if (!f.ResultVar.empty()) return I2 + "return " + f.ResultVar + ";";
  // A double gets the huge value, the same one the catch branches use, because "double()" would be
  // 0 and look like a real result.
  if (f.ReturnType == 'D') return I2 + "return zpxcppHugeDouble;";
  return I2 + "return " + rt + "();";
}

}  // namespace

const TCTypeNames& GeneratedCodeTypeNames() {
  // The strings are matched to the fields by position, so a changed order here or in TCTypeNames
  // would give variables the wrong C type.
  static const TCTypeNames names{"double",         "Wv3_Matrix",     "Wv3_TriLogic", "Wv3_Boolean",
                                 "Wv3_TwoArgFunc", "Wv3_OneArgFunc", "Wv3_Array"};
  return names;
}

TFunctionCodeWriter::TFunctionCodeWriter(TModelGenerator& generator)
    : Generator(generator), Set(generator.Set) {}

// After the limit is passed Emit drops the line and sets Overflow; the writers carry on without
// checking, and the generation fails at the end.
void TFunctionCodeWriter::Line(QStringList& out, const std::string& line) { Generator.Emit(out, line); }

// The argument words are the function index, the class name and an optional base class. Inner
// functions become members, so their bodies and the main one can use the block's variables
// directly.
void TFunctionCodeWriter::WriteFunctionClass(const std::string& arguments, QStringList& out) {
  size_t cursor = 0;
  const int32_t index = CInteger(textwords::ReadBlankSeparatedWord(arguments, cursor));
  const std::string cls = textwords::ReadBlankSeparatedWord(arguments, cursor);
  const std::string base = textwords::ReadBlankSeparatedWord(arguments, cursor);
  if (index < 0 || index >= Set.UserFunctions.Count() || cls.empty()) return;
  const TWv3UserFunction& f = *Set.UserFunctions.At(index);
  const TCTypeNames& types = GeneratedCodeTypeNames();
  const std::string rt = f.ReturnTypeName(types);

  Line(out, "#define ERRORVALUE (Wv3_ERROR())");
  Line(out, "#define Wv3_CALCCLASSNAME " + cls);
  Line(out, f.ReturnType == 'A'   ? "#define Wv3_CALCTYPE_ARRAY"
            : f.ReturnType == 'M' ? "#define Wv3_CALCTYPE_MATRIX"
                                  : "#define Wv3_CALCTYPE_VALUE");
  Line(out, "class " + cls + (base.empty() ? std::string() : " : public " + base));
  Line(out, "{");
  Line(out, "  public:");
  // ERRORVALUE expands to a call of Wv3_ERROR, so a class without a base has to bring its own;
  // with a base none is written here.
  if (base.empty()) Line(out, I4 + "inline double Wv3_ERROR(void){return zpxcppHugeDouble;};");
  if (Set.UseNumVars)
    for (int32_t i = 0; i < Set.NumVars.Count(); ++i)
      Line(out, I4 + "double " + Set.NumVars.At(i)->Name + ";");
  for (const TWv3UserVarList* list : {&Set.ServVars, &Set.SimpleVars}) {
    for (int32_t i = 0; i < list->Count(); ++i) {
      const TWv3UserVar& var = *list->At(i);
      const std::string type = VarTypeName(var, types);
      if (!type.empty()) Line(out, I4 + type + " " + var.Name + ";");
    }
  }
  // Declared inside the class and defined after it, so inner functions can call one another
  // whatever their order in the list.
  if (f.InnerCount() > 0) {
    Line(out, I4 + "// Внутренние функции (генерируемые)");
    for (int32_t i = 0; i < f.InnerCount(); ++i) {
      const TWv3GeneralUserFunction& g = *f.InnerAt(i);
      Line(out, I4 + g.ReturnTypeName(types) + " " + g.CallIdentifier() + "(" +
                    g.Params.DeclarationText(types) + ");");
    }
  }
  Line(out, I4 + "// Функция вычисления (генерируемая)");
  Line(out, I4 + rt + " _Calc_gen(void);");
  Line(out, I4 + "// Функция вычисления double (с перехватом исключений)");
  // _Calc_main gives the result as a double and turns an exception into the huge value. A result
  // of another type is converted by wv3_AsDouble inside the try block, so a failure of the
  // conversion is caught as well.
  Line(out, I4 + "double _Calc_main(void)");
  Line(out, I4 + "{ double __temp;");
  Line(out, I4 + "  ZPXCPP_TRY");
  Line(out, f.ReturnType == 'D' ? I4 + "    { __temp=_Calc_gen(); }"
                                : I4 + "    { __temp=wv3_AsDouble(_Calc_gen()); }");
  Line(out, I4 + "  ZPXCPP_CATCHALL");
  Line(out, I4 + "    { __temp=zpxcppHugeDouble; }");
  Line(out, I4 + "  return __temp;");
  Line(out, I4 + "};");
  Line(out, I4 + "// Функция вычисления исходного типа (с перехватом исключений)");
  Line(out, I4 + rt + " _Calc_original(void)");
  if (f.ReturnType == 'D') {
    Line(out, "{ return _Calc_main(); };");
  } else {
    Line(out, I4 + "{ " + rt + " __temp;");
    Line(out, I4 + "  ZPXCPP_TRY");
    Line(out, I4 + "    { __temp=_Calc_gen(); }");
    Line(out, I4 + "  ZPXCPP_CATCHALL");
    // The generated type must accept assignment from a double, or this catch branch will not
    // compile.
    Line(out, I4 + "    { __temp=zpxcppHugeDouble; }");
    Line(out, I4 + "  return __temp;");
    Line(out, I4 + "};");
  }
  if (!base.empty()) {
    Line(out, I4 + "// Конструктор и деструктор");
    Line(out, I4 + cls + "(void):" + base + "(){ };");
    Line(out, I4 + "virtual ~" + cls + "(){ };");
  }
  Line(out, "};");
  if (f.InnerCount() > 0) {
    Line(out, "// Внутренние функции (генерируемые)");
    for (int32_t i = 0; i < f.InnerCount(); ++i) {
      const TWv3GeneralUserFunction& g = *f.InnerAt(i);
      const std::string grt = g.ReturnTypeName(types);
      Line(out, grt + " " + cls + "::" + g.CallIdentifier() + "(" + g.Params.DeclarationText(types) +
                    ")");
      Line(out, "{");
      // Declared before the extra block opens, since the return line comes after that block has
      // closed.
      if (!g.ResultVar.empty()) Line(out, I2 + grt + " " + g.ResultVar + ";");
      bool structure = false;
      // The parameter structure is written for bodies that mention Wv3_ORIGPARAM. Its members are
      // pointers, hence the dereference in the macro. `structure` remembers whether the block was
      // opened, so the closing brace and the #undef are written exactly when they are needed.
      if (g.BodyUsesName("Wv3_ORIGPARAM")) {
        QStringList lines;
        structure = g.Params.OrigParStructText("Wv3_OrigParStr", &lines, types, 2);
        if (structure) {
          for (const QString& line : lines) Line(out, UStrToUtf8(line));
          Line(out, "  #define Wv3_ORIGPARAM(x) (*(Wv3_OrigParStr.x))");
          Line(out, "  { // Дополнительный блок для исключения конфликтов имен внутренних переменных");
        }
      }
      // With CPP_ERRORRETRYCOMPILE defined the user's text drops out, while the function keeps its
      // result variable and return line.
      Line(out, "  #ifndef CPP_ERRORRETRYCOMPILE");
      QStringList body;
      g.AppendBodyLines(body);
      for (const QString& line : body) Line(out, UStrToUtf8(line));
      Line(out, "  #endif // ifndef CPP_ERRORRETRYCOMPILE");
      // Standing after the #endif, the semicolon completes a last statement the user left without
      // one; otherwise it is an empty statement.
      Line(out, "; /* */");
      if (structure) {
        Line(out, "  }");
        Line(out, "  #undef Wv3_ORIGPARAM");
      }
      Line(out, ReturnLine(g, grt));
      Line(out, "}");
    }
  }
  Line(out, "// Функция вычисления (генерируемая)");
  Line(out, rt + " " + cls + "::_Calc_gen(void)");
  Line(out, "{");
  // Here the macro names a member of the class, which the qualified name reaches even when a local
  // variable hides it. It expands through Wv3_CALCCLASSNAME, so that macro may be undefined only
  // after this body.
  Line(out, "  #define Wv3_ORIGPARAM(x) (Wv3_CALCCLASSNAME::x)");
  if (!f.ResultVar.empty()) Line(out, I2 + rt + " " + f.ResultVar + ";");
  Line(out, "  #ifndef CPP_ERRORRETRYCOMPILE");
  QStringList body;
  f.AppendBodyLines(body);
  for (const QString& line : body) Line(out, UStrToUtf8(line));
  Line(out, "  #endif // ifndef CPP_ERRORRETRYCOMPILE");
  Line(out, "; /* */");
  Line(out, ReturnLine(f, rt));
  Line(out, "  #undef Wv3_ORIGPARAM");
  Line(out, "}");
  Line(out, "#undef Wv3_CALCCLASSNAME");
  Line(out, "#undef ERRORVALUE");
  Line(out, "//" + std::string(70, '-'));
}

void TFunctionCodeWriter::WriteLogicClassIncludes(QStringList& out) {
  const bool logical = Set.UsesType('V', 'B');
  const bool triState = Set.UsesType('V', '3');
  if (!logical && !triState) return;
  Line(out, " // Классы для логических параметров");
  // The defines must precede the #include, as the included file can see only what is defined
  // before it.
  if (logical) Line(out, "#define Wv3CLASSINC_BOOLEAN");
  if (triState) Line(out, "#define Wv3CLASSINC_TRILOGIC");
  Line(out, "#include <ZpxWv3Mk2/Wv3Mk2Logic.cpp>");
}

void TFunctionCodeWriter::WriteFunctionText(const std::string& arguments, QStringList& out) {
  size_t cursor = 0;
  const int32_t index = CInteger(textwords::ReadBlankSeparatedWord(arguments, cursor));
  // Cleared before the index check, so a bad index leaves an empty list rather than the caller's
  // old lines.
  out.clear();
  if (index < 0 || index >= Set.UserFunctions.Count()) return;
  QStringList body;
  Set.UserFunctions.At(index)->AppendBodyLines(body);
  for (const QString& line : body) Line(out, UStrToUtf8(line));
}

void TFunctionCodeWriter::WriteFunctionExport(const std::string& arguments, QStringList& out) {
  size_t cursor = 0;
  const int32_t index = CInteger(textwords::ReadBlankSeparatedWord(arguments, cursor));
  const std::string prefix = textwords::ReadBlankSeparatedWord(arguments, cursor);
  const std::string suffix = textwords::ReadBlankSeparatedWord(arguments, cursor);
  if (index < 0 || index >= Set.UserFunctions.Count()) return;
  QStringList lines;
  Set.SaveFunctionToText(index, &lines, false);
  // Each line becomes a literal of its own, and the C compiler joins neighbouring literals. The
  // newline is added before the escaping, and the last line has none. With prefix X= and suffix ;
  // the lines A and B give X="A" with an escaped newline, then "B"; while a single line A gives
  // X="A";
  for (qsizetype k = 0; k < lines.size(); ++k) {
    const bool last = k == lines.size() - 1;
    const std::string text = UStrToUtf8(lines[k]) + (last ? "" : "\n");
    // A failed conversion still writes an empty literal, so the prefix and suffix are not lost
    // with it.
    std::string literal = "\"" + ProcessText(text, 0).value_or(std::string()) + "\"";
    if (k == 0) literal = prefix + literal;
    if (last) literal += suffix;
    Line(out, literal);
  }
}

void TFunctionCodeWriter::WriteAllFunctionTitles(const std::string& arguments, QStringList& out) {
  WriteLiteralList(true, arguments, out);
}

void TFunctionCodeWriter::WriteAllFunctionBodies(const std::string& arguments, QStringList& out) {
  WriteLiteralList(false, arguments, out);
}

// The argument words are prefix, end and separator, in that order. Functions with empty text or a
// failed conversion are skipped, so a literal's position need not equal the function's index.
void TFunctionCodeWriter::WriteLiteralList(bool titles, const std::string& arguments,
                                           QStringList& out) {
  size_t cursor = 0;
  const std::string prefix = textwords::ReadBlankSeparatedWord(arguments, cursor);
  const std::string end = textwords::ReadBlankSeparatedWord(arguments, cursor);
  const std::string separator = textwords::ReadBlankSeparatedWord(arguments, cursor);
  std::vector<std::string> entries;
  for (int32_t i = 0; i < Set.UserFunctions.Count(); ++i) {
    const TWv3UserFunction& f = *Set.UserFunctions.At(i);
    std::string entry;
    if (titles) {
      entry = textwords::TrimText(f.Title);
    } else {
      // Only the tail is trimmed, keeping the indentation of the first line. The cast matters:
      // with a signed char the bytes of non-ASCII letters are negative and would be stripped as
      // blanks.
      entry = f.Body;
      while (!entry.empty() && static_cast<unsigned char>(entry.back()) <= ' ') entry.pop_back();
    }
    if (entry.empty()) continue;
    const std::optional<std::string> escaped = ProcessText(entry, 0);
    if (!escaped) continue;
    const std::optional<std::string> ascii = ProcessText(*escaped, 17);
    if (!ascii) continue;
    entries.push_back(*ascii);
  }
  // One empty entry keeps the output a valid literal, with prefix and end in place, when nothing
  // was collected.
  if (entries.empty()) entries.emplace_back();
  for (size_t k = 0; k < entries.size(); ++k) {
    const bool last = k + 1 == entries.size();
    // The entries are already escaped, so the newline is added as a backslash and an n. Titles a
    // and b with prefix P, end ; and separator , give P"a\n", and then "b";
    Line(out, (k == 0 ? prefix : std::string()) + "\"" + entries[k] + (last ? "" : "\\n") + "\"" +
                  (last ? end : separator));
  }
}

}  // namespace wv3
