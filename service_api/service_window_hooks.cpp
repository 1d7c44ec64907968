/*
 * Keeps one replaceable hooks pointer and falls back to a static object with the do-nothing
 * defaults whenever the slot is empty, so callers need no null check.
 */
#include "service_api/service_window_hooks.h"

#include "foundation/installed_slot.h"

namespace {

TServiceWindowHooks gDefaultServiceWindowHooks;
TInstalledSlot<TServiceWindowHooks*> gServiceWindowHooks;

}  // namespace

TServiceWindowHooks::~TServiceWindowHooks() = default;

TServiceWindowHooks* ServiceWindowHooks() {
  return gServiceWindowHooks ? gServiceWindowHooks.Current() : &gDefaultServiceWindowHooks;
}

TServiceWindowHooks* InstallServiceWindowHooks(TServiceWindowHooks* hooks) {
  return gServiceWindowHooks.Install(hooks);
}
