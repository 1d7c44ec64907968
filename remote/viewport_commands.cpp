// The view-port commands of a controlling program (the port's index is
// LParam).

#include "foundation/debug_log.h"
#include "remote/program_viewport_set.h"
#include "remote/remote_call.h"
#include "remote/remote_command_host.h"
#include "remote/remote_commands.h"
#include "remote/remote_link.h"
#include "remote/view_port.h"
#include "remote/viewport_window_image.h"
#include "execution/scheme_lock.h"
#include "scheme/macro_block.h"

namespace {

// Scheme lock site of the view-port commands.
constexpr int32_t kSiteViewportCommand = 58;

// Holds the scheme lock while a scheme exists.
class TViewportSchemeHold {
 public:
  // The answer is stored so that the destructor releases exactly what was acquired, even if a
  // scheme appears or vanishes in between.
  TViewportSchemeHold() : held_(SB_Exists()) {
    if (held_) SB_Acquire(kSiteViewportCommand);
  }
  ~TViewportSchemeHold() {
    if (held_) SB_Release();
  }
  TViewportSchemeHold(const TViewportSchemeHold&) = delete;
  TViewportSchemeHold& operator=(const TViewportSchemeHold&) = delete;

 private:
  bool held_;
};

}  // namespace

// A set assigned to this object takes precedence over the program-wide one.
TProgramViewportSet& TRemoteCommands::Ports() {
  return Viewports ? *Viewports : ProgramViewports();
}

// Replies with the port's index, or -1 when a window was announced but its image could not be
// taken. If a field cannot be read, nothing is set up and no reply is written.
void TRemoteCommands::SetupPort(TCall& call, int32_t, int32_t lParam) {
  int32_t window = 0, unused = 0;
  std::string name;
  if (!call.ReadInt32(window) || !call.ReadText(name) || !call.ReadInt32(unused)) return;
  int32_t index = -1;
  // A window comes as a shared image handed with the message.
  std::shared_ptr<TViewportWindowImage> image;
  // The number sent only tells whether there is a window; the descriptor itself comes from the
  // link. Take owns it from here, so it must not be closed again.
  if (window != 0) image = TViewportWindowImage::Take(link_.TakeHandedWindow());
  // Without a window the port is still set up, with a null image. An image that was refused skips
  // the setup, so it does not turn into a port without a window.
  if (window == 0 || image) index = Ports().SetupPort(lParam, std::move(image), host_.Root(), name);
  call.Ready();
  call.ReplyInt32(index);
}

void TRemoteCommands::DeletePort(TCall&, int32_t, int32_t lParam) { Ports().DeletePort(lParam); }

// The zoom comes first in the message but last in the call. The fourth value is read and dropped.
void TRemoteCommands::PortScrollZoom(TCall& call, int32_t, int32_t lParam) {
  double zoom = 0;
  int32_t x = 0, y = 0, unused = 0;
  if (!call.ReadDouble(zoom) || !call.ReadInt32(x) || !call.ReadInt32(y) ||
      !call.ReadInt32(unused))
    return;
  Ports().SetScrollZoom(lParam, x, y, zoom);
}

void TRemoteCommands::UpdatePort(TCall& call, int32_t, int32_t lParam) {
  int32_t flags = 0;
  if (!call.ReadInt32(flags)) return;
  if (TViewPort* port = Ports().GetPort(lParam)) {
    // The hold ends with this block, so the lock is released before Ready is called below.
    TViewportSchemeHold hold;
    port->Update(true);
  } else if (LogLevel.load() > 0) {
    DebugLogWriteStr(QStringLiteral("Trying to update non-existent port: %1").arg(lParam), true);
  }
  // Bit 0: the controller waits for the drawing to end.
  if (flags & 1) call.Ready();
}

// Both sizes start at 0, which is what the controller gets if the set leaves them untouched.
void TRemoteCommands::PortSubsystemSize(TCall& call, int32_t, int32_t lParam) {
  double zoom = 0;
  if (!call.ReadDouble(zoom)) return;
  int32_t width = 0, height = 0;
  Ports().ScaledSubsystemSize(lParam, zoom, width, height);
  call.Ready();
  call.ReplyInt32(width);
  call.ReplyInt32(height);
}

// All four values must be read before the rectangle is changed, so a short message leaves the port
// as it was. No reply is written.
void TRemoteCommands::PortRect(TCall& call, int32_t, int32_t lParam) {
  int32_t left = 0, top = 0, width = 0, height = 0;
  if (!call.ReadInt32(left) || !call.ReadInt32(top) || !call.ReadInt32(width) ||
      !call.ReadInt32(height))
    return;
  Ports().SetPortRect(lParam, left, top, width, height);
}

// A missing port answers 0, the same as a port where no model took the event.
void TRemoteCommands::PortMouse(TCall& call, int32_t, int32_t lParam) {
  int32_t x = 0, y = 0, flags = 0;
  if (!call.ReadInt32(x) || !call.ReadInt32(y) || !call.ReadInt32(flags)) return;
  bool taken = false;
  if (TViewPort* port = Ports().GetPort(lParam))
    taken = port->MouseEvent(x, y, flags, host_.Settings().WindowsLocked);
  call.Ready();
  call.ReplyInt32(taken ? 1 : 0);
}

// Without a port or a bound subsystem the reply is zoom 1 and scroll 0, 0, which the controller
// cannot tell from a real view with those values.
void TRemoteCommands::PortView(TCall& call, int32_t, int32_t lParam) {
  double zoom = 1.0;
  int32_t x = 0, y = 0;
  const TViewPort* port = Ports().GetPort(lParam);
  if (port && port->Subsystem()) {
    zoom = port->Zoom;
    x = port->ScrollX;
    y = port->ScrollY;
  }
  call.Ready();
  call.ReplyDouble(zoom);
  call.ReplyInt32(x);
  call.ReplyInt32(y);
}

void TRemoteCommands::PortBlockAt(TCall& call, int32_t, int32_t lParam) {
  int32_t x = 0, y = 0;
  if (!call.ReadInt32(x) || !call.ReadInt32(y)) return;
  std::string name;
  if (TViewPort* port = Ports().GetPort(lParam)) {
    TViewportSchemeHold hold;
    // A port that has not been laid out yet has no rectangles to search, so they are made here;
    // existing ones are reused. The lock covers the layout, the search and the reading of the
    // block's name.
    if (port->BlockRects.empty()) port->LayoutBlocks();
    if (TBlock* block = port->BlockAt(x, y)) name = block->GetFullName();
  }
  call.Ready();
  call.ReplyText(name);
}

// Replies 0 both for a missing port and for one that shows no subsystem.
void TRemoteCommands::PortMouseReaction(TCall& call, int32_t, int32_t lParam) {
  int32_t reaction = 0;
  if (const TViewPort* port = Ports().GetPort(lParam))
    if (TMacroBlock* subsystem = port->Subsystem()) reaction = subsystem->WindowMouseInterest();
  call.Ready();
  call.ReplyInt32(reaction);
}

// The reply varies in length: a block id of 0 stands alone, and the text, timeouts and area follow
// only when a hint was found.
void TRemoteCommands::PortHint(TCall& call, int32_t, int32_t lParam) {
  int32_t x = 0, y = 0;
  if (!call.ReadInt32(x) || !call.ReadInt32(y)) return;
  TViewPortHint hint;
  bool found = false;
  if (TViewPort* port = Ports().GetPort(lParam)) found = port->HintAt(x, y, hint);
  call.Ready();
  call.ReplyUInt32(found ? hint.BlockId : 0);
  if (!found) return;
  call.ReplyText(hint.Text);
  call.ReplyInt32(hint.ReshowTimeout);
  call.ReplyInt32(hint.HideTimeout);
  call.ReplyInt32(hint.Area.left());
  call.ReplyInt32(hint.Area.top());
  // Right and bottom are sent as exclusive edges. An area with left 10 and width 20 sends 30,
  // where QRect::right() would give 29.
  call.ReplyInt32(hint.Area.left() + hint.Area.width());
  call.ReplyInt32(hint.Area.top() + hint.Area.height());
}

// An empty name means that the port is missing or shows nothing.
void TRemoteCommands::PortSubsystem(TCall& call, int32_t, int32_t lParam) {
  std::string name;
  if (const TViewPort* port = Ports().GetPort(lParam))
    if (TMacroBlock* subsystem = port->Subsystem()) name = subsystem->GetFullName();
  call.Ready();
  call.ReplyText(name);
}

void TRemoteCommands::PortShowArea(TCall& call, int32_t, int32_t lParam) {
  int32_t x = 0, y = 0, width = 0, height = 0, flags = 0;
  double maxZoom = 0;
  if (!call.ReadInt32(x) || !call.ReadInt32(y) || !call.ReadInt32(width) ||
      !call.ReadInt32(height) || !call.ReadDouble(maxZoom) || !call.ReadInt32(flags))
    return;
  Ports().ShowArea(lParam, x, y, width, height, maxZoom, flags);
}

// Zoom 1 and scroll 0, 0 are sent if the set does not fill in a fit.
void TRemoteCommands::PortFitZoom(TCall& call, int32_t, int32_t lParam) {
  double zoom = 1.0;
  int32_t x = 0, y = 0;
  Ports().FitZoom(lParam, zoom, x, y);
  call.Ready();
  call.ReplyDouble(zoom);
  call.ReplyInt32(x);
  call.ReplyInt32(y);
}

void TRemoteCommands::PortKey(TCall& call, int32_t, int32_t lParam) {
  int32_t action = 0, key = 0, count = 0, flags = 0;
  if (!call.ReadInt32(action) || !call.ReadInt32(key) || !call.ReadInt32(count) ||
      !call.ReadInt32(flags))
    return;
  bool taken = false;
  // The message carries the count before the flags, while KeyEvent takes the flags first; both are
  // int32_t, so a swap would compile unnoticed.
  if (TViewPort* port = Ports().GetPort(lParam)) taken = port->KeyEvent(action, key, flags, count);
  call.Ready();
  call.ReplyInt32(taken ? 1 : 0);
}
