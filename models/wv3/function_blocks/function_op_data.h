#pragma once
// The private record of the function operation blocks (maximum and its
// argument, derivative, integral): their settings, the function received
// on Func_in and the one built from it for Func_out, the error marks the
// block shows, and the transfer of the parameters that travel with the
// function. The record also reads and writes the block's state text.

#include <cstdint>
#include <string>

#include "userfuncs/func_transfer.h"
#include "userfuncs/function_receiver.h"
#include "wv3_string.h"

namespace wv3 {

// The three kinds of the blocks and their operations.
enum TFuncOpKind : int32_t { FuncOpKindMax = 0, FuncOpKindDerivative = 1, FuncOpKindIntegral = 2 };
enum TFuncOpOperation : int32_t {
  FuncOpMaximum = 0, FuncOpArgMaximum = 1, FuncOpDerivative = 2, FuncOpIntegral = 3
};

// The function with no variables that returns 0.0.
extern const char kZeroFunctionText[];

// The fixed block variables: their indexes and places in the value area.
enum : int32_t {
  kFuncOpStartVar = 0, kFuncOpReadyVar = 1, kFuncOpInputVar = 2, kFuncOpOutputVar = 3,
  kFuncOpIndexInVar = 6, kFuncOpIndexChangedVar = 7
};
constexpr int32_t kFuncOpStartOffset = 0, kFuncOpIndexInOffset = 8, kFuncOpIndexChangedOffset = 12;
// Where the argument inputs of the received function begin.
constexpr int32_t kFuncOpFirstArgOffset = 13, kFuncOpFirstArgIndex = 8;

struct TFuncOpArgMaxData {
  explicit TFuncOpArgMaxData(int32_t kind);
  TFuncOpArgMaxData(const TFuncOpArgMaxData&) = delete;
  TFuncOpArgMaxData& operator=(const TFuncOpArgMaxData&) = delete;

  // The settings a state text begins from (everything but the functions,
  // the transfer and the marks).
  void ResetSettings();

  int32_t Kind;
  std::string Title;
  int32_t Operation;
  std::string Variable;
  bool AddIndex = false;
  double RangeStart = 0.0;
  double RangeEnd = 100.0;
  double Step;  // the no-value double: not given
  double EndStep = 1.0;
  bool StartFromInput = false, EndFromInput = false, StepFromInput = false,
       EndStepFromInput = false;
  bool RefineToStep;
  bool RefineToTolerance = false;
  double Tolerance = 1e-5;
  int32_t TubeIterations;
  int32_t MaxIterations = 100;
  double DerivativeLimit = -1.0;
  bool LowerIsArgument = false, UpperIsArgument = false;
  std::string LowerArgument, UpperArgument;
  bool LowerAddIndex = false, UpperAddIndex = false;
  int32_t TextRectMode = 0;
  std::string TextRectText;
  int32_t Index = 0;
  Wv3_String InputFunction;
  std::string OutputFunction;

  Wv3_FunctionReceiver Receiver;  // the loop flag and the busy flag of an offer
  bool LoopMark = false;
  bool IndexChanging = false;
  bool BadIndex = false;
  bool NoVariableInFunction = false;
  bool ProcessingError = false;
  bool ParamBusy = false;
  Wv3_FuncTransfer Transfer;
};

// The block state text through the program's block-text writers; the
// host's load/save context `context` (6 copying to the clipboard, 8 a
// block file) keeps the received function out.
void SaveFuncOpState(const TFuncOpArgMaxData& data, int32_t context);
// Reads a state text into the record (the output function is not rebuilt
// here). False when the text was empty: nothing is to be rebuilt then.
// A pasted or inserted block (context 5, 7) and a text without a valid
// "version" start from the zero function.
bool LoadFuncOpState(TFuncOpArgMaxData& data, const char* text, int32_t context);

}  // namespace wv3
