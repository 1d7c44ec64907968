// A session's description applied to a view port.

#include <algorithm>
#include <cmath>

#include "remote/remote_block_names.h"
#include "remote/session_viewport.h"
#include "remote/view_port.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

// Falls back to the root when a name or id finds nothing, or finds a block that is not a
// subsystem. Null comes back only when there is neither a root nor a current subsystem.
TMacroBlock* DescribedSubsystem(const TSessionViewport& d, TMacroBlock* current, TMacroBlock* root) {
  if (!root) return current;
  switch (d.SysKind) {
    case TSessionViewport::kSysByName: {
      TBlock* block = RemoteBlockByFullName(root, d.SysName);
      if (block && block->GetKind() == bkSubsystem) return static_cast<TMacroBlock*>(block);
      return root;
    }
    case TSessionViewport::kSysById: {
      const uint32_t id = static_cast<uint32_t>(d.SysId);
      if (current && current->Id == id) return current;
      if (root->Id == id) return root;
      TBlock* block = root->FindBlockById(id, true);
      if (block && block->GetKind() == bkSubsystem) return static_cast<TMacroBlock*>(block);
      return root;
    }
    default:
      return current ? current : root;
  }
}

// A described length in pixels: at 100 % scaled by the zoom (truncated
// toward zero), in pixels as given, else -1.
int32_t DescribedPixels(int32_t kind, int32_t value, double zoom) {
  // The product is widened to 64 bits before clamping, so a huge value ends at the coordinate
  // limit instead of wrapping. For example, 101 at zoom 0.5 gives 50.
  if (kind == TSessionViewport::kAt100) return ClampViewportCoordinate(int64_t(std::trunc(value * zoom)));
  if (kind == TSessionViewport::kPixels) return ClampViewportCoordinate(value);
  return -1;
}

}  // namespace

// The order matters: binding can replace scroll and zoom with the subsystem's own, so it precedes
// their comparison, and the zoom is settled before any length given at 100 % is scaled by it.
bool TViewPort::ApplyDescription(TSessionViewport& d, TMacroBlock* root) {
  bool changed = false;
  FileMode = true;
  Delayed = false;
  KeepTiles = false;

  TMacroBlock* subsystem = DescribedSubsystem(d, subsystem_, root);
  if (subsystem != subsystem_) {
    Bind(subsystem, false);
    RestartTimer();
    CaptureBlock = nullptr;
    CaptureBySubsystem = false;
    // Whatever way the subsystem was described, a change is reported by full name.
    d.SysKind = TSessionViewport::kSysByName;
    d.SysName = subsystem ? subsystem->GetFullName() : std::string();
    changed = true;
  } else {
    d.SysKind = TSessionViewport::kSysNone;
  }

  Left = Top = 0;
  const auto takeSize = [&](int32_t& own, int32_t& described) {
    // A size below 1 counts as not described. With a width of 800, a described 800 comes back as
    // -1, while 1024 is taken and comes back as 1024.
    if (described < 1 || ClampViewportCoordinate(described) == own) {
      described = -1;
      return;
    }
    own = ClampViewportCoordinate(described);
    described = own;
    changed = true;
  };
  takeSize(Width, d.Width);
  takeSize(Height, d.Height);

  double zoom = Zoom;
  if (d.ZoomKind == TSessionViewport::kZoomFactor) zoom = d.Zoom;
  else if (d.ZoomKind == TSessionViewport::kZoomPercent) zoom = d.Zoom * 0.01;
  // Zero, negative, infinite and NaN zooms keep the port's zoom. This has to precede the clamp,
  // which would pass NaN through.
  if (!(zoom > 0) || !std::isfinite(zoom)) zoom = Zoom;
  zoom = std::clamp(zoom, kMinViewportZoom, kMaxViewportZoom);
  if (zoom != Zoom) {
    Zoom = zoom;
    d.ZoomKind = TSessionViewport::kZoomFactor;
    d.Zoom = zoom;
    changed = true;
  } else {
    d.ZoomKind = TSessionViewport::kZoomNone;
  }

  if (d.Full == TSessionViewport::kFullOff && Full) {
    Full = false;
    changed = true;
  } else if (d.Full == TSessionViewport::kFullOn) {
    if (!Full) changed = true;
    Full = true;
    // Full mode starts at the picture's origin, so any described scroll is overridden and reported
    // as 0 pixels.
    if (ScrollX != 0 || ScrollY != 0) changed = true;
    ScrollX = ScrollY = 0;
    d.ScrollXKind = d.ScrollYKind = TSessionViewport::kPixels;
    d.ScrollX = d.ScrollY = 0;
  }
  if (!Full) {
    const auto takeScroll = [&](int32_t& own, int32_t& kind, int32_t& value) {
      const int32_t pixels = DescribedPixels(kind, value, Zoom);
      // A missing scroll also converts to -1, so the kind is tested too; otherwise it would be
      // taken as a scroll of -1.
      if (kind == TSessionViewport::kNone || pixels == own) {
        kind = TSessionViewport::kNone;
        return;
      }
      own = pixels;
      kind = TSessionViewport::kPixels;
      value = pixels;
      changed = true;
    };
    takeScroll(ScrollX, d.ScrollXKind, d.ScrollX);
    takeScroll(ScrollY, d.ScrollYKind, d.ScrollY);
  }

  if (d.FileGiven && d.File != FileName) {
    FileName = d.File;
    changed = true;
  }
  // The file name goes back whenever the port has one, changed or not.
  d.FileGiven = !FileName.isEmpty();
  d.File = FileName;

  // Delayed drawing needs full mode. Priority and maximum lengths that are not described become
  // -1.
  if (Full && d.Delayed) {
    Delayed = true;
    KeepTiles = d.NoReset;
    PriorityX = DescribedPixels(d.PriorityXKind, d.PriorityX, Zoom);
    PriorityY = DescribedPixels(d.PriorityYKind, d.PriorityY, Zoom);
    PriorityWidth = DescribedPixels(d.PriorityWKind, d.PriorityW, Zoom);
    PriorityHeight = DescribedPixels(d.PriorityHKind, d.PriorityH, Zoom);
    MaxWidth = DescribedPixels(d.MaxWKind, d.MaxW, Zoom);
    MaxHeight = DescribedPixels(d.MaxHKind, d.MaxH, Zoom);
  }
  return changed;
}
