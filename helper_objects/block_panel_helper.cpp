/*
 * Keeps a panel's position, size, flags, limits and caption, and brings the frame that shows it
 * into line with them. A change by the model is stored in the fields first; work handed to
 * RunHelperWindowWork then opens, places, refreshes or closes the frame from the fields as they
 * are when it runs. In the other direction the frame reports the user's moves and sizes through
 * StoreFrameBounds. The subsystem's list and the frame both refer to the panel, so both ties must
 * be undone when the panel or its block goes.
 */
#include "helper_objects/block_panel_helper.h"

#include <cstddef>

#include "execution/scheme_lock.h"
#include "foundation/installed_slot.h"
#include "helper_objects/block_panel_frame_link.h"
#include "helper_objects/block_panel_window_hooks.h"
#include "helper_objects/helper_window_work.h"
#include "model_api/record_reach.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"

TBlockPanelFrameLink::~TBlockPanelFrameLink() = default;
TBlockPanelWindowHooks::~TBlockPanelWindowHooks() = default;

namespace {

TInstalledSlot<TBlockPanelWindowHooks*> gBlockPanelWindowHooks;

// Scheme-lock sites of the panels.
constexpr int32_t kPanelStoreLockSite = 61;
constexpr int32_t kPanelModelCallLockSite = 62;

// The smallest record a model may pass: up to CaptionBar and the first half
// of the CaptionA slot, the size that a 4-byte pointer fills. Here a pointer
// takes the whole slot, so CaptionA is written only when the record holds
// all of it.
constexpr int32_t kPanelDescrMinSize =
    static_cast<int32_t>(offsetof(ZPX_PANDESCRIPTION, CaptionA) + 4);

}  // namespace

TBlockPanelWindowHooks* InstallBlockPanelWindowHooks(TBlockPanelWindowHooks* hooks) {
  return gBlockPanelWindowHooks.Install(hooks);
}

TBlockPanelWindowHooks& BlockPanelWindowHooks() {
  static TBlockPanelWindowHooks defaults;
  return gBlockPanelWindowHooks ? *gBlockPanelWindowHooks : defaults;
}

TBlockPanelHelper::TBlockPanelHelper(TBlock* block, int32_t order, int32_t left, int32_t top,
                                     int32_t width, int32_t height, uint32_t flags,
                                     const char* caption)
    : Order(order), PLeft(left), PTop(top), PWidth(width), PHeight(height), block_(block) {
  Sequence = order;
  // The flags come first: InitLimits reads Border and CloseButton, and the frame is opened only if
  // Visible came out true.
  ApplyFlags(flags);
  caption_.SetUtf8Chars(caption ? caption : "");
  InitLimits();
  subsystem_ = block ? block->Parent : nullptr;
  // Without a block, or with one outside a subsystem, the panel stays unlisted and never gets a
  // frame from OpenFrame, but its properties can still be read and set.
  if (!subsystem_) return;
  subsystem_->AddBlockPanel(this);
  if (Visible) OpenFrame();
}

TBlockPanelHelper::~TBlockPanelHelper() {
  // Waiting work holds a pointer to this panel, so it has to be forgotten before anything is torn
  // down.
  ForgetHelperWindowWork(this);
  DropFrame(false);
  // Null once BlockDeleted has run, which has then already dealt with the list.
  if (subsystem_) subsystem_->RemoveBlockPanel(this);
}

// Two bits work in reverse, so a word of 0 gives a visible panel with a close button. 97 (1 + 32 +
// 64) gives a hidden one with border, caption bar and close button.
void TBlockPanelHelper::ApplyFlags(uint32_t flags) {
  Border = (flags & bpfBorder) != 0;
  Scalable = (flags & bpfScalable) != 0;
  Sizeable = (flags & bpfSizeable) != 0;
  Moveable = (flags & bpfMoveable) != 0;
  CloseButton = (flags & bpfNoCloseButton) == 0;
  Visible = (flags & bpfHidden) == 0;
  CaptionBar = (flags & bpfCaptionBar) != 0;
  InnerPaintBox = (flags & bpfInnerPaintBox) != 0;
}

// Built from the fields, so it follows later changes of Visible, and bits without a field are
// lost. A visible panel with only a border and no close button gives 1 + 16 = 17.
uint32_t TBlockPanelHelper::FlagWord() const {
  const struct {
    bool Set;
    uint32_t Bit;
  } bits[] = {{Border, bpfBorder},       {Scalable, bpfScalable},     {Sizeable, bpfSizeable},
              {Moveable, bpfMoveable},   {!CloseButton, bpfNoCloseButton},
              {!Visible, bpfHidden},     {CaptionBar, bpfCaptionBar}, {InnerPaintBox, bpfInnerPaintBox}};
  uint32_t flags = 0;
  for (const auto& b : bits)
    if (b.Set) flags |= b.Bit;
  return flags;
}

// Called from the constructor only: a later change of the flag word leaves the limits as they are.
void TBlockPanelHelper::InitLimits() {
  PanelFrameGeometry g;
  // The close button's width keeps the caption bar usable.
  limits_.MinWidth = Border && CloseButton ? g.ButtonSize() - 1 : 1;
  limits_.MinHeight = 1;
}

// ---- Frame ----
// The frame is a widget of the scheme window: what the model asks of it
// from another thread waits for the main thread (helper_window_work.h),
// which then brings the frame up to the panel as it is by then.

void TBlockPanelHelper::OpenFrame() {
  RunHelperWindowWork(this, [this] {
    // Tested when the work runs, not when it is asked for: by then the panel may be hidden again,
    // have a frame, or have lost its block.
    if (Visible && !frame_ && subsystem_ && block_)
      BlockPanelWindowHooks().ShowHelperFrame(subsystem_, this, true);
  });
}

void TBlockPanelHelper::ReplaceFrame() {
  RunHelperWindowWork(
      this,
      [this] {
        if (frame_ && subsystem_) BlockPanelWindowHooks().PlaceHelperFrame(subsystem_, this);
      },
      true);
}

void TBlockPanelHelper::RefreshFrame() {
  RunHelperWindowWork(
      this,
      [this] {
        if (frame_) frame_->RefreshFromPanel();
      },
      true);
}

void TBlockPanelHelper::RefreshFrameLimits() {
  RunHelperWindowWork(this, [this] {
    if (frame_) frame_->RefreshLimits();
  });
}

// With `tell` the closing may wait for the main thread. Without it the frame is dropped before the
// call returns, because the caller is about to invalidate the panel or its links and nothing may
// be left waiting.
void TBlockPanelHelper::DropFrame(bool tell) {
  if (tell) {
    // Shown again before the main thread came to it, the frame stays.
    RunHelperWindowWork(this, [this] {
      TBlockPanelFrameLink* frame = frame_;
      if (!frame || Visible) return;
      frame->Close();
      // Cleared here too, so the panel holds no pointer to a closed frame whatever the frame
      // itself did with the link.
      frame_ = nullptr;
    });
    return;
  }
  // The panel or its block goes, on the main thread (CanDeleteNow).
  TBlockPanelFrameLink* frame = frame_;
  if (!frame) return;
  frame->Abandon();
  frame_ = nullptr;
}

// The destructor drops the frame directly, on whatever thread it runs, so a panel with a frame may
// go only where window work runs at once.
bool TBlockPanelHelper::CanDeleteNow() { return !frame_ || HelperWindowWorkRunsNow(); }

void TBlockPanelHelper::SetVisible(bool visible) {
  // Stored before the work is issued, since both kinds read it: opening gives up when it is false,
  // closing when it is true.
  Visible = visible;
  if (visible) {
    OpenFrame();
  } else {
    DropFrame(true);
  }
}

int32_t TBlockPanelHelper::PanelAreaWidth() {
  if (frame_) return frame_->PanelAreaWidth();
  // Without a frame the layout is worked out on a scratch geometry, so a hidden panel still has an
  // area size to report.
  PanelFrameGeometry g;
  g.TakeFlags(*this);
  g.Layout(PWidth, PHeight);
  return g.Area.Right - g.Area.Left;
}

int32_t TBlockPanelHelper::PanelAreaHeight() {
  if (frame_) return frame_->PanelAreaHeight();
  PanelFrameGeometry g;
  g.TakeFlags(*this);
  g.Layout(PWidth, PHeight);
  return g.Area.Bottom - g.Area.Top;
}

void TBlockPanelHelper::ChangeAreaWidthTo(int32_t width) {
  // The difference is added to the outer width, so what border and padding take is kept. With
  // PWidth 200 and an area of 190, asking for 150 adds -40 and gives 160.
  PWidth += width - PanelAreaWidth();
  ReplaceFrame();
}

void TBlockPanelHelper::ChangeAreaHeightTo(int32_t height) {
  PHeight += height - PanelAreaHeight();
  ReplaceFrame();
}

// ---- Model calls and the frame's bounds ----

int32_t TBlockPanelHelper::GetDescr(ZPX_PANDESCRIPTION* record) {
  if (!record || record->servSize < kPanelDescrMinSize) return 0;
  record->ObjectSlot = 0;
  // The class has two bases, so the cast fixes which address the record carries: that of the
  // THelperObject part.
  record->Object = static_cast<THelperObject*>(this);
  record->BlockSlot = 0;
  record->Block = block_;
  record->PLeftSlot = 0;
  record->PLeft = PLeft;
  record->PTopSlot = 0;
  record->PTop = PTop;
  record->PWidthSlot = 0;
  record->PWidth = PWidth;
  record->PHeightSlot = 0;
  record->PHeight = PHeight;
  record->OrderSlot = 0;
  record->Order = Order;
  record->VisibleSlot = Visible ? 1 : 0;
  record->HandleSlot = 0;
  // Without a frame the handle is null and Width and Height are 0, whereas properties 5 and 6 then
  // answer with the computed layout.
  record->Handle = frame_ ? frame_->PanelAreaHandle() : nullptr;
  record->WidthSlot = 0;
  record->Width = frame_ ? frame_->PanelAreaWidth() : 0;
  record->HeightSlot = 0;
  record->Height = frame_ ? frame_->PanelAreaHeight() : 0;
  record->BorderSlot = Border ? 1 : 0;
  record->CloseButtonSlot = CloseButton ? 1 : 0;
  record->ScalableSlot = Scalable ? 1 : 0;
  record->SizeableSlot = Sizeable ? 1 : 0;
  record->MoveableSlot = Moveable ? 1 : 0;
  record->CaptionBarSlot = CaptionBar ? 1 : 0;
  // The record receives pointers to the panel's caption, not copies, so they should be read before
  // the caption changes or the panel goes.
  if (ServRecordHolds(record->servSize, offsetof(ZPX_PANDESCRIPTION, CaptionA)))
    record->CaptionA = caption_.Utf8Chars();
  if (ServRecordHolds(record->servSize, offsetof(ZPX_PANDESCRIPTION, CaptionW)))
    record->CaptionW = caption_.WideChars();
  return 1;
}

bool TBlockPanelHelper::CallModel(int32_t operation, QPainter* canvas) {
  // BlockDeleted clears block_, and this test is what keeps an orphaned panel from calling a
  // model.
  if (!block_) return false;
  ZPX_PANDESCRIPTION descr{};
  descr.servSize = static_cast<int32_t>(sizeof descr);
  GetDescr(&descr);
  ZPX_PANOPERATION op{};
  op.Operation = operation;
  op.Panel = &descr;
  TSchemeLockHold lock(kPanelModelCallLockSite);
  return block_->CallModelInMode(ZPX_BFM_BLOCKPANEL, &op, bhlOthers, canvas, nullptr);
}

void TBlockPanelHelper::StoreFrameBounds(int32_t left, int32_t top, int32_t schemeWidth,
                                         int32_t schemeHeight, int32_t pixelWidth,
                                         int32_t pixelHeight) {
  TSchemeLockHold lock(kPanelStoreLockSite);
  if (Moveable) {
    PLeft = left;
    PTop = top;
  }
  if (Sizeable) {
    // The frame passes both measures and the flag picks one: 300 pixels that equal 150 scheme
    // units are stored as 150 when Scalable, else as 300.
    PWidth = Scalable ? schemeWidth : pixelWidth;
    PHeight = Scalable ? schemeHeight : pixelHeight;
  }
}

void TBlockPanelHelper::BlockDeleted(TBlock* block) {
  if (!block || (block != block_ && block != subsystem_)) return;
  // The block (or its subsystem) goes: no frame may draw it or call its
  // model any more.
  DropFrame(false);
  // The list is left alone when the subsystem itself goes; only the loss of the block takes the
  // panel out of it.
  if (block == block_ && subsystem_) subsystem_->RemoveBlockPanel(this);
  // With both links null, OpenFrame does nothing, CallModel answers false and the destructor skips
  // the list.
  block_ = nullptr;
  subsystem_ = nullptr;
}

// ---- Properties ----

int32_t TBlockPanelHelper::GetInt(int32_t id, int32_t) {
  switch (id) {
    case 0: return Visible ? 1 : 0;
    case 1: return PWidth;
    case 2: return PHeight;
    case 3: return PLeft;
    case 4: return PTop;
    case 5: return PanelAreaWidth();
    case 6: return PanelAreaHeight();
    case 7: return limits_.MinWidth;
    case 8: return limits_.MaxWidth;
    case 9: return limits_.MinHeight;
    case 10: return limits_.MaxHeight;
    case 11: return static_cast<int32_t>(FlagWord());
    default: return 0;
  }
}

void TBlockPanelHelper::SetInt(int32_t id, int32_t, int32_t value) {
  switch (id) {
    case 0: SetVisible(value != 0); break;
    case 1: PWidth = value; ReplaceFrame(); break;
    case 2: PHeight = value; ReplaceFrame(); break;
    case 3: PLeft = value; ReplaceFrame(); break;
    case 4: PTop = value; ReplaceFrame(); break;
    case 5: ChangeAreaWidthTo(value); break;
    case 6: ChangeAreaHeightTo(value); break;
    case 7:
      limits_.MinWidth = value;
      RefreshFrameLimits();
      // An area below the new minimum grows to it: at 100, a minimum of 120 adds 20 to PWidth.
      if (PanelAreaWidth() < value) ChangeAreaWidthTo(value);
      break;
    case 8:
      limits_.MaxWidth = value;
      RefreshFrameLimits();
      // A maximum of 0 or less shrinks nothing; a positive one below the current area pulls the
      // area down to it.
      if (value > 0 && value < PanelAreaWidth()) ChangeAreaWidthTo(value);
      break;
    case 9:
      limits_.MinHeight = value;
      RefreshFrameLimits();
      if (PanelAreaHeight() < value) ChangeAreaHeightTo(value);
      break;
    case 10:
      limits_.MaxHeight = value;
      RefreshFrameLimits();
      if (value > 0 && value < PanelAreaHeight()) ChangeAreaHeightTo(value);
      break;
    case 11: {
      const uint32_t flags = static_cast<uint32_t>(value);
      // The hidden bit is held back for SetVisible, the step that opens or closes the frame. The
      // other flags are stored by then, so a frame opened there finds them. For 33, border is
      // applied first and the panel is then hidden.
      ApplyFlags(flags & ~uint32_t(bpfHidden));
      SetVisible((flags & bpfHidden) == 0);
      RefreshFrame();
      break;
    }
    default: break;
  }
}

const char* TBlockPanelHelper::GetStr(int32_t id, int32_t) {
  return id == 12 ? caption_.Utf8Chars() : nullptr;
}

void TBlockPanelHelper::SetStr(int32_t id, int32_t, const char* text) {
  if (id != 12) return;
  caption_.SetUtf8Chars(text ? text : "");
  // Without a frame this does nothing, but the new text is already stored.
  RefreshFrame();
}
