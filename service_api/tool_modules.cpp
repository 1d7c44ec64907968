// Tool modules: loading through the model-library manager, the call under
// the scheme lock, unloading by answers, broadcasts, the module timer and
// the failure report of a module that throws.

#include "service_api/tool_modules.h"

#include <QString>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cstring>

#include "execution/block_call_stack.h"
#include "execution/dll_manager.h"
#include "execution/engine_host.h"
#include "execution/model_fault_guard.h"
#include "execution/scheme_lock.h"
#include "foundation/debug_log.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "service_api/model_text_results.h"

namespace {

// Finds, loads and calls tool modules and decides when their libraries are let go. A request
// becomes a description, for which the holder finds or loads a module and calls it under the
// scheme lock, inside a fault guard. The answer steers the module's life: zero, or anything but 1
// for broadcasts and the timer, unloads it, or marks it while a call of it is still running. A
// later sweep carries out the marks. This rests on the holder's List and CallStack and each
// module's CallDepth, which must stay balanced even after a crash.
constexpr int32_t kSiteToolModuleCall = 77;
const char* const kToolReportStars = "**************************************************";

TInstalledSlot<TToolModuleWindows> gToolWindows;

// Replaces the first %s only and does not look into the inserted value, so a %s inside a title or
// debug text stays as it is. A text without %s comes back unchanged.
std::string ToolFillPercentS(std::string text, const std::string& value) {
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

std::string ToolDualText(const TDualString& s) { return DualStringText(s).toStdString(); }

// The debug paragraph is left out when there is no debug text; the closing advice explains what
// the two buttons do.
std::string ToolBoxText(const std::string& title, const std::string& mode,
                        const std::string& library, const std::string& function,
                        const std::string& debugText) {
  std::string text =
      TranslatedMessage("Messages", "ToolModuleExceptionBegin", 2,
                        u"Функция модуля расширения \"%TITLE\" в режиме %MODE вызвала неустранимую "
                        u"ошибку.\nМодуль: %MODULE\nФункция: %FUNCTION",
                        "%TITLE", title.c_str(), "%MODE", mode.c_str(), "%MODULE", library.c_str(),
                        "%FUNCTION", function.c_str());
  if (!debugText.empty())
    text += "\n" + ToolFillPercentS(TranslatedText("Messages", "ToolModuleExceptionDebug", 2,
                                                   u"\nОтладочный текст: %s"),
                                    debugText);
  text += "\n" + TranslatedText("Messages", "ToolModuleExceptionEndContinue", 2,
                                u"\nРекомендуется нажать \"OK\" для завершения работы "
                                u"программы.\nЕсли имеются несохраненные данные, то нажатие "
                                u"кнопки \"Отмена\" позволит продолжить работу, но при этом "
                                u"стабильность системы не гарантируется.");
  return text;
}

// After the lock is released. Unattended runs show nothing, but the failure
// is still logged, the calculation stopped and the controlling program told.
void ReportToolModuleFailure(const TServiceExtension& module, int32_t mode) {
  const TDllFunctionPair& pair = module.References.CallSlot();
  const std::string title = module.ReportTitle();
  const std::string modeName = ToolModuleModeName(mode);
  const std::string library = ToolDualText(pair.File);
  const std::string function = ToolDualText(pair.Func);
  const std::string debugText = ModelDebugText();
  const std::string entry = ToolModuleLogEntry(title, modeName, library, function, debugText);
  if (LogLevel.load() != 0) {
    // The indent is set to 0 so that the entry starts at the margin, then put back for the log
    // lines of the work still in progress.
    const int32_t indent = LogIndent.exchange(0);
    DebugLogWriteStr(QString::fromStdString(entry), true);
    LogIndent.store(indent);
  }
  TEngineHost* host = EngineHost();
  // Both settings suppress the box, but only an unattended run also passes the entry to the host.
  // With no one to ask, the calculation is stopped in either case.
  if (UnattendedRun || NoMessageBoxes) {
    if (host->CalcMode()) host->StopCalc();
    if (UnattendedRun) host->ModelFailureNotice(entry);
    return;
  }
  const std::string text = ToolBoxText(title, modeName, library, function, debugText);
  // An installed failure window takes the place of the plain message box and must answer with the
  // same numbers.
  const int answer = gToolWindows.Current().Failure ? gToolWindows.Current().Failure(text)
                                                    : ShowMessageBoxUtf8Str(text, nullptr, 0x11);
  // 1 is the OK button, which the text offers for ending the program; any other answer lets it go
  // on.
  if (answer == 1) {
    host->EndProgram(1);
    return;
  }
  // When the user goes on, the calculation is stopped, except after a call made for the
  // controller.
  if (host->CalcMode() && mode != kToolModeControllerCall) host->StopCalc();
}

// 2 while the calculation runs, 1 in calculation mode without running, 0 otherwise. Running is
// tested first, as it is the narrower state.
int32_t ToolProgramState() {
  TEngineHost* host = EngineHost();
  if (host->CalcIsRunning()) return 2;
  return host->CalcMode() ? 1 : 0;
}

// A description named by library and function, made for one call when no
// description file names them.
bool IdentifyToolModule(int32_t flags, const std::string& name, const std::string& library,
                        TToolModuleDescription& scratch, const TToolModuleDescription*& found) {
  // On success found points into the description list or at scratch, so the caller must keep
  // scratch alive as long as it uses found.
  found = nullptr;
  switch (flags & kToolIdentifyMask) {
    case 0: {
      if (name.empty() || library.empty()) return false;
      // Libraries are compared by the library manager's key for the expanded path, functions by
      // their exact name.
      const QString wanted =
          DLLManager().KeyOf(ExpandModelLibraryPath(QString::fromStdString(library)));
      for (const TToolModuleDescription& d : ToolModuleDescriptions()) {
        QString file;
        std::string function;
        if (d.Function.NativeNames(file, function) && function == name &&
            TDLLManager::KeyOf(file) == wanted) {
          found = &d;
          return true;
        }
      }
      // No listed description matches, so the names given are used as they are. This succeeds even
      // for a library that does not exist; the failure shows when it is loaded.
      scratch = TToolModuleDescription();
      scratch.Function.Pair64.File.SetUtf8(library);
      scratch.Function.Pair64.Func.SetUtf8(name);
      found = &scratch;
      return true;
    }
    // Service names are looked up in the list alone: the library is ignored and an unknown name is
    // refused. The first match wins.
    case ZPX_TOOL_BYSERVICENAME:
      for (const TToolModuleDescription& d : ToolModuleDescriptions())
        if (d.ServiceName == name) {
          found = &d;
          return true;
        }
      return false;
    default:
      return false;
  }
}

// Null stays null, so gaps in a caller's string array keep their positions.
char* ToolAllocUtf8(const ZPX_WCHAR* s) {
  return s ? AllocModelTextA(ModelTextW(s), false, nullptr) : nullptr;
}

ZPX_WCHAR* ToolAllocUtf16(const char* s) {
  return s ? AllocModelTextW(ModelTextA(s), false, nullptr) : nullptr;
}

}  // namespace

std::vector<TToolModuleDescription>& ToolModuleDescriptions() {
  static std::vector<TToolModuleDescription> descriptions;
  return descriptions;
}

TToolModuleWindows InstallToolModuleWindows(TToolModuleWindows windows) {
  return gToolWindows.Install(windows);
}

TToolInfoWindowFn ToolModuleInfoWindow() { return gToolWindows.Current().Info; }
TToolFailureBoxFn ToolModuleFailureBox() { return gToolWindows.Current().Failure; }
TToolInfoWindowFn ToolModuleErrorWindow() { return gToolWindows.Current().Error; }

bool RunToolModuleCommand(const TToolModuleDescription& description) {
  if (ServiceExtensions().CallByDescription(&description, ZPX_TOOLM_EXECUTE, nullptr, nullptr))
    return true;
  // This object is never loaded; it exists to build the title for the message. It needs no holder,
  // because without a function its destructor makes no cleanup call.
  TServiceExtension named(nullptr);
  named.References = description.Function;
  named.Title = QString::fromStdString(description.Title).trimmed().toStdString();
  const std::string text = ToolFillPercentS(
      TranslatedText("Messages", "ToolLoadError", 2,
                     u"Невозможно загрузить модуль \"%s\", проверьте правильность задания его "
                     u"функции и библиотеки"),
      named.ReportTitle());
  // Without an installed error window the plain message box is used.
  if (const TToolInfoWindowFn errorBox = ToolModuleErrorWindow())
    errorBox(std::string(), text);
  else
    ShowMessageBoxUtf8Str(text, nullptr, 0x10);
  return false;
}

std::string ToolModuleModeName(int32_t mode) {
  // The mode is the index into this table, so its order must follow the mode numbers. Mode 3 gives
  // "ZPX_TOOLM_EXECUTE (3)", and mode 12, outside the table, gives "12".
  static const char* const names[] = {"ZPX_TOOLM_INIT",       "ZPX_TOOLM_CLEANUP",
                                      "ZPX_TOOLM_SETUP",      "ZPX_TOOLM_EXECUTE",
                                      "ZPX_TOOLM_MODECHANGE", "ZPX_TOOLM_TIMER"};
  if (mode >= 0 && mode <= 5) return std::string(names[mode]) + " (" + std::to_string(mode) + ")";
  return std::to_string(mode);
}

// Lines end in \r\n here, for the log, while the box text uses \n. The debug line is left out when
// empty.
std::string ToolModuleLogEntry(const std::string& title, const std::string& mode,
                               const std::string& library, const std::string& function,
                               const std::string& debugText) {
  std::string entry = kToolReportStars;
  entry += "\r\nНЕУСТРАНИМАЯ ОШИБКА в модуле расширения " + title;
  entry += "\r\n  Режим вызова: " + mode;
  entry += "\r\n  Библиотека: " + library;
  entry += "\r\n  Функция: " + function;
  if (!debugText.empty()) entry += "\r\n  Отладочный текст: " + debugText;
  entry += "\r\n";
  entry += kToolReportStars;
  return entry;
}

// --- TServiceExtension ---

TServiceExtension::~TServiceExtension() { Unload(); }

// A module without a title is shown as function@library.
std::string TServiceExtension::ReportTitle() const {
  if (!Title.empty()) return Title;
  const TDllFunctionPair& pair = References.CallSlot();
  return ToolDualText(pair.Func) + "@" + ToolDualText(pair.File);
}

int32_t TServiceExtension::Call(int32_t mode, void* param) {
  // A module that is not loaded answers 0, as does one that crashed.
  if (!Function) return 0;
  int32_t answer = 0;
  bool failed = false;
  // The lock covers the module's code and the changes to the call stack; it is released before a
  // failure is reported, since that may wait on a message box.
  SB_Acquire(kSiteToolModuleCall);
  InfoText.clear();
  Holder->CallStack.push_back(this);
  // The depth counts calls of this module in progress, nested ones included. While it is above
  // zero DropOrMark will not delete the object.
  ++CallDepth;
  // The state and the text pointers are set anew for each call, as the program's mode and the
  // description may have changed since the last one.
  Data.ZPXMode = ToolProgramState();
  Data.ServiceNameA = ServiceName.Utf8Chars();
  Data.ServiceNameW = ServiceName.WideChars();
  Data.DataFileA = DataFile.Utf8Chars();
  Data.DataFileW = DataFile.WideChars();
  // The guarded function receives one context pointer, so the arguments and the answer travel
  // together in this structure.
  struct TToolModuleCallArgs {
    ZPX_TOOLFUNC Function;
    int32_t Mode;
    ZPX_TOOLMODULEDATA* Data;
    void* Param;
    int32_t Answer;
  } call{Function, mode, &Data, param, 0};
  // The height before this call's own entry. With 2 entries before, this call makes 3; if a crash
  // leaves 5, the loop below cuts back to 3 and the last pop restores 2.
  const size_t stackSize = Holder->CallStack.size() - 1;
  TBFStack& blockCalls = BFStack();
  // Noted before the call so that a crash can be followed by cutting the block-call stack back to
  // where it stood.
  const int32_t blockCallDepth = blockCalls.Count();
  TModelFault fault;
  failed = !RunGuarded(
      [](void* context) {
        auto* args = static_cast<TToolModuleCallArgs*>(context);
        args->Answer = args->Function(args->Mode, args->Data, args->Param);
      },
      &call, fault);
  answer = call.Answer;
  // Block calls a crash jumped over.
  if (failed && blockCalls.Count() > blockCallDepth) blockCalls.Truncate(blockCallDepth);
  // Nested calls of modules a crash jumped over left their entries and
  // their depths.
  while (Holder->CallStack.size() > stackSize + 1) {
    TServiceExtension* cut = Holder->CallStack.back();
    Holder->CallStack.pop_back();
    // Without this a module jumped over by the crash would seem in call for good and could not be
    // unloaded.
    if (cut && cut->CallDepth > 0) --cut->CallDepth;
  }
  if (!Holder->CallStack.empty()) Holder->CallStack.pop_back();
  if (CallDepth > 0) --CallDepth;
  SB_Release();
  if (failed) {
    // A failure while reporting must not reach the code that called the module.
    try {
      ReportToolModuleFailure(*this, mode);
    } catch (...) {
    }
    // 0 makes CallByDescription, NotifyAll and OnTimer drop the module after a crash.
    answer = 0;
  }
  return answer;
}

bool TServiceExtension::Load() {
  // Whatever was loaded before gets its cleanup call and is released first, so Load can be
  // repeated.
  Unload();
  bool incompatible = false;
  void* module = nullptr;
  TDllFunction resolved;
  void* address = nullptr;
  try {
    address = resolved.Resolve(References, module, &incompatible, nullptr);
  } catch (...) {
    address = nullptr;
  }
  // Resolve hands back the library apart from the address. Without a library there is nothing to
  // release; with one but no usable function it must be released below.
  if (!module) return false;
  if (incompatible || !address) {
    ReleaseModelLibrary(module);
    return false;
  }
  // Both fields must be set before the INIT call, because Call does nothing without a function.
  // The answer to INIT is not looked at: a module that resolves counts as loaded.
  Library = module;
  Function = reinterpret_cast<ZPX_TOOLFUNC>(address);
  CallDepth = 0;
  UnloadRequested = false;
  Call(ZPX_TOOLM_INIT, nullptr);
  return true;
}

void TServiceExtension::Unload() {
  // The timer goes first, so that it cannot fire into a module that is being cleaned up.
  delete Timer;
  Timer = nullptr;
  // Cleanup has to run while the library is still held, as its code is inside it.
  if (Function) Call(ZPX_TOOLM_CLEANUP, nullptr);
  try {
    ReleaseModelLibrary(Library);
  } catch (...) {
  }
  Library = nullptr;
  Function = nullptr;
  CallDepth = 0;
  UnloadRequested = false;
}

void TServiceExtension::SetDescription(const TToolModuleDescription& description) {
  // New function references mean another library or function, so the old one is unloaded; a change
  // of title, service name or data file alone leaves the module loaded.
  if (!References.Pair32.SameAs(description.Function.Pair32) ||
      !References.Pair64.SameAs(description.Function.Pair64))
    Unload();
  References = description.Function;
  QString title = QString::fromStdString(description.Title).trimmed();
  Title = title.toStdString();
  ServiceName.SetUtf8(description.ServiceName);
  DataFile.SetUtf8(description.DataFile);
}

void TServiceExtension::SetTimer(uint32_t interval) {
  // The timer object is kept when stopped, so a later interval reuses it along with its tag.
  if (interval == 0) {
    if (Timer) Timer->stop();
    return;
  }
  if (!Timer) {
    const int32_t tag = Holder->NextTimerTag();
    Timer = new QTimer;
    Timer->setObjectName(QStringLiteral("ExtensionTimer%1").arg(tag));
    Timer->setProperty("tag", tag);
    // The handler gets the timer, not the module, and the holder looks up the owner. A module
    // already taken out of List is thus not called.
    TServiceExtensionHolder* holder = Holder;
    QTimer* timer = Timer;
    QObject::connect(Timer, &QTimer::timeout, [holder, timer] { holder->OnTimer(timer); });
  }
  // QTimer takes a signed int: 0xFFFFFFFF is cut to 2147483647 instead of turning negative.
  Timer->setInterval(static_cast<int>(std::min<uint32_t>(interval, 0x7FFFFFFF)));
  Timer->start();
}

// --- TServiceExtensionHolder ---

// Never destroyed: freeing modules after the library manager has gone
// would call into unloaded code. The program frees them at its end.
TServiceExtensionHolder& ServiceExtensions() {
  static auto* holder = new TServiceExtensionHolder;
  return *holder;
}

int32_t TServiceExtensionHolder::LoadedCount() const {
  return static_cast<int32_t>(
      std::count_if(List.begin(), List.end(), [](TServiceExtension* m) { return m != nullptr; }));
}

int32_t TServiceExtensionHolder::NextTimerTag() const {
  // One more than the largest tag in use, stopped timers included: tags 1 and 3 give 4, and no
  // timers give 1.
  int32_t largest = 0;
  for (TServiceExtension* module : List)
    if (module && module->Timer)
      largest = std::max(largest, module->Timer->property("tag").toInt());
  return largest + 1;
}

// A loaded module with the same functions is reused with the title and names it already has. The
// description is not read after Load begins, so module code may rebuild the description list
// meanwhile.
TServiceExtension* TServiceExtensionHolder::FindOrLoad(const TToolModuleDescription* description) {
  if (!description) return nullptr;
  for (TServiceExtension* module : List)
    if (module && module->Loaded() && module->References.SameAs(description->Function))
      return module;
  auto* module = new TServiceExtension(this);
  // An empty slot is reused before the list grows. The module is entered before loading, so List
  // already holds it while its INIT call runs.
  auto slot = std::find(List.begin(), List.end(), nullptr);
  if (slot != List.end())
    *slot = module;
  else
    List.push_back(module);
  module->SetDescription(*description);
  if (module->Load()) return module;
  Discard(module);
  TrimList();
  return nullptr;
}

// The slot is set to null instead of being erased, so that loops running over List by index keep
// their place. The entry is out of List and CallStack before the delete, because the cleanup call
// may come back to the holder.
void TServiceExtensionHolder::Discard(TServiceExtension* module) {
  auto entry = std::find(List.begin(), List.end(), module);
  if (entry != List.end()) *entry = nullptr;
  CallStack.erase(std::remove(CallStack.begin(), CallStack.end(), module), CallStack.end());
  delete module;  // unloads
}

void TServiceExtensionHolder::DropOrMark(TServiceExtension* module) {
  // Deleting a module in call would pull the code from under its own frames; the mark leaves it to
  // Sweep.
  if (module->CallDepth > 0) {
    module->UnloadRequested = true;
    return;
  }
  Discard(module);
}

// Empty slots are taken off the end only; those in the middle wait for FindOrLoad to reuse them.
void TServiceExtensionHolder::TrimList() {
  while (!List.empty() && List.back() == nullptr) List.pop_back();
  if (List.empty()) {
    List.shrink_to_fit();
    CallStack.shrink_to_fit();
  }
}

// Carries out the unloads that DropOrMark put off. It walks a copy, because Discard runs cleanup
// code that may change List.
void TServiceExtensionHolder::Sweep() {
  for (TServiceExtension* module : std::vector<TServiceExtension*>(List))
    if (module && module->UnloadRequested && module->CallDepth == 0 &&
        std::find(List.begin(), List.end(), module) != List.end())
      Discard(module);
  TrimList();
}

// True means that the module was found or loaded and called, whatever it answered. The info text
// is emptied even when loading fails.
bool TServiceExtensionHolder::CallByDescription(const TToolModuleDescription* description,
                                                int32_t mode, std::string* info, void* param) {
  TServiceExtension* module = FindOrLoad(description);
  if (info) info->clear();
  if (!module) return false;
  const int32_t answer = module->Call(mode, param);
  // Copied before the module can be dropped, since dropping deletes the object that holds the
  // text.
  if (info) *info = module->InfoText;
  // The sweep also runs after a non-zero answer: an inner call that asked
  // for the unload is carried out as soon as the outer call has returned.
  if (answer == 0) DropOrMark(module);
  Sweep();
  return true;
}

void TServiceExtensionHolder::NotifyAll(int32_t mode, void* param) {
  // The size is read on each pass because a called module may load others; those added at the end
  // are then notified as well.
  for (size_t i = 0; i < List.size(); ++i) {
    TServiceExtension* module = List[i];
    if (!module) continue;
    // The call may have led to this module being discarded, so it is looked up in List before it
    // is touched again. Any answer but 1, also 0 after a crash, drops it.
    if (module->Call(mode, param) != 1 && std::find(List.begin(), List.end(), module) != List.end())
      DropOrMark(module);
  }
  Sweep();
}

void TServiceExtensionHolder::FreeAll() {
  // A module whose call is still in progress (it had the scheme unloaded
  // from inside its call) is unloaded by the sweep after that call returns.
  for (TServiceExtension* module : std::vector<TServiceExtension*>(List))
    if (module && std::find(List.begin(), List.end(), module) != List.end()) DropOrMark(module);
  TrimList();
}

void TServiceExtensionHolder::OnTimer(QTimer* timer) {
  for (TServiceExtension* module : List)
    if (module && module->Timer == timer) {
      // Module code may change List during this call, so the loop is left right after handling the
      // timer's owner.
      if (module->Call(ZPX_TOOLM_TIMER, nullptr) != 1 &&
          std::find(List.begin(), List.end(), module) != List.end())
        DropOrMark(module);
      Sweep();
      return;
    }
}

// --- The operations behind the service functions ---

bool ExecToolModule(int32_t flags, const std::string& name, const std::string& library,
                    bool fromController, const std::string& text, int32_t value) {
  // The low byte selects the kind of call: 0 executes, 1 runs the setup and shows its info text, 2
  // passes a text and a value. IdentifyToolModule reads the way of naming from other bits of
  // flags.
  const int32_t kind = flags & 0xFF;
  if (kind > 2) return false;
  TToolModuleDescription scratch;
  const TToolModuleDescription* description = nullptr;
  if (!IdentifyToolModule(flags, name, library, scratch, description)) return false;
  TServiceExtensionHolder& holder = ServiceExtensions();
  switch (kind) {
    case 0:
      // The outcome is not looked at: this function answers true once a description was found,
      // even if the library then fails to load.
      holder.CallByDescription(description, ZPX_TOOLM_EXECUTE, nullptr, nullptr);
      break;
    case 1: {
      std::string info;
      holder.CallByDescription(description, ZPX_TOOLM_SETUP, &info, nullptr);
      // Shown only when the module reported a text during the call and a window is installed for
      // it.
      if (!info.empty() && ToolModuleInfoWindow())
        ToolModuleInfoWindow()(TranslatedText(nullptr, "ToolModuleAbout", 2, u"О модуле"), info);
      break;
    }
    default: {
      // Holds both encodings of the text. The record only borrows their pointers, so they stay
      // valid until the call returns and no longer.
      TDualString both;
      both.SetUtf8(text);
      ZPX_TOOLCALLDATA record{};
      record.StringA = both.Utf8Chars();
      record.StringW = both.WideChars();
      record.Value = value;
      holder.CallByDescription(description,
                               fromController ? kToolModeControllerCall : kToolModeStringCall,
                               nullptr, &record);
      break;
    }
  }
  return true;
}

bool ExecToolModuleExt(int32_t flags, const std::string& name, const std::string& library,
                       bool utf8Caller, ZPX_TOOLEXTCALLDATA* record) {
  if (!record || record->servSize < static_cast<int32_t>(offsetof(ZPX_TOOLEXTCALLDATA, Result) + 4))
    return false;
  // Both input pointers are noted, as one of them is replaced for the call and must be given back
  // unchanged.
  char** callerA = record->InStringsA;
  ZPX_WCHAR** callerW = record->InStringsW;
  // The outputs are cleared before the tool is looked up, so a failed lookup leaves an empty
  // result and not old pointers.
  record->NOutStrings = 0;
  record->OutStringsA = nullptr;
  record->OutStringsW = nullptr;
  record->Result = 0;
  TToolModuleDescription scratch;
  const TToolModuleDescription* description = nullptr;
  if (!IdentifyToolModule(flags, name, library, scratch, description)) return false;
  // The other encoding of the inputs, for this call only.
  std::vector<char*> tempA;
  std::vector<ZPX_WCHAR*> tempW;
  const int32_t n = record->NInStrings;
  if (n > 0 && utf8Caller && callerA) {
    for (int32_t i = 0; i < n; ++i) tempW.push_back(ToolAllocUtf16(callerA[i]));
    // The address is taken after the loop, because adding elements may move the vector's storage.
    record->InStringsW = tempW.data();
  } else if (n > 0 && !utf8Caller && callerW) {
    for (int32_t i = 0; i < n; ++i) tempA.push_back(ToolAllocUtf8(callerW[i]));
    record->InStringsA = tempA.data();
  }
  // True only when the tool function was found and called: a library or
  // function that cannot be loaded is no success for the caller.
  const bool called =
      ServiceExtensions().CallByDescription(description, kToolModeExtCall, nullptr, record);
  // The caller's arrays are put back before the converted strings are freed, so the record is not
  // left pointing at freed memory.
  record->InStringsA = callerA;
  record->InStringsW = callerW;
  for (char* s : tempA) zpxFree(s);
  for (ZPX_WCHAR* s : tempW) zpxFree(s);
  CompleteToolExtOutStrings(record);
  return called;
}

// Gives the caller the outputs in both encodings when the module filled one. If both or neither
// are set, nothing is changed.
void CompleteToolExtOutStrings(ZPX_TOOLEXTCALLDATA* record) {
  if (!record || record->servSize < static_cast<int32_t>(offsetof(ZPX_TOOLEXTCALLDATA, Result) + 4))
    return;
  const int32_t out = record->NOutStrings;
  if (out > 0 && record->OutStringsW && !record->OutStringsA) {
    // The array comes from zpxAllocate because zpxClearExecToolExtResults frees it, and its
    // strings, with zpxFree.
    auto** a = static_cast<char**>(zpxAllocate(out * static_cast<int32_t>(sizeof(char*))));
    for (int32_t i = 0; i < out; ++i) a[i] = ToolAllocUtf8(record->OutStringsW[i]);
    record->OutStringsA = a;
  } else if (out > 0 && record->OutStringsA && !record->OutStringsW) {
    auto** w =
        static_cast<ZPX_WCHAR**>(zpxAllocate(out * static_cast<int32_t>(sizeof(ZPX_WCHAR*))));
    for (int32_t i = 0; i < out; ++i) w[i] = ToolAllocUtf16(record->OutStringsA[i]);
    record->OutStringsW = w;
  }
}

void ExecToolModuleDelayed(int32_t flags, const std::string& name, const std::string& library,
                           const std::string& text) {
  TToolModuleDescription scratch;
  const TToolModuleDescription* description = nullptr;
  if (!IdentifyToolModule(flags, name, library, scratch, description)) return;
  // The parameter goes to the module as a writable pointer, so it gets its own copy, valid for
  // this call alone.
  std::string copy = text;
  ServiceExtensions().CallByDescription(description, kToolModeDelayedCall, nullptr, copy.data());
}
