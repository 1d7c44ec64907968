#pragma once
// The version of the service functions and the functions a model library
// calls while it is being loaded: it asks for the program's version,
// reports its own and says when it cannot work with the program. The
// engine answers them; the public model header (service_api/zpx_model_api.h)
// brings them to libraries. C and C++ alike.

#include "model_api/zpx_api_base.h"

#define ZPX_SERVICE_VERSION 0x02000014        // 2.0.20
#define ZPX_SERVICE_VERSION_DATE 0x066C2000

// Version functions and the report of a library being loaded.
typedef int32_t(ZPX_CALL* zpxServiceVersion_t)(void);
typedef int32_t(ZPX_CALL* zpxServiceVersionDate_t)(void);
// Keeps (version, date) as the library's report and returns them as one
// value: version in the low half, date in the high half.
typedef uint64_t(ZPX_CALL* zpxReportVersion_t)(int32_t version, int32_t date);
typedef void(ZPX_CALL* zpxThisIsDebugVersion_t)(void);
typedef void(ZPX_CALL* zpxIncompatibleDll_t)(void);

#ifdef __cplusplus
extern "C" {
#endif
int32_t ZPX_CALL zpxServiceVersion(void);
int32_t ZPX_CALL zpxServiceVersionDate(void);
uint64_t ZPX_CALL zpxReportVersion(int32_t version, int32_t date);
void ZPX_CALL zpxThisIsDebugVersion(void);
void ZPX_CALL zpxIncompatibleDll(void);
#ifdef __cplusplus
}
#endif
