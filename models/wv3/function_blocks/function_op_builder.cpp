/*
 * Turns the text of a received function into the text of a new one and words the hint about what
 * went wrong on the way. RebuildFuncOpOutput leads: it parses the input into set `a`, composes set
 * `b` with `a` as its inner function, prepares the macro texts, re-declares the block's variables
 * and has one of the body writers produce the source. The order counts, because the macro texts
 * add service variables to `b` and companions to `a` that the declaration, the transfer list and
 * the saved text then use. Outcomes stay as marks in the data record, where FuncOpHintText finds
 * them.
 */
#include "function_blocks/function_op_builder.h"

#include <QStringList>
#include <array>

#include "block_helpers.h"
#include "library_messages.h"
#include "library_state.h"
#include "number_texts.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/transfer_declarations.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

const char kTitleGroup[] = "TFuncOpArgMaxForm_Msg";
const char kInclude[] = "\n#include <ZpxWv3Mk2/Wv3Mk2Bits.cpp>";

// The default titles, translated once for the library's life.
struct TDefaultTitles {
  // Once true, the cached texts are used without asking again, so a change of the library's texts
  // shows after ResetFuncOpDefaultTitles.
  bool Loaded = false;
  std::array<QString, 4> Texts;
};
TDefaultTitles& DefaultTitles() {
  static TDefaultTitles titles;
  return titles;
}

// Index_in defaults to -1, which the block's model refuses as an index when AddIndex is on, so an
// input left at its default is not mistaken for index 0.
const char kFixedVarLines[] =
    "signal name \"_Start\" in run default 1\n"
    "signal name \"_Ready\" out default 0\n"
    "char name \"Func_in\" in menu default 0\n"
    "char name \"Func_out\" out menu default 0\n"
    "short name \"Aux_in\" in hide default 0\n"
    "short name \"Aux_out\" out hide default 0\n"
    "int name \"Index_in\" in run default -1\n"
    "signal name \"_Index_chg\" default 0";

// Asked for by both refining body writers, so that they agree on when a tolerance counts. With the
// switch on, 1e-5 holds, while 0.0, a negative number and the huge double do not.
bool ToleranceHolds(const TFuncOpArgMaxData& data) {
  return data.RefineToTolerance && !IsHugeDouble(data.Tolerance) && data.Tolerance > 0.0;
}

}  // namespace

std::string FuncOpValueLiteral(double value) {
  if (IsHugeDouble(value)) return kCppHugeDouble;
  return DoubleToCppLiteral(value);
}

// On a little-endian machine the id 0x0012ABCD is stored as CD AB 12 00 and gives "CDAB1200".
// RebuildFuncOpOutput puts it into the service variable names to tell those of different blocks
// apart.
std::string FuncOpBlockIdText(void* block) {
  const uint32_t id = BlockExtId(block);
  return BytesToHex(&id, sizeof id);
}

// With addIndex on, "x" and 0 give "x0", while "x" and -1 give plain "x".
std::string IndexedName(const std::string& name, bool addIndex, int32_t index) {
  if (addIndex && index >= 0) return name + std::to_string(index);
  return name;
}

// The first call fetches all four titles into the cache, later ones just fill in the name: the
// integral title with "t" gives "Интеграл по t". The arrays are indexed by `operation`, so their
// order must follow the operation constants.
std::string FuncOpDefaultTitle(int32_t operation, const std::string& name) {
  static const char* const keys[] = {"DefaultTitle_Max", "DefaultTitle_ArgMax",
                                     "DefaultTitle_Deriv", "DefaultTitle_Integral"};
  static const char* const defaults[] = {"Максимум по %NAME", "Arg max по %NAME",
                                         "Производная по %NAME", "Интеграл по %NAME"};
  // Keeps the index inside the four entries; an unknown operation is titled with the bare name.
  if (operation < 0 || operation > 3) return name;
  TDefaultTitles& titles = DefaultTitles();
  if (!titles.Loaded) {
    for (int i = 0; i < 4; ++i)
      titles.Texts[i] = LibraryText(kTitleGroup, keys[i], 2, QString::fromUtf8(defaults[i]));
    titles.Loaded = true;
  }
  return UStrToUtf8(FormatWithPlaceholders(titles.Texts[operation], {{"%NAME", name.c_str()}}));
}

void ResetFuncOpDefaultTitles() { DefaultTitles() = TDefaultTitles(); }

// Writes the defines, the include and then an #undef for each define. Without the #undefs a second
// generated function in the same source would meet the macros of the first. A macro added under a
// condition needs its #undef under the same condition; the two other writers keep this pattern
// too.
std::string ArgMaxBody(const TFuncOpArgMaxData& data, const std::string& title,
                       const TFuncOpCall& call, const TFuncOpValueTexts& values) {
  const bool tolerance = ToleranceHolds(data);
  // Both ways of refining need the iteration cap, so either one brings it in, and one flag governs
  // its define and its #undef.
  const bool maxIter = data.RefineToStep || tolerance;
  const bool valueOnly = data.Operation == FuncOpMaximum;
  std::string body = "// " + title;
  // With Front "f(a," and Back ",b)" the macro body becomes (f(a,(wv3_arg),b)). The inner
  // parentheses keep an expression passed as the argument in one piece.
  body += "\n#define WV3_ARGMAX_CALL(wv3_arg) (" + call.Front + "(wv3_arg)" + call.Back;
  body += ")\n#define WV3_M_MIN " + values.Min;
  body += "\n#define WV3_M_MAX " + values.Max;
  body += "\n#define WV3_M_STEP " + values.Step;
  if (data.RefineToStep) body += "\n#define WV3_M_ENDSTEP " + values.End;
  if (tolerance)
    body += "\n#define WV3_M_DELTA (" + FuncOpValueLiteral(data.Tolerance) +
            ")\n#define WV3_M_ITERATIONS " + std::to_string(data.TubeIterations);
  if (maxIter) body += "\n#define WV3_M_MAXITER " + std::to_string(data.MaxIterations);
  // Tells the included source that the position of the maximum is not wanted; the return line
  // below then reads wv3_m_maxval.
  if (valueOnly) body += "\n#define WV3_M_NOMAXARG";
  body += kInclude;
  body += "\n#undef WV3_M_MIN\n#undef WV3_M_MAX\n#undef WV3_M_STEP";
  if (maxIter) body += "\n#undef WV3_M_MAXITER";
  if (tolerance) body += "\n#undef WV3_M_DELTA\n#undef WV3_M_ITERATIONS";
  if (data.RefineToStep) body += "\n#undef WV3_M_ENDSTEP";
  body += "\n#undef WV3_ARGMAX_CALL";
  if (valueOnly) body += "\n#undef WV3_M_NOMAXARG";
  body += data.Operation == FuncOpArgMaximum ? "\nreturn wv3_m_maxarg;" : "\nreturn wv3_m_maxval;";
  return body;
}

// Has no range, as the derivative is taken at a point. RefineToStep is false for this kind after a
// reset and after loading, so the iteration cap normally comes with the tolerance.
std::string DerivativeBody(const TFuncOpArgMaxData& data, const std::string& title,
                           const TFuncOpCall& call, const TFuncOpValueTexts& values) {
  const bool tolerance = ToleranceHolds(data);
  const bool maxIter = data.RefineToStep || tolerance;
  // The default of -1.0 means no limit and leaves WV3_M_LIMIT undefined; a limit of 50 defines it.
  const bool limit = !IsHugeDouble(data.DerivativeLimit) && data.DerivativeLimit > 0.0;
  std::string body = "// " + title;
  body += "\n#define WV3_DERIVATIVE_CALL(wv3_dx) (" + call.Front + "(wv3_dx)" + call.Back;
  body += ")\n#define WV3_M_STEP " + values.Step;
  if (tolerance)
    body += "\n#define WV3_M_DELTA (" + FuncOpValueLiteral(data.Tolerance) +
            ")\n#define WV3_M_ITERATIONS " + std::to_string(data.TubeIterations);
  if (maxIter) body += "\n#define WV3_M_MAXITER " + std::to_string(data.MaxIterations);
  if (limit) body += "\n#define WV3_M_LIMIT (" + FuncOpValueLiteral(data.DerivativeLimit) + ")";
  body += kInclude;
  body += "\n#undef WV3_M_STEP";
  if (maxIter) body += "\n#undef WV3_M_MAXITER";
  if (tolerance) body += "\n#undef WV3_M_DELTA\n#undef WV3_M_ITERATIONS";
  if (limit) body += "\n#undef WV3_M_LIMIT";
  body += "\n#undef WV3_DERIVATIVE_CALL";
  body += "\nreturn wv3_result;";
  return body;
}

// Takes no settings record, because the integral has neither refinement nor limit: range and step
// are all it defines.
std::string IntegralBody(const std::string& title, const TFuncOpCall& call,
                         const TFuncOpValueTexts& values) {
  std::string body = "// " + title;
  body += "\n#define WV3_INTEGRAL_CALL(wv3_arg) (" + call.Front + "(wv3_arg)" + call.Back;
  body += ")\n#define WV3_M_MIN " + values.Min;
  body += "\n#define WV3_M_MAX " + values.Max;
  body += "\n#define WV3_M_STEP " + values.Step;
  body += kInclude;
  body += "\n#undef WV3_M_MIN\n#undef WV3_M_MAX\n#undef WV3_M_STEP\n#undef WV3_INTEGRAL_CALL"
          "\nreturn wv3_result;";
  return body;
}

void RebuildFuncOpOutput(TFuncOpArgMaxData& data, void* block) {
  const int32_t op = data.Operation;
  // An operation out of range returns before anything is touched, so the marks and the output keep
  // their earlier state.
  if (op < FuncOpMaximum || op > FuncOpIntegral) return;
  // Cleared and set to the zero function in advance, so each return below has to set nothing but
  // its own mark.
  data.ProcessingError = false;
  data.OutputFunction = kZeroFunctionText;

  TWv3UserVarsAndFuncs a;
  const QStringList input = TextToLines(Utf8ToUStr(Utf8OrEmpty(data.InputFunction.Text())));
  if (!a.LoadFromText(&input, false)) {
    data.ProcessingError = true;
    return;
  }
  // A variable not yet chosen is no error of the function: the mark is cleared, and the hint asks
  // for the variable instead.
  if (data.Variable.empty()) {
    data.NoVariableInFunction = false;
    return;
  }
  // The three names share one Index. With Index 2 and their switches on, "x" is looked up as "x2"
  // and a limit "b" becomes "b2".
  const std::string name = IndexedName(data.Variable, data.AddIndex, data.Index);
  const std::string lowerName = IndexedName(data.LowerArgument, data.LowerAddIndex, data.Index);
  const std::string upperName = IndexedName(data.UpperArgument, data.UpperAddIndex, data.Index);
  data.NoVariableInFunction = false;
  const int32_t opIndex = a.SimpleVars.FindNameIndex(name);
  if (opIndex < 0) {
    data.NoVariableInFunction = true;
    return;
  }
  TWv3UserVar* opVar = a.SimpleVars.At(opIndex);
  const bool integral = op == FuncOpIntegral;
  // Tells whether the operation variable remains an argument of the result. Integrating over t
  // from 0 to an upper limit named t gives a function of t, so t is kept; from 0 to 10 it
  // vanishes. A maximum removes it in every case.
  const bool keep = op == FuncOpDerivative ||
                    (integral && ((data.LowerIsArgument && lowerName == name) ||
                                  (data.UpperIsArgument && upperName == name)));
  // Only the companions taken from inputs are declared for the operation
  // variable, unless it stays an argument of the result.
  opVar->DeclareMarkedPartsOnly = !keep;
  opVar->KeepOnNewFunction = keep;
  // Registered now because the loop over `fromInputs` compares the transfer entries with this id.
  const int32_t opNameId = data.Transfer.RegisterName(name);

  TWv3UserVarsAndFuncs b;
  // The arguments of the result are those of the received function, less the operation variable
  // when it is not kept. Range and step companions are not copied; they stay with the variables in
  // `a`.
  for (int32_t i = 0; i < a.SimpleVars.Count(); ++i) {
    const TWv3UserVar& from = *a.SimpleVars.At(i);
    if (i == opIndex && !keep) continue;
    TWv3UserVar* to = b.SimpleVars.AddNewVar();
    to->Name = from.Name;
    to->Type = from.Type;
    to->Value = from.Value;
    to->ValueKind = from.ValueKind;
    to->Order = from.Order;
  }
  TWv3GeneralUserFunction* inner = nullptr;
  // Failing here comes before ApplyVarStructure, so the block keeps the variables it has.
  if (b.ComposeFunction(a, "src", &inner) < 0 || !inner) {
    data.ProcessingError = true;
    return;
  }

  // The values for the macros: fixed ones in parentheses, those taken
  // from inputs through new service variables.
  const std::string id = FuncOpBlockIdText(block);
  struct TFromInput {
    std::string Suffix;
    int32_t Part;
  };
  std::vector<TFromInput> fromInputs;
  // Returns the macro text and, for a value from an input, has side effects. A fixed value becomes
  // a parenthesised literal, so a negative one stays a single operand. Otherwise a service
  // variable such as "wv3_CDAB1200_min" is added to `b` with the value as its default, and the
  // matching companion of the operation variable in `a` is marked. These calls must therefore come
  // before DeclareArgumentInputs and RegisterTransfer.
  auto valueText = [&](bool fromInput, double value, const char* suffix, int32_t part) {
    const std::string literal = FuncOpValueLiteral(value);
    if (!fromInput) return "(" + literal + ")";
    TWv3UserVar* service = b.ServVars.AddNewVar();
    service->Name = "wv3_" + id + suffix;
    service->Type = 'V';
    service->Value = literal;
    switch (part) {
      case kPartMin: opVar->Min = literal, opVar->MinFromInput = true; break;
      case kPartMax: opVar->Max = literal, opVar->MaxFromInput = true; break;
      case kPartStep: opVar->Step = literal, opVar->StepFromInput = true; break;
      default: opVar->End = literal, opVar->EndFromInput = true; break;
    }
    fromInputs.push_back({suffix, part});
    return service->Name;
  };
  TFuncOpValueTexts values;
  if (op == FuncOpMaximum || op == FuncOpArgMaximum) {
    values.Min = valueText(data.StartFromInput, data.RangeStart, "_min", kPartMin);
    values.Max = valueText(data.EndFromInput, data.RangeEnd, "_max", kPartMax);
    values.Step = valueText(data.StepFromInput, data.Step, "_step", kPartStep);
    if (data.RefineToStep)
      values.End = valueText(data.EndStepFromInput, data.EndStep, "_end", kPartEnd);
  } else if (op == FuncOpDerivative) {
    values.Step = valueText(data.StepFromInput, data.Step, "_step", kPartStep);
  } else {
    // A limit that is an argument enters by name and takes precedence over StartFromInput: no
    // service variable is made for it.
    values.Min = data.LowerIsArgument
                     ? "(" + lowerName + ")"
                     : valueText(data.StartFromInput, data.RangeStart, "_min", kPartMin);
    values.Max = data.UpperIsArgument
                     ? "(" + upperName + ")"
                     : valueText(data.EndFromInput, data.RangeEnd, "_max", kPartMax);
    values.Step = valueText(data.StepFromInput, data.Step, "_step", kPartStep);
  }

  // The block's variables: the fixed ones and the received function's
  // argument inputs.
  std::string links;
  const std::string declaration =
      kFixedVarLines + DeclareArgumentInputs(a.SimpleVars, &links, data.Transfer, nullptr,
                                             kFuncOpFirstArgOffset, kFuncOpFirstArgIndex);
  links += "\nvar \"Index_in\" ctrl \"_Index_chg\"";
  // When the structure can't be applied the transfer list is emptied, since its entries would
  // point to variables the block does not have. The output function is still built.
  if (!ApplyVarStructure(block, declaration.c_str(), links.c_str())) {
    data.Transfer.Clear();
  } else {
    RegisterTransfer(b.ServVars, data.Transfer);
  }
  // A companion of the operation variable goes on as the value of its
  // service variable.
  for (const TFromInput& f : fromInputs) {
    const int32_t forward = data.Transfer.RegisterName("wv3_" + id + f.Suffix);
    for (Wv3_FuncTransferParameter& p : data.Transfer.Items) {
      // Picks the entry of the operation variable with the same part. For "_max" that is the
      // kPartMax entry, which from now on goes out as the plain value of "wv3_CDAB1200_max", the
      // name the macro uses.
      if (p.NameId != opNameId || p.SubKey != f.Part) continue;
      p.ForwardNameId = forward;
      p.ForwardAsValue = true;
    }
  }

  // The call of the inner function with the operation variable's place
  // taken by the macro parameter.
  std::string before, after;
  // Splits the other arguments at the operation variable. For a, x, b with x operated on, `before`
  // is "a" and `after` is ",b". Variables not in use are left out, and the order must stay that of
  // SimpleVars, since the call passes arguments by position.
  for (int32_t i = 0; i < a.SimpleVars.Count(); ++i) {
    const TWv3UserVar& v = *a.SimpleVars.At(i);
    if (i == opIndex || !v.InUse) continue;
    if (i < opIndex) before += (before.empty() ? "" : ",") + v.Name;
    else after += "," + v.Name;
  }
  TFuncOpCall call;
  // The comma is added when something precedes; `after` brings its own. A function of x alone thus
  // gets "(" in front and ")" behind.
  call.Front = inner->CallIdentifier() + "(" + before + (before.empty() ? "" : ",");
  // The derivative's macro parameter is the increment of the variable,
  // which stays an argument of the result: the computing source can only
  // reach the point of differentiation through the call.
  if (op == FuncOpDerivative) call.Front += name + "+";
  call.Back = after + ")";

  const std::string title = data.Title.empty() ? FuncOpDefaultTitle(op, name) : data.Title;
  TWv3UserFunction* result = b.UserFunctions.GetOrCreate(0);
  result->Title = title;
  result->Body = op == FuncOpDerivative ? DerivativeBody(data, title, call, values)
                 : integral            ? IntegralBody(title, call, values)
                                       : ArgMaxBody(data, title, call, values);
  // The reference variable of the received function carries over unless it is the one operated on,
  // even when that one stays an argument.
  if (a.UserFunctions.Count() > 0) {
    const std::string& reference = a.UserFunctions.At(0)->ConnVar;
    if (!reference.empty() && reference != name) result->ConnVar = reference;
  }
  QStringList lines;
  b.SaveFunctionToText(0, &lines, false);
  const std::string output = ListTextToUtf8(lines);
  // A received function can name its variables so that the result does
  // not read back (bytes that are no text, line breaks inside names): the
  // receivers would fail on it. It is a processing error instead.
  TWv3UserVarsAndFuncs check;
  const QStringList written = TextToLines(Utf8ToUStr(output));
  if (!check.LoadFromText(&written, false) || check.UserFunctions.Count() == 0) {
    data.ProcessingError = true;
    return;
  }
  data.OutputFunction = output;
  // Reached after a full success, so the rectangle does not show the title of a function that
  // failed.
  if (Library.TextRectEnabled && data.TextRectMode > 0)
    SetBlockTextRectText(block, data.TextRectMode, data.TextRectText.c_str(), title.c_str(), true,
                         nullptr);
}

QString FuncOpHintText(const TFuncOpArgMaxData& data) {
  const bool loop = data.Receiver.LoopFlag || data.LoopMark;
  // An empty Variable is worth a hint by itself, though it sets no mark and draws no error
  // picture.
  if (!loop && !data.BadIndex && !data.IndexChanging && !data.NoVariableInFunction &&
      !data.ProcessingError && !data.Variable.empty())
    return QString();
  QString text;
  // Puts a line break between messages, so several marks give one line each, with the loop message
  // first.
  auto append = [&](const QString& line) {
    if (!text.isEmpty()) text += u'\n';
    text += line;
  };
  if (loop)
    text = LibraryText("Messages", "SemiAutoFunctionTransferLoop", 2,
                       QStringLiteral("Ошибка приема функции по связи - блоки замкнуты в кольцо"));
  if (data.BadIndex)
    append(LibraryText(kTitleGroup, "BadIndexOnInput", 2,
                       QStringLiteral("По связи приходит недопустимое значение индекса")));
  if (data.IndexChanging)
    append(LibraryText(kTitleGroup, "IndexChangingInput", 2,
                       QStringLiteral("В процессе расчета на входе Index_in изменяется значение "
                                      "индекса (используется только начальное значение)")));
  static const char* const emptyKeys[] = {"NoVariableSpecified", "NoVariableSpecified_Deriv",
                                          "NoVariableSpecified_Integral"};
  static const char* const emptyTexts[] = {"Не указана переменная максимизации",
                                           "Не указана переменная дифференцирования",
                                           "Не указана переменная интегрирования"};
  static const char* const missingKeys[] = {"NoVariableInFunction", "NoVariableInFunction_Deriv",
                                            "NoVariableInFunction_Integral"};
  static const char* const missingTexts[] = {
      "Во входной функции нет переменной максимизации \"%NAME\"",
      "Во входной функции нет переменной дифференцирования \"%NAME\"",
      "Во входной функции нет переменной интегрирования \"%NAME\""};
  // Falls back to the texts of the maximum block, as the arrays have three entries.
  const int kind = data.Kind >= 0 && data.Kind <= 2 ? data.Kind : 0;
  // The two messages exclude each other: a variable can't be missing from the function before one
  // is named.
  if (data.Variable.empty()) {
    append(LibraryText(kTitleGroup, emptyKeys[kind], 2, QString::fromUtf8(emptyTexts[kind])));
  } else if (data.NoVariableInFunction) {
    // Shows the name that was searched for, such as "x2", and not the "x" of the settings.
    const std::string name = IndexedName(data.Variable, data.AddIndex, data.Index);
    append(FormatWithPlaceholders(
        LibraryText(kTitleGroup, missingKeys[kind], 2, QString::fromUtf8(missingTexts[kind])),
        {{"%NAME", name.c_str()}}));
  }
  if (data.ProcessingError)
    append(LibraryText(kTitleGroup, "FuncProcessingError", 2,
                       QStringLiteral("Ошибка обработки входной функции")));
  return text;
}

}  // namespace wv3
