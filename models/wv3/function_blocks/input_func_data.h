#pragma once
// The private record of the function source blocks InputFunc,
// InputFuncLog and NetworkFunc: the block's user function, the marks it
// shows (a failed test compile, a ring of blocks), the transfer of the
// parameters that travel with the function and, for NetworkFunc, its
// network side. The record also reads and writes the block's state text.

#include <cstdint>
#include <memory>
#include <string>

#include "function_blocks/network_data.h"
#include "userfuncs/func_transfer.h"
#include "userfuncs/function_receiver.h"
#include "wv3_string.h"

namespace wv3 {

class TWv3UserVarsAndFuncs;

enum : int32_t {
  kSourceStartVar = 0, kSourceReadyVar = 1, kSourceInputVar = 2, kSourceOutputVar = 3,
  kSourceEnabledVar = 6
};
// Where the argument inputs begin: after Aux_out, or after Enabled_in.
constexpr int32_t kSourceFirstArgOffset = 8, kSourceFirstArgIndex = 6;
constexpr int32_t kNetworkFirstArgOffset = 9, kNetworkFirstArgIndex = 7;

// The template of the check that a function compiles.
extern const char kFunctionCheckTemplate[];

struct TInputFuncData {
  TInputFuncData(bool logical, bool network);
  TInputFuncData(const TInputFuncData&) = delete;
  TInputFuncData& operator=(const TInputFuncData&) = delete;

  std::string FunctionText() const;

  bool Logical;
  Wv3_String Function;
  Wv3_FunctionReceiver Receiver;  // accept busy, the loop flag, the last transfer
  bool CompileError = false;
  bool LoopMark = false;
  std::string StructureText;
  bool ParamBusy = false;
  Wv3_FuncTransfer Transfer;
  int32_t TextRectMode = 0;
  std::string TextRectText;
  std::unique_ptr<TNetworkData> Network;
  bool ChangedWhileRunning = false;
  std::string LastPassedText;
};

// The block's variables for `parsed` (its argument inputs behind the
// fixed ones): applied to the block; the transfer is rebuilt, or cleared
// when applying fails or there is nothing parsed.
void DeclareSourceVars(void* block, TInputFuncData& data, const TWv3UserVarsAndFuncs* parsed);
// The function text read into `set`; false when it is not one.
bool ParseFunctionText(const std::string& text, TWv3UserVarsAndFuncs& set);

// The state text through the program's block-text writers.
void SaveSourceState(const TInputFuncData& data);
// Reads a state text; true when the block's variables are to be rebuilt
// from the function (an old or changed text). `network` receives whether
// network settings were read.
bool LoadSourceState(TInputFuncData& data, const char* text, void* block);

}  // namespace wv3
