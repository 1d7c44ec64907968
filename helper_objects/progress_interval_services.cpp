// The service functions that create progress bars and interval tables;
// everything else they do goes through the generic accessors.

#include "helper_objects/helper_objects_set.h"
#include "helper_objects/interval_helper.h"
#include "helper_objects/progress_bar_helper.h"
#include "service_api/zpx_model_api.h"

extern "C" {

void* zpxPBARCreateA(int32_t max, const char* caption) {
  try {
    return LinkNewHelperObject(new TProgressBarHelper(max, caption));
  } catch (...) {
    return nullptr;
  }
}

void* zpxPBARCreateW(int32_t max, const ZPX_WCHAR* caption) {
  try {
    return zpxPBARCreateA(max, WStrToUtf8(caption).c_str());
  } catch (...) {
    return nullptr;
  }
}

void* zpxINTCreate(int32_t fromZero) {
  try {
    return LinkNewHelperObject(new TIntervalHelper(fromZero != 0));
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
