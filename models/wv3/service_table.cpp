/*
 * Holds the table of service pointers and fills it by name through a resolver the caller supplies.
 * The name arrays and the binding code expand the same lists, so a name added to
 * WV3_BOUND_SERVICES gets its pointer, its text and its lookup together.
 */
#include "service_table.h"

namespace wv3 {

TServiceTable Svc;

namespace {
const char* const kWv3BoundNames[] = {
#define WV3_SERVICE_NAME(name) #name,
    WV3_BOUND_SERVICES(WV3_SERVICE_NAME)
#undef WV3_SERVICE_NAME
};
const char* const kWv3UnboundNames[] = {
#define WV3_SERVICE_NAME(name) #name,
    WV3_UNBOUND_SERVICES(WV3_SERVICE_NAME)
#undef WV3_SERVICE_NAME
};
}  // namespace

const char* const* BoundServiceNames(int* count) {
  if (count) *count = static_cast<int>(sizeof kWv3BoundNames / sizeof kWv3BoundNames[0]);
  return kWv3BoundNames;
}

const char* const* UnboundServiceNames(int* count) {
  if (count) *count = static_cast<int>(sizeof kWv3UnboundNames / sizeof kWv3UnboundNames[0]);
  return kWv3UnboundNames;
}

void ResetServiceTable() { Svc = TServiceTable(); }

// With a null resolver all pointers become null and the result is false.
bool BindServiceFunctions(TServiceResolver resolve, void* context) {
  bool all = true;
// The pointer is assigned even when the lookup fails, so binding again leaves no old address
// behind. For zpxFree this looks up "zpxFree" and casts the result to the type of Svc.zpxFree.
#define WV3_BIND_ONE(name)                                                                    \
  Svc.name = reinterpret_cast<decltype(Svc.name)>(resolve ? resolve(#name, context) : nullptr); \
  if (!Svc.name) all = false;
  WV3_BOUND_SERVICES(WV3_BIND_ONE)
#undef WV3_BIND_ONE
  return all;
}

}  // namespace wv3
