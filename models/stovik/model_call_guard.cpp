#include "model_call_guard.h"

#include <exception>
#include <new>
#include <string>

#include "service_table.h"

namespace stovik {

int32_t FailedModelCallResult(int32_t mode) { return mode == ZPX_BFM_VARCHECK ? 1 : 0; }

void ReportFailedModelCall(const char* what) noexcept {
  if (!ModelCallsAllowed()) return;
  if (Svc.zpxCalcProcessIsRunning()) Svc.zpxStopCalc();
  // The program's own text for memory that ran out; anything else is an
  // internal error with what the exception says (when that text itself
  // cannot be made, without it).
  if (!what || !*what) {
    Svc.zpxMessageBoxA(what ? "Внутренняя ошибка" : "Произошла ошибка при выделении памяти",
                       "Stovik.dll", 16);
    return;
  }
  try {
    const std::string text = std::string("Внутренняя ошибка: ") + what;
    Svc.zpxMessageBoxA(text.c_str(), "Stovik.dll", 16);
  } catch (...) {
    Svc.zpxMessageBoxA("Внутренняя ошибка", "Stovik.dll", 16);
  }
}

int32_t GuardModelCall(TModelFunction call, int32_t mode, ZPX_BLOCKDATA* data,
                       void* extra) noexcept {
  try {
    return call(mode, data, extra);
  } catch (const std::bad_alloc&) {
    ReportFailedModelCall(nullptr);
  } catch (const std::exception& e) {
    ReportFailedModelCall(e.what());
  } catch (...) {
    ReportFailedModelCall("");
  }
  return FailedModelCallResult(mode);
}

}  // namespace stovik
