/*
 * Keeps the one installed set of class text hooks; installing another replaces it for later
 * callers of the getter.
 */
#include "connections/conn_class_text.h"

#include "foundation/installed_slot.h"

namespace {
TInstalledSlot<TConnClassTextHooks*> g_connClassTextHooks;
}

TConnClassTextHooks::~TConnClassTextHooks() = default;

TConnClassTextHooks* InstallConnClassTextHooks(TConnClassTextHooks* hooks) {
  return g_connClassTextHooks.Install(hooks);
}

TConnClassTextHooks* ConnClassTextHooks() { return g_connClassTextHooks; }
