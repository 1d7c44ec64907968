/*
 * Builds the watcher behind a model's handle and holds back deletion while the watcher list is
 * busy or the engine calculates.
 */
#include "helper_objects/conn_watcher_object.h"

#include "execution/engine_host.h"

TConnWatcherObject::TConnWatcherObject(TBlock* block, const char* name, int32_t varIndex,
                                       int32_t id, uint32_t flags,
                                       const ZPX_CWCREATEDATA* params)
    : watcher_(std::make_unique<TConnWatcherHelper>(block, name, name ? -1 : varIndex, id, flags,
                                                    params)) {
  // The cast stores the address of the THelperObject base part, not of the derived object.
  watcher_->ObjectHandle = static_cast<THelperObject*>(this);
}

TConnWatcherObject::~TConnWatcherObject() = default;

bool TConnWatcherObject::CanDeleteNow() {
  return !ConnWatcherHelpers().Busy && !EngineHost()->CalcMode();
}
