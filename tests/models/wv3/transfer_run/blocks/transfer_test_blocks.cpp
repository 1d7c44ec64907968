// Blocks that pass a function and its parameter along connections with the
// library's transfer object, built with the library's own units into a
// model library of their own, as the library's function blocks do:
//   TransferGen     outputs k (a double that changes every third step) and
//                   the signal ks set in every step;
//   TransferSource  a function source: its function output f feeds the
//                   function blocks; its parameter input k (signal ks) is
//                   wired, and changed values go out in its model step;
//   TransferRelay   takes the function at fin, passes "<text>+R" on from
//                   fout, and passes the parameter on without a variable;
//   TransferSink    takes the function at fin and writes the parameter
//                   into its own input k.
// A sink counts in its outputs what reached it: deliveries, those made on
// another thread than the one calculating the sending block's step, those
// made on the thread that loaded the library, and the function's length.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "library_state.h"
#include "service_table.h"
#include "userfuncs/func_transfer.h"
#include "userfuncs/function_receiver.h"
#include "userfuncs/transfer_functions.h"

#define TRANSFER_TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace wv3;

std::thread::id gLoadThread = std::this_thread::get_id();
// The thread calculating a source's step while it sends (none outside).
std::atomic<std::thread::id> gSendingThread{};

struct TVarPlace {
  int32_t Index = -1;
  int32_t Offset = 0;
};

TVarPlace FindVar(void* block, const char* name) {
  for (int32_t i = 0;; ++i) {
    ZPX_VARDESCRIPTION description{};
    description.servSize = sizeof description;
    if (!Svc.zpxGetBlockVar(block, i, &description)) return {};
    if (description.NameA && std::strcmp(description.NameA, name) == 0)
      return {i, Svc.zpxGetBlockVarOffset(block, i, nullptr)};
  }
}

struct TTransferBlock {
  Wv3_FuncTransfer Transfer;
  Wv3_FunctionReceiver Receiver;
  std::string Function;
  int32_t SendKind = -1;  // of the last function taken
  bool ParamBusy = false;
  TVarPlace Out, In, K, Ks, Deliveries, OffThread, OnLoadThread, Length;
};

TTransferBlock* Record(ZPX_BLOCKDATA* data) {
  return static_cast<TTransferBlock*>(data->BlockData);
}

double ReadDouble(ZPX_BLOCKDATA* data, const TVarPlace& place) {
  double value = 0;
  if (place.Index >= 0)
    std::memcpy(&value, static_cast<char*>(data->VarTreeData) + place.Offset, sizeof value);
  return value;
}

void WriteDouble(ZPX_BLOCKDATA* data, const TVarPlace& place, double value) {
  if (place.Index >= 0)
    std::memcpy(static_cast<char*>(data->VarTreeData) + place.Offset, &value, sizeof value);
}

void AddOne(ZPX_BLOCKDATA* data, const TVarPlace& place) {
  WriteDouble(data, place, ReadDouble(data, place) + 1);
}

TTransferBlock* CreateRecord(ZPX_BLOCKDATA* data) {
  RegisterTransferFunctions();
  auto* record = new TTransferBlock;
  data->BlockData = record;
  void* block = data->Block;
  record->Out = FindVar(block, "f");
  if (record->Out.Index < 0) record->Out = FindVar(block, "fout");
  record->In = FindVar(block, "fin");
  record->K = FindVar(block, "k");
  record->Ks = FindVar(block, "ks");
  record->Deliveries = FindVar(block, "deliveries");
  record->OffThread = FindVar(block, "offthread");
  record->OnLoadThread = FindVar(block, "onloadthread");
  record->Length = FindVar(block, "length");
  return record;
}

void ZPX_CALL ApplyToSink(int32_t, Wv3_FuncTransferParameter*, int32_t, void* user) {
  auto* data = static_cast<ZPX_BLOCKDATA*>(user);
  TTransferBlock* record = Record(data);
  AddOne(data, record->Deliveries);
  const std::thread::id here = std::this_thread::get_id();
  if (here != gSendingThread.load()) AddOne(data, record->OffThread);
  if (here == gLoadThread) AddOne(data, record->OnLoadThread);
}

// The block functions every transferring block answers.
int32_t AnswerFunctionCall(ZPX_BLOCKDATA* data, ZPX_FUNCTIONCALLDATA* call, bool source,
                           Wv3_ParameterFn apply,
                           int32_t (*acceptFunction)(ZPX_BLOCKDATA*, Wv3_AcceptFunctionData*)) {
  TTransferBlock* record = Record(data);
  if (!record || !call) return 0;
  const TTransferFunctionIds& ids = TransferFunctions;
  if (call->Function == ids.IsFuncSource) return source ? 1 : 0;
  if (call->Function == ids.AcceptFunction && acceptFunction)
    return acceptFunction(data, static_cast<Wv3_AcceptFunctionData*>(call->Data));
  if (call->Function == ids.AcceptParameter) {
    if (record->ParamBusy) return 0;
    record->ParamBusy = true;
    record->Transfer.AcceptParameter(static_cast<Wv3_AcceptParameterData*>(call->Data),
                                     data->Block, apply, data);
    record->ParamBusy = false;
    return 0;
  }
  if (call->Function == ids.CheckParamTransfer)
    return record->Transfer.CheckParamTransfer(
        data->Block, record->Out.Index, static_cast<Wv3_CheckParamTransferData*>(call->Data));
  return 0;
}

void SwitchToCalculation(ZPX_BLOCKDATA* data) {
  TTransferBlock* record = Record(data);
  if (!record) return;
  record->Receiver.ReportLoop();
  record->Transfer.UpdateConnections(data->Block);
  if (record->Out.Index >= 0) record->Transfer.BuildReceiverList(data->Block, record->Out.Index);
}

int32_t RelayAcceptFunction(ZPX_BLOCKDATA* data, Wv3_AcceptFunctionData* offer) {
  TTransferBlock* record = Record(data);
  const char* text = record->Receiver.Begin(offer);
  if (!text) return 0;
  record->Function = std::string(text) + "+R";
  if (!Svc.zpxSystemInEditMode()) {
    record->Transfer.UpdateConnections(data->Block);
    record->Transfer.BuildReceiverList(data->Block, record->Out.Index);
  }
  SendFunctionText(data->Block, record->Out.Index, record->Receiver.SendKind,
                   record->Function.c_str(), record->Receiver.Context);
  record->Receiver.Finish();
  return 0;
}

int32_t SinkAcceptFunction(ZPX_BLOCKDATA* data, Wv3_AcceptFunctionData* offer) {
  TTransferBlock* record = Record(data);
  const char* text = record->Receiver.Begin(offer);
  if (!text) return 0;
  record->Function = text;
  record->SendKind = record->Receiver.SendKind;
  WriteDouble(data, record->Length, static_cast<double>(record->Function.size()));
  record->Receiver.Finish();
  return 0;
}

const char kSourceFunction[] = "F\nT1\nX k\n|return k;\n}";

}  // namespace

TRANSFER_TEST_EXPORT int32_t TransferGen(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode == ZPX_BFM_INIT) {
    data->BlockData = new int64_t(0);
  } else if (mode == ZPX_BFM_CLEANUP) {
    delete static_cast<int64_t*>(data->BlockData);
    data->BlockData = nullptr;
  } else if (mode == ZPX_BFM_RESETCALC) {
    *static_cast<int64_t*>(data->BlockData) = 0;
  } else if (mode == ZPX_BFM_MODEL) {
    int64_t& step = *static_cast<int64_t*>(data->BlockData);
    const TVarPlace k = FindVar(data->Block, "k"), ks = FindVar(data->Block, "ks");
    WriteDouble(data, k, static_cast<double>(step / 3 + 1));
    static_cast<char*>(data->VarTreeData)[ks.Offset] = 1;
    ++step;
  }
  return 0;
}

TRANSFER_TEST_EXPORT int32_t TransferSource(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  switch (mode) {
    case ZPX_BFM_INIT: {
      TTransferBlock* record = CreateRecord(data);
      record->Transfer.AddItem(record->Transfer.RegisterName("k"), 0, false, record->K.Index,
                               record->Ks.Offset, record->K.Offset);
      return 0;
    }
    case ZPX_BFM_CLEANUP:
      delete Record(data);
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_EDITMODE:
    case ZPX_BFM_LEAVINGEDITMODE:
      if (Record(data))
        SendFunctionText(data->Block, Record(data)->Out.Index, 0, kSourceFunction, nullptr);
      return 0;
    case ZPX_BFM_CALCMODE:
      SwitchToCalculation(data);
      return 0;
    case ZPX_BFM_RESETCALC:
      if (Record(data)) Record(data)->Transfer.ResetLastValues();
      return 0;
    case ZPX_BFM_MODEL:
      if (!Record(data)) return 0;
      gSendingThread.store(std::this_thread::get_id());
      Record(data)->Transfer.SendChangedParameters(data->VarTreeData, nullptr, nullptr);
      gSendingThread.store(std::thread::id());
      return 0;
    case ZPX_BFM_FUNCTIONCALL:
      return AnswerFunctionCall(data, static_cast<ZPX_FUNCTIONCALLDATA*>(modeData), true,
                                nullptr, nullptr);
    default:
      return 0;
  }
}

TRANSFER_TEST_EXPORT int32_t TransferRelay(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  switch (mode) {
    case ZPX_BFM_INIT: {
      TTransferBlock* record = CreateRecord(data);
      record->Transfer.AddItem(record->Transfer.RegisterName("k"), 0, false, -1, 0, 0);
      return 0;
    }
    case ZPX_BFM_CLEANUP:
      delete Record(data);
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_CALCMODE:
      SwitchToCalculation(data);
      return 0;
    case ZPX_BFM_RESETCALC:
      if (Record(data)) Record(data)->Transfer.ResetLastValues();
      return 0;
    case ZPX_BFM_FUNCTIONCALL:
      return AnswerFunctionCall(data, static_cast<ZPX_FUNCTIONCALLDATA*>(modeData), true,
                                nullptr, &RelayAcceptFunction);
    default:
      return 0;
  }
}

TRANSFER_TEST_EXPORT int32_t TransferSink(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  switch (mode) {
    case ZPX_BFM_INIT: {
      TTransferBlock* record = CreateRecord(data);
      record->Transfer.AddItem(record->Transfer.RegisterName("k"), 0, false, record->K.Index,
                               record->Ks.Offset, record->K.Offset);
      return 0;
    }
    case ZPX_BFM_CLEANUP:
      delete Record(data);
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_CALCMODE:
      SwitchToCalculation(data);
      return 0;
    case ZPX_BFM_FUNCTIONCALL:
      return AnswerFunctionCall(data, static_cast<ZPX_FUNCTIONCALLDATA*>(modeData), false,
                                &ApplyToSink, &SinkAcceptFunction);
    default:
      return 0;
  }
}

// The function the block holds (the tests read it).
TRANSFER_TEST_EXPORT const char* TransferTestFunction(ZPX_BLOCKDATA* data) {
  TTransferBlock* record = data ? Record(data) : nullptr;
  return record ? record->Function.c_str() : nullptr;
}

// The send kind of the last function the block took (-1: none yet).
TRANSFER_TEST_EXPORT int32_t TransferTestSendKind(ZPX_BLOCKDATA* data) {
  TTransferBlock* record = data ? Record(data) : nullptr;
  return record ? record->SendKind : -2;
}

namespace {

// Appends the function to the file named by ZPX_TEST_FUNC_LOG, one line
// each, its line feeds written as "\\n".
int32_t LogSinkAcceptFunction(ZPX_BLOCKDATA* data, Wv3_AcceptFunctionData* offer) {
  TTransferBlock* record = Record(data);
  const char* text = record->Receiver.Begin(offer);
  if (!text) return 0;
  record->Function = text;
  if (const char* path = std::getenv("ZPX_TEST_FUNC_LOG")) {
    if (std::FILE* log = std::fopen(path, "a")) {
      for (const char* c = text; *c; ++c) {
        if (*c == '\n') std::fputs("\\n", log);
        else std::fputc(*c, log);
      }
      std::fputc('\n', log);
      std::fclose(log);
    }
  }
  record->Receiver.Finish();
  return 0;
}

}  // namespace

// A sink that logs every function it takes (for the tests of programs).
TRANSFER_TEST_EXPORT int32_t TransferLogSink(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  switch (mode) {
    case ZPX_BFM_INIT:
      CreateRecord(data);
      return 0;
    case ZPX_BFM_CLEANUP:
      delete Record(data);
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_FUNCTIONCALL:
      return AnswerFunctionCall(data, static_cast<ZPX_FUNCTIONCALLDATA*>(modeData), false,
                                nullptr, &LogSinkAcceptFunction);
    default:
      return 0;
  }
}
