/*
 * Runs the commands of a controlling program: one switch turns a code into a member function,
 * which then gets a fresh TCall, the code and lParam. The TCall keeps the state of that one
 * command; its first failed read or write goes to the host as a link error and turns its later
 * reads and reply values into no-ops. Typically a handler reads its arguments, does its work on
 * the host or on a block found by its full name, and only then announces and writes a reply.
 * Nothing on the streams marks where a value begins, so the order of reads and writes in a handler
 * is part of the protocol.
 */
#include "remote/remote_commands.h"

#include <QDir>

#include "execution/block_mode_calls.h"
#include "execution/engine_host.h"
#include "execution/scheme_lock.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_actions.h"
#include "foundation/sync_actions_request.h"
#include "service_api/tool_modules.h"
#include "foundation/debug_log.h"
#include "foundation/shell_services.h"
#include "foundation/strings_with_ids.h"
#include "platform/file_time.h"
#include "remote/remote_block_listing.h"
#include "remote/remote_block_names.h"
#include "remote/remote_call.h"
#include "remote/remote_command_codes.h"
#include "remote/remote_command_host.h"
#include "remote/remote_link.h"
#include "remote/remote_settings.h"
#include "remote/remote_values.h"
#include "foundation/e_rect.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/remote_controller.h"
#include "platform/native_file_names.h"

namespace {

// Scheme lock site of the remote commands.
constexpr int32_t kSiteRemoteCommand = 0;

// Holds the scheme lock while it exists (nothing without one).
class TRemoteSchemeHold {
 public:
  // Whether the lock exists is asked once and kept in held_. The destructor goes by that answer,
  // so acquire and release stay paired even if the lock comes or goes while the hold lives.
  TRemoteSchemeHold() : held_(SB_Exists()) {
    if (held_) SB_Acquire(kSiteRemoteCommand);
  }
  ~TRemoteSchemeHold() {
    if (held_) SB_Release();
  }
  // A copy would release the lock a second time.
  TRemoteSchemeHold(const TRemoteSchemeHold&) = delete;
  TRemoteSchemeHold& operator=(const TRemoteSchemeHold&) = delete;

 private:
  bool held_;
};

}  // namespace

TRemoteCommandHost::~TRemoteCommandHost() = default;

// --- TCall ---

TRemoteCommands::TCall::TCall(TRemoteLink& link, TRemoteCommandHost& host)
    : link_(link), host_(host) {
  // A failure this command meets says its own reason.
  link_.Arguments().Failure.clear();
  link_.Replies().Failure.clear();
}

// Lets a handler reject a value that was read well but can't be used. It is charged to the
// argument stream, so without a stream failure the host is told that an argument is out of bounds.
void TRemoteCommands::TCall::Fail() { Step(false, link_.Arguments()); }

// Takes the outcome of one read or write and latches the first failure in ok_. Later calls return
// false before the report, so one command reports at most one link error, and the reason is that
// of the first thing that went wrong.
bool TRemoteCommands::TCall::Step(bool done, const TRemoteStream& stream) {
  if (!ok_) return false;
  if (!done) {
    ok_ = false;
    // A read that failed without a stream failure met a value out of bounds.
    std::string reason = stream.Failure;
    // The streams are told apart by address: the argument stream gets the out-of-bounds text,
    // another one the text about the stream to the controlling program.
    if (reason.empty())
      reason = &stream == &link_.Arguments() ? "an argument of the command is out of bounds"
                                             : "the stream to the controlling program failed";
    host_.ReportLinkError(reason);
  }
  return ok_;
}

// ok_ is tested here although Step tests it too, because the read is an argument of Step and would
// run before Step could refuse. Without the test a command that has already failed would go on
// taking bytes from the stream. The other readers and the reply writers follow the same pattern.
bool TRemoteCommands::TCall::ReadInt32(int32_t& value) {
  return ok_ && Step(ReadHandleInt32(link_.Arguments(), value), link_.Arguments());
}
bool TRemoteCommands::TCall::ReadUInt32(uint32_t& value) {
  return ok_ && Step(ReadHandleUInt32(link_.Arguments(), value), link_.Arguments());
}
bool TRemoteCommands::TCall::ReadBool(bool& value) {
  return ok_ && Step(ReadHandleBool(link_.Arguments(), value), link_.Arguments());
}
bool TRemoteCommands::TCall::ReadDouble(double& value) {
  return ok_ && Step(ReadHandle64(link_.Arguments(), value), link_.Arguments());
}
bool TRemoteCommands::TCall::ReadText(std::string& text) {
  return ok_ && Step(ReadHandleText(link_.Arguments(), text), link_.Arguments());
}

// Doesn't look at ok_ and drops the result of the post; only the values that follow depend on ok_.
// It must come before the first reply value.
void TRemoteCommands::TCall::Ready() { link_.PostReplyReady(); }

// A failed write latches ok_ as a failed read does, so the remaining values of the reply are left
// out rather than written after a gap.
void TRemoteCommands::TCall::ReplyInt32(int32_t value) {
  if (ok_) Step(WriteHandleInt32(link_.Replies(), value), link_.Replies());
}
void TRemoteCommands::TCall::ReplyUInt32(uint32_t value) {
  if (ok_) Step(WriteHandleUInt32(link_.Replies(), value), link_.Replies());
}
void TRemoteCommands::TCall::ReplyBool(bool value) {
  if (ok_) Step(WriteHandleBool(link_.Replies(), value), link_.Replies());
}
void TRemoteCommands::TCall::ReplyDouble(double value) {
  if (ok_) Step(WriteHandle64(link_.Replies(), value), link_.Replies());
}
void TRemoteCommands::TCall::ReplyText(const std::string& text) {
  if (ok_) Step(WriteHandleText(link_.Replies(), text), link_.Replies());
}

// --- Dispatch ---

TRemoteCommands::TRemoteCommands(TRemoteLink& link, TRemoteCommandHost& host)
    : Ticks(TickCount32), TempFolder(SystemTempFolderName()), link_(link), host_(host) {}

// The only table of codes: Exists and Execute both go through it and so can't disagree. Codes that
// share a member function are told apart inside it by `code`, and several of those functions treat
// their last case as a plain else. A code added to such a group therefore needs a branch of its
// own there, or it runs the fallback.
TRemoteCommands::TCommand TRemoteCommands::CommandOf(int32_t code) {
  using C = TRemoteCommands;
  switch (code) {
    case rcLoadFile: return &C::LoadFile;
    case rcStartCalc: case rcStopCalc: return &C::Run;
    case rcEnterEditMode: case rcEnterCalcMode: return &C::Modes;
    case rcShowRunInterface: case rcSaveWithoutQuestion: case rcEnableEdit: case rcEnableCalc:
    case rcEnableStart: case rcAllowAdvancedEdit: case rcServiceMenuVisible: case rcInterfaceShown:
    case rcWindowsUnlocked: case rcSaveByController: case rcLoadByController:
      return &C::Switch;
    case rcShowBlock: return &C::ShowBlock;
    case rcRemoteMessage: return &C::RemoteMessage;
    case rcCloseProtection: return &C::CloseProtection;
    case rcControllerName: return &C::ControllerName;
    case rcShowMainWindow: case rcMinimizeApplication: case rcRestoreApplication:
    case rcBringToFront:
      return &C::Windows;
    case rcRelease: return &C::Release;
    case rcSaveFile: return &C::SaveFile;
    case rcControllerString: return &C::ControllerString;
    case rcSetModified: return &C::SetModifiedFlag;
    case rcQueryModified: return &C::QueryModified;
    case rcQuit: case rcCloseScheme: return &C::QuitOrClose;
    case rcClosePopups: case rcCloseWindowsAndPopups: return &C::ClosePopups;
    case rcQueryModal: return &C::QueryModal;
    case rcResetCalc: return &C::Run;
    case rcMenuItems: return &C::MenuItems;
    case rcMenuFunction: return &C::MenuFunction;
    case rcLoadSection: return &C::LoadSection;
    case rcSetSettings: return &C::SetSettings;
    case rcGetSettings: return &C::GetSettings;
    case rcShowRootWindowOnly: return &C::Windows;
    case rcDelayedRefresh: return &C::DelayedRefresh;
    case rcBlockPlace: return &C::BlockPlace;
    case rcListBlocks: return &C::ListBlocks;
    case rcOperationSet: return &C::OperationSet;
    case rcCloseSubsystemWindow: return &C::CloseWindow;
    case rcSchemeText: return &C::SchemeText;
    case rcSetVar: return &C::SetVar;
    case rcGetVar: return &C::GetVar;
    case rcDebugLevel: return &C::DebugLevel;
    case rcDebugFile: return &C::DebugFile;
    case rcSaveSpecial: case rcSaveSpecialCounted: case rcSaveSpecialToNewArea:
      return &C::SaveSpecial;
    case rcLoadSpecial: case rcLoadSpecialSized: return &C::LoadSpecial;
    case rcProgressInterval: return &C::ProgressInterval;
    case rcReleaseSection: return &C::ReleaseSection;
    case rcBlockId: return &C::BlockId;
    case rcBlockById: return &C::BlockById;
    case rcQueryMode: return &C::QueryMode;
    case rcToolModule: return &C::ToolModule;
    case rcSetupPort: return &C::SetupPort;
    case rcDeletePort: return &C::DeletePort;
    case rcPortScrollZoom: return &C::PortScrollZoom;
    case rcUpdatePort: return &C::UpdatePort;
    case rcPortSubsystemSize: return &C::PortSubsystemSize;
    case rcPortRect: return &C::PortRect;
    case rcPortMouse: return &C::PortMouse;
    case rcPortView: return &C::PortView;
    case rcPortBlockAt: return &C::PortBlockAt;
    case rcPortMouseReaction: return &C::PortMouseReaction;
    case rcPortHint: return &C::PortHint;
    case rcPortSubsystem: return &C::PortSubsystem;
    case rcPortShowArea: return &C::PortShowArea;
    case rcPortFitZoom: return &C::PortFitZoom;
    case rcPortKey: return &C::PortKey;
    // Null is the sign for an unknown code. Exists turns it into false and Execute into a message
    // by the host.
    default: return nullptr;
  }
}

bool TRemoteCommands::Exists(int32_t code) { return CommandOf(code) != nullptr; }

// True says only that the code has a command, not that the command succeeded; failures reach the
// host through the TCall.
bool TRemoteCommands::Execute(int32_t code, int32_t lParam) {
  const TCommand command = CommandOf(code);
  if (!command) {
    host_.ShowBadCommand(code);
    return false;
  }
  // A new TCall for each command keeps a failure in one from silencing the next.
  TCall call(link_, host_);
  (this->*command)(call, code, lParam);
  return true;
}

// --- Scheme, modes and the run ---

void TRemoteCommands::Run(TCall&, int32_t code, int32_t) {
  // Whatever is neither start nor stop resets the calculation, which for now is rcResetCalc alone.
  if (code == rcStartCalc)
    host_.StartCalc();
  else if (code == rcStopCalc)
    host_.StopCalc();
  else
    host_.ResetCalc();
}

void TRemoteCommands::Modes(TCall&, int32_t code, int32_t) {
  if (code == rcEnterEditMode)
    host_.EnterEditMode();
  else
    host_.EnterCalcMode();
}

void TRemoteCommands::QueryMode(TCall& call, int32_t, int32_t) {
  call.Ready();
  // The state goes out as the host's number, unconverted. BlockPlace treats any value but 0 as
  // calculating.
  call.ReplyInt32(host_.CalcState());
}

void TRemoteCommands::SetModifiedFlag(TCall&, int32_t, int32_t lParam) {
  // Without a root scheme the flag is cleared whatever lParam says, so an empty program can't be
  // marked as modified.
  host_.SetModified(host_.Root() != nullptr && lParam != 0);
}

void TRemoteCommands::QueryModified(TCall& call, int32_t, int32_t) {
  call.Ready();
  // Sent as an Int32 of 1 or 0, not through ReplyBool, and 0 when there is no root. The reader has
  // to expect that same type.
  call.ReplyInt32(host_.Root() && host_.Modified() ? 1 : 0);
}

void TRemoteCommands::QuitOrClose(TCall&, int32_t code, int32_t) {
  if (code == rcQuit)
    host_.Quit();
  else
    host_.CloseScheme();
}

// Turns the on/off commands into host switches. Any lParam other than 0 means on, negative values
// included.
void TRemoteCommands::Switch(TCall&, int32_t code, int32_t lParam) {
  const bool on = lParam != 0;
  switch (code) {
    case rcShowRunInterface: host_.SetSwitch(TRemoteSwitch::ShowRunInterface, on); break;
    case rcSaveWithoutQuestion: host_.SetSwitch(TRemoteSwitch::SaveWithoutQuestion, on); break;
    case rcEnableEdit: host_.SetSwitch(TRemoteSwitch::EnableEdit, on); break;
    case rcEnableCalc: host_.SetSwitch(TRemoteSwitch::EnableCalc, on); break;
    case rcEnableStart: host_.SetSwitch(TRemoteSwitch::EnableStart, on); break;
    case rcAllowAdvancedEdit: host_.SetSwitch(TRemoteSwitch::AllowAdvancedEdit, on); break;
    case rcServiceMenuVisible: host_.SetSwitch(TRemoteSwitch::ServiceMenuVisible, on); break;
    // This command and rcWindowsUnlocked are phrased the opposite way round from their switches,
    // hence the negation: lParam 1 (shown) sets InterfaceHidden to false, lParam 0 sets it to
    // true.
    case rcInterfaceShown: host_.SetSwitch(TRemoteSwitch::InterfaceHidden, !on); break;
    case rcWindowsUnlocked: host_.SetSwitch(TRemoteSwitch::WindowsLocked, !on); break;
    case rcSaveByController: host_.SetSwitch(TRemoteSwitch::SaveByController, on); break;
    case rcLoadByController: host_.SetSwitch(TRemoteSwitch::LoadByController, on); break;
    default: break;
  }
}

void TRemoteCommands::CloseProtection(TCall&, int32_t, int32_t lParam) {
  host_.SetCloseProtection(lParam);
}

void TRemoteCommands::ProgressInterval(TCall&, int32_t, int32_t lParam) {
  // The interval is unsigned; the progress sources test it for above 0.
  ProgrDelay = lParam < 0 ? INT32_MAX : lParam;
}

void TRemoteCommands::SetSettings(TCall& call, int32_t, int32_t) {
  TRemoteSettings settings;
  if (!call.Ok()) return;
  // The settings are applied only after they have been read completely. A failed read leaves the
  // host's settings as they were and is reported through the call.
  if (!ReadRemoteSettings(link_.Arguments(), settings)) {
    call.StreamFailed(link_.Arguments());
    return;
  }
  host_.ApplySettings(settings);
}

void TRemoteCommands::GetSettings(TCall& call, int32_t, int32_t) {
  // The settings are collected before the ready message, so that only the writing is left once the
  // controlling program has been told to read.
  const TRemoteSettings settings = host_.Settings();
  call.Ready();
  if (call.Ok() && !WriteRemoteSettings(link_.Replies(), settings)) call.StreamFailed(link_.Replies());
}

void TRemoteCommands::ControllerName(TCall& call, int32_t, int32_t) {
  std::string name;
  // A failed read is reported, and the name read so far (empty) is taken.
  call.ReadText(name);
  // The lock is taken after the read, so a slow read doesn't hold up events, which need the same
  // lock. It is recursive, so the host may call locking methods of the link from here.
  std::lock_guard<std::recursive_mutex> guard(link_.Lock());
  host_.SetControllerName(name);
}

void TRemoteCommands::ControllerString(TCall& call, int32_t, int32_t lParam) {
  std::string text;
  call.ReadText(text);
  std::lock_guard<std::recursive_mutex> guard(link_.Lock());
  // lParam is the id the text is stored under. As with the name, a failed read doesn't stop the
  // store.
  RemoteControlStrings().SetTextById(lParam, text);
}

void TRemoteCommands::Release(TCall&, int32_t, int32_t) {
  // The link goes first, so the host is told when Linked() is already false. From here on the
  // call's streams are the link's empty one, and a reply could no longer reach the controlling
  // program.
  link_.Release();
  host_.LinkReleased();
}

void TRemoteCommands::Windows(TCall&, int32_t code, int32_t lParam) {
  switch (code) {
    case rcShowMainWindow: host_.SetMainWindowVisible(lParam != 0); break;
    case rcMinimizeApplication: host_.MinimizeApplication(); break;
    case rcRestoreApplication: host_.RestoreApplication(); break;
    case rcShowRootWindowOnly:
      // Every subsystem window but the root's closes; the root's opens.
      if (TMacroBlock* root = host_.Root()) root->ShowRootWindowOnly();
      break;
    // The fallback serves rcBringToFront; another code routed here without its own case would also
    // bring the program to the front.
    default: host_.BringToFront(); break;
  }
}

void TRemoteCommands::ClosePopups(TCall&, int32_t code, int32_t lParam) {
  // The scheme's windows are closed before the popup closer starts. That command also fixes the
  // closer's mode at 1, while rcClosePopups passes its lParam on.
  if (code == rcCloseWindowsAndPopups) host_.CloseSchemeWindows();
  // The callback may run after this function has returned, when `call` no longer exists. It
  // therefore holds only the link and the host, and both must outlive the closer.
  TRemoteLink* link = &link_;
  TRemoteCommandHost* host = &host_;
  // The reply comes when the closer has finished, maybe some messages later.
  host_.ClosePopups(code == rcCloseWindowsAndPopups ? 1 : lParam, [link, host] {
    // A call of its own gives the late reply a fresh ok_. Its constructor also clears the failure
    // texts of both streams.
    TCall finished(*link, *host);
    finished.Ready();
    finished.ReplyInt32(1);
  });
}

void TRemoteCommands::QueryModal(TCall& call, int32_t, int32_t) {
  call.Ready();
  call.ReplyInt32(host_.ModalWindowOpen() ? 1 : 0);
}

void TRemoteCommands::ShowBlock(TCall& call, int32_t, int32_t) {
  std::string name;
  if (!call.ReadText(name)) return;
  // An unknown block is passed over without a reply or an error. The host is given the name, not
  // the block found here.
  if (name.empty() || !RemoteBlockByFullName(host_.Root(), name)) return;
  host_.ShowBlock(name);
}

// --- Blocks ---

void TRemoteCommands::SetVar(TCall& call, int32_t, int32_t) {
  std::string block, var, value;
  // The || chain fixes the order on the stream as block, variable, value, and stops at the first
  // failed read.
  if (!call.ReadText(block) || !call.ReadText(var) || !call.ReadText(value)) return;
  // Taken only after the arguments have arrived, so the scheme isn't locked while the stream is
  // waited on. The lookup belongs under the hold as well, since the pointer it returns is used
  // there.
  TRemoteSchemeHold hold;
  if (TBlock* found = RemoteBlockByFullName(host_.Root(), block))
    found->SetVarValueTextByPath(var, value);
}

void TRemoteCommands::GetVar(TCall& call, int32_t, int32_t) {
  std::string block, var;
  if (!call.ReadText(block) || !call.ReadText(var)) return;
  // Stays empty when the block or the variable isn't found, and the reply is still sent. The
  // controlling program can't tell this from a variable whose value is empty, but it isn't left
  // waiting.
  std::string value;
  {
    TRemoteSchemeHold hold;
    if (TBlock* found = RemoteBlockByFullName(host_.Root(), block))
      if (found->FindVarByName(var)) value = found->GetVarValueTextByPath(var);
  }
  // The hold has ended with the scope above. A write that blocks until the other side reads would
  // otherwise keep the scheme locked.
  call.Ready();
  call.ReplyText(value);
}

void TRemoteCommands::BlockId(TCall& call, int32_t, int32_t) {
  std::string name;
  if (!call.ReadText(name)) return;
  // The reply is 0 when no block has the name.
  uint32_t id = 0;
  {
    TRemoteSchemeHold hold;
    if (TBlock* found = RemoteBlockByFullName(host_.Root(), name)) {
      // Must come before Id is read, so that the reply carries the id after this call and not the
      // one before it.
      found->EnsureId();
      id = found->Id;
    }
  }
  call.Ready();
  call.ReplyUInt32(id);
}

void TRemoteCommands::BlockById(TCall& call, int32_t, int32_t lParam) {
  std::string name;
  {
    TRemoteSchemeHold hold;
    TMacroBlock* root = host_.Root();
    TBlock* found = nullptr;
    // lParam 0 names the root itself; other values are searched for as unsigned ids. An id above
    // 2147483647 arrives as a negative lParam and is turned back by the cast: -1 looks for
    // 4294967295.
    if (root) found = lParam == 0 ? root : root->FindBlockById(static_cast<uint32_t>(lParam), true);
    if (found) name = found->GetFullName();
  }
  call.Ready();
  call.ReplyText(name);
}

void TRemoteCommands::RemoteMessage(TCall& call, int32_t, int32_t lParam) {
  // Cleared first, so that a message whose block sets no reply text doesn't return the text of an
  // earlier one.
  SetRemoteReplyText(std::string());
  std::string block, message;
  // Remains the result when no block has the name; otherwise the block's own answer replaces it.
  int32_t result = -1;
  if (call.ReadText(block) && call.ReadText(message)) {
    TRemoteSchemeHold hold;
    if (TBlock* found = RemoteBlockByFullName(host_.Root(), block))
      result = BlockCallRemoteMsg(found, message, lParam, RemoteControllerHooks()->ControllerName());
  }
  call.Ready();
  call.ReplyInt32(result);
  call.ReplyText(RemoteReplyText());
}

void TRemoteCommands::ListBlocks(TCall& call, int32_t, int32_t lParam) {
  std::string name;
  bool nested = false, prefixes = false;
  if (!call.ReadText(name) || !call.ReadBool(nested) || !call.ReadBool(prefixes)) return;
  std::vector<std::string> lines;
  {
    TRemoteSchemeHold hold;
    TBlock* found = RemoteBlockByFullName(host_.Root(), name);
    // The kind is tested before the cast to TMacroBlock. A missing block or one of another kind
    // leaves the list empty, and the reply is then the count 0 and an empty text.
    if (found && found->GetKind() == bkSubsystem)
      lines = ListRemoteBlocks(static_cast<TMacroBlock*>(found), static_cast<uint32_t>(lParam),
                               nested, prefixes);
  }
  std::string text;
  // Each line gets CR LF, the last one too: the names A and B give the count 2 and a text of 6
  // bytes.
  for (const std::string& line : lines) text += line + "\r\n";
  call.Ready();
  call.ReplyInt32(static_cast<int32_t>(lines.size()));
  call.ReplyText(text);
}

void TRemoteCommands::BlockPlace(TCall& call, int32_t, int32_t) {
  std::string name;
  if (!call.ReadText(name)) return;
  bool found = false;
  std::string parent;
  TERect rect;
  {
    TRemoteSchemeHold hold;
    TBlock* block = RemoteBlockByFullName(host_.Root(), name);
    // A block without a parent, such as the root, counts as not found, because the reply names the
    // parent.
    if (block && block->Parent) {
      found = true;
      parent = block->Parent->GetFullName();
      // The rectangle is taken at offset 0, 0 and scale 1.0, and depends on whether the program is
      // calculating at this moment.
      rect = block->GetDrawRect(0, 0, 1.0, host_.CalcState() != 0, false, false);
    }
  }
  call.Ready();
  call.ReplyBool(found);
  // The reply has two lengths: a lone false, or true followed by the parent's name and four
  // numbers. The reader must look at the flag before it reads on.
  if (!found) return;
  call.ReplyText(parent);
  call.ReplyInt32(rect.Left);
  call.ReplyInt32(rect.Top);
  // Edges are sent, not sizes: Left 10 and Width 30 give 10 and 40.
  call.ReplyInt32(rect.Left + rect.Width);
  call.ReplyInt32(rect.Top + rect.Height);
}

void TRemoteCommands::OperationSet(TCall& call, int32_t, int32_t lParam) {
  std::string name, set;
  if (!call.ReadText(name) || !call.ReadText(set)) return;
  int32_t count = 0;
  std::string names;
  {
    TRemoteSchemeHold hold;
    // Bit 2 of lParam is passed before bit 1, the reverse of DelayedRefresh, so lParam 1 sets only
    // the last argument. `names` is filled by the call and sent after the count; both keep their
    // empty values when the block is missing.
    if (TBlock* block = RemoteBlockByFullName(host_.Root(), name))
      count = block->RemoteOpSet(set, names, (lParam & 2) != 0, (lParam & 1) != 0);
  }
  call.Ready();
  call.ReplyInt32(count);
  call.ReplyText(names);
}

void TRemoteCommands::DelayedRefresh(TCall& call, int32_t, int32_t lParam) {
  std::string name;
  if (!call.ReadText(name)) return;
  TRemoteSchemeHold hold;
  // Here bit 1 is the first argument and bit 2 the second; lParam 3 sets both. There is no reply.
  if (TBlock* block = RemoteBlockByFullName(host_.Root(), name))
    block->DelayedWinRefresh((lParam & 1) != 0, (lParam & 2) != 0);
}

void TRemoteCommands::CloseWindow(TCall& call, int32_t, int32_t) {
  std::string name;
  if (!call.ReadText(name)) return;
  TBlock* block = RemoteBlockByFullName(host_.Root(), name);
  if (block && block->GetKind() == bkSubsystem) static_cast<TMacroBlock*>(block)->CloseOwnWindow();
  call.Ready();
  // The same 0 is sent whether or not a window was closed. It tells only that the command is over.
  call.ReplyInt32(0);
}

void TRemoteCommands::MenuFunction(TCall& call, int32_t, int32_t lParam) {
  int32_t data = 0, refresh = 0;
  std::string name;
  if (!call.ReadInt32(data) || !call.ReadText(name) || !call.ReadInt32(refresh)) return;
  TBlock* block = RemoteBlockByFullName(host_.Root(), name);
  // Nothing is queued for an unknown block, and this command sends no reply in either case.
  if (!block) return;
  // The model is called on the main thread between cycles.
  SyncActions().Add(new TSyncBlockMenuCommand(block, lParam, data, refresh != 0), false);
  // With no calculation running there are no cycles between which the action could be picked up,
  // so its execution is requested by a message.
  if (!EngineHost()->CalcIsRunning()) PostSyncActionsRequest(false);
}

void TRemoteCommands::ToolModule(TCall& call, int32_t, int32_t lParam) {
  std::string library, function, text;
  int32_t number = 0;
  if (!call.ReadText(library) || !call.ReadText(function) || !call.ReadText(text) ||
      !call.ReadInt32(number))
    return;
  // The stream brings the library before the function, but the call takes them the other way
  // round; both are strings, so the compiler wouldn't notice a swap.
  const bool done = ExecToolModule(lParam, function, library, true, text, number);
  call.Ready();
  call.ReplyInt32(done ? 1 : 0);
}

// --- Debug log ---

void TRemoteCommands::DebugLevel(TCall&, int32_t, int32_t lParam) { DebugLogChangeLevel(lParam); }

void TRemoteCommands::DebugFile(TCall& call, int32_t, int32_t lParam) {
  std::string name;
  call.ReadText(name);
  DebugLogSetFile(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  // Comes after the change of file, so the clearing happens with the new name in force.
  if (lParam != 0) DebugLogClear();
}
