// A block's calls to its model by occasion: keys, hints, rename, setup,
// remote messages, timers, the run's start, stop and reset, edit mode,
// help, examples, global parameters, panels and queued commands.

#include <algorithm>
#include <cmath>

#include <QString>

#include "connections/conn_model_texts.h"
#include "execution/block_mode_call_core.h"
#include "execution/block_mode_calls.h"
#include "execution/exclusive_calc.h"
#include "foundation/installed_slot.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/struct_var.h"

namespace {

// All three are bits of BlockData.Flags, not of ModelFlags or Options: the first stops key calls,
// the second lets setup run for a refused block, the third keeps the variables' values through a
// reset.
constexpr uint32_t kKeysOff = 0x20;
constexpr uint32_t kSetupWhileRefused = 0x200;
constexpr uint32_t kResetKeepsVars = 0x20000000;

TBlockCallNotices gDefaultBlockCallNotices;
TInstalledSlot<TBlockCallNotices*> gBlockCallNotices;
// Largest value raised during the leave-edit call now running. BlockCallLeavingEditMode zeroes it
// before the model runs and puts the outer value back afterwards.
int32_t gLeaveEditAnswer = 0;

// A call with no record whose answer alone counts.
int32_t PlainModeAnswer(TBlock* block, int32_t mode, void* record, bool& called) {
  TBlockModeCall call;
  call.Mode = mode;
  call.Record = record;
  int32_t answer = 0;
  // `called` tells a model that answered 0 from a call that was not made.
  called = CallBlockByMode(block, call, answer);
  return answer;
}

void PlainModeCall(TBlock* block, int32_t mode, void* record) {
  bool called = false;
  PlainModeAnswer(block, mode, record, called);
}

void RedrawingModeCall(TBlock* block, int32_t mode, void* record) {
  TBlockModeCall call;
  call.Mode = mode;
  call.Record = record;
  call.AskRedraw = true;
  int32_t answer = 0;
  if (CallBlockByMode(block, call, answer)) HonourRedrawRequest(block);
}

// The children of a subsystem, none for other blocks. Collected first, so
// that a model changing the child list does not break the walk.
std::vector<TBlock*> ChildrenOfSubsystem(TBlock* block) {
  std::vector<TBlock*> children;
  if (block->GetKind() != bkSubsystem) return children;
  for (TBlock* child = static_cast<TMacroBlock*>(block)->FirstChild; child; child = child->Next)
    children.push_back(child);
  return children;
}

}  // namespace

TBlockCallNotices::~TBlockCallNotices() = default;

TBlockCallNotices* InstallBlockCallNotices(TBlockCallNotices* notices) {
  return gBlockCallNotices.Install(notices);
}

TBlockCallNotices* BlockCallNotices() {
  // Without an installed receiver the default object answers, so the callers here use the result
  // with no null check.
  return gBlockCallNotices ? gBlockCallNotices.Current() : &gDefaultBlockCallNotices;
}

bool BlockCallModelMode(TBlock* block, int32_t mode, ZPX_KEYDATA& record) {
  if (!block || (block->BlockData.Flags & kKeysOff)) return false;
  TBlockModeCall call;
  call.Mode = mode;
  call.Record = &record;
  call.AskRedraw = true;
  int32_t answer = 0;
  if (!CallBlockByMode(block, call, answer)) return false;
  // The redraw is honoured even when the model answers 0, that is, when the key counts as not
  // handled.
  HonourRedrawRequest(block);
  return answer != 0;
}

bool BlockCallPopupHint(TBlock* block, THintRequest& request) {
  // Cleared ahead of every early return, so a failed request never shows the text of an earlier
  // hint.
  request.Text.clear();
  if (!block || !block->CanCallModel() || !(block->ModelFlags & bmHint)) return false;
  ZPX_POPUPHINTDATA record{};
  record.x = request.X;
  record.y = request.Y;
  TERect rect;
  if (request.Geometry) {
    record.BlockX = request.Geometry->BlockX;
    record.BlockY = request.Geometry->BlockY;
    rect = request.Geometry->Rect;
  }
  record.Left = rect.Left;
  record.Top = rect.Top;
  record.Width = rect.Width;
  record.Height = rect.Height;
  // The hint zone starts as the block's rectangle.
  record.HZLeft = rect.Left;
  record.HZTop = rect.Top;
  record.HZWidth = rect.Width;
  record.HZHeight = rect.Height;
  record.ReshowTimeout = request.ReshowTimeout;
  record.HideTimeout = request.HideTimeout;
  if (block->Parent) {
    // The integer form is a whole percentage cut toward zero: a zoom of 1.259 gives 125. The exact
    // value goes along in DoubleZoom.
    record.IntZoom = static_cast<int32_t>(std::trunc(block->Parent->Zoom * 100.0));
    record.DoubleZoom = block->Parent->Zoom;
  }
  // The hint text is shared between calls. It is emptied first, so that a text found after the
  // call was put there during it.
  ConnHintText().clear();
  TBlockModeCall call;
  call.Mode = ZPX_BFM_POPUPHINT;
  call.Record = &record;
  int32_t answer = 0;
  // For hints an answer of 0 means success, the reverse of the key, setup and help calls.
  if (!CallBlockByMode(block, call, answer) || answer != 0) return false;
  // With no text the result is still true, but the request's timeouts and zone stay as the caller
  // set them.
  if (!ConnHintText().empty()) {
    request.Text = ConnHintText();
    request.ReshowTimeout = record.ReshowTimeout;
    request.HideTimeout = record.HideTimeout;
    request.Zone.Left = record.HZLeft;
    request.Zone.Top = record.HZTop;
    // The record holds a width and the zone an edge: left 10 and width 40 give right 50. The model
    // may have moved or resized the zone, so the record is read back.
    request.Zone.Right = record.HZLeft + record.HZWidth;
    request.Zone.Bottom = record.HZTop + record.HZHeight;
  }
  return true;
}

void BlockCallRename(TBlock* block, const std::string& previousName) {
  if (!block) return;
  TBlockModeCall call;
  call.Mode = ZPX_BFM_RENAME;
  // The record is the old name's own characters, lent for the length of the call only.
  call.Record = const_cast<char*>(previousName.c_str());
  call.EvenRefused = true;
  int32_t answer = 0;
  CallBlockByMode(block, call, answer);
}

bool BlockCallSetup(TBlock* block) {
  if (!block) return false;
  TBlockModeCall call;
  call.Mode = ZPX_BFM_SETUP;
  call.EvenRefused = (block->BlockData.Flags & kSetupWhileRefused) != 0;
  int32_t answer = 0;
  return CallBlockByMode(block, call, answer) && answer != 0;
}

int32_t BlockCallRemoteMsg(TBlock* block, const std::string& text, int32_t value,
                           const std::string& controller) {
  if (!block) return -1;
  // The record holds bare pointers, so both wide texts are named locals that live until the call
  // has returned.
  const std::u16string wideText = QString::fromStdString(text).toStdU16String();
  const std::u16string wideController = QString::fromStdString(controller).toStdU16String();
  ZPX_REMOTEMSGDATA record{};
  record.StringA = text.c_str();
  record.StringW = wideText.c_str();
  record.Value = value;
  record.ControllerNameA = controller.c_str();
  record.ControllerNameW = wideController.c_str();
  TBlockModeCall call;
  call.Mode = ZPX_BFM_REMOTEMSG;
  call.Record = &record;
  call.AskRedraw = true;
  int32_t answer = 0;
  // A null block and a call that was not made both give -1; otherwise the model's answer is passed
  // on unchanged.
  if (!CallBlockByMode(block, call, answer)) return -1;
  HonourRedrawRequest(block);
  // The subsystem's own follow-up runs after its model has dealt with the message, and not at all
  // when the call was not made.
  if (block->GetKind() == bkSubsystem)
    if (auto* subsystem = dynamic_cast<TMacroBlock*>(block)) subsystem->AfterRemoteMsg();
  return answer;
}

void BlockCallResized(TBlock* block, bool callModel) {
  if (!block) return;
  // The notice goes out whether or not the model is to be told.
  BlockCallNotices()->BlockRectChanged(block);
  if (callModel) PlainModeCall(block, ZPX_BFM_RESIZED, nullptr);
}

void BlockCallDialogResize(TBlock* block, bool modelDrawn, int32_t width, int32_t height) {
  if (!block) return;
  // The position stays and only the size is new. Both branches below lead to the same closing
  // notice and model call.
  TERect rect(block->X, block->Y, width, height);
  if (modelDrawn)
    BlockCallResize(block, rect, 6, false, false);
  else
    BlockCallResizeRect(block, rect, 6, false, false);
  BlockCallResized(block, true);
}

void BlockCallResetCalc(TBlock* block) {
  if (!block) return;
  // This part happens also for blocks without a working model.
  if (block->GetKind() == bkSubsystem && !block->Parent)
    BlockCallNotices()->RootReset(static_cast<TMacroBlock*>(block));
  if (block->VarStruct && block->VarValues() && !(block->BlockData.Flags & kResetKeepsVars)) {
    // A structure's cell holds the address of its values.
    uint8_t* values = block->VarValues();
    block->VarStruct->ResetToDefault(&values);
  }
  // Cleared before the model call, so a model that looks at the options during its reset finds the
  // block no longer suspended.
  block->Options &= ~static_cast<uint32_t>(boCalcSuspended);
  PlainModeCall(block, ZPX_BFM_RESETCALC, nullptr);
  // A subsystem whose calculation starts again is no longer calculated
  // alone; its nested subsystems leave the stack as their turn comes.
  if (block->GetKind() == bkSubsystem) ExclusiveCalcSystems().Remove(static_cast<TMacroBlock*>(block));
  // The block is reset before its children, and the list is gathered only now, so children that
  // its model added or removed during the reset are taken into account.
  for (TBlock* child : ChildrenOfSubsystem(block)) BlockCallResetCalc(child);
}

void BlockCallEditMode(TBlock* block, bool edit) {
  if (!block) return;
  // Children change mode before the subsystem that holds them, the opposite order to a reset.
  for (TBlock* child : ChildrenOfSubsystem(block)) BlockCallEditMode(child, edit);
  PlainModeCall(block, edit ? ZPX_BFM_EDITMODE : ZPX_BFM_CALCMODE, nullptr);
}

// A later, smaller value cannot lower the answer: raising 2 and then 1 leaves 2.
void RaiseLeaveEditAnswer(int32_t value) { gLeaveEditAnswer = std::max(gLeaveEditAnswer, value); }

// One list for the whole program, handed out by reference so that the caller can read and empty
// it.
std::vector<TStayInEditRequest>& StayInEditRequests() {
  static std::vector<TStayInEditRequest> requests;
  return requests;
}

// The result is the maximum over the block and everything nested in it. With children answering 0
// and 1, the block itself 0 and a raised value of 2, it is 2.
int32_t BlockCallLeavingEditMode(TBlock* block) {
  if (!block) return 0;
  int32_t largest = 0;
  for (TBlock* child : ChildrenOfSubsystem(block))
    largest = std::max(largest, BlockCallLeavingEditMode(child));
  // A block that cannot call its model still reports what its children answered.
  if (!block->CanCallModel()) return largest;
  // A nested call (a model leaving edit mode for another block) keeps the
  // outer call's leave answer.
  const int32_t outer = gLeaveEditAnswer;
  gLeaveEditAnswer = 0;
  bool called = false;
  const int32_t answer = PlainModeAnswer(block, ZPX_BFM_LEAVINGEDITMODE, nullptr, called);
  const int32_t raised = gLeaveEditAnswer;
  gLeaveEditAnswer = outer;
  // Only a direct answer of exactly 1 is listed by name; a raised value affects the result alone.
  // Further answers under the same full name add to the count instead of making a second entry.
  if (answer == 1) {
    const std::string name = block->GetFullName();
    std::vector<TStayInEditRequest>& requests = StayInEditRequests();
    auto found = std::find_if(requests.begin(), requests.end(),
                              [&](const TStayInEditRequest& r) { return r.FullName == name; });
    if (found == requests.end()) requests.push_back({name, 1});
    else ++found->Count;
  }
  return std::max({largest, answer, raised});
}

bool BlockCallHelp(TBlock* block) {
  bool called = false;
  return block && PlainModeAnswer(block, ZPX_BFM_HELP, nullptr, called) != 0;
}

bool BlockCallShowExample(TBlock* block) {
  bool called = false;
  return block && PlainModeAnswer(block, ZPX_BFM_SHOWEXAMPLE, nullptr, called) != 0;
}

void BlockCallGlobalParamChange(TBlock* block, void* parameter) {
  if (!block) return;
  // The block hears of the change before its children, and the same parameter pointer is handed
  // down through every level.
  RedrawingModeCall(block, ZPX_BFM_GLOBALPARAMCHANGE, parameter);
  for (TBlock* child : ChildrenOfSubsystem(block)) BlockCallGlobalParamChange(child, parameter);
}

void BlockCallDelayedCommand(TBlock* block, int32_t flags, const std::string& text) {
  if (!block) return;
  // Kept in a local because the record stores only its address, which has to stay valid during the
  // call.
  const std::u16string wide = QString::fromStdString(text).toStdU16String();
  ZPX_BLOCKDELAYEDCALLDATA record{};
  record.Flags = flags;
  record.TextA = text.c_str();
  record.TextW = wide.c_str();
  PlainModeCall(block, ZPX_BFM_DELAYEDCALLCOMMAND, &record);
}
