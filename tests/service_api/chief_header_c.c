/* The public header compiled as C, alone: its records keep their layout. */
#include "service_api/zpx_model_api.h"

_Static_assert(sizeof(struct ZPX_BLOCKDATA) == 88, "block data record");
_Static_assert(sizeof(struct ZPX_BLOCKDESCRIPTION) == 208, "block description record");

/* The C view of the records, for the C++ test to compare with. */
size_t ZpxCBlockDataSize(void) { return sizeof(struct ZPX_BLOCKDATA); }
size_t ZpxCExceptionTagOffset(void) { return offsetof(struct ZPX_BLOCKDATA, ExceptionTag); }
int32_t ZpxCServiceVersion(void) { return zpxServiceVersion(); }
