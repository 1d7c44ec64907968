#pragma once
// The private record of the FuncVarIndexer block: it appends an index to
// the names of all or of chosen variables of the function arriving on
// Func_in (in the variable list and in the C text) and passes the result
// on. The record also indexes, reads and writes the block's state text and
// makes its hint.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

#include "userfuncs/func_transfer.h"
#include "userfuncs/function_receiver.h"
#include "service_api/zpx_model_api.h"
#include "wv3_string.h"

namespace wv3 {

enum TFuncVarIndexOperation : int32_t {
  IndexNone = 0,      // the function passes unchanged
  IndexAll = 1,       // every variable gets the index
  IndexSelected = 2   // only the selected names (case counts)
};

// The fixed block variables: their indexes and places in the value area.
enum : int32_t {
  kIndexerStartVar = 0, kIndexerInputVar = 2, kIndexerOutputVar = 3, kIndexerIndexInVar = 6,
  kIndexerIndexChangedVar = 7
};

struct TFuncVarIndexerData {
  TFuncVarIndexerData();
  TFuncVarIndexerData(const TFuncVarIndexerData&) = delete;
  TFuncVarIndexerData& operator=(const TFuncVarIndexerData&) = delete;

  int32_t Operation = IndexNone;
  int32_t Index = 0;  // never negative
  QStringList SelectedNames;
  Wv3_String InputFunction;
  std::string OutputFunction;
  Wv3_FunctionReceiver Receiver;  // the loop flag and the busy flag of an offer
  bool LoopMark = false;
  bool IndexChanging = false;
  bool BadIndex = false;
  bool ParamBusy = false;
  std::string Structure;
  Wv3_FuncTransfer Transfer;
};

// Indexes the input function into the output function and declares the
// block's variables from it (a null block is the calling block); the
// parameters of renamed variables go on under their new names.
void IndexFunctionVars(TFuncVarIndexerData& data, void* block);

// The state text through the program's block-text writers; the host's
// load/save context `context` (6 copying to the clipboard, 8 a block
// file) writes the zero function in place of the received one.
void SaveFuncVarIndexerState(const TFuncVarIndexerData& data, int32_t context);
// Reads a state text; false when it was empty (nothing is to be indexed
// then). A pasted or inserted block (context 5, 7) and a text without a
// valid "version" start from the zero function.
bool LoadFuncVarIndexerState(TFuncVarIndexerData& data, const char* text, int32_t context);

// The hint of the block's marks (fixed texts); empty without a mark.
QString FuncVarIndexerHintText(const TFuncVarIndexerData& data);

// The setup window, installed by the library's window part; 0 without it.
using TFuncVarIndexerWindowFn = int32_t (*)(ZPX_BLOCKDATA* bd, TFuncVarIndexerData& data);
extern TFuncVarIndexerWindowFn FuncVarIndexerWindowHook;
// Stores nothing itself: indexes after the window stored its settings and
// passes the output on from Func_out (send kind 1, no context).
void ApplyFuncVarIndexerSettings(ZPX_BLOCKDATA* bd, TFuncVarIndexerData& data);

}  // namespace wv3
