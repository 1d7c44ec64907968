// The hook the test compiler module calls first: it logs every call and
// lets the running test answer it.

#include "comp_module_test_support.h"

// Calls become TCompCall entries in one log before any script sees them, so a call the script
// leaves unanswered is logged too. The log and the script are function-local statics that the test
// fixture clears before and after each test, and the mode helpers only read the log. The hook then
// hands the new entry, with the raw module and record pointers, to the script and reports through
// handled whether it answered.
std::vector<TCompCall>& CompCalls() {
  static std::vector<TCompCall> calls;
  return calls;
}

TCompScript& CompScript() {
  static TCompScript script;
  return script;
}

// A null function name selects the calls of every function.
std::vector<int32_t> CompModes(const char* function) {
  std::vector<int32_t> modes;
  for (const TCompCall& call : CompCalls())
    if (!function || call.Function == function) modes.push_back(call.Mode);
  return modes;
}

int CountCompMode(int32_t mode) {
  int n = 0;
  for (const TCompCall& call : CompCalls()) n += call.Mode == mode ? 1 : 0;
  return n;
}

namespace {

std::string CompHookText(const char* text) { return text ? text : ""; }

// The mode decides which type the untyped record is cast to, so a new case must use the struct
// belonging to its mode. Names are copied into strings, null becoming empty.
TCompCall CompHookDescribe(const char* function, int32_t mode, ZPX_COMPMODULEDATA* module,
                           void* record) {
  TCompCall call;
  call.Function = function;
  call.Mode = mode;
  call.Module = module ? module->Module : nullptr;
  call.DllFunc = module ? CompHookText(module->DllFuncNameA) : "";
  // Without a record the defaults stay, such as Reason -1, which differs from an attach with
  // reason 0.
  if (!record) return call;
  switch (mode) {
    case ZPX_COMPM_MODELINIT:
    case ZPX_COMPM_MODELCLEANUP:
      call.Model = CompHookText(static_cast<ZPX_COMPMODELDATA*>(record)->ModelNameA);
      break;
    case ZPX_COMPM_ATTACHBLOCK:
    case ZPX_COMPM_DETACHBLOCK: {
      auto* r = static_cast<ZPX_COMPBLOCKOPDATA*>(record);
      call.Model = CompHookText(r->Model->ModelNameA);
      call.Block = r->Block;
      call.Reason = r->AttachReason;
      break;
    }
    case ZPX_COMPM_CANATTACHBLK: {
      auto* r = static_cast<ZPX_COMPCANATTACHBLKDATA*>(record);
      call.Model = CompHookText(r->ModelNameA);
      call.Block = r->Block;
      call.Reason = r->AttachReason;
      break;
    }
    case ZPX_COMPM_MODELPOSTINIT: {
      auto* r = static_cast<ZPX_COMPMPOSTINITDATA*>(record);
      call.Model = CompHookText(r->Model->ModelNameA);
      call.Reason = r->AttachReason;
      break;
    }
    case ZPX_COMPM_PREPARE:
      call.Model = CompHookText(static_cast<ZPX_COMPPREPAREDATA*>(record)->Model->ModelNameA);
      break;
    case ZPX_COMPM_OPENEDITOR:
    case ZPX_COMPM_ISEDITOROPEN: {
      auto* r = static_cast<ZPX_OPENEDITORDATA*>(record);
      call.Model = CompHookText(r->Model->ModelNameA);
      call.Block = r->Block;
      break;
    }
    case ZPX_COMPM_BLOCKDELETED: {
      auto* r = static_cast<ZPX_COMPBLOCKDELDATA*>(record);
      call.Model = CompHookText(r->Model->ModelNameA);
      call.Block = r->Block;
      break;
    }
    case ZPX_COMPM_BLOCKLIBRARYOP: {
      auto* r = static_cast<ZPX_COMPLIBRARYOPDATA*>(record);
      call.Model = CompHookText(r->ModelNameA);
      call.Status = r->Status;
      // Reason carries the operation code here, not an attach reason.
      call.Reason = r->Operation;
      break;
    }
    default:
      break;
  }
  return call;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t ZpxTestCompModuleHook(
    const char* function, int32_t mode, ZPX_COMPMODULEDATA* module, void* record,
    int32_t* handled) {
  CompCalls().push_back(CompHookDescribe(function, mode, module, record));
  TCompScript& script = CompScript();
  // With no script, handled keeps whatever the caller put there.
  if (!script) return 0;
  bool answered = false;
  // A copy, because a script that causes another module call grows the log, and a reference into
  // the vector could then dangle.
  const TCompCall call = CompCalls().back();
  const int32_t answer = script(call, module, record, answered);
  *handled = answered ? 1 : 0;
  return answer;
}
