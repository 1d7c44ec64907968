/*
 * Carries out the session's commands on the open scheme and appends the answers to the command's
 * result lines. InstallSessionCommands fills the session's handler table by command code, and one
 * separate handler takes the mouse commands. Block commands look their block up from the Command
 * section under the host's root and take the scheme lock around their work on it. Several handlers
 * reserve the Ok line first and fill it in once the outcome is known, so it stays ahead of the
 * details. Setmode and reset add no line when they must first stop a running calculation; they set
 * the stop-pending flag instead.
 */
#include "remote/session_commands.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

#include "execution/block_mode_calls.h"
#include "execution/engine_host.h"
#include "execution/scheme_lock.h"
#include "foundation/form_capture.h"
#include "foundation/url_encoding.h"
#include "foundation/utf8_ini_file.h"
#include "interface_texts/general_words.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "platform/native_file_names.h"
#include "remote/model_popup_items.h"
#include "remote/program_viewport_set.h"
#include "remote/session.h"
#include "remote/session_block.h"
#include "remote/session_host.h"
#include "remote/session_text.h"
#include "remote/view_port.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/sys_menu_block_item.h"
#include "service_api/remote_controller.h"
#include "variables/struct_var.h"
#include "variables/var.h"

namespace {

// Scheme lock sites of the commands.
constexpr int32_t kSiteMouse = 66;
// Used by WriteSessionMenu, so a mouse command that answers with a menu passes this site as well.
constexpr int32_t kSiteMenu = 67;
constexpr int32_t kSiteExecMenu = 68;
constexpr int32_t kSiteBlkInfo = 70;
constexpr int32_t kSiteVarAssign = 71;
constexpr int32_t kSiteCall = 72;
constexpr int32_t kSiteGetProp = 73;
constexpr int32_t kSiteSetProp = 74;

const QString kCommand = QStringLiteral("Command");

// Holds the scheme lock while a scheme lock exists; released also when an
// exception passes.
class TCommandSchemeHold {
 public:
  // Remembers whether the lock was taken here, so the destructor releases only what this object
  // acquired, even if SB_Exists would answer differently by then.
  explicit TCommandSchemeHold(int32_t site) : held_(SB_Exists()) {
    if (held_) SB_Acquire(site);
  }
  ~TCommandSchemeHold() {
    if (held_) SB_Release();
  }
  TCommandSchemeHold(const TCommandSchemeHold&) = delete;
  TCommandSchemeHold& operator=(const TCommandSchemeHold&) = delete;

 private:
  bool held_;
};

// The conversion runs on the plain text, before URL encoding; Decoded keeps to the same rule by
// decoding first and converting last.
QString Encoded(const std::string& text, bool convert) {
  return QString::fromStdString(UrlEncodeText(convert ? CopyUtf8String(text) : text, false, false));
}

std::string Decoded(const QString& value, bool convert) {
  std::string text = UrlDecodeText(value.toStdString());
  return convert ? CopyUtf8String(text) : text;
}

QString OkLine(bool ok) { return ok ? QStringLiteral("Ok=1") : QStringLiteral("Ok=0"); }

// Lines as the text setter of the class library splits them: CR LF, LF or
// CR end a line; a final break adds no empty line.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // Steps over the LF of a CR LF pair so that it does not count as a second break. For
    // "a\r\n\r\nb" the lines are "a", "" and "b"; an empty text gives no lines at all.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

// Null when the command names no block, when the named one is not found or when there is no root;
// the callers answer Ok=0 then.
TBlock* NamedBlock(TSessionHost& host, TSessionCommandContext& c) {
  TSessionBlock named;
  named.Read(c.Ini, kCommand, c.Convert);
  return named.Find(host.Root());
}

// --- load ---

void Load(TSession& session, TSessionHost& host, TSessionCommandContext& c) {
  // Kept undecoded, because RelFile below stores the text as it was read from the command.
  const QString raw = c.Ini.ReadString(kCommand, QStringLiteral("File"), QString());
  // The decoded bytes name the file as the system spells it, UTF-8 or not.
  const QString path = ExpandSessionFolderMacros(
      FileNameFromNative(QByteArray::fromStdString(Decoded(raw, c.Convert))), session.Folders.Schemes,
      false, session.Folders);
  // Letter case aside, under the names' own bytes: a byte that is not UTF-8
  // tells two names apart.
  const auto canonical = [](const QString& file) { return FileNameInUpperCase(AbsolutePathOf(file)); };
  const QString open = host.SchemeFileName();
  bool ok = false;
  // A path that matches the open scheme counts as loaded without calling the host's loader. An
  // empty open name skips the comparison, and an empty path gives Ok=0 without a load.
  if (!path.isEmpty()) ok = (!open.isEmpty() && canonical(path) == canonical(open)) || host.LoadSchemeFile(path);
  host.EnterCalcMode();
  c.Lines << OkLine(ok);
  // Only a successful load is recorded. SessionIni is null before a session file has been read and
  // after CloseSessionFile; the load itself does not need it.
  if (ok && session.SessionIni) {
    session.SessionIni->WriteString(QStringLiteral("Scheme"), QStringLiteral("File"), SessionFileNameValue(path));
    session.SessionIni->WriteString(QStringLiteral("Scheme"), QStringLiteral("RelFile"), raw);
    c.Modified = true;
  }
}

// --- execmenu, menu ---

void ExecMenu(TSessionHost& host, TSessionCommandContext& c) {
  TBlock* block = NamedBlock(host, c);
  if (!block) {
    c.Lines << OkLine(false);
    return;
  }
  const int32_t function = c.Ini.ReadInteger(kCommand, QStringLiteral("Func"), 0);
  const int32_t data = c.Ini.ReadInteger(kCommand, QStringLiteral("Data"), 0);
  host.ArmPopupCloser();
  bool ok = true;
  try {
    // The hold lives inside the try block, so the lock is already released when the catch turns an
    // exception into Ok=0.
    TCommandSchemeHold hold(kSiteExecMenu);
    block->CallMenuFunction(function, data);
  } catch (...) {
    ok = false;
  }
  c.Lines << OkLine(ok);
}

void Menu(TSessionHost& host, TSessionCommandContext& c) {
  // Two lines are reserved and later reached by index, since appending may move the list's
  // storage. The second stays empty unless a setup caption comes back.
  const qsizetype okLine = c.Lines.size();
  c.Lines << QString() << QString();
  TBlock* block = NamedBlock(host, c);
  const bool freeSpace = c.Ini.ReadInteger(kCommand, QStringLiteral("FreeSpace"), 0) != 0;
  std::string caption;
  bool hasSetup = false;
  if (block) WriteSessionMenu(block, freeSpace, c.Lines, caption, hasSetup, c.Convert);
  if (hasSetup) c.Lines[okLine + 1] = QStringLiteral("Setup=") + QString::fromStdString(caption);
  c.Lines[okLine] = OkLine(block != nullptr);
}

// --- blkinfo, varassign ---

void BlkInfo(TSessionHost& host, TSessionCommandContext& c) {
  const qsizetype okLine = c.Lines.size();
  c.Lines << QString();
  TBlock* block = NamedBlock(host, c);
  if (!block) {
    c.Lines[okLine] = OkLine(false);
    return;
  }
  {
    TCommandSchemeHold hold(kSiteBlkInfo);
    // Must come before Id is read for the ExtId line.
    block->EnsureId();
    const std::string remark = block->Remark.Utf8();
    c.Lines << QStringLiteral("FullName=") + Encoded(block->GetFullName(), c.Convert)
            << QStringLiteral("Type=%1").arg(block->GetKind()) << QStringLiteral("ExtId=%1").arg(block->Id)
            << QStringLiteral("Mouse=%1").arg(block->MouseMode())
            << QStringLiteral("Remark=") + QString::fromStdString(JoinSessionText(remark, c.Convert));
    // The remark goes out twice: joined into the single Remark value above and line by line in a
    // section of its own, which is left out for an empty remark.
    if (!remark.empty()) {
      c.Lines << QStringLiteral("[Remark]");
      int32_t i = 0;
      for (const std::string& line : TextLines(remark))
        c.Lines << QStringLiteral("Line%1=").arg(i++) + Encoded(line, c.Convert);
    }
    if (TStructVar* vars = block->VarStruct; vars && vars->FieldCount() > 0) {
      c.Lines << QStringLiteral("[Vars]");
      for (int32_t i = 0; i < vars->FieldCount(); ++i) {
        TVar* var = vars->GetField(i);
        // The number in the key is the field index, not a running count: if field 1 is null, the
        // keys are Var0 and Var2.
        if (!var) continue;
        const std::string name = var->NameUtf8();
        c.Lines << QStringLiteral("Var%1=").arg(i) + Encoded(name, c.Convert) + u',' +
                       Encoded(var->TypeText(), c.Convert) + u',' +
                       QString::fromStdString(JoinSessionText(block->GetVarValueTextByPath(name), c.Convert));
      }
    }
  }
  c.Lines[okLine] = OkLine(true);
}

void VarAssign(TSessionHost& host, TSessionCommandContext& c) {
  const qsizetype okLine = c.Lines.size();
  c.Lines << QString();
  TBlock* block = NamedBlock(host, c);
  if (!block) {
    c.Lines[okLine] = OkLine(false);
    return;
  }
  const QString section = QStringLiteral("VarValues");
  QStringList keys;
  c.Ini.ReadSection(section, keys);
  {
    TCommandSchemeHold hold(kSiteVarAssign);
    for (const QString& key : keys) {
      // The variable's name is split off the front of the value; the ini key serves only to find
      // the entry.
      std::vector<std::string> name;
      const std::string text =
          SplitSessionText(c.Ini.ReadString(section, key, QString()).toStdString(), c.Convert, &name, 1);
      // A name the block does not have is passed over, so Ok=1 says that the block was found, not
      // that each value was assigned.
      if (!name.empty() && block->FindVarByName(name.front())) block->SetVarValueTextByPath(name.front(), text);
    }
  }
  c.Lines[okLine] = OkLine(true);
}

// --- call ---

void Call(TSessionHost& host, TSessionCommandContext& c) {
  TBlock* block = NamedBlock(host, c);
  if (!block) {
    c.Lines << OkLine(false) << QStringLiteral("Return=-1");
    return;
  }
  const int32_t function = c.Ini.ReadInteger(kCommand, QStringLiteral("Func"), 0);
  std::string text =
      SplitSessionText(c.Ini.ReadString(kCommand, QStringLiteral("Text"), QString()).toStdString(), c.Convert,
                       nullptr, 0);
  QStringList keys;
  c.Ini.ReadSection(QStringLiteral("Text"), keys);
  for (const QString& key : keys) {
    // The break goes in only once there is text. Text=a with the section values b and c gives
    // "a\nb\nc"; without a Text value the message starts directly with b.
    if (!text.empty()) text += '\n';
    text += Decoded(c.Ini.ReadString(QStringLiteral("Text"), key, QString()), c.Convert);
  }
  // The reply is kept outside this function, so it is emptied before the call; otherwise the
  // answer to an earlier call could be reported as this one's.
  SetRemoteReplyText(std::string());
  host.ArmPopupCloser();
  bool ok = true;
  int32_t result = -1;
  try {
    TCommandSchemeHold hold(kSiteCall);
    result = BlockCallRemoteMsg(block, text, function, RemoteControllerHooks()->ControllerName());
  } catch (...) {
    // A failed call answers like a block that was not found: Ok=0 with Return=-1.
    ok = false;
    result = -1;
  }
  c.Lines << OkLine(ok) << QStringLiteral("Return=%1").arg(result);
  // Read after a failed call too, so a reply set before the exception still goes out.
  const std::string reply = RemoteReplyText();
  if (!reply.empty()) {
    c.Lines << QStringLiteral("ReturnTxt=") + QString::fromStdString(JoinSessionText(reply, c.Convert))
            << QStringLiteral("[Text]");
    int32_t i = 0;
    for (const std::string& line : TextLines(reply))
      c.Lines << QStringLiteral("Line%1=").arg(i++) + Encoded(line, c.Convert);
  }
}

// --- getprop, setprop ---

void Properties(TSessionHost& host, TSessionCommandContext& c, bool write) {
  // State 2 is a running calculation. Unlike setmode and reset, these commands refuse then and
  // stop nothing.
  if (host.CalcState() == 2) {
    c.Lines << OkLine(false);
    return;
  }
  const qsizetype okLine = c.Lines.size();
  c.Lines << QString();
  TBlock* block = NamedBlock(host, c);
  if (!block) {
    c.Lines[okLine] = OkLine(false);
    return;
  }
  // setprop: the property lines; getprop: the dialog's lines come back here.
  std::vector<std::string> list;
  if (write) {
    QStringList values;
    c.Ini.ReadSectionValues(QStringLiteral("PropValues"), values);
    for (const QString& line : values) list.push_back(line.toStdString());
  }
  // State 1 is calculation mode. The setup is called in edit mode, and the flag remembers to go
  // back afterwards; a scheme already in edit mode stays there.
  const bool backToCalc = host.CalcState() == 1;
  if (backToCalc) host.EnterEditMode();
  host.ArmPopupCloser();
  try {
    TCommandSchemeHold hold(write ? kSiteSetProp : kSiteGetProp);
    block->EnsureId();
    c.Lines << QStringLiteral("FullName=") + Encoded(block->GetFullName(), c.Convert)
            << QStringLiteral("Type=%1").arg(block->GetKind()) << QStringLiteral("ExtId=%1").arg(block->Id);
    // The dialog the setup would show takes the request instead.
    FormCaptureMode = write ? fcmReadValues : fcmWriteDescription;
    FormCaptureList = &list;
    BlockCallSetup(block);
  } catch (...) {
  }
  // Done after an exception as well. The list is a local, so the global pointer would dangle once
  // this function returns, and later forms would still be captured instead of shown.
  FormCaptureMode = fcmShow;
  FormCaptureList = nullptr;
  // The captured lines go out exactly as they are, with no encoding or conversion applied here.
  if (!write)
    for (const std::string& line : list) c.Lines << QString::fromStdString(line);
  if (backToCalc) host.EnterCalcMode();
  c.Lines[okLine] = OkLine(true);
}

// --- setmode, reset ---

void SetMode(TSession& session, TSessionHost& host, TSessionCommandContext& c) {
  // A missing Mode reads as 0, which asks for edit mode.
  const int32_t wanted = c.Ini.ReadInteger(kCommand, QStringLiteral("Mode"), 0);
  const int32_t state = host.CalcState();
  if (wanted == state) {
    c.Lines << OkLine(true);
    return;
  }
  if (state == 2) {
    // The command runs again once the calculation has stopped.
    session.SetStopPending(true);
    host.StopCalc();
    return;
  }
  // Reached only when no calculation runs and the wanted mode differs from the present one. Values
  // outside 0 to 2 change nothing and get Ok=0.
  switch (wanted) {
    case 0: host.EnterEditMode(); break;
    case 1: host.EnterCalcMode(); break;
    case 2: host.StartCalc(); break;
    default: c.Lines << OkLine(false); return;
  }
  c.Lines << OkLine(true);
}

void Reset(TSession& session, TSessionHost& host, TSessionCommandContext& c) {
  if (host.CalcState() == 2) {
    // The flag and the reset request both precede StopCalc, so the after-stop step finds them in
    // place.
    session.SetStopPending(true);
    host.ResetAfterStop();
    host.StopCalc();
    return;
  }
  host.ResetCalc();
  c.Lines << OkLine(true);
}

// --- mouse ---

struct TMouseOutcome {
  // Set by any event that is taken and not cleared by a later one that is not, so a click succeeds
  // when either its press or its release is taken.
  bool Ok = false;
  // Can become true only for events sent straight to a block with the right button; the free-space
  // path leaves it false.
  bool Popup = false;
  // Holds the answer of the last event only: the release of a click overwrites what its press
  // reported.
  bool Captured = false;
};

void Mouse(TSession& session, TSessionHost& host, TSessionCommandContext& c) {
  const auto flag = [&](const char* key) {
    return c.Ini.ReadInteger(kCommand, QString::fromLatin1(key), 0) != 0;
  };
  const bool freeSpaceAsked = flag("FreeSpace");
  // The bits are left 1, right 2, middle 4, Shift 8, Alt 16 and Ctrl 32, so Ctrl with the left
  // button held gives 33.
  int32_t mask = (flag("Ctrl") ? 32 : 0) | (flag("Alt") ? 16 : 0) | (flag("Shift") ? 8 : 0) |
                 (flag("MLeft") ? 1 : 0) | (flag("MRight") ? 2 : 0) | (flag("MMiddle") ? 4 : 0);
  bool right = c.Ini.ReadInteger(kCommand, QStringLiteral("Button"), 0) == 1;
  // Stays in force for the click, code 4, whose release is sent separately below, and for codes
  // the switch does not list.
  int32_t mode = ZPX_BFM_MOUSEDOWN;
  switch (c.Code) {
    case 14: mode = ZPX_BFM_MOUSEUP; break;
    case 16: mode = ZPX_BFM_MOUSEMOVE; break;
    // A double click counts as one of the left button, whatever Button says.
    case 17: mode = ZPX_BFM_MOUSEDBLCLICK; right = false; break;
    default: break;
  }
  // A move that reports no held button gets the bit of the Button value: 2 for Button=1, otherwise
  // 1. Held buttons that were given are left alone.
  if (mode == ZPX_BFM_MOUSEMOVE && (mask & 0x7) == 0) mask |= right ? 2 : 1;
  const int32_t button = right ? 2 : 1;
  const bool click = c.Code == 4;

  host.ArmPopupCloser();
  TMouseOutcome out;
  TBlock* block = nullptr;
  bool freeSpace = freeSpaceAsked;
  TViewPort* temporary = nullptr;
  {
    TCommandSchemeHold hold(kSiteMouse);
    TSessionBlock named;
    named.Read(c.Ini, kCommand, c.Convert);
    block = named.Find(host.Root());
    // Naming a block that does not exist must fail. Without this check the event would go to the
    // port's captured block or to a hit test, as if no block had been named.
    const bool namedMissing = named.Kind != TSessionBlock::kNone && !block;
    TViewPort* port = c.Port;
    bool failed = namedMissing;
    // Without a port from the command, a temporary one shows the subsystem the event belongs to:
    // the named block itself for free space, its parent otherwise. With no block named, free space
    // of another kind of block, or a block without a parent, there is none and the command fails.
    if (!failed && !port) {
      TMacroBlock* subsystem = nullptr;
      if (block && freeSpace && block->GetKind() == bkSubsystem) subsystem = static_cast<TMacroBlock*>(block);
      if (block && !freeSpace) subsystem = block->Parent;
      if (!subsystem) {
        failed = true;
      } else if ((temporary = session.Ports().AddPort(-1))) {
        // A copy is handed over, so the session's default description stays as it is.
        TSessionViewport description = session.DefaultPort;
        temporary->ApplyDescription(description, host.Root());
        temporary->Bind(subsystem, false);
        port = temporary;
      } else {
        failed = true;
      }
    } else if (!failed && port) {
      // With a port but no named block, the event goes to whatever captured the mouse there, and
      // the capture's own flag replaces the FreeSpace that was asked for. A null capture leaves
      // the choice to the hit test below.
      if (!block) {
        block = port->CaptureBlock;
        freeSpace = port->CaptureBySubsystem;
      } else if (port->Subsystem() != (freeSpace ? block : static_cast<TBlock*>(block->Parent))) {
        // The port shows another subsystem than the event needs, so its rectangles say nothing
        // about this block.
        failed = true;
      }
    }
    // Laid out again only where the rectangles may be missing or stale: none yet, a port this
    // command changed, or a temporary port just bound.
    if (!failed && (port->BlockRects.empty() || c.PortChanged || temporary)) port->LayoutBlocks();
    if (!failed && port->BlockRects.empty()) failed = true;

    // The point, in picture pixels.
    int32_t px = 0, py = 0;
    const bool hasX = c.Ini.ValueExists(kCommand, QStringLiteral("X")) ||
                      c.Ini.ValueExists(kCommand, QStringLiteral("X100"));
    const bool hasY = c.Ini.ValueExists(kCommand, QStringLiteral("Y")) ||
                      c.Ini.ValueExists(kCommand, QStringLiteral("Y100"));
    // The plain key wins over its 100 variant, which is scaled by the port's zoom and cut to a
    // whole number: X100=25 at zoom 1.5 gives 37. It reads the port, so it may be called only
    // while nothing has failed.
    const auto coordinate = [&](const char* key, const char* key100) {
      if (c.Ini.ValueExists(kCommand, QString::fromLatin1(key)))
        return c.Ini.ReadInteger(kCommand, QString::fromLatin1(key), 0);
      return int32_t(c.Ini.ReadInteger(kCommand, QString::fromLatin1(key100), 0) * port->Zoom);
    };
    if (!failed) {
      // One coordinate is enough; the other then reads as 0.
      if (hasX || hasY) {
        const int32_t x = coordinate("X", "X100"), y = coordinate("Y", "Y100");
        // Events carry picture pixels, while the hit test below takes the port's own coordinates,
        // so both pairs are needed.
        if (!port->PortToPicture(x, y, px, py)) failed = true;
        if (!failed && !block) {
          if (freeSpace) {
            block = port->Subsystem();
          } else if (!(block = port->BlockAt(x, y))) {
            block = port->Subsystem();
            // Hitting no block counts as the free space of the subsystem the port shows.
            freeSpace = true;
          }
        }
      } else if (block && !freeSpace) {
        const TViewPortBlockRect* entry = port->FindBlockRect(block);
        if (!entry) {
          failed = true;
        } else {
          // Without coordinates the event lands in the middle of the block: left 40 and width 30
          // give 55.
          px = entry->Rect.left() + entry->Rect.width() / 2;
          py = entry->Rect.top() + entry->Rect.height() / 2;
        }
      } else if (!block) {
        failed = true;
      }
    }
    if (!failed && !block) failed = true;

    if (!failed && freeSpace) {
      if (block->GetKind() == bkSubsystem) {
        auto* subsystem = static_cast<TMacroBlock*>(block);
        // The port's zoom stands in for the subsystem's own while the events are dispatched, and
        // the old value returns after them.
        const double zoom = subsystem->Zoom;
        subsystem->Zoom = port->Zoom;
        const auto dispatch = [&](int32_t m, bool captureIn) {
          bool capture = captureIn;
          TBlock* target = nullptr;
          if (subsystem->DispatchMouse(px, py, m, button, mask, &capture, &target, port->Index()))
            out.Ok = true;
          out.Captured = capture;
          return target;
        };
        // Press and release come in one command, so no capture may outlast a click and both
        // capture fields are cleared.
        if (click) {
          dispatch(ZPX_BFM_MOUSEDOWN, false);
          dispatch(ZPX_BFM_MOUSEUP, false);
          port->CaptureBlock = nullptr;
          port->CaptureBySubsystem = false;
        } else {
          TBlock* target = dispatch(mode, port->CaptureBlock != nullptr);
          if (out.Captured) {
            // With no target the subsystem itself holds the mouse. CaptureBySubsystem is then
            // true, and later commands that name no block go to its free space.
            port->CaptureBlock = target ? target : subsystem;
            port->CaptureBySubsystem = port->CaptureBlock == subsystem;
          }
        }
        subsystem->Zoom = zoom;
      }
    } else if (!failed) {
      const TViewPortBlockRect* entry = port->FindBlockRect(block);
      // The block needs a rectangle in this port for its geometry and a parent whose zoom can be
      // replaced.
      if (!entry || !block->Parent) {
        failed = true;
      } else {
        TMacroBlock* parent = block->Parent;
        const double zoom = parent->Zoom;
        parent->Zoom = port->Zoom;
        // Declared outside the lambda because the arguments only point to it; one geometry serves
        // both events of a click.
        TBlockCallGeometry geometry;
        geometry.BlockX = entry->Rect.left();
        geometry.BlockY = entry->Rect.top();
        geometry.Rect = TERect(entry->Rect.left(), entry->Rect.top(), entry->Rect.width(), entry->Rect.height());
        const auto send = [&](int32_t m) {
          TMouseEventArgs args;
          args.Geometry = &geometry;
          args.X = px;
          args.Y = py;
          args.Event = m;
          args.Button = button;
          args.Shift = mask;
          args.Viewport = port->Index();
          const TMouseEventResult result = BlockMouseEvent(block, args);
          if (result.Taken) out.Ok = true;
          if (result.Popup && right) out.Popup = true;
          out.Captured = result.Captured;
        };
        if (click) {
          send(ZPX_BFM_MOUSEDOWN);
          send(ZPX_BFM_MOUSEUP);
          port->CaptureBlock = nullptr;
          port->CaptureBySubsystem = false;
        } else {
          send(mode);
          if (out.Captured) {
            port->CaptureBlock = block;
            port->CaptureBySubsystem = false;
          } else if (port->CaptureBlock == block) {
            // The block has let go of its own capture; one held by another block is left
            // untouched.
            port->CaptureBlock = nullptr;
          }
        }
        parent->Zoom = zoom;
      }
    }
    if (failed) out = TMouseOutcome();
  }
  c.Lines << OkLine(out.Ok) << QStringLiteral("ContextPopup=%1").arg(out.Ok && out.Popup ? 1 : 0)
          << QStringLiteral("Captured=%1").arg(out.Ok && out.Captured ? 1 : 0);
  const qsizetype setupLine = c.Lines.size();
  c.Lines << QString();
  // The lock taken above is released by now, and WriteSessionMenu takes its own hold.
  if (out.Ok && out.Popup && block) {
    std::string caption;
    bool hasSetup = false;
    WriteSessionMenu(block, freeSpace, c.Lines, caption, hasSetup, c.Convert);
    if (hasSetup) c.Lines[setupLine] = QStringLiteral("Setup=") + QString::fromStdString(caption);
  }
  // Also removed when the command failed, and only here, once its rectangles are no longer needed.
  // A capture recorded in it goes with it.
  if (temporary) session.Ports().DeletePort(temporary->Index());
}

}  // namespace

// Appends the menu section and hands the setup caption back separately, because the Setup line
// belongs ahead of the section. The caption may be filled while hasSetup is false, so callers must
// go by hasSetup.
void WriteSessionMenu(TBlock* block, bool freeSpace, QStringList& lines, std::string& setupCaption,
                      bool& hasSetup, bool convert) {
  hasSetup = false;
  setupCaption.clear();
  const QString name = Encoded(block->GetFullName(), convert);
  TCommandSchemeHold hold(kSiteMenu);
  // While a calculation runs no setup is offered, and hasSetup stays false.
  if (!EngineHost()->CalcIsRunning()) {
    hasSetup = (block->ModelFlags & bmSetup) != 0;
    const std::string own = block->SetupText.Get();
    setupCaption = Encoded(own.empty() ? GeneralWord(gwBlockSetupDefaultMenuItem).toStdString() : own, convert)
                       .toStdString();
  }
  // The subsystem whose context items are collected: the block itself for free space, its parent
  // otherwise. Without one, the section is written with no items.
  TMacroBlock* target = nullptr;
  if (freeSpace && block->GetKind() == bkSubsystem) target = static_cast<TMacroBlock*>(block);
  if (!freeSpace) target = block->Parent;
  lines << QStringLiteral("[Menu]");
  if (!target) return;
  // One counter serves both kinds of items: after two registered ones, Item0 and Item1, the first
  // item from the model is Item2.
  int32_t k = 0;
  const auto item = [&](const TSysMenuBlockItem& entry) {
    std::string described = entry.DescribeText(block);
    if (convert) {
      // The caption is the last field; it goes through the step too.
      const size_t comma = described.rfind(',');
      // Of "a,b,c" only "c" is decoded, converted and encoded again; a text without a comma stays
      // unchanged.
      if (comma != std::string::npos)
        described = described.substr(0, comma + 1) +
                    UrlEncodeText(CopyUtf8String(UrlDecodeText(described.substr(comma + 1))), false, false);
    }
    lines << QStringLiteral("Item%1=").arg(k++) + name + u',' + QString::fromStdString(described);
  };
  int32_t index = -1;
  while (TBlockItem* entry = block->NextMenuItem(index)) {
    auto* registered = dynamic_cast<TSysMenuBlockItem*>(entry);
    // Entries of another class are skipped, as are those marked for the main menu or for
    // connections.
    if (registered && !registered->MainMenu && !registered->ConnectionItem) item(*registered);
  }
  target->ClearContextMenuItems();
  std::vector<std::unique_ptr<TSysMenuBlockItem>> added;
  try {
    // If the model throws, the list stays empty and the registered items already written remain in
    // the answer.
    added = AskModelPopupItems(block, freeSpace);
  } catch (...) {
  }
  for (const auto& entry : added) item(*entry);
  target->ClearContextMenuItems();
}

// The handlers keep plain pointers, so the host must live as long as the session can still run
// them. Installing again replaces the entries.
void InstallSessionCommands(TSession& session, TSessionHost& host) {
  TSession* s = &session;
  TSessionHost* h = &host;
  auto& handlers = session.Handlers;
  handlers[2] = [s, h](TSessionCommandContext& c) { Load(*s, *h, c); };
  // Adds only the confirmation; drawing a port is a private step of TSession.
  handlers[kSessionCmdDraw] = [](TSessionCommandContext& c) { c.Lines << OkLine(true); };
  handlers[5] = [h](TSessionCommandContext& c) { ExecMenu(*h, c); };
  handlers[6] = [h](TSessionCommandContext& c) { Menu(*h, c); };
  handlers[7] = [h](TSessionCommandContext& c) { BlkInfo(*h, c); };
  handlers[8] = [h](TSessionCommandContext& c) { VarAssign(*h, c); };
  handlers[9] = [h](TSessionCommandContext& c) { Call(*h, c); };
  handlers[10] = [h](TSessionCommandContext& c) { Properties(*h, c, false); };
  handlers[11] = [h](TSessionCommandContext& c) { Properties(*h, c, true); };
  handlers[12] = [s, h](TSessionCommandContext& c) { SetMode(*s, *h, c); };
  handlers[13] = [s, h](TSessionCommandContext& c) { Reset(*s, *h, c); };
  handlers[kSessionCmdGetMode] = [](TSessionCommandContext& c) { c.Lines << OkLine(true); };
  // Mouse tells its commands apart by the code in the context, so they need no entries in the
  // table.
  session.MouseHandler = [s, h](TSessionCommandContext& c) { Mouse(*s, *h, c); };
}
