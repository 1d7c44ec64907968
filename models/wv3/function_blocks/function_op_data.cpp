/*
 * Gives a function operation block's settings their defaults and moves them to and from the
 * block's stored text as words with values. One record serves the three kinds; Kind selects the
 * defaults and the words written. Loading resets the record first and then overwrites what the
 * text names, so a missing word mostly means the default. The words are the stored format, so a
 * renamed one must change in both directions. Loading does not build the output function; the
 * caller does that afterwards.
 */
#include "function_blocks/function_op_data.h"

#include <cstdlib>
#include <cstring>

#include "block_helpers.h"
#include "function_blocks/state_words.h"
#include "library_state.h"
#include "text_helpers.h"
#include "service_table.h"

namespace wv3 {

// Stands in wherever there is no usable function: as the input of a new record, as the output of a
// failed rebuild and in place of an input that is not to be stored.
const char kZeroFunctionText[] = "F\nT0\nX\n|return 0.0;\n}";

// Kind is set in the initialiser list because ResetSettings reads it. The input function is
// assigned separately, as a reset does not touch it.
TFuncOpArgMaxData::TFuncOpArgMaxData(int32_t kind) : Kind(kind) {
  ResetSettings();
  InputFunction.Assign(kZeroFunctionText);
}

// Covers the settings and Index; Kind, the two functions, the transfer list and the marks are left
// to the caller.
void TFuncOpArgMaxData::ResetSettings() {
  Title.clear();
  Operation = Kind == FuncOpKindDerivative ? FuncOpDerivative
              : Kind == FuncOpKindIntegral ? FuncOpIntegral
                                           : FuncOpArgMaximum;
  // assign(count, char): GCC 12 misreads the length of a literal assigned
  // under a condition and warns of an overflow.
  Variable.assign(Kind == FuncOpKindDerivative ? 1 : 0, 'x');
  AddIndex = false;
  RangeStart = 0.0;
  RangeEnd = 100.0;
  // The huge double means that no step is given; the generated source then carries a named
  // constant in place of a number.
  Step = Library.HugeDouble;
  EndStep = 1.0;
  StartFromInput = EndFromInput = StepFromInput = EndStepFromInput = false;
  // Off for the derivative, which has no end step; LoadFuncOpState keeps it off whatever the text
  // says.
  RefineToStep = Kind != FuncOpKindDerivative;
  RefineToTolerance = false;
  Tolerance = 1e-5;
  TubeIterations = Kind == FuncOpKindDerivative ? 10 : 15;
  MaxIterations = 100;
  DerivativeLimit = -1.0;
  LowerIsArgument = UpperIsArgument = false;
  LowerArgument.clear();
  UpperArgument.clear();
  LowerAddIndex = UpperAddIndex = false;
  TextRectMode = 0;
  TextRectText.clear();
  Index = 0;
}

void SaveFuncOpState(const TFuncOpArgMaxData& data, int32_t context) {
  // In these contexts the received function stays out of the text and the zero function is written
  // under "input" instead. Loading does the like for contexts 5 and 7.
  const bool keepOut = context == 6 || context == 8;
  const char* input = data.InputFunction.Text();
  WriteMultilineText("input", keepOut ? std::string(kZeroFunctionText) : Utf8OrEmpty(input));
  Svc.zpxWriteWordValueTextA("version", 1);
  auto flag = [](const char* word, bool value) { Svc.zpxWriteWordValueTextA(word, value ? 1 : 0); };
  switch (data.Kind) {
    case FuncOpKindMax:
      Svc.zpxWriteWordValueTextA("op", data.Operation);
      Svc.zpxWriteWordDoubleTextA("min", data.RangeStart);
      Svc.zpxWriteWordDoubleTextA("max", data.RangeEnd);
      flag("min_in", data.StartFromInput);
      flag("max_in", data.EndFromInput);
      flag("useendstep", data.RefineToStep);
      Svc.zpxWriteWordDoubleTextA("endstep", data.EndStep);
      flag("endstep_in", data.EndStepFromInput);
      break;
    case FuncOpKindDerivative:
      Svc.zpxWriteWordDoubleTextA("limit_deriv", data.DerivativeLimit);
      break;
    default:
      Svc.zpxWriteWordDoubleTextA("min", data.RangeStart);
      Svc.zpxWriteWordDoubleTextA("max", data.RangeEnd);
      flag("min_in", data.StartFromInput);
      flag("max_in", data.EndFromInput);
      // The word's presence is the switch: loading "int_range1" turns LowerIsArgument on, so it
      // may be written just when the limit is an argument.
      if (data.LowerIsArgument) {
        Svc.zpxWriteWordStringTextA("int_range1", data.LowerArgument.c_str());
        flag("int_range1index", data.LowerAddIndex);
      }
      if (data.UpperIsArgument) {
        Svc.zpxWriteWordStringTextA("int_range2", data.UpperArgument.c_str());
        flag("int_range2index", data.UpperAddIndex);
      }
      break;
  }
  Svc.zpxWriteWordStringTextA("var", data.Variable.c_str());
  flag("addindex", data.AddIndex);
  Svc.zpxWriteWordDoubleTextA("step", data.Step);
  flag("useenddelta", data.RefineToTolerance);
  Svc.zpxWriteWordDoubleTextA("delta", data.Tolerance);
  Svc.zpxWriteWordValueTextA("iter", data.TubeIterations);
  Svc.zpxWriteWordValueTextA("maxiter", data.MaxIterations);
  Svc.zpxWriteWordStringTextA("title", data.Title.c_str());
  flag("step_in", data.StepFromInput);
  Svc.zpxWriteWordValueTextA("index", data.Index);
  Svc.zpxWriteWordStringTextA("tr_text", data.TextRectText.c_str());
  Svc.zpxWriteWordValueTextA("tr_mode", data.TextRectMode);
}

// Returns false for a null or empty text, but the record has been reset by then. With true the
// settings are loaded and OutputFunction is still empty until the caller rebuilds it.
bool LoadFuncOpState(TFuncOpArgMaxData& data, const char* text, int32_t context) {
  data.Title.clear();
  data.InputFunction.Assign(nullptr);
  data.OutputFunction.clear();
  data.Transfer.Clear();
  data.ResetSettings();
  // Removes the "x" that the reset gives a derivative, so a text without "var" loads as having no
  // variable.
  data.Variable.clear();
  if (!text || !*text) return false;

  const bool isMax = data.Kind == FuncOpKindMax;
  std::string input;
  int32_t version = 0;
  TStateWordReader reader(text);
  std::string word;
  while (reader.Next(&word)) {
    // Repeated "input" words are joined in order, so a function stored in several pieces comes
    // back whole.
    if (word == "input") input += reader.Text();
    else if (word == "var") data.Variable = reader.Text();
    else if (word == "title") data.Title = reader.Text();
    else if (word == "version") version = reader.Integer();
    else if (word == "min") data.RangeStart = reader.Double();
    else if (word == "max") data.RangeEnd = reader.Double();
    else if (word == "step") data.Step = reader.Double();
    else if (word == "limit_deriv") data.DerivativeLimit = reader.Double();
    else if (word == "endstep") data.EndStep = reader.Double();
    else if (word == "delta") data.Tolerance = reader.Double();
    else if (word == "iter") data.TubeIterations = reader.Integer();
    else if (word == "maxiter") data.MaxIterations = reader.Integer();
    else if (word == "tr_mode") data.TextRectMode = reader.Integer();
    else if (word == "addindex") data.AddIndex = reader.Flag();
    else if (word == "int_range1index") data.LowerAddIndex = reader.Flag();
    else if (word == "int_range2index") data.UpperAddIndex = reader.Flag();
    else if (word == "useenddelta") data.RefineToTolerance = reader.Flag();
    else if (word == "min_in") data.StartFromInput = reader.Flag();
    else if (word == "max_in") data.EndFromInput = reader.Flag();
    else if (word == "step_in") data.StepFromInput = reader.Flag();
    else if (word == "useendstep") {
      // The flag is read before the kind is checked: `isMax && reader.Flag()` would skip the read
      // for the other kinds and leave the value in the text to be taken as the next word.
      const bool value = reader.Flag();
      data.RefineToStep = isMax && value;
    } else if (word == "endstep_in") {
      const bool value = reader.Flag();
      data.EndStepFromInput = isMax && value;
    } else if (word == "op") {
      // Read for every kind to move past the value, but stored for the maximum block alone; the
      // others keep the operation from the reset.
      const int32_t value = reader.Integer();
      if (isMax) data.Operation = value;
    } else if (word == "index") {
      const int32_t value = reader.Integer();
      // A stored -1 becomes 0, so loading does not bring in a negative index.
      data.Index = value < 0 ? 0 : value;
    } else if (word == "tr_text") {
      data.TextRectText = reader.Text();
    } else if (word == "int_range1") {
      data.LowerArgument = reader.Text();
      data.LowerIsArgument = true;
    } else if (word == "int_range2") {
      data.UpperArgument = reader.Text();
      data.UpperIsArgument = true;
    } else if (word == "line") {
      // Read and dropped, so that its value is not taken for a word.
      reader.Text();
    }
  }
  // A text without "version" leaves it at 0 and so counts as too old for its input to be used. The
  // other settings are kept, and the result is true all the same.
  if (context == 5 || context == 7 || version < 1) {
    data.InputFunction.Assign(kZeroFunctionText);
    data.Transfer.Clear();
  } else {
    data.InputFunction.Assign(input.c_str());
  }
  return true;
}

}  // namespace wv3
