/*
 * Connects helper panels to scheme windows in both directions through two stateless objects that
 * are installed once. A panel's request to be shown or placed goes through the hooks to the
 * HelperFrames of its subsystem's open window. The window's side uses the other object to read a
 * panel's placement and to create its frame. Each frame is given a host belonging to the window,
 * which answers its geometry questions and turns its requests into messages posted to the window.
 */
#include "editor/ui/sys_win_block_panels.h"

#include <QObject>
#include <QRect>

#include "editor/ui/scheme_panel_frames.h"
#include "editor/ui/sys_win_form.h"
#include "helper_objects/block_panel_helper.h"
#include "helper_objects/block_panel_window_hooks.h"
#include "helper_objects/ui/block_helper_frame.h"
#include "helper_objects/ui/block_helper_frame_host.h"
#include "platform/window_messages.h"
#include "scheme/macro_block.h"

namespace {

const char* const kSysWinFrameHostName = "_helperframehost";

}  // namespace

// The scheme window as its panel frames see it; one per window, owned by
// the window so it outlives every frame in the window's scroll box.
class TSysWinPanelFrameHost : public QObject, public TBlockHelperFrameHost {
 public:
  // The form is the QObject parent and deletes the host, so form_ needs no null check. The object
  // name set here is what PanelFrameHostOf searches for.
  explicit TSysWinPanelFrameHost(TSysWinForm* form) : QObject(form), form_(form) {
    setObjectName(kSysWinFrameHostName);
  }

  bool FrameToSchemeRect(TBlockHelperFrame* frame, int32_t& x, int32_t& y, int32_t& width,
                         int32_t& height) override {
    TERect rect;
    // On failure the four outputs keep the caller's values.
    if (!form_->HelperFrames().FrameToSchemeRect(frame, rect)) return false;
    x = rect.Left;
    y = rect.Top;
    width = rect.Width;
    height = rect.Height;
    return true;
  }
  // Height comes before width here and in ClampFramePos, the reverse of FrameToSchemeRect. All are
  // int32_t, so the compiler does not notice a swap.
  void ClampFrameRect(int32_t& x, int32_t& y, int32_t& height, int32_t& width) override {
    form_->HelperFrames().ClampFrameRect(x, y, height, width);
  }
  void ClampFramePos(int32_t& x, int32_t& y, int32_t height, int32_t width) override {
    form_->HelperFrames().ClampFramePos(x, y, height, width);
  }
  void PostFreeHiddenFrames() override {
    // Posted instead of done at once, so the frame that asks can finish its own call before hidden
    // frames are freed.
    PostUserMessage(form_, TSysWinForm::kSysWinMsgFreeHiddenFrames);
  }
  void PostBlockPopup(TBlock* block) override {
    // The block is stored before the message is posted, so that it is in place when the message is
    // handled.
    form_->MenuBlock = block;
    PostUserMessage(form_, TSysWinForm::kSysWinMsgPopupMenu);
  }
  void ClearPopupContext() override { form_->MenuBlock = nullptr; }

 private:
  TSysWinForm* form_;
};

namespace {

// The host is made when a window's first frame needs it and found again for later ones. Only
// direct children are searched, so a nested object of the same name is not picked up.
TSysWinPanelFrameHost* PanelFrameHostOf(TSysWinForm* form) {
  auto* host = form->findChild<TSysWinPanelFrameHost*>(kSysWinFrameHostName,
                                                       Qt::FindDirectChildrenOnly);
  return host ? host : new TSysWinPanelFrameHost(form);
}

// Gives null for a null panel or one of another type; the callers then answer false or null, or do
// nothing.
TBlockPanelHelper* PanelHelperOf(TBlockPanel* panel) {
  return dynamic_cast<TBlockPanelHelper*>(panel);
}

class TSysWinBlockPanelFrames : public TSchemePanelFrames {
 public:
  bool Placement(TBlockPanel* panel, TPanelPlacement& placement) override {
    TBlockPanelHelper* helper = PanelHelperOf(panel);
    if (!helper) return false;
    placement.Order = helper->Order;
    placement.PLeft = helper->PLeft;
    placement.PTop = helper->PTop;
    placement.PWidth = helper->PWidth;
    placement.PHeight = helper->PHeight;
    placement.Visible = helper->Visible;
    placement.Scalable = helper->Scalable;
    return true;
  }
  void SetVisible(TBlockPanel* panel, bool visible) override {
    if (TBlockPanelHelper* helper = PanelHelperOf(panel)) helper->Visible = visible;
  }
  QWidget* Frame(TBlockPanel* panel) override {
    TBlockPanelHelper* helper = PanelHelperOf(panel);
    return helper ? dynamic_cast<TBlockHelperFrame*>(helper->Frame()) : nullptr;
  }
  // The frame links itself with its panel when made and unlinks itself
  // when it goes (with the model's closing call), so nothing is left here.
  void SetFrame(TBlockPanel*, QWidget*) override {}
  QWidget* CreateFrame(TSysWinForm* owner, TBlockPanel* panel) override {
    TBlockPanelHelper* helper = PanelHelperOf(panel);
    if (!owner || !helper) return nullptr;
    // The order matters: the frame is hidden before it has a panel, the panel is linked before the
    // bpoCreated call that concerns it, and tracking starts only after that set-up. The frame is
    // returned still hidden.
    auto* frame = new TBlockHelperFrame(owner->Widgets().ScrollBox1, PanelFrameHostOf(owner));
    frame->hide();
    frame->SetPanelHelper(helper);
    frame->CallPanelDraw(bpoCreated);
    frame->SetTracking(true);
    return frame;
  }
};

class TSysWinBlockPanelHooks : public TBlockPanelWindowHooks {
 public:
  void ShowHelperFrame(TMacroBlock* subsystem, TBlockPanelHelper* panel, bool toFront) override {
    // Without an open window the request is simply dropped.
    if (subsystem && subsystem->Window)
      subsystem->Window->HelperFrames().ShowHelperFrame(panel, toFront);
  }
  void PlaceHelperFrame(TMacroBlock* subsystem, TBlockPanelHelper* panel) override {
    if (subsystem && subsystem->Window) subsystem->Window->HelperFrames().PlaceHelperFrame(panel);
  }
};

// Both objects are installed by address, so they have to live as long as the program. They hold no
// data of their own: the window or panel comes with each call.
TSysWinBlockPanelFrames gSysWinBlockPanelFrames;
TSysWinBlockPanelHooks gSysWinBlockPanelHooks;

}  // namespace

void InstallSchemeWindowBlockPanels() {
  InstallSchemePanelFrames(&gSysWinBlockPanelFrames);
  InstallBlockPanelWindowHooks(&gSysWinBlockPanelHooks);
}
