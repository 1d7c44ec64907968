// Service functions around tool modules: direct, extended and delayed
// calls, the current module's info text and timer, and freeing the results
// of an extended call.

#include <QString>

#include <cstring>
#include <string>

#include "execution/engine_host.h"
#include "execution/sync_action_kinds.h"
#include "execution/sync_actions.h"
#include "foundation/utf_codec.h"
#include "model_api/record_reach.h"
#include "scheme/macro_block.h"
#include "service_api/calc_control_host.h"
#include "service_api/service_handles.h"
#include "service_api/system_bitmap_tiles.h"
#include "service_api/tool_modules.h"
#include "service_api/zpx_model_api.h"

namespace {

// Offers tool-module calls to models in UTF-8 and wide forms, both of which turn their texts into
// UTF-8 strings and share one helper per kind of call. A string call runs at once on the main
// thread and is queued from any other; a delayed call is queued from every thread; an extended
// call is refused off the main thread. The info text and timer functions act on the module whose
// call is in progress, and the system-bitmap functions pass a checked record to an installed
// saver.
std::string ToolServiceUtf8(const char* s) { return s ? std::string(s) : std::string(); }

// Null gives an empty string, so the helpers below need not tell a missing text from an empty one.
// The text must end with a zero unit, as its length is counted here.
std::string ToolServiceUtf8(const ZPX_WCHAR* s) {
  if (!s) return std::string();
  qsizetype n = 0;
  while (s[n]) ++n;
  return QString::fromUtf16(s, n).toStdString();
}

// A tool call handed to the main thread: a string call made off it, or a
// delayed call (mode 13).
class TSyncCallTool : public TSyncAction {
 public:
  // The action holds its own strings because the caller's pointers may be gone by the time it
  // runs.
  TSyncCallTool(bool delayed, int32_t flags, std::string name, std::string library,
                std::string text, int32_t value)
      : Delayed(delayed),
        Flags(flags),
        Name(std::move(name)),
        Library(std::move(library)),
        Text(std::move(text)),
        Value(value) {}
  // The tool's own answer is dropped: whoever queued the call has long had its return value.
  bool Execute(bool) override {
    if (Delayed)
      ExecToolModuleDelayed(Flags, Name, Library, Text);
    else
      ExecToolModule(Flags, Name, Library, false, Text, Value);
    return true;
  }
  int32_t KindId() const override { return skCallTool; }

  bool Delayed;
  int32_t Flags;
  std::string Name;
  std::string Library;
  std::string Text;
  // Used by string calls; delayed calls carry 0 and do not pass it on.
  int32_t Value;
};

// Answers 1 when the call was accepted on the main thread, 2 when it was queued from another
// thread and its outcome is still unknown, and 0 when it was refused or threw.
int32_t ExecToolService(int32_t flags, std::string name, std::string library, int32_t value,
                        std::string text) {
  try {
    if (!OnEngineMainThread()) {
      SyncActions().Add(new TSyncCallTool(false, flags, std::move(name), std::move(library),
                                          std::move(text), value),
                        false);
      return 2;
    }
    return ExecToolModule(flags, name, library, false, text, value) ? 1 : 0;
  } catch (...) {
    // Exceptions end here, since the callers are C functions used from model code.
    return 0;
  }
}

int32_t ExecToolExtService(int32_t flags, const std::string& name, const std::string& library,
                           bool utf8, ZPX_TOOLEXTCALLDATA* record) {
  try {
    // Such a call is not queued, because its results go into the caller's record and must be there
    // on return. The record is left untouched, so its output fields mean nothing after this 0.
    if (!OnEngineMainThread()) return 0;
    return ExecToolModuleExt(flags, name, library, utf8, record) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void ExecToolDelayedService(int32_t flags, std::string name, std::string library,
                            std::string text) {
  try {
    SyncActions().Add(
        new TSyncCallTool(true, flags, std::move(name), std::move(library), std::move(text), 0),
        false);
    // The call waits in the queue even when made on the main thread, which then asks for a queue
    // run; other threads only add it.
    if (OnEngineMainThread()) CalcControlHost()->PostQueueRun();
  } catch (...) {
  }
}

}  // namespace

extern "C" {

int32_t ZPX_CALL zpxExecToolA(int32_t flags, const char* name, const char* library, int32_t value,
                              const char* text) {
  return ExecToolService(flags, ToolServiceUtf8(name), ToolServiceUtf8(library), value,
                         ToolServiceUtf8(text));
}

int32_t ZPX_CALL zpxExecToolW(int32_t flags, const ZPX_WCHAR* name, const ZPX_WCHAR* library,
                              int32_t value, const ZPX_WCHAR* text) {
  return ExecToolService(flags, ToolServiceUtf8(name), ToolServiceUtf8(library), value,
                         ToolServiceUtf8(text));
}

int32_t ZPX_CALL zpxExecToolExtA(int32_t flags, const char* name, const char* library,
                                 ZPX_TOOLEXTCALLDATA* record) {
  // The flag says which input array the caller filled: true for InStringsA, false for InStringsW.
  // The other one is made from it for the call.
  return ExecToolExtService(flags, ToolServiceUtf8(name), ToolServiceUtf8(library), true, record);
}

int32_t ZPX_CALL zpxExecToolExtW(int32_t flags, const ZPX_WCHAR* name, const ZPX_WCHAR* library,
                                 ZPX_TOOLEXTCALLDATA* record) {
  return ExecToolExtService(flags, ToolServiceUtf8(name), ToolServiceUtf8(library), false, record);
}

void ZPX_CALL zpxExecToolDelayedA(int32_t flags, const char* name, const char* library,
                                  const char* text) {
  ExecToolDelayedService(flags, ToolServiceUtf8(name), ToolServiceUtf8(library),
                         ToolServiceUtf8(text));
}

void ZPX_CALL zpxExecToolDelayedW(int32_t flags, const ZPX_WCHAR* name, const ZPX_WCHAR* library,
                                  const ZPX_WCHAR* text) {
  ExecToolDelayedService(flags, ToolServiceUtf8(name), ToolServiceUtf8(library),
                         ToolServiceUtf8(text));
}

// Releases the output strings of an extended call, in both encodings, and then the arrays that
// held them. The inputs and Result are left alone.
void ZPX_CALL zpxClearExecToolExtResults(ZPX_TOOLEXTCALLDATA* record) {
  if (!record || record->servSize < static_cast<int32_t>(offsetof(ZPX_TOOLEXTCALLDATA, Result) + 4))
    return;
  if (record->NOutStrings > 0) {
    // One count serves both arrays, so whoever fills them must give them the same length;
    // CompleteToolExtOutStrings does so for the array it adds.
    for (int32_t i = 0; i < record->NOutStrings; ++i) {
      if (record->OutStringsA) zpxFree(record->OutStringsA[i]);
      if (record->OutStringsW) zpxFree(record->OutStringsW[i]);
    }
  }
  zpxFree(record->OutStringsA);
  zpxFree(record->OutStringsW);
  // With the pointers and the count cleared, a second call on the same record does not free the
  // same memory again.
  record->OutStringsA = nullptr;
  record->OutStringsW = nullptr;
  record->NOutStrings = 0;
}

void ZPX_CALL zpxInitExecToolExtData(ZPX_TOOLEXTCALLDATA* record) {
  if (!record || !ServRecordHolds(record->servSize, offsetof(ZPX_TOOLEXTCALLDATA, Block))) return;
  // Whole slots: the pointers are 8 bytes wide here.
  const int32_t size = record->servSize;
  std::memset(reinterpret_cast<char*>(record) + offsetof(ZPX_TOOLEXTCALLDATA, CommandSlot), 0,
              sizeof(ZPX_TOOLEXTCALLDATA) - offsetof(ZPX_TOOLEXTCALLDATA, CommandSlot));
  record->servSize = size;
}

// Answers 0 unless the record is full size, a root system is there, the file name is not empty and
// Block names a subsystem.
int32_t ZPX_CALL zpxSaveSystemBitmapA(ZPX_SAVESYSBMPDATA* record) {
  try {
    if (!record || record->servSize < int32_t(sizeof(ZPX_SAVESYSBMPDATA))) return 0;
    if (!ServiceRootSystem() || !record->FileNameA || !*record->FileNameA) return 0;
    // The cast relies on ServiceBlock having been asked for the Subsystem kind.
    auto* subsystem =
        static_cast<TMacroBlock*>(ServiceBlock(record->Block, TServiceBlockKind::Subsystem));
    if (!subsystem) return 0;
    const TSystemBitmapSaver save = SystemBitmapSaver();
    // No saver may be installed, so the function is tested before it is called.
    return save && save(subsystem, *record, QString::fromUtf8(record->FileNameA)) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t ZPX_CALL zpxSaveSystemBitmapW(ZPX_SAVESYSBMPDATA* record) {
  try {
    if (!record || record->servSize < int32_t(sizeof(ZPX_SAVESYSBMPDATA))) return 0;
    if (!ServiceRootSystem() || !record->FileNameW || !*record->FileNameW) return 0;
    auto* subsystem =
        static_cast<TMacroBlock*>(ServiceBlock(record->Block, TServiceBlockKind::Subsystem));
    if (!subsystem) return 0;
    const TSystemBitmapSaver save = SystemBitmapSaver();
    return save && save(subsystem, *record, UStrFromChars(record->FileNameW)) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// Replaces the module's info text rather than adding to it. TServiceExtension::Call clears the
// text before each call and CallByDescription copies it out afterwards. Without a current module
// the text is dropped.
void ZPX_CALL zpxReportToolInfoA(const char* text) {
  if (TServiceExtension* module = ServiceExtensions().CurrentModule())
    module->InfoText = ToolServiceUtf8(text);
}

void ZPX_CALL zpxReportToolInfoW(const ZPX_WCHAR* text) {
  if (TServiceExtension* module = ServiceExtensions().CurrentModule())
    module->InfoText = ToolServiceUtf8(text);
}

// An interval of 0 stops the timer. The setting belongs to the module in call and is ignored when
// there is none.
void ZPX_CALL zpxSetToolTimer(uint32_t interval) {
  if (TServiceExtension* module = ServiceExtensions().CurrentModule()) module->SetTimer(interval);
}

}  // extern "C"
