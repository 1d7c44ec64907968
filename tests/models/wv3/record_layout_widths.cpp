// Compiled, not run: the test compiles this file for 32-bit and for 64-bit
// code. The records keep every field in an 8-byte slot, so the sizes and
// places the library relies on are the same for both.

#include <stddef.h>

#include "service_api/zpx_model_api.h"
#include "models/wv3/userfuncs/transfer_records.h"

#define ZPX_LAYOUT(expr, value) static_assert((expr) == (value), #expr)

ZPX_LAYOUT(sizeof(ZPX_BLOCKDATA), 88);
ZPX_LAYOUT(offsetof(ZPX_BLOCKDATA, ExceptionTag), 80);
ZPX_LAYOUT(offsetof(ZPX_BLOCKDATA, BlockNameW) - offsetof(ZPX_BLOCKDATA, BlockNameA), 8);
ZPX_LAYOUT(sizeof(ZPX_TOOLEXTCALLDATA), 96);
ZPX_LAYOUT(offsetof(ZPX_TOOLEXTCALLDATA, Result), 80);
ZPX_LAYOUT(offsetof(ZPX_TOOLEXTCALLDATA, Block), 88);
ZPX_LAYOUT(sizeof(ZPX_SERVFONTPARAMS), 864);
ZPX_LAYOUT(offsetof(ZPX_SERVFONTPARAMS, NameA), 8);
ZPX_LAYOUT(offsetof(ZPX_SERVFONTPARAMS, NameW), 272);
ZPX_LAYOUT(offsetof(ZPX_SERVFONTPARAMS, CharSet), 792);
ZPX_LAYOUT(offsetof(ZPX_SERVFONTPARAMS, StrikeOut), 856);
ZPX_LAYOUT(sizeof(ZPX_VARDESCRIPTION), 104);
ZPX_LAYOUT(sizeof(ZPX_POINTDESCRIPTION), 152);
ZPX_LAYOUT(sizeof(ZPX_CONNDESCRIPTION), 184);
ZPX_LAYOUT(sizeof(ZPX_BLOCKDESCRIPTION), 208);
ZPX_LAYOUT(offsetof(ZPX_BLOCKDESCRIPTION, ExtId), 168);
ZPX_LAYOUT(sizeof(ZPX_EDITORPARAMETERS), 344);
ZPX_LAYOUT(sizeof(ZPX_BLOCKTEXTRECTDATA), 104);
ZPX_LAYOUT(sizeof(ZPX_BLOCKDIMENSIONS), 56);
ZPX_LAYOUT(sizeof(ZPX_CONNAPPEARANCE), 56);
ZPX_LAYOUT(sizeof(ZPX_INITIALCALCDATA), 8);
ZPX_LAYOUT(sizeof(ZPX_NGSCDATA), 80);
ZPX_LAYOUT(offsetof(ZPX_NGSCDATA, ClientAddressA), 32);
ZPX_LAYOUT(offsetof(ZPX_NGSCDATA, Active), 72);
// The records blocks of the library hand each other: one slot per field,
// so a receiver's size checks read the same in both.
ZPX_LAYOUT(sizeof(wv3::Wv3_AcceptFunctionData), 64);
ZPX_LAYOUT(offsetof(wv3::Wv3_AcceptFunctionData, Context), 56);
ZPX_LAYOUT(sizeof(wv3::Wv3_AcceptParameterData), 104);
ZPX_LAYOUT(offsetof(wv3::Wv3_AcceptParameterData, ReportFn), 72);
ZPX_LAYOUT(offsetof(wv3::Wv3_AcceptParameterData, Queue), 88);
ZPX_LAYOUT(sizeof(wv3::Wv3_CheckParamTransferData), 40);
ZPX_LAYOUT(sizeof(wv3::Wv3_ParamQueryData), 56);
ZPX_LAYOUT(sizeof(wv3::Wv3_FuncTransferContext), 24);
