// The frames of block panels in the scheme window: made for visible panels,
// placed by the zoom and the scroll position, stacked by the layer order of
// their blocks, and freed with their panels or the window.

#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

#include "editor/ui/scheme_panel_frames.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_helper_frames.h"
#include "foundation/installed_slot.h"
#include "helper_objects/ui/block_helper_frame.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_panels_menus.h"

namespace {

// Links each block panel of the form's subsystem to at most one frame widget; the link, visibility
// and placement are reached through the object SchemePanelFrames() returns. ShowHelperFrame makes
// and links a frame, PlaceHelperFrame turns the stored placement into viewport pixels, and
// BringHelperFramesToFront restacks the frames by raising them in turn. The methods that free
// frames clear the link before deleting the widget, so a later lookup can't return a dangling
// pointer. The feedback property is switched off while code, not the user, moves a frame.
TSchemePanelFrames gDefaultPanelFrames;
TInstalledSlot<TSchemePanelFrames*> gPanelFrames;
const char* const kHelperFrameFeedbackProperty = "panelFeedback";

// Copies the panel list into a vector, leaving out null entries. A null system gives an empty
// vector, so callers can loop over the result without checking System first.
std::vector<TBlockPanel*> HelperFramePanels(TMacroBlock* system) {
  std::vector<TBlockPanel*> panels;
  if (!system) return panels;
  for (int32_t i = 0; i < system->PanelHelpers.Count; ++i)
    if (auto* panel = static_cast<TBlockPanel*>(system->PanelHelpers.GetItem(i)))
      panels.push_back(panel);
  return panels;
}

}  // namespace

TSchemePanelFrames::~TSchemePanelFrames() = default;

// The built-in object serves whenever the slot is empty, so callers always get a valid reference.
TSchemePanelFrames& SchemePanelFrames() { return gPanelFrames ? *gPanelFrames.Current() : gDefaultPanelFrames; }

TSchemePanelFrames* InstallSchemePanelFrames(TSchemePanelFrames* frames) { return gPanelFrames.Install(frames); }

// A frame on which the property was never set reads as false, as does a null frame.
bool HelperFrameFeedback(const QWidget* frame) {
  return frame && frame->property(kHelperFrameFeedbackProperty).toBool();
}

void SetHelperFrameFeedback(QWidget* frame, bool on) {
  if (frame) frame->setProperty(kHelperFrameFeedbackProperty, on);
}

// Returns the panel's existing frame as it is, without placing or raising it again; otherwise
// builds one. The result is null when the panel is not in this subsystem's list or CreateFrame
// makes nothing.
QWidget* TSysWinHelperFrames::ShowHelperFrame(TBlockPanel* panel, bool toFront) {
  if (!panel || !form_.System) return nullptr;
  const std::vector<TBlockPanel*> panels = HelperFramePanels(form_.System);
  if (std::find(panels.begin(), panels.end(), panel) == panels.end()) return nullptr;
  TSchemePanelFrames& frames = SchemePanelFrames();
  if (QWidget* frame = frames.Frame(panel)) return frame;
  QWidget* frame = frames.CreateFrame(&form_, panel);
  if (!frame) return nullptr;
  // Feedback stays off until the frame has its parent and its link, so the setup steps are not
  // taken for a user's move.
  SetHelperFrameFeedback(frame, false);
  frame->hide();
  frame->setObjectName(QString::fromStdString(HelperFrameName(form_.HelperFrameCount++)));
  frame->setParent(form_.ScrollBox1->viewport());
  frames.SetFrame(panel, frame);
  // Must come before PlaceHelperFrame, which returns early for a panel whose placement is not
  // visible.
  frames.SetVisible(panel, true);
  SetHelperFrameFeedback(frame, true);
  PlaceHelperFrame(panel);
  // Changing a widget's parent hides it in Qt, so the frame is shown explicitly, and only once it
  // has its place.
  frame->show();
  if (toFront) BringHelperFramesToFront();
  return frame;
}

void TSysWinHelperFrames::ShowVisibleHelperFrames() {
  TSchemePanelFrames& frames = SchemePanelFrames();
  bool shown = false;
  for (TBlockPanel* panel : HelperFramePanels(form_.System)) {
    // A frame left from another window goes; the panels to be shown get
    // theirs here.
    if (QWidget* old = frames.Frame(panel)) {
      // The old frame has to go first: ShowHelperFrame would otherwise find it and return it
      // instead of making a new one.
      frames.SetFrame(panel, nullptr);
      delete old;
    }
    TPanelPlacement placement;
    // Passing false puts off the stacking, so the frames are ordered once after the loop and not
    // after each new frame.
    if (frames.Placement(panel, placement) && placement.Visible && ShowHelperFrame(panel, false))
      shown = true;
  }
  if (shown) BringHelperFramesToFront();
}

void TSysWinHelperFrames::PlaceHelperFrame(TBlockPanel* panel) {
  if (!panel || !form_.System) return;
  TSchemePanelFrames& frames = SchemePanelFrames();
  QWidget* frame = frames.Frame(panel);
  TPanelPlacement placement;
  if (!frame || !frames.Placement(panel, placement) || !placement.Visible) return;
  const TERect r =
      HelperFrameBounds(placement, form_.System->Zoom, form_.View().ScrollX, form_.View().ScrollY);
  // A panel frame places itself with its tracking off, so the placement
  // does not go back into the panel as a user's move.
  if (auto* panelFrame = dynamic_cast<TBlockHelperFrame*>(frame)) {
    panelFrame->PlaceFrame(QRect(r.Left, r.Top, r.Width, r.Height));
    return;
  }
  // The earlier state is saved and put back, so a frame whose feedback was already off stays that
  // way.
  const bool feedback = HelperFrameFeedback(frame);
  SetHelperFrameFeedback(frame, false);
  frame->setGeometry(r.Left, r.Top, r.Width, r.Height);
  SetHelperFrameFeedback(frame, feedback);
}

void TSysWinHelperFrames::PlaceAllHelperFrames() {
  for (TBlockPanel* panel : HelperFramePanels(form_.System)) PlaceHelperFrame(panel);
}

// Sorts by the block's DrawIndex, then by the placement's Order. Panels with (DrawIndex, Order) of
// (3, 2), (1, 5) and (3, 1) are raised as (1, 5), (3, 1), (3, 2), which leaves (3, 2) on top.
void TSysWinHelperFrames::BringHelperFramesToFront() {
  std::vector<TBlockPanel*> panels = HelperFramePanels(form_.System);
  // A null System gives an empty list, so this return also guards the dereference below.
  if (panels.size() < 2) return;
  // Runs before the sort, which reads the DrawIndex of the blocks.
  form_.System->AssignLayerOrder();
  TSchemePanelFrames& frames = SchemePanelFrames();
  std::vector<std::pair<TBlockPanel*, TPanelPlacement>> ordered;
  for (TBlockPanel* panel : panels) {
    TPanelPlacement placement;
    frames.Placement(panel, placement);
    ordered.emplace_back(panel, placement);
  }
  const auto number = [](TBlockPanel* panel) {
    TBlock* block = panel->PanelBlock();
    // A panel without a block sorts as number 0.
    return block ? block->DrawIndex : 0;
  };
  // The stable sort keeps panels that tie on both keys in their list order.
  std::stable_sort(ordered.begin(), ordered.end(), [&](const auto& a, const auto& b) {
    const int32_t na = number(a.first), nb = number(b.first);
    if (na != nb) return na < nb;
    return a.second.Order < b.second.Order;
  });
  // Each raise() puts a frame above its siblings, so the last one in the order ends up on top.
  for (const auto& [panel, placement] : ordered)
    if (QWidget* frame = frames.Frame(panel)) frame->raise();
}

void TSysWinHelperFrames::FreeHelperFrames() {
  TSchemePanelFrames& frames = SchemePanelFrames();
  for (TBlockPanel* panel : HelperFramePanels(form_.System)) {
    if (QWidget* frame = frames.Frame(panel)) {
      frames.SetFrame(panel, nullptr);
      delete frame;
    }
  }
}

void TSysWinHelperFrames::FreeHiddenHelperFrames() {
  TSchemePanelFrames& frames = SchemePanelFrames();
  for (TBlockPanel* panel : HelperFramePanels(form_.System)) {
    TPanelPlacement placement;
    // A panel whose placement can't be read counts as hidden, and its frame is freed too.
    if (frames.Placement(panel, placement) && placement.Visible) continue;
    if (QWidget* frame = frames.Frame(panel)) {
      frames.SetFrame(panel, nullptr);
      delete frame;
    }
  }
}

// Goes the opposite way to PlaceHelperFrame, from viewport pixels to scheme units, so it uses the
// same zoom and scroll values.
bool TSysWinHelperFrames::FrameToSchemeRect(QWidget* frame, TERect& rect) {
  if (!form_.System || !frame) return false;
  const TERect bounds(frame->x(), frame->y(), frame->width(), frame->height());
  return HelperFrameToScheme(bounds, form_.System->Zoom, form_.View().ScrollX, form_.View().ScrollY,
                             rect);
}

// Changes all four values in place, or leaves them alone without a System. Height comes before
// width in the parameters.
void TSysWinHelperFrames::ClampFrameRect(int32_t& x, int32_t& y, int32_t& height, int32_t& width) {
  if (!form_.System) return;
  ClampHelperFrameRect(
      HelperFrameLimits(form_.View().ScrollX, form_.View().ScrollY, form_.System->FieldWidth,
                        form_.System->FieldHeight, form_.System->Zoom),
      x, y, height, width);
}

// Takes the size by value, so only the position can change for the caller.
void TSysWinHelperFrames::ClampFramePos(int32_t& x, int32_t& y, int32_t height, int32_t width) {
  if (!form_.System) return;
  ClampHelperFramePos(
      HelperFrameLimits(form_.View().ScrollX, form_.View().ScrollY, form_.System->FieldWidth,
                        form_.System->FieldHeight, form_.System->Zoom),
      x, y, height, width);
}

// Frame positions are worked out from ScrollX and ScrollY, so a scroll makes each of them out of
// date.
void TSysWinHelperFrames::PlaceHelperFramesAfterScroll() { PlaceAllHelperFrames(); }

void TSysWinHelperFrames::FreeHiddenPanelFramesOnRequest() { FreeHiddenHelperFrames(); }
