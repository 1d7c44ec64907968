#pragma once
// Tool modules: functions in outside libraries that add service commands
// and background services. A module is loaded on first use, called with a
// mode and a record under the scheme lock, told about mode switches and the
// scheme's save, load and unload, may run a timer of its own, and is
// unloaded when it answers a call with 0 (a broadcast or timer call with
// anything but 1). A module deciding to go while an outer call of it still
// runs is unloaded once that call has returned.

class QTimer;

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/dual_string.h"
#include "scheme/dll_function.h"
#include "service_api/zpx_model_api.h"

// One tool module as its description file names it.
struct TToolModuleDescription {
  TDllFunction Function;  // both (library, function) pairs
  std::string Title;      // display name
  std::string ServiceName;
  std::string DataFile;
};

// The usable tool-module descriptions (filled by the description reader).
std::vector<TToolModuleDescription>& ToolModuleDescriptions();

class TServiceExtensionHolder;

class TServiceExtension {
 public:
  explicit TServiceExtension(TServiceExtensionHolder* holder) : Holder(holder) {}
  ~TServiceExtension();
  TServiceExtension(const TServiceExtension&) = delete;
  TServiceExtension& operator=(const TServiceExtension&) = delete;

  // The module's answer; 0 without a function. Exceptions answer 0 after
  // the failure report.
  int32_t Call(int32_t mode, void* param);
  bool Load();
  void Unload();
  void SetDescription(const TToolModuleDescription& description);
  // Nonzero creates (or re-arms) the timer; 0 disables it.
  void SetTimer(uint32_t interval);
  // The title, or "function@library" without one.
  std::string ReportTitle() const;
  bool Loaded() const { return Function != nullptr; }

  TServiceExtensionHolder* Holder;
  void* Library = nullptr;
  ZPX_TOOLFUNC Function = nullptr;
  ZPX_TOOLMODULEDATA Data{};
  TDllFunction References;
  std::string Title;
  TDualString ServiceName;
  TDualString DataFile;
  QTimer* Timer = nullptr;
  int32_t CallDepth = 0;
  bool UnloadRequested = false;
  std::string InfoText;
};

class TServiceExtensionHolder {
 public:
  TServiceExtensionHolder() = default;
  ~TServiceExtensionHolder() { FreeAll(); }
  TServiceExtensionHolder(const TServiceExtensionHolder&) = delete;
  TServiceExtensionHolder& operator=(const TServiceExtensionHolder&) = delete;

  TServiceExtension* FindOrLoad(const TToolModuleDescription* description);
  // False only when the module was neither found nor loaded. `info` (may
  // be null) receives the module's info text.
  bool CallByDescription(const TToolModuleDescription* description, int32_t mode, std::string* info,
                         void* param);
  // Broadcasts: mode 4 at mode switches and run start and end, 6 and 7
  // around a save, 8 at a scheme unload (then FreeAll unless the modules
  // are kept), 9 after a load.
  void NotifyAll(int32_t mode, void* param);
  // Unloads every module (each gets CLEANUP); at scheme unload and at the
  // program's end.
  void FreeAll();
  TServiceExtension* CurrentModule() const {
    return CallStack.empty() ? nullptr : CallStack.back();
  }
  void OnTimer(QTimer* timer);
  // Loaded modules (entries may be null).
  const std::vector<TServiceExtension*>& Modules() const { return List; }
  int32_t LoadedCount() const;

 private:
  friend class TServiceExtension;
  void Discard(TServiceExtension* module);
  // Unloads, or marks while the module is inside a call.
  void DropOrMark(TServiceExtension* module);
  void Sweep();
  void TrimList();
  int32_t NextTimerTag() const;

  std::vector<TServiceExtension*> List;
  std::vector<TServiceExtension*> CallStack;
};

// The program's holder.
TServiceExtensionHolder& ServiceExtensions();

// Identification bits of the flags.
constexpr int32_t kToolIdentifyMask = 0x300;

// The operation behind zpxExecToolA/W (and a controlling program's command).
bool ExecToolModule(int32_t flags, const std::string& name, const std::string& library,
                    bool fromController, const std::string& text, int32_t value);
// The operation behind zpxExecToolExtA/W: true when the tool function was
// found and called (mode 12), whatever it answered.
bool ExecToolModuleExt(int32_t flags, const std::string& name, const std::string& library,
                       bool utf8Caller, ZPX_TOOLEXTCALLDATA* record);
// After a module's extended call: when the record covers Result and holds
// out strings in one encoding only, the other is added as an array of
// converted copies (array and strings from zpxAllocate).
void CompleteToolExtOutStrings(ZPX_TOOLEXTCALLDATA* record);
void ExecToolModuleDelayed(int32_t flags, const std::string& name, const std::string& library,
                           const std::string& text);

// The service menu's command of a module: mode 3; a module that cannot be
// loaded is reported ("ToolLoadError") and false returned.
bool RunToolModuleCommand(const TToolModuleDescription& description);

// The text window of an about request ("ToolModuleAbout" caption), the
// failure box (its answer: 1 OK, 2 Cancel) and the error message box.
// Installed by the shell; tests record them. Null: the plain message box.
using TToolInfoWindowFn = void (*)(const std::string& caption, const std::string& text);
using TToolFailureBoxFn = int (*)(const std::string& text);
struct TToolModuleWindows {
  TToolInfoWindowFn Info = nullptr;
  TToolFailureBoxFn Failure = nullptr;
  TToolInfoWindowFn Error = nullptr;
};
// Installs the windows and gives back the ones they replace.
TToolModuleWindows InstallToolModuleWindows(TToolModuleWindows windows);
TToolInfoWindowFn ToolModuleInfoWindow();
TToolFailureBoxFn ToolModuleFailureBox();
TToolInfoWindowFn ToolModuleErrorWindow();

// The report's texts.
std::string ToolModuleModeName(int32_t mode);
std::string ToolModuleLogEntry(const std::string& title, const std::string& mode,
                               const std::string& library, const std::string& function,
                               const std::string& debugText);
