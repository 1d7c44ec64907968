#pragma once
// The private record of the several-function operation blocks MultiFuncOp
// and MultiFuncOpLog: any number of function inputs, each keeping the
// function it last received, an operation (a user function whose C body
// calls the received functions by the names of their inputs), the indexing
// of the result and the result offered on Func_out. The record composes the
// result, declares the block's variables, and reads and writes the block's
// state text.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "service_api/zpx_model_api.h"
#include "userfuncs/func_transfer.h"
#include "userfuncs/transfer_records.h"

namespace wv3 {

class TWv3UserVarList;

// The fixed block variables.
enum : int32_t {
  kMultiStartVar = 0, kMultiReadyVar = 1, kMultiOutputVar = 2, kMultiIndexInVar = 3,
  kMultiIndexChangedVar = 4, kMultiFirstInputVar = 5
};

struct TMultiFuncOpInput {
  explicit TMultiFuncOpInput(const std::string& name);
  std::string Name;
  bool Keep = false;
  std::string Text;
  int32_t SourceId = 0;
  bool Received = false;
  Wv3_FuncTransfer Transfer;
  int32_t LastTransferId = 0;
};

struct TMultiFuncOpData {
  TMultiFuncOpData() = default;
  TMultiFuncOpData(const TMultiFuncOpData&) = delete;
  TMultiFuncOpData& operator=(const TMultiFuncOpData&) = delete;

  // The inputs in the order of `names`: new ones with the zero function,
  // those not named deleted.
  void SyncInputs(const QStringList* names);
  int32_t FindInput(const std::string& name, TMultiFuncOpInput** input = nullptr) const;
  void AddError(const QString& text);
  void FindSources(void* block);
  // Declares the fixed variables, the function inputs and the argument
  // inputs of `args`; the service variables join the transfer.
  void SetBlockVars(void* block, const TWv3UserVarList& args, const TWv3UserVarList* service);
  // The result text of the operation over the received functions (the
  // zero function on failure); `operation` and `title` receive the
  // operation's C body as written and the result's title. `ResultText` is
  // not changed. The block is drawn anew when a composition error comes
  // or goes.
  void ComposeResult(void* block, std::string* result, std::string* operation, std::string* title,
                     bool testCompile, bool skipCheck);
  // An offered function: refused, kept, or composed and passed on. The
  // block is drawn anew when its error picture comes or goes.
  void AcceptFunction(void* block, const Wv3_AcceptFunctionData* offer);
  void ModelStep(ZPX_BLOCKDATA* bd, bool initial);
  void AcceptParameter(Wv3_AcceptParameterData* data, void* block);
  void IsParameterTransferredWithFunc(void* block, Wv3_ParamQueryData* query);
  void CheckParamTransfer(void* block, Wv3_CheckParamTransferData* data);
  void SaveText(int32_t context) const;
  // Reads a state text and composes (without test compile).
  void LoadText(void* block, const char* text, int32_t context);
  QString HintText() const;

  std::vector<std::unique_ptr<TMultiFuncOpInput>> Inputs;
  std::string Description;
  std::string FCols, VCols;
  bool SourcesKnown = false;
  bool Busy = false;
  bool RecvError = false;
  QString RecvErrorText;
  bool HasIndexIn = false;
  int32_t IndexOp = 0;
  int32_t Index = 0;
  bool IndexConn = true;
  QStringList IndexVars;
  bool IndexInChecked = false;
  int32_t IndexInConnected = 0;
  bool ConnVarSet = false;
  std::string ConnVarName;
  bool ConnVarIndex = true;
  bool IndexTitle = false;
  bool IndexTitleRepl = false;
  std::string IndexTitleTxt = "$N";
  int32_t TrMode = 0;
  std::string TrText;
  bool ComposeErrors = false;
  bool IndexWarning = false;
  QString ComposeErrorText;
  std::string ResultText;
  bool ParamGuard = false;
  Wv3_FuncTransfer Transfer;

 private:
  void TakeFunction(void* block, const Wv3_AcceptFunctionData* offer);
  void ComposeInto(void* block, std::string* result, std::string* operation, std::string* title,
                   bool testCompile, bool skipCheck);
};

// The message of `key` ("Msg_...") in the window's translation group, with
// its default text.
QString MultiFuncOpMessage(const char* key);

// The setup window, installed by the library's window part; 0 without it.
using TMultiFuncOpWindowFn = int32_t (*)(ZPX_BLOCKDATA* bd, TMultiFuncOpData& data, bool logical);
extern TMultiFuncOpWindowFn MultiFuncOpWindowHook;

}  // namespace wv3
