/*
 * Manages the parameters a block transfers, finds the blocks it is wired to and delivers queued
 * function calls. The constructor obtains the name set and function ids that the naming and
 * delivery methods pass back to the program. Parameters come in through AddItem, directly or from
 * stored text by LoadText; UpdateConnections then records which of them are wired.
 * BuildReceiverList fills Receivers and ReceiverVars side by side, so an index into one is valid
 * for the other only while both come from the same build.
 */
#include "userfuncs/func_transfer.h"

#include "library_state.h"
#include "service_table.h"
#include "userfuncs/text_words.h"
#include "userfuncs/transfer_functions.h"

namespace wv3 {

Wv3_ParameterText& Wv3_ParameterText::operator=(Wv3_ParameterText&& other) noexcept {
  if (this != &other) {
    Free();
    Text = other.Text;
    other.Text = nullptr;
  }
  return *this;
}

void Wv3_ParameterText::Free() {
  if (Text && Svc.zpxFree) Svc.zpxFree(Text);
  Text = nullptr;
}

Wv3_FuncTransfer::Wv3_FuncTransfer() {
  if (Svc.zpxRegisterUserNameSetA)
    NameSetId = Svc.zpxRegisterUserNameSetA("QEL.Wv3.FuncParamNames");
  if (Svc.zpxRegisterFunctionA) {
    AcceptParameterId = Svc.zpxRegisterFunctionA(kAcceptParameterName);
    AcceptFunctionId = Svc.zpxRegisterFunctionA(kAcceptFunctionName);
  }
  if (Svc.zpxRegisterGlobalIntVarA)
    TransferIdCounter = Svc.zpxRegisterGlobalIntVarA(kTransferIdName);
}

Wv3_FuncTransfer::~Wv3_FuncTransfer() {
  Clear();
  if (Receivers && Svc.zpxDeleteObject) Svc.zpxDeleteObject(Receivers);
  Receivers = nullptr;
  ReceiverVars.Clear();
  ParamQueue.Clear();
  FunctionQueue.Clear();
}

Wv3_FuncTransferParameter& Wv3_FuncTransfer::NewParameter() {
  // Room grows by ten at a time. Growth moves the items, so a reference or pointer to a parameter
  // obtained earlier must not be used after another one is added.
  if (Items.size() == Items.capacity()) Items.reserve(Items.size() + 10);
  Items.emplace_back();
  Items.back().LastDouble = Library.HugeDouble;
  return Items.back();
}

Wv3_FuncTransferParameter& Wv3_FuncTransfer::AddParameter(int32_t nameId, int32_t subKey,
                                                          bool isMatrix, int32_t var) {
  Wv3_FuncTransferParameter& p = NewParameter();
  p.NameId = nameId;
  p.SubKey = subKey;
  p.IsMatrix = isMatrix;
  p.Var = var;
  if (var < 0) p.Connected = false;
  return p;
}

void Wv3_FuncTransfer::AddItem(int32_t nameId, int32_t subKey, bool isMatrix, int32_t var,
                               int32_t signalOffset, int32_t valueOffset) {
  Wv3_FuncTransferParameter& p = AddParameter(nameId, subKey, isMatrix, var);
  p.SignalOffset = signalOffset;
  p.ValueOffset = valueOffset;
}

int32_t Wv3_FuncTransfer::RegisterName(const std::string& name) const {
  return Svc.zpxRegisterUserNameA(NameSetId, name.c_str());
}

std::string Wv3_FuncTransfer::NameOf(int32_t nameId) const {
  const char* name = Svc.zpxGetRegisteredUserNameA(NameSetId, nameId);
  return name ? std::string(name) : std::string();
}

void Wv3_FuncTransfer::DisconnectByName(const char* name) {
  const int32_t id = RegisterName(name ? name : "");
  for (Wv3_FuncTransferParameter& p : Items)
    if (p.NameId == id) p.Connected = false;
}

// The freed matrix copy has shape 0 x 0, so a 2 x 3 matrix differs from it at the next comparison
// even when its values are the ones last sent.
void Wv3_FuncTransfer::ResetLastValues() {
  for (Wv3_FuncTransferParameter& p : Items) {
    p.LastDouble = Library.HugeDouble;
    p.LastMatrix.Free();
  }
}

void Wv3_FuncTransfer::FreeParameterTexts() {
  for (Wv3_FuncTransferParameter& p : Items) p.Text.Free();
}

void Wv3_FuncTransfer::SaveText(const char* headerKey, const char* itemKey) const {
  if (Items.empty() || !itemKey || !*itemKey) return;
  if (headerKey && *headerKey) {
    Svc.zpxWriteWordValueTextA(headerKey, Count());
    Svc.zpxWriteBlockDataTextA(nullptr, 1);
  }
  for (const Wv3_FuncTransferParameter& item : Items) {
    const char* name = Svc.zpxGetRegisteredUserNameA(NameSetId, item.NameId);
    // A parameter whose id has no registered name gets no line, so the count in the header can
    // exceed the number of lines that follow.
    if (!name) continue;
    Svc.zpxWriteWordStringTextA(itemKey, name);
    Svc.zpxWriteWordValueTextA(nullptr, 1);
    Svc.zpxWriteWordValueTextA(nullptr, item.SubKey);
    Svc.zpxWriteWordValueTextA(nullptr, item.IsMatrix ? 1 : 0);
    Svc.zpxWriteWordValueTextA(nullptr, item.Var);
    Svc.zpxWriteWordValueTextA(nullptr, item.SignalOffset);
    Svc.zpxWriteWordValueTextA(nullptr, item.ValueOffset);
    Svc.zpxWriteBlockDataTextA(nullptr, 1);
  }
}

// Reads the words in the order SaveText writes them after the key: name, 1, SubKey, IsMatrix, Var,
// SignalOffset, ValueOffset. The second word is read only to step over it. All seven are collected
// before AddItem runs, so a short line adds nothing, although the cursor has already moved.
bool Wv3_FuncTransfer::LoadText(const char* text, int32_t* cursor) {
  if (!text || !cursor) return false;
  std::string words[7];
  for (std::string& word : words) {
    char kind = 0;
    const char* read = Svc.zpxGetTextWordA(text, cursor, &kind, 0);
    if (!read) return false;
    word = read;
  }
  AddItem(RegisterName(words[0]), textwords::LeadingDecimal(words[2]),
          textwords::LeadingDecimal(words[3]) != 0, textwords::LeadingDecimal(words[4]),
          textwords::LeadingDecimal(words[5]), textwords::LeadingDecimal(words[6]));
  return true;
}

// --- Connections ---

namespace {

struct TSourceSearch {
  void* Found = nullptr;
};

// Skips ends that are not a source. The first source found is stored and 0 returned to end the
// search.
int32_t ZPX_CALL FindSourceEnd(ZPX_POINTDESCRIPTION*, ZPX_POINTDESCRIPTION* far, void* data) {
  if (!far || !far->Source) return 1;
  static_cast<TSourceSearch*>(data)->Found = far->Block;
  return 0;
}

struct TReceiverListing {
  Wv3_FuncTransfer* Transfer;
};

// Takes only connections that leave this block as the source and enter another block's input. The
// variable is stored at the index the block list returned, which keeps ReceiverVars in step with
// Receivers.
int32_t ZPX_CALL ListReceiverEnd(ZPX_POINTDESCRIPTION* own, ZPX_POINTDESCRIPTION* far,
                                 void* data) {
  if (!own || !far || !own->Source || far->Source || !far->Block) return 1;
  Wv3_FuncTransfer* transfer = static_cast<TReceiverListing*>(data)->Transfer;
  const int32_t index = Svc.zpxBCLAddBlock(transfer->Receivers, far->Block, 0);
  transfer->ReceiverVars.SetAt(index, far->VarNum);
  return 1;
}

}  // namespace

// A null block or a negative variable skips the search and counts as unconnected. The source is
// written in either case, so a block found earlier does not linger after its connection is gone.
bool HasSourceConnection(void* block, int32_t var, void** source) {
  TSourceSearch search;
  if (block && var >= 0)
    Svc.zpxEnumConnectedBlocksByVar(block, var, ZPX_ECB_THROUGH, &FindSourceEnd, &search);
  if (source) *source = search.Found;
  return search.Found != nullptr;
}

void Wv3_FuncTransfer::UpdateConnections(void* block) {
  for (Wv3_FuncTransferParameter& p : Items) {
    if (p.Var < 0) continue;
    p.Connected = HasSourceConnection(block, p.Var, &p.Source);
  }
}

void Wv3_FuncTransfer::BuildReceiverList(void* block, int32_t output) {
  if (!Receivers) Receivers = Svc.zpxBCLCreateList(nullptr, 0, 0);
  if (Receivers) Svc.zpxCommandObject(Receivers, 3);
  // Emptied before the early returns, so that ReceiverVarAt answers -1 instead of a variable from
  // the previous build.
  ReceiverVars.Count = 0;
  if (!Receivers) return;
  Svc.zpxSetObjectInt(Receivers, 0, 0, 1);
  if (!block || output < 0) return;
  TReceiverListing listing{this};
  Svc.zpxEnumConnectedBlocksByVar(block, output, ZPX_ECB_THROUGH, &ListReceiverEnd, &listing);
}

void* const* Wv3_FuncTransfer::ReceiverBlocks(int32_t* count) const {
  int32_t n = 0;
  void* array = Receivers ? Svc.zpxGetObjectArray(Receivers, 0, 0, &n) : nullptr;
  if (!array) n = 0;
  if (count) *count = n;
  return static_cast<void* const*>(array);
}

// --- Functions ---

int32_t Wv3_FuncTransfer::NextTransferId() {
  if (!TransferIdCounter) return 0;
  // Unsigned arithmetic: the counter wraps instead of overflowing.
  auto next = static_cast<uint32_t>(*TransferIdCounter) + 1u;
  // 0 is kept for a missing counter, so a stored -1 is followed by 1. After 2147483647 the
  // identifiers continue as negative numbers; compare them for equality, not for order.
  if (next == 0) next = 1;
  *TransferIdCounter = static_cast<int32_t>(next);
  return static_cast<int32_t>(next);
}

// Takes the oldest call until none is left; the queue is asked again on each pass, so calls added
// during a delivery are handled too. A call without a block is dropped undelivered. The record
// passed on lives on the stack and is valid only during the call.
void Wv3_FuncTransfer::ProcessFunctionQueue(Wv3_FuncTransferContext* context) {
  while (Wv3_TransferCall* call = FunctionQueue.Oldest()) {
    if (call->Block) {
      Wv3_AcceptFunctionData data{};
      data.Size = sizeof data;
      data.SendKind = call->SendKind;
      data.Texts = call->Texts;
      data.TextCount = call->TextCount;
      data.SenderIndex = call->SenderIndex;
      data.ReceiverIndex = call->ReceiverIndex;
      data.ReceiverVar = call->Var;
      data.Context = context;
      Svc.zpxCallBlockFunction(call->Block, AcceptFunctionId, &data);
    }
    // Destroyed only after the delivery, because the record's Texts pointer is taken from the
    // call.
    FunctionQueue.Destroy(call);
  }
}

}  // namespace wv3
