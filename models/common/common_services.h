#pragma once
// The program's service functions the library uses, bound by name while it
// is being loaded.

#include "service_api/zpx_model_api.h"

namespace zpxcommon {

struct TCommonServices {
  decltype(&zpxReportVersion) ReportVersion = nullptr;
  decltype(&zpxIncompatibleDll) IncompatibleDll = nullptr;
  decltype(&zpxMessageBoxA) MessageBoxA = nullptr;
  decltype(&zpxGetFullFilePathA) GetFullFilePathA = nullptr;
  decltype(&zpxFree) Free = nullptr;
};

extern TCommonServices Svc;

// Looks a service function up by name in the program (null when missing).
using TServiceResolver = void* (*)(const char* name, void* context);

// Binds every function; false when one is missing (the library then tells
// the program that it is incompatible).
bool BindCommonServices(TServiceResolver resolve, void* context);

}  // namespace zpxcommon
