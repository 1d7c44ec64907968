/*
 * Fills the shared table Svc with the program's functions, each found by name through the caller's
 * resolver.
 */
#include "common_services.h"

#include <type_traits>

namespace zpxcommon {

TCommonServices Svc;

bool BindCommonServices(TServiceResolver resolve, void* context) {
  auto bind = [&](auto& slot, const char* name) {
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(resolve ? resolve(name, context)
                                                                             : nullptr);
    return slot != nullptr;
  };
  // The &= does not short-circuit, so binding goes on after a miss and IncompatibleDll can be
  // bound even when ReportVersion was not.
  bool all = true;
  all &= bind(Svc.ReportVersion, "zpxReportVersion");
  all &= bind(Svc.IncompatibleDll, "zpxIncompatibleDll");
  all &= bind(Svc.MessageBoxA, "zpxMessageBoxA");
  all &= bind(Svc.GetFullFilePathA, "zpxGetFullFilePathA");
  all &= bind(Svc.Free, "zpxFree");
  return all;
}

}  // namespace zpxcommon
