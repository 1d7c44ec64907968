#include "connections/conn_class_text.h"

namespace {
TConnClassTextHooks* g_connClassTextHooks = nullptr;
}

TConnClassTextHooks::~TConnClassTextHooks() = default;

void InstallConnClassTextHooks(TConnClassTextHooks* hooks) { g_connClassTextHooks = hooks; }

TConnClassTextHooks* ConnClassTextHooks() { return g_connClassTextHooks; }
