#pragma once
// The program's service functions as the library reaches them: one pointer
// per bound name, filled while the library is being loaded. Every other
// unit of the library calls the program only through `Svc`.

#include "bound_services.h"
#include "service_api/zpx_model_api.h"

namespace wv3 {

struct TServiceTable {
#define WV3_SERVICE_POINTER(name) decltype(&::name) name = nullptr;
  WV3_BOUND_SERVICES(WV3_SERVICE_POINTER)
#undef WV3_SERVICE_POINTER
};

extern TServiceTable Svc;

// Finds a service function by name (null when the program lacks it).
using TServiceResolver = void* (*)(const char* name, void* context);

// The bound names in binding order, and the exported names never bound.
const char* const* BoundServiceNames(int* count);
const char* const* UnboundServiceNames(int* count);

// Looks every bound name up once, a missing one not ending the pass; true
// exactly when all were found.
bool BindServiceFunctions(TServiceResolver resolve, void* context);

// Every pointer null again.
void ResetServiceTable();

}  // namespace wv3
