/*
 * Fills a table of function pointers by name at load time and records whether the set is complete.
 * The pointers, the name list and the lookups all expand from one macro list, so they cannot drift
 * apart. Attaching binds first, then either fetches the huge value or reports the mismatch; model
 * calls are allowed only after a complete binding.
 */
#include "service_table.h"

#include <cstdio>

namespace stovik {

TServiceTable Svc;
double HugeDouble = 0;

namespace {
// Describes the latest binding only; a reset or an incomplete rebinding turns it false again.
bool BindingComplete = false;

// Stringized from the bound list, so the order here is the order of lookup.
const char* const kStovikBoundNames[] = {
#define STOVIK_SERVICE_NAME(name) #name,
    STOVIK_BOUND_SERVICES(STOVIK_SERVICE_NAME)
#undef STOVIK_SERVICE_NAME
};

void WriteStovikDiagnosticToStderr(const char* text) { std::fprintf(stderr, "%s\n", text); }
}  // namespace

const char* const* BoundServiceNames(int* count) {
  if (count) *count = static_cast<int>(sizeof kStovikBoundNames / sizeof kStovikBoundNames[0]);
  return kStovikBoundNames;
}

void ResetServiceTable() {
  Svc = TServiceTable();
  HugeDouble = 0;
  BindingComplete = false;
}

// A null resolver leaves every pointer null and returns false. After a partial failure the
// functions that were found stay usable in Svc.
bool BindServiceFunctions(TServiceResolver resolve, void* context) {
  bool all = true;
  // Each name is looked up once; a missing one does not end the pass.
#define STOVIK_BIND_ONE(name)                                                         \
  Svc.name = reinterpret_cast<decltype(Svc.name)>(resolve ? resolve(#name, context) : nullptr); \
  if (!Svc.name) all = false;
  STOVIK_BOUND_SERVICES(STOVIK_BIND_ONE)
#undef STOVIK_BIND_ONE
  BindingComplete = all;
  return all;
}

bool ModelCallsAllowed() { return BindingComplete; }

void StovikProcessAttach(TServiceResolver resolve, void* context,
                         void (*diagnostics)(const char*)) {
  // Cleared first so that a failed binding leaves 0 rather than a value from an earlier one.
  HugeDouble = 0;
  if (BindServiceFunctions(resolve, context)) {
    Svc.zpxGetHugeDouble(&HugeDouble);
  } else {
    char text[80];
    std::snprintf(text, sizeof text, "This library needs ZPX %d.%d.%d", kRequiredMajor,
                  kRequiredMinor, kRequiredBuild);
    (diagnostics ? diagnostics : WriteStovikDiagnosticToStderr)(text);
    // The binding has failed here, so each pointer needs its own test before use.
    if (Svc.zpxMessageBoxA) Svc.zpxMessageBoxA(text, "Stovik.dll", 16);
    // The program then refuses the library's blocks instead of calling
    // models that would reach missing functions.
    if (Svc.zpxIncompatibleDll) Svc.zpxIncompatibleDll();
  }
  // Runs after success and failure alike, provided this one function was found.
  if (Svc.zpxReportVersion) Svc.zpxReportVersion(kLibraryVersionWord, kServiceDateWord);
}

}  // namespace stovik
