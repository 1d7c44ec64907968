#pragma once
// The private record of the TwoFuncOp block and the composition of its
// result: the functions F1 and F2 received on its two inputs become the
// inner functions "f1" and "f2" of one new function whose body combines
// their calls by an arithmetic operation or substitutes F2 for an argument
// of F1; the arguments of both join by one of three modes. The record also
// reads and writes the block's state text and makes its hint.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>

#include "userfuncs/func_transfer.h"

namespace wv3 {

class TWv3UserVarList;

enum TTwoFuncOperation : int32_t {
  TwoFuncAdd = 0, TwoFuncSubtract = 1, TwoFuncMultiply = 2, TwoFuncDivide = 3,
  TwoFuncSubstitute = 4, TwoFuncPower = 5
};
enum TTwoFuncJoin : int32_t {
  JoinMerge = 0,        // same-named variables become one argument
  JoinCopy = 1,         // a variable of F2 whose name F1 has gets a numbered copy
  JoinReplacements = 2  // the replacement lists rename or fix the variables
};

// The block variables.
enum : int32_t { kTwoFuncF1Var = 2, kTwoFuncF2Var = 3, kTwoFuncOutputVar = 4 };

struct TTwoFuncOpData {
  TTwoFuncOpData() = default;
  TTwoFuncOpData(const TTwoFuncOpData&) = delete;
  TTwoFuncOpData& operator=(const TTwoFuncOpData&) = delete;

  std::string ResultText;
  bool AcceptBusy = false;
  bool LoopFound = false;
  bool InputError = false;
  QString InputErrorText;
  std::string F1Text, F2Text;
  bool CompositionError = false;
  std::string CompositionErrorText;
  bool ParamBusy = false;
  Wv3_FuncTransfer F1Trans, F2Trans, OutTrans;
  int32_t Op = TwoFuncAdd;
  std::string Subst;
  int32_t Join = JoinMerge;
  std::unique_ptr<QStringList> R1, R2;  // null when empty
  bool F1Fed = false, F2Fed = false, SourcesKnown = false;
  bool F1Received = false, F2Received = false;
  bool F1Zero = false, F2Zero = false;
  std::string F1ZeroText, F2ZeroText;
};

// Builds the result text from F1, F2 and the settings; fills the
// composition error and rebuilds the three transfers.
void ComposeTwoFunctions(TTwoFuncOpData& data, std::string* result);

// Adds `name` to `list` or shares a variable of that name and kind; a
// kind clash or a requested copy adds a numbered copy instead. The name
// the caller's call passes is appended to `names`. False on a kind clash.
bool AddOrMergeVar(TWv3UserVarList& list, const std::string& name, char kind, bool copy,
                   QStringList* names, const std::string& value);

// A line of the composition error text; sets the composition error.
void AddCompositionError(TTwoFuncOpData& data, const std::string& text);

// The value a replacement list gives `name` (the part after the first "="
// of the first line whose name part matches without regard to case);
// empty without one.
std::string ReplacementOf(const QStringList* list, const std::string& name);

// The offer of a function to the block (the record of the transfer).
struct Wv3_AcceptFunctionData;
void AcceptTwoFuncOffer(void* block, TTwoFuncOpData& data, const Wv3_AcceptFunctionData* offer);
// Which inputs a function source feeds.
void UpdateTwoFuncSourceLinks(void* block, TTwoFuncOpData& data);

void SaveTwoFuncOpState(const TTwoFuncOpData& data);
void LoadTwoFuncOpState(TTwoFuncOpData& data, const char* text);

// "Обнаружены ошибки:" and the error texts; empty without an error.
QString TwoFuncOpHintText(const TTwoFuncOpData& data);

// The setup window, installed by the library's window part; 0 without it.
using TTwoFuncOpWindowFn = int32_t (*)(TTwoFuncOpData& data);
extern TTwoFuncOpWindowFn TwoFuncOpWindowHook;

}  // namespace wv3
