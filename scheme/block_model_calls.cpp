// TBlock: calling the block's model in one call mode with one record.

#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/scheme_geometry_stamp.h"
#include "scheme/scheme_object_notices.h"

TInstalledSlot<TModelCallGate*> gModelCallGate;

TModelCallGate::~TModelCallGate() = default;
void TModelCallGate::QueueMoveInform(TBlock* block, const ZPX_MOVEDATA& record) {
  // Without a queue the notice is delivered at once.
  ZPX_MOVEDATA copy = record;
  // CallMoved takes a changeable reference, so the model gets a copy and the caller's record stays
  // as it was.
  block->CallMoved(copy);
}
void TModelCallGate::QueueWinRefreshDelayed(TBlock* block) { block->RunPendingWinRefresh(true); }
void TModelCallGate::AddRefreshTime(double) {}
void TModelCallGate::SetLoadContext(int32_t) {}
void TModelCallGate::BeginTextSave() {}
// With an empty text here, no blobs and a binary size of 0, SaveModelDataForReattach finds nothing
// to keep and returns false.
std::string TModelCallGate::EndTextSave() { return std::string(); }
void TModelCallGate::BeginBinarySave(uint8_t*, size_t) {}
size_t TModelCallGate::EndBinarySave() { return 0; }
void TModelCallGate::LoadModelData(TBlock*, const std::string*, const uint8_t*, size_t) {}
std::vector<TBlockDataBlob> TModelCallGate::TakeTextSaveBlobs() { return {}; }
void TModelCallGate::LoadModelText(TBlock* block, const std::string& text,
                                   const std::vector<TBlockDataBlob>&) {
  // Passes the text on without its blobs, so a gate that overrides only LoadModelData still
  // receives both text and binary data.
  LoadModelData(block, &text, nullptr, 0);
}
bool TModelCallGate::ConfirmMouseSelect(TBlock*, const TERect&, int32_t, int32_t, int32_t,
                                        int32_t, double) {
  return true;
}
void TModelCallGate::AttachModel(TBlock*, const TDllFunction&, bool) {}
void TModelCallGate::DetachModel(TBlock* block) {
  // ReattachModel does nothing while ModelFunc is set, so clearing it is what allows a later
  // attach.
  block->ModelFunc = nullptr;
  block->ClearItems(false);
}

TModelCallGate* InstallModelCallGate(TModelCallGate* gate) {
  return gModelCallGate.Install(gate);
}

// The gate that began the pass ends it, even if another was installed since.
TModelAttachScope::TModelAttachScope() : gate_(gModelCallGate) {
  if (gate_) gate_->BeginAttachPass();
}
TModelAttachScope::~TModelAttachScope() {
  if (gate_) gate_->EndAttachPass();
}
// The common path of the model calls below. It returns false when the block cannot call its model,
// no gate is installed or the gate reports failure; in each of these cases the answer is 0.
bool TBlock::CallModelInMode(int32_t mode, void* record, int32_t hookList, QPainter* canvas,
                             int32_t* answer) {
  // Set before the early return, so the caller never reads a stale answer when no call was made.
  if (answer) *answer = 0;
  TModelCallGate* gate = gModelCallGate;
  if (!CanCallModel() || !gate) return false;
  // Brings the block's data record up to date before the model is called.
  FillBlockData();
  TModelCall call;
  call.Block = this;
  call.Mode = mode;
  call.Record = record;
  call.HookList = hookList;
  call.Canvas = canvas;
  if (canvas) {
    call.CanvasKind = TModelCanvas::Given;
  } else {
    // Without a canvas from the caller, only a window refresh uses the top of the canvas stack;
    // other modes get the base canvas.
    call.CanvasKind = mode == ZPX_BFM_WINREFRESH ? TModelCanvas::StackTop : TModelCanvas::Base;
  }
  int32_t result = 0;
  // The gate keeps the floating-point state of the call.
  const bool ok = gate->Call(call, result);
  // Discards anything the gate stored in the result before it failed.
  if (!ok) result = 0;
  if (answer) *answer = result;
  return ok;
}

void TBlock::CallMenuFunction(int32_t functionId, int32_t menuData) {
  // Checked here as well as in CallModelInMode, so that the flag below is not set for a block
  // whose model cannot be called.
  if (!CanCallModel()) return;
  ZPX_MENUFUNCDATA record{};
  record.Function = functionId;
  record.MenuData = menuData;
  // The model clears the bit when its look did not change.
  BlockData.Flags |= 0x1;
  const bool called = CallModelInMode(ZPX_BFM_MENUFUNCTION, &record, bhlOthers, nullptr, nullptr);
  // A refresh is requested only if the call went through and the model left the bit set.
  if (called && (BlockData.Flags & 0x1) && Parent) Parent->MarkForRefresh();
}

// This version calls only the block's own model and ignores the second argument.
void TBlock::CallModeRecursive(int32_t mode, bool) {
  CallModelInMode(mode, nullptr, bhlOthers, nullptr, nullptr);
}

void TBlock::CallModeWithData(int32_t mode, void* record, int32_t* out, bool) {
  CallModelInMode(mode, record, bhlOthers, nullptr, out);
}

void TBlock::CallUnloadSystem() {
  CallModelInMode(ZPX_BFM_UNLOADSYSTEM, nullptr, bhlOthers, nullptr, nullptr);
}

// This notice and the two after it differ from the plain calls in naming a hook list of their own
// instead of bhlOthers.
void TBlock::CallConnChangeOn(void* record, int32_t* out) {
  CallModelInMode(ZPX_BFM_CONNCHANGEON, record, bhlConnChangeOn, nullptr, out);
}

void TBlock::CallConnChangeError(void* record, int32_t* out) {
  CallModelInMode(ZPX_BFM_CONNCHANGEERROR, record, bhlConnChangeError, nullptr, out);
}

void TBlock::CallConnChangeOn2(void* record, int32_t* out) {
  CallModelInMode(ZPX_BFM_CONNCHANGEON2, record, bhlConnChangeOn2, nullptr, out);
}

void TBlock::CallMoved(ZPX_MOVEDATA& record) {
  CallModelInMode(ZPX_BFM_MOVED, &record, bhlOthers, nullptr, nullptr);
}

// Moves the block to an absolute position and tells the model. A block at (10, 20) set to (15, 20)
// reports old (10, 20) and new (15, 20); setting the present position sends nothing.
void TBlock::SetPos(int32_t x, int32_t y) {
  if (x == X && y == Y) return;
  ZPX_MOVEDATA record{};
  record.MoveReason = 0;
  // The old position has to be recorded before X and Y are overwritten. The model is told
  // afterwards, when the block already stands at the new place.
  record.OldX = X;
  record.OldY = Y;
  record.NewX = x;
  record.NewY = y;
  X = x;
  Y = y;
  NoteBlockChanged(this);
  TModelCallGate* gate = gModelCallGate;
  // A running calculation never calls the model from its own thread.
  if (gate && gate->CalcIsRunning()) {
    // The record is a local variable, so a gate that delivers later must keep its own copy.
    gate->QueueMoveInform(this, record);
  } else {
    CallMoved(record);
  }
}

// Moves the block by a distance, then attaches connections again to the buses at this block that
// busMode selects. A zero distance skips the move and its notice but still runs the bus part.
// Unlike SetPos, this calls the model directly without asking whether a calculation is running.
void TBlock::Moved(int32_t dx, int32_t dy, int32_t reason, int32_t busMode) {
  if (dx != 0 || dy != 0) {
    ZPX_MOVEDATA record{};
    record.MoveReason = reason;
    record.OldX = X;
    record.OldY = Y;
    record.NewX = X + dx;
    record.NewY = Y + dy;
    X += dx;
    Y += dy;
    NoteBlockChanged(this);
    CallMoved(record);
  }
  // The connections to attach again are found through the parent's list.
  if (!Parent) return;
  for (int32_t i = 0; i < ConnList.Count(); ++i) {
    TConnection* bus = ConnList.At(i).Connection;
    if (!bus || bus->GetKind() != cnkBus) continue;
    const bool selected = bus->Selected == 1;
    // busMode 1 takes selected buses, 2 takes every bus and 3 takes unselected ones; another value
    // takes none. With busMode 3, for example, a selected bus is skipped.
    const bool take = (busMode == 1 && selected) || busMode == 2 || (busMode == 3 && !selected);
    if (!take) continue;
    // Any connection may hang on the bus: every index is built anew.
    NoteSchemeGeometryChange();
    // Walks all connections of the parent and not just this block's, since one that hangs on the
    // bus need not touch the block.
    for (TConnection* c = Parent->FirstConn; c; c = c->Next) {
      // With a reason other than 0, selected connections are left as they are.
      if (reason != 0 && c->Selected == 1) continue;
      c->ReattachToBus(bus, 0, 0, true);
    }
  }
}

void TBlock::CallManualDelete(bool single, bool withSys) {
  ZPX_MANUALDELETEDATA record{};
  record.Single = single ? 1 : 0;
  record.WithSys = withSys ? 1 : 0;
  CallModelInMode(ZPX_BFM_MANUALDELETE, &record, bhlOthers, nullptr, nullptr);
}

void TBlock::CallManualInsert(int32_t reason, bool single) {
  ZPX_MANUALINSERTDATA record{};
  record.Reason = reason;
  record.Single = single ? 1 : 0;
  CallModelInMode(ZPX_BFM_MANUALINSERT, &record, bhlOthers, nullptr, nullptr);
}

namespace {

// The texts of a network notice, kept alive for the call.
struct TNetNoticeTexts {
  // Holds its own copies of both texts. The record filled from them contains bare pointers, so
  // this object must live until CallModelInMode has returned.
  TNetNoticeTexts(const TDualString& hostText, const TDualString& channelText)
      : Host(hostText), Channel(channelText) {}
  // A template because the network records are separate types that share these field names.
  template <typename Record>
  void FillInto(Record& record, int32_t connId, int32_t port) {
    record.ConnId = connId;
    record.HostA = Host.Utf8Chars();
    record.HostW = Host.WideChars();
    record.Port = port;
    record.ChannelA = Channel.Utf8Chars();
    record.ChannelW = Channel.WideChars();
  }
  TDualString Host;
  TDualString Channel;
};

}  // namespace

// Serves both connecting and disconnecting: the record is the same and only the mode differs.
void TBlock::CallNetConnect(int32_t connId, const TDualString& host, int32_t port,
                            const TDualString& channel, bool connect, bool byServer) {
  // An early exit that spares copying the texts; CallModelInMode would refuse the call anyway.
  if (!CanCallModel()) return;
  TNetNoticeTexts texts(host, channel);
  ZPX_NETCONNDATA record{};
  texts.FillInto(record, connId, port);
  record.ByServer = byServer ? 1 : 0;
  CallModelInMode(connect ? ZPX_BFM_NETCONNECT : ZPX_BFM_NETDISCONNECT, &record, bhlOthers,
                  nullptr, nullptr);
}

void TBlock::CallNetDataReceived(int32_t connId, const TDualString& host, int32_t port,
                                 const TDualString& channel, uint64_t senderBlock,
                                 uint64_t senderStation, const void* bytes, int32_t size,
                                 const TDualString& text, int32_t id) {
  if (!CanCallModel()) return;
  TNetNoticeTexts texts(host, channel);
  // A local copy, because StrA and StrW take their pointers from it and need it until the call
  // ends.
  TDualString received = text;
  ZPX_NETRECEIVEDDATA record{};
  texts.FillInto(record, connId, port);
  record.Id = id;
  record.StrA = received.Utf8Chars();
  record.StrW = received.WideChars();
  // The bytes are passed on without copying, so the caller must keep them valid during the call.
  record.Buffer = bytes;
  record.BufferSize = size;
  record.SenderStation = senderStation;
  record.SenderBlock = senderBlock;
  CallModelInMode(ZPX_BFM_NETDATARECEIVED, &record, bhlOthers, nullptr, nullptr);
}

void TBlock::CallNetError(int32_t connId, const TDualString& host, int32_t port,
                          const TDualString& channel, uint64_t block, uint64_t station,
                          int32_t errorCode) {
  if (!CanCallModel()) return;
  TNetNoticeTexts texts(host, channel);
  ZPX_NETERRORDATA record{};
  // Fills the fields common to the network notices; the error code, station and block are
  // particular to this one.
  texts.FillInto(record, connId, port);
  record.ErrorCode = errorCode;
  record.Station = station;
  record.Block = block;
  CallModelInMode(ZPX_BFM_NETERROR, &record, bhlOthers, nullptr, nullptr);
}

void TBlock::CallNetAccept(int32_t connId, const TDualString& host, int32_t port,
                           const TDualString& channel, int32_t id) {
  if (!CanCallModel()) return;
  TNetNoticeTexts texts(host, channel);
  ZPX_NETACCEPTDATA record{};
  texts.FillInto(record, connId, port);
  // The only field this notice adds to the common ones.
  record.Id = id;
  CallModelInMode(ZPX_BFM_NETACCEPT, &record, bhlOthers, nullptr, nullptr);
}
