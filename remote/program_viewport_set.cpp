/*
 * Keeps view ports in numbered slots and applies to them both direct requests and the scheme's
 * notices. Setup resolves a subsystem's name, takes a slot, binds the port and restarts its timer;
 * the scheme's calls then redraw, retime or remove ports through the same public methods. A port's
 * index is its slot, so deleting one leaves a hole and the other indexes stay valid until
 * DeleteAll drops the whole list. Requests for an empty slot or an index out of range change no
 * port.
 */
#include "remote/program_viewport_set.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "execution/calc_timers.h"
#include "foundation/debug_log.h"
#include "remote/remote_block_names.h"
#include "remote/viewport_window_image.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

// Converting a double outside the int32 range is undefined, so the value is clamped first: 3e9
// gives 2147483647 and -2.7 gives -2. NaN and the infinities give 0.
int32_t ViewportTruncated(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int32_t>(std::clamp<double>(std::trunc(value),
                                                 std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

}  // namespace

TProgramViewportSet::TProgramViewportSet() { AddSchemeObjectListener(this); }

// Leaves the scheme's listeners first, so that no notice reaches a set whose ports are going.
TProgramViewportSet::~TProgramViewportSet() {
  RemoveSchemeObjectListener(this);
  DeleteAll();
}

TViewPort* TProgramViewportSet::GetPort(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return ports_[size_t(index)].get();
}

TViewPort* TProgramViewportSet::AddPort(int32_t index, int32_t* added) {
  if (added) *added = -1;
  if (index < -1 || index >= Count()) return nullptr;
  if (index == -1) {
    auto empty = std::find(ports_.begin(), ports_.end(), nullptr);
    // With the slots port, empty, port this gives 1; with no hole it gives the old count, which is
    // the slot appended next. It is computed before the append, which may invalidate the iterator.
    index = static_cast<int32_t>(empty - ports_.begin());
    if (empty == ports_.end()) ports_.emplace_back();
  }
  std::unique_ptr<TViewPort>& slot = ports_[size_t(index)];
  if (!slot) {
    slot = std::make_unique<TViewPort>(index);
    // The set's handler is looked up at each call, so one installed after the port was made is
    // still reached. Capturing `this` relies on the set outliving its ports.
    slot->Painted = [this](TViewPort& port) {
      if (Painted) Painted(port);
    };
  }
  if (added) *added = index;
  return slot.get();
}

int32_t TProgramViewportSet::SetupPort(int32_t index,
                                       std::shared_ptr<TViewportWindowImage> window,
                                       TMacroBlock* root, const std::string& name) {
  // The name is resolved before a slot is touched, so a bad name neither makes a port nor alters
  // an existing one.
  TBlock* block = RemoteBlockByFullName(root, name);
  if (!block || block->GetKind() != bkSubsystem) {
    if (LogLevel.load() > 1)
      DebugLogWriteStr(QStringLiteral("Trying to connect incompatible block to the port: ") +
                           QString::fromStdString(name),
                       true);
    return -1;
  }
  int32_t added = -1;
  TViewPort* port = AddPort(index, &added);
  if (!port) return -1;
  port->Window = std::move(window);
  port->Bind(static_cast<TMacroBlock*>(block), true);
  port->RestartTimer();
  // The placement starts afresh even when an existing port is set up again, so SetPortRect has to
  // follow SetupPort, not precede it.
  port->Left = 0;
  port->Top = 0;
  port->Width = -1;
  port->Height = -1;
  return added;
}

void TProgramViewportSet::DeletePort(int32_t index) {
  if (index < 0 || index >= Count()) return;
  // The slot is empty before the port's end runs.
  std::unique_ptr<TViewPort> port = std::move(ports_[size_t(index)]);
}

void TProgramViewportSet::DeleteAll() {
  // The ports end one by one while the list keeps its length; the slots go only afterwards, so
  // indexes hold during the loop.
  for (int32_t i = 0; i < Count(); ++i) DeletePort(i);
  ports_.clear();
}

TViewPort* TProgramViewportSet::FindById(int32_t id) const {
  for (const auto& port : ports_)
    if (port && port->Id == id) return port.get();
  return nullptr;
}

void TProgramViewportSet::SetScrollZoom(int32_t index, int32_t scrollX, int32_t scrollY,
                                        double zoom) {
  TViewPort* port = GetPort(index);
  if (!port) return;
  port->ScrollX = ClampViewportCoordinate(scrollX);
  port->ScrollY = ClampViewportCoordinate(scrollY);
  // A zero, negative or non-finite zoom keeps the present one, while the scroll position above is
  // still taken.
  if (zoom > 0 && std::isfinite(zoom))
    port->Zoom = std::clamp(zoom, kMinViewportZoom, kMaxViewportZoom);
}

void TProgramViewportSet::SetPortRect(int32_t index, int32_t left, int32_t top, int32_t width,
                                      int32_t height) {
  TViewPort* port = GetPort(index);
  if (!port) return;
  port->Left = ClampViewportCoordinate(left);
  port->Top = ClampViewportCoordinate(top);
  port->Width = ClampViewportCoordinate(width);
  port->Height = ClampViewportCoordinate(height);
}

void TProgramViewportSet::ScaledSubsystemSize(int32_t index, double zoom, int32_t& width,
                                              int32_t& height) const {
  // These zeros are the answer when there is no port at the index.
  width = height = 0;
  if (const TViewPort* port = GetPort(index)) port->PictureSize(zoom, width, height);
}

void TProgramViewportSet::FitZoom(int32_t index, double& zoom, int32_t& scrollX,
                                  int32_t& scrollY) {
  zoom = 1.0;
  scrollX = scrollY = 0;
  TViewPort* port = GetPort(index);
  if (!port) return;
  if (TMacroBlock* subsystem = port->Subsystem()) {
    int32_t width = 0, height = 0;
    port->PictureSize(0, width, height);
    const int32_t portWidth = port->AreaWidth(), portHeight = port->AreaHeight();
    if (width > 0 && height > 0) {
      if (width > portWidth || height > portHeight) {
        // The ratio to the subsystem's own size, so that it fits whatever
        // the zoom was.
        const double byWidth = subsystem->FieldWidth > 0
                                   ? double(portWidth) / subsystem->FieldWidth
                                   : 0.0;
        const double byHeight = subsystem->FieldHeight > 0
                                    ? double(portHeight) / subsystem->FieldHeight
                                    : 0.0;
        // The smaller ratio makes both sides fit: a 2000 by 1000 field in an 800 by 600 port gives
        // 0.4 and 0.6, so 0.4 before clamping. A field side of 0 gives 0, and the zoom is then
        // left alone.
        const double fit = std::min(byWidth, byHeight);
        if (fit > 0) port->Zoom = std::clamp(fit, kMinViewportZoom, kMaxViewportZoom);
      } else {
        port->Zoom = 1.0;
      }
    }
    port->ScrollX = port->ScrollY = 0;
  }
  // The port's own values are handed back, so a port without a subsystem answers with its present
  // zoom and scroll.
  zoom = port->Zoom;
  scrollX = port->ScrollX;
  scrollY = port->ScrollY;
}

void TProgramViewportSet::ShowArea(int32_t index, int32_t x, int32_t y, int32_t width,
                                   int32_t height, double maxZoom, int32_t flags) {
  TViewPort* port = GetPort(index);
  if (!port) return;
  // The sum is made in 64 bits because x plus half the width can exceed int32 before the clamp.
  int32_t centreX = ClampViewportCoordinate(int64_t(x) + width / 2);
  int32_t centreY = ClampViewportCoordinate(int64_t(y) + height / 2);
  double areaWidth = width, areaHeight = height;
  const auto reset = [port] {
    port->Zoom = 1.0;
    port->ScrollX = port->ScrollY = 0;
  };
  // An area in port points is turned into units: the centre through the port's own conversion, the
  // size by the zoom, so 200 points at zoom 2 become 100 units. The zoom is tested for 0 first
  // because it divides.
  if (!(flags & 1)) {
    if (port->Zoom == 0) {
      reset();
      return;
    }
    int32_t ux = 0, uy = 0;
    if (!port->PortToUnits(centreX, centreY, ux, uy)) {
      reset();
      return;
    }
    centreX = ux;
    centreY = uy;
    areaWidth /= port->Zoom;
    areaHeight /= port->Zoom;
  }
  const int32_t portWidth = port->AreaWidth(), portHeight = port->AreaHeight();
  // An area with no size, or under one unit, gives no usable ratio: it is centred at zoom 1.0,
  // where units and picture points coincide, and `maxZoom` is not consulted.
  if (width <= 0 || height <= 0 || areaWidth < 1 || areaHeight < 1) {
    port->Zoom = 1.0;
    port->ScrollX = ClampViewportCoordinate(int64_t(centreX) - portWidth / 2);
    port->ScrollY = ClampViewportCoordinate(int64_t(centreY) - portHeight / 2);
    return;
  }
  // The smaller ratio keeps the whole area visible; a `maxZoom` of 0 or less sets no limit. A 100
  // by 100 area in an 800 by 600 port gives 8 and 6, so 6, or 2 with `maxZoom` 2.
  double zoom = std::min(portWidth / areaWidth, portHeight / areaHeight);
  if (maxZoom > 0 && maxZoom < zoom) zoom = maxZoom;
  if (!(zoom > 0) || !std::isfinite(zoom)) return;
  zoom = std::clamp(zoom, kMinViewportZoom, kMaxViewportZoom);
  port->Zoom = zoom;
  // Puts the area's centre in the middle of the port: centre 500 at zoom 2 in a port 800 wide
  // scrolls to 1000 - 400 = 600.
  port->ScrollX = ClampViewportCoordinate(ViewportTruncated(centreX * zoom - portWidth / 2.0));
  port->ScrollY = ClampViewportCoordinate(ViewportTruncated(centreY * zoom - portHeight / 2.0));
}

// Deleting inside the loop is sound because DeletePort empties the slot without shifting the
// others. Ports showing another subsystem stay, but are told to forget this one.
void TProgramViewportSet::SubsystemDeleted(TMacroBlock* subsystem) {
  for (int32_t i = 0; i < Count(); ++i) {
    TViewPort* port = GetPort(i);
    if (!port) continue;
    if (port->Subsystem() == subsystem)
      DeletePort(i);
    else
      port->Forget(subsystem);
  }
}

bool TProgramViewportSet::RefreshPorts(TMacroBlock* subsystem, TCalcTimer* timer) {
  for (int32_t i = 0; i < Count(); ++i) {
    TViewPort* port = GetPort(i);
    if (!port || port->FileMode) continue;
    // With a timer the subsystem is not compared: the first port owning that timer is updated and
    // the search ends.
    if (timer) {
      if (port->RefreshTimer() != timer) continue;
      port->Update(false);
      return true;
    }
    if (port->Subsystem() == subsystem) port->Update(false);
  }
  // Also the result after a refresh by subsystem, even when ports were updated; true means only
  // that a timer's port was found.
  return false;
}

void TProgramViewportSet::RefreshSubsystemPorts(TMacroBlock* subsystem) {
  RefreshPorts(subsystem, nullptr);
}

void TProgramViewportSet::RestartTimers(TMacroBlock* subsystem) {
  for (const auto& port : ports_)
    if (port && port->Subsystem() == subsystem) port->RestartTimer();
}

void TProgramViewportSet::TimerDeleted(TCalcTimer* timer) {
  for (const auto& port : ports_)
    if (port) port->TimerDeleted(timer);
}

bool TProgramViewportSet::ScreenPoint(TMacroBlock* subsystem, int32_t x, int32_t y, int32_t& sx,
                                      int32_t& sy) const {
  for (const auto& port : ports_) {
    // The first port that qualifies decides, even when several show the subsystem; without one,
    // `sx` and `sy` stay untouched.
    if (!port || !port->Busy || !port->Window || port->Subsystem() != subsystem) continue;
    // A port at Left 100 scrolled by 30 puts picture point 50 at 120.
    sx = ClampViewportCoordinate(int64_t(port->Left) + x - port->ScrollX);
    sy = ClampViewportCoordinate(int64_t(port->Top) + y - port->ScrollY);
    return true;
  }
  return false;
}

// --- The scheme's calls ---

bool TProgramViewportSet::RenderForRecord(TMacroBlock* subsystem, TWinRefreshTimer* record) {
  auto* timer = dynamic_cast<TCalcTimer*>(record);
  // A record of another type must stop here: passed on as a null timer, it would refresh every
  // port of the subsystem.
  if (record && !timer) return false;
  return RefreshPorts(subsystem, timer);
}

void TProgramViewportSet::RenderAll(TMacroBlock* subsystem) { RefreshSubsystemPorts(subsystem); }

void TProgramViewportSet::Repaint(TMacroBlock* subsystem) { RefreshSubsystemPorts(subsystem); }

void TProgramViewportSet::DropRecord(TWinRefreshTimer* record) {
  // The cast reads the record's type, so the record must still be alive when this is called.
  if (auto* timer = dynamic_cast<TCalcTimer*>(record)) TimerDeleted(timer);
}

void TProgramViewportSet::BlockChanged(TBlock* block) {
  // A subsystem's settings changed: its refresh period among them.
  if (block && block->GetKind() == bkSubsystem) {
    auto* subsystem = static_cast<TMacroBlock*>(block);
    RestartTimers(subsystem);
    RefreshSubsystemPorts(subsystem);
  }
}

void TProgramViewportSet::SubsystemDestroying(TMacroBlock* subsystem) {
  SubsystemDeleted(subsystem);
}

// Unlike a destroyed subsystem, a destroyed block removes no port here; each port only drops what
// it holds of it.
void TProgramViewportSet::BlockDestroying(TBlock* block) {
  for (const auto& port : ports_)
    if (port) port->ForgetBlock(block);
}

// The first call makes the set and so registers it as a listener.
TProgramViewportSet& ProgramViewports() {
  // Never destroyed: the program's end must not reach the timers and
  // listeners of other static objects after they went. The main window
  // deletes the ports when it goes.
  static TProgramViewportSet* set = new TProgramViewportSet();
  return *set;
}
