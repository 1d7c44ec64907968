// The service functions of connection watchers. Watchers are made only for
// model blocks; a handle is taken only when the live-object registry knows
// it as a watcher.

#include <cstddef>

#include "helper_objects/conn_watcher_object.h"
#include "helper_objects/helper_objects_set.h"
#include "scheme/block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// Every service here that is given a watcher handle passes it through this lookup and treats null
// as a refusal.
TConnWatcherObject* LiveConnWatcher(void* handle) {
  return HelperObjectAs<TConnWatcherObject>(handle, hocConnWatcher);
}

// The create and copy services all end here. Null comes back, before anything is allocated, when
// there is no owner block or it is not a model block. An exception from the constructor passes
// through to the C function, which turns it into null.
void* NewConnWatcher(void* block, const char* name, int32_t varIndex, int32_t id,
                     const ZPX_CWCREATEDATA* params, uint32_t flags) {
  TBlock* owner = ServiceBlockOrCaller(block);
  if (!owner || owner->GetKind() != bkModel) return nullptr;
  return LinkNewHelperObject(new TConnWatcherObject(owner, name, varIndex, id, flags, params));
}

// The parameters a copy takes over; false for a source that cannot serve.
bool ConnWatcherCopyParams(void* source, ZPX_CWCREATEDATA& params) {
  // These starting values are also the full answer for a null source: the call succeeds and the
  // new watcher gets deltas of -1.0. With a source, the six settings below replace them, while
  // servSize stays the size of the record built here.
  params = ZPX_CWCREATEDATA{};
  params.servSize = sizeof(ZPX_CWCREATEDATA);
  params.RelDelta = params.MinDeltaRel = params.AbsDelta = -1.0;
  if (!source) return true;
  TConnWatcherObject* from = LiveConnWatcher(source);
  if (!from || !from->Usable()) return false;
  const ZPX_CWCREATEDATA& p = from->Watcher().Params;
  params.Ticks = p.Ticks;
  params.RelDelta = p.RelDelta;
  params.MinDeltaRel = p.MinDeltaRel;
  params.AbsDelta = p.AbsDelta;
  params.CheckBadProcess = p.CheckBadProcess;
  params.MinBadProcessTicks = p.MinBadProcessTicks;
  return true;
}

}  // namespace

extern "C" {

void* zpxCWCreateA(void* block, const char* name, int32_t varIndex, int32_t id,
                   const ZPX_CWCREATEDATA* params, uint32_t flags) {
  // No exception may cross the C boundary, so any failure in making the watcher becomes a null
  // handle.
  try {
    return NewConnWatcher(block, name, varIndex, id, params, flags);
  } catch (...) {
    return nullptr;
  }
}

void* zpxCWCreateW(void* block, const ZPX_WCHAR* name, int32_t varIndex, int32_t id,
                   const ZPX_CWCREATEDATA* params, uint32_t flags) {
  try {
    // A null name must stay null, because only then does varIndex choose the variable.
    if (!name) return NewConnWatcher(block, nullptr, varIndex, id, params, flags);
    return NewConnWatcher(block, WStrToUtf8(name).c_str(), varIndex, id, params, flags);
  } catch (...) {
    return nullptr;
  }
}

void* zpxCWCreateCopyA(void* block, const char* name, int32_t varIndex, int32_t id,
                       uint32_t flags, void* source) {
  try {
    ZPX_CWCREATEDATA params;
    // A source that is given but not usable fails the call; it does not fall back to the starting
    // values.
    if (!ConnWatcherCopyParams(source, params)) return nullptr;
    return NewConnWatcher(block, name, varIndex, id, &params, flags);
  } catch (...) {
    return nullptr;
  }
}

void* zpxCWCreateCopyW(void* block, const ZPX_WCHAR* name, int32_t varIndex, int32_t id,
                       uint32_t flags, void* source) {
  try {
    if (!name) return zpxCWCreateCopyA(block, nullptr, varIndex, id, flags, source);
    return zpxCWCreateCopyA(block, WStrToUtf8(name).c_str(), varIndex, id, flags, source);
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxCWGetParameters(void* watcher, ZPX_CWCREATEDATA* record) {
  try {
    TConnWatcherObject* w = LiveConnWatcher(watcher);
    if (!w || w->Deleted) return 0;
    return w->Watcher().GetParameters(record) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// Hands a change on from one watcher to another, along with the largest difference. The result
// tells whether the source had changed; if it had not, the target is left as it is, so an earlier
// mark there survives.
int32_t zpxCWTranslateChanges(void* source, void* target) {
  try {
    TConnWatcherObject* from = LiveConnWatcher(source);
    TConnWatcherObject* to = LiveConnWatcher(target);
    if (!from || !to) return 0;
    TConnWatcherHelper& s = from->Watcher();
    if (s.Changed) to->Watcher().MarkChanged(s.LargestDifference);
    return s.Changed ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
