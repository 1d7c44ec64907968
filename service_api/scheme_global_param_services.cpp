// Service functions over the scheme's global parameters.

#include "scheme/global_param_services.h"
#include "service_api/zpx_model_api.h"

extern "C" {

// The A and W entries share one implementation; the bool selects the text form, false for A and
// true for W.
int32_t zpxSGPSetDataA(ZPX_SGPDATA* data) { return SgpSetData(data, false); }
int32_t zpxSGPSetDataW(ZPX_SGPDATA* data) { return SgpSetData(data, true); }
int32_t zpxSGPGetDataA(ZPX_SGPDATA* data) { return SgpGetData(data, false); }
int32_t zpxSGPGetDataW(ZPX_SGPDATA* data) { return SgpGetData(data, true); }
int32_t zpxSGPDelete(int32_t id) { return SgpDelete(id); }
// Unlike the reads above, this one passes no text-form flag.
int32_t zpxSGPGetDataByNum(int32_t number, ZPX_SGPDATA* data) {
  return SgpGetDataByNum(number, data);
}

}  // extern "C"
