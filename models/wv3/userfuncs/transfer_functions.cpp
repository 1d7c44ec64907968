/*
 * Carries functions from block to block through registered block functions. SendFunction
 * enumerates the connections of an output, and DeliverFunctionAtEnd builds a record for each
 * receiving end and hands it to the queue function of the context. The block that starts a
 * transfer owns the queue and runs it; blocks that pass a function on only add to it. On the
 * receiving side AcceptTransferredText picks the text out of the record and stores it. The
 * registered ids are shared by the whole library in TransferFunctions.
 */
#include "userfuncs/transfer_functions.h"

#include <cstring>

#include "service_table.h"
#include "userfuncs/func_transfer.h"
#include "wv3_string.h"

namespace wv3 {

const char kIsFuncSourceName[] = "QEL.Wv3.UserFuncTransfer.IsFuncSource";
const char kAcceptFunctionName[] = "QEL.Wv3.UserFuncTransfer.AcceptFunction";
const char kAcceptParameterName[] = "QEL.Wv3.UserFuncTransfer.AcceptParameter";
const char kIsParameterTransferredName[] =
    "QEL.Wv3.UserFuncTransfer.IsParameterTransferredWithFunc";
const char kCheckParamTransferName[] = "QEL.Wv3.UserFuncTransfer.CheckParamTransfer";
const char kTransferIdName[] = "QEL.Wv3.UserFuncTransfer.ParamTransferId";

TTransferFunctionIds TransferFunctions;

void RegisterTransferFunctions() {
  TTransferFunctionIds& ids = TransferFunctions;
  if (ids.IsFuncSource) return;
  ids.IsFuncSource = Svc.zpxRegisterFunctionA(kIsFuncSourceName);
  ids.AcceptFunction = Svc.zpxRegisterFunctionA(kAcceptFunctionName);
  ids.AcceptParameter = Svc.zpxRegisterFunctionA(kAcceptParameterName);
  ids.IsParameterTransferred = Svc.zpxRegisterFunctionA(kIsParameterTransferredName);
  ids.CheckParamTransfer = Svc.zpxRegisterFunctionA(kCheckParamTransferName);
}

void ResetTransferFunctions() { TransferFunctions = TTransferFunctionIds{}; }

namespace {

// The element number in a point's variable name: -1 for a whole matrix,
// the number after the first "[", 0 without one.
int32_t PointIndex(const ZPX_POINTDESCRIPTION* point) {
  // A whole matrix is told by its type, before the name is looked at. Otherwise "F[3]" gives 3 and
  // both "F" and "F[" give 0.
  if (point->VarType == 'M') return -1;
  const char* bracket = point->VarNameA ? std::strchr(point->VarNameA, '[') : nullptr;
  if (!bracket) return 0;
  int64_t n = 0;
  for (const char* c = bracket + 1; *c >= '0' && *c <= '9'; ++c) {
    n = n * 10 + (*c - '0');
    // Stopping here keeps a long digit string from overflowing the 64-bit number.
    if (n > INT32_MAX) return INT32_MAX;
  }
  return static_cast<int32_t>(n);
}

// Carries the arguments of SendFunction through the untyped context pointer of the enumeration; it
// lives on the caller's stack and borrows the texts.
struct TFunctionSending {
  int32_t SendKind;
  const char* const* Texts;
  int32_t Count;
  Wv3_FuncTransferContext* Context;
  int32_t AcceptFunctionId;
};

int32_t ZPX_CALL DeliverFunctionAtEnd(ZPX_POINTDESCRIPTION* own, ZPX_POINTDESCRIPTION* far,
                                      void* context) {
  auto* sending = static_cast<TFunctionSending*>(context);
  // Ends that are themselves sources, or lack a name or a block, receive nothing. Returning 1 lets
  // the enumeration go on to the next connection.
  if (!own || !far || !own->VarNameA || !far->VarNameA || far->Source || !far->Block) return 1;
  Wv3_AcceptFunctionData data{};
  // The size stops before the context slot (56 of 64 bytes), so a reader that checks it, such as
  // FunctionContextOf, sees no context in a queued delivery. The direct call below raises the size
  // to the full record and passes a null context.
  data.Size = offsetof(Wv3_AcceptFunctionData, ContextSlot);
  data.SendKind = sending->SendKind;
  data.Texts = sending->Texts;
  data.TextCount = sending->Count;
  data.SenderIndex = PointIndex(own);
  data.ReceiverIndex = PointIndex(far);
  data.ReceiverVar = far->VarNum;
  Wv3_FuncTransferContext* ctx = sending->Context;
  if (ctx && ctx->QueueFn) {
    ctx->QueueFn(ctx->User, far->Block, &data);
  } else {
    data.Size = sizeof data;
    data.Context = nullptr;
    Svc.zpxCallBlockFunction(far->Block, sending->AcceptFunctionId, &data);
  }
  return 1;
}

}  // namespace

void SendFunction(void* block, int32_t output, int32_t sendKind, const char* const* texts,
                  int32_t count, Wv3_FuncTransferContext* context) {
  if (!texts || count <= 0) return;
  // Registers the id on demand, so sending does not depend on an earlier
  // RegisterTransferFunctions.
  if (!TransferFunctions.AcceptFunction)
    TransferFunctions.AcceptFunction = Svc.zpxRegisterFunctionA(kAcceptFunctionName);
  ZPX_VARDESCRIPTION description{};
  description.servSize = sizeof description;
  if (!Svc.zpxGetBlockVar(block, output, &description)) return;
  TFunctionSending sending{sendKind, texts, count, context, TransferFunctions.AcceptFunction};
  // A passed-on function only joins the queue already running in the originating block. Receivers
  // are therefore not called from inside one another, however long the chain of blocks is.
  if (context) {
    Svc.zpxEnumConnectedBlocksByVar(block, output, ZPX_ECB_THROUGH, &DeliverFunctionAtEnd,
                                    &sending);
    return;
  }
  // The block starts a transfer: every delivery is queued, and the queue
  // runs until no receiver passes the function on any more.
  Wv3_FuncTransfer origin;
  // The context and the transfer object live on this stack frame and are gone when the function
  // returns, so a receiver may use the context only during its call.
  Wv3_FuncTransferContext own{};
  own.QueueFn = &QueueFunctionCall;
  own.User = &origin;
  own.TransferId = origin.NextTransferId();
  sending.Context = &own;
  Svc.zpxEnumConnectedBlocksByVar(block, output, ZPX_ECB_THROUGH, &DeliverFunctionAtEnd,
                                  &sending);
  // Must follow the enumeration, which fills the queue with the first receivers; their own sends
  // through the context add the next ones.
  origin.ProcessFunctionQueue(&own);
}

void SendFunctionText(void* block, int32_t output, int32_t sendKind, const char* text,
                      Wv3_FuncTransferContext* context) {
  // A plain output has sender index 0 and so picks this single entry. A null text still travels as
  // a null entry, which AcceptTransferredText answers with false.
  const char* texts[1] = {text};
  SendFunction(block, output, sendKind, texts, 1, context);
}

namespace {

struct TSourceQuestion {
  int32_t IsFuncSourceId;
  bool Answer = false;
};

int32_t ZPX_CALL AskFeedingBlock(ZPX_POINTDESCRIPTION*, ZPX_POINTDESCRIPTION* far, void* context) {
  auto* question = static_cast<TSourceQuestion*>(context);
  // Here the far end has to be a source, the reverse of the test in DeliverFunctionAtEnd.
  if (!far || !far->Source || !far->Block) return 1;
  if (Svc.zpxCallBlockFunction(far->Block, question->IsFuncSourceId, nullptr) != 0) {
    question->Answer = true;
    // One yes is enough, so 0 ends the enumeration.
    return 0;
  }
  return 1;
}

}  // namespace

bool IsFedByFunctionSource(void* block, int32_t input) {
  if (!TransferFunctions.IsFuncSource)
    TransferFunctions.IsFuncSource = Svc.zpxRegisterFunctionA(kIsFuncSourceName);
  ZPX_VARDESCRIPTION description{};
  description.servSize = sizeof description;
  if (!Svc.zpxGetBlockVar(block, input, &description)) return false;
  TSourceQuestion question{TransferFunctions.IsFuncSource};
  Svc.zpxEnumConnectedBlocksByVar(block, input, ZPX_ECB_THROUGH, &AskFeedingBlock, &question);
  return question.Answer;
}

Wv3_FuncTransferContext* FunctionContextOf(const Wv3_AcceptFunctionData* data) {
  return data && WV3_COVERS(data, Context) ? data->Context : nullptr;
}

void ZPX_CALL QueueFunctionCall(void* user, void* block, Wv3_AcceptFunctionData* data) {
  // ReceiverVar is the last field read here, so covering it covers all the others.
  if (!user || !block || !data || !WV3_COVERS(data, ReceiverVar)) return;
  auto* transfer = static_cast<Wv3_FuncTransfer*>(user);
  Wv3_TransferCall* call = transfer->FunctionQueue.Add(block, data->ReceiverVar);
  call->SendKind = data->SendKind;
  call->SenderIndex = data->SenderIndex;
  call->ReceiverIndex = data->ReceiverIndex;
  if (data->Texts && data->TextCount > 0) {
    // The delivery runs later, when the sender's texts may be gone, so each one is copied. The
    // call owns the copies until FreeTexts releases them with zpxFree and the array with delete[].
    // Null entries stay null to keep the indexes in place.
    call->Texts = new char*[static_cast<size_t>(data->TextCount)];
    call->TextCount = data->TextCount;
    for (int32_t i = 0; i < data->TextCount; ++i)
      call->Texts[i] = data->Texts[i] ? Svc.zpxDynStrCopyA(data->Texts[i]) : nullptr;
  }
}

const char* TransferredTextOf(const Wv3_AcceptFunctionData* data) {
  // With two texts, a sender output "F[1]" selects the second; index 2 or a whole matrix (-1)
  // selects none. A receiving input such as "In[2]" is refused, because the block takes only a
  // single text.
  if (!data || !WV3_COVERS(data, ReceiverIndex) || !data->Texts || data->TextCount < 1 ||
      data->SenderIndex < 0 || data->SenderIndex >= data->TextCount ||
      (data->ReceiverIndex != -1 && data->ReceiverIndex != 0))
    return nullptr;
  return data->Texts[data->SenderIndex];
}

bool AcceptTransferredText(void* block, const Wv3_AcceptFunctionData* data, Wv3_String& stored,
                           int32_t* sendKind) {
  const char* text = TransferredTextOf(data);
  if (!text) return false;
  if (sendKind) *sendKind = data->SendKind;
  // A stored null counts as an empty text, so receiving an empty one is then no change.
  const char* old = stored.Text();
  // An equal text is accepted without marking anything, so repeated transfers do not leave the
  // scheme modified.
  if (std::strcmp(old ? old : "", text) != 0) {
    stored.Assign(text);
    Svc.zpxSetSysModifiedFlag(Svc.zpxGetParentBlock(block, nullptr), 1);
    Svc.zpxSetSystemInt(2, 1);
  }
  return true;
}

void BroadcastCheckParamTransfer(void* origin, void* user, Wv3_ReportSourceFn report) {
  if (!TransferFunctions.CheckParamTransfer)
    TransferFunctions.CheckParamTransfer = Svc.zpxRegisterFunctionA(kCheckParamTransferName);
  Wv3_CheckParamTransferData data{};
  data.Size = sizeof data;
  data.Phase = 0;
  data.OriginBlock = origin;
  data.UserData = user;
  data.ReportFn = report;
  // The broadcast starts at the root and descends into nested subsystems, so blocks outside the
  // origin's own subsystem are asked too.
  void* root = Svc.zpxGetRootSystem(nullptr);
  Svc.zpxBroadcastFunctionCallsEx(root, TransferFunctions.CheckParamTransfer, &data,
                                  ZPX_BROADCAST_NESTED);
  // The same record goes out again only after the first broadcast has returned, so work done in
  // phase 1 can build on what the blocks did in phase 0.
  data.Phase = 1;
  Svc.zpxBroadcastFunctionCallsEx(root, TransferFunctions.CheckParamTransfer, &data,
                                  ZPX_BROADCAST_NESTED);
}

}  // namespace wv3
