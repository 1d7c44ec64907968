/* The public header compiled as C, alone: its records keep their layout. */
#include "service_api/zpx_model_api.h"

_Static_assert(sizeof(struct ZPX_BLOCKDATA) == 88, "block data record");
_Static_assert(sizeof(struct ZPX_BLOCKDESCRIPTION) == 208, "block description record");
_Static_assert(sizeof(struct ZPX_POINTDESCRIPTION) == 152, "point record");
_Static_assert(offsetof(struct ZPX_POINTDESCRIPTION, NameDY) == 144, "point record");
_Static_assert(sizeof(struct ZPX_LINEDESCRIPTION) == 104, "line record");
_Static_assert(sizeof(struct ZPX_CONNDESCRIPTION) == 184, "connection record");
_Static_assert(sizeof(struct ZPX_BLOCKDIMENSIONS) == 56, "dimensions record");
_Static_assert(sizeof(struct ZPX_EDITORPARAMETERS) == 344, "editor parameters record");

/* A library reads the fields of a point record it was handed. */
int32_t ZpxCPointOffsetOfVarNum(void) {
  struct ZPX_POINTDESCRIPTION record;
  record.servSize = (int32_t)sizeof record;
  return (int32_t)((char*)&record.VarNum - (char*)&record);
}

/* The C view of the records, for the C++ test to compare with. */
size_t ZpxCBlockDataSize(void) { return sizeof(struct ZPX_BLOCKDATA); }
size_t ZpxCExceptionTagOffset(void) { return offsetof(struct ZPX_BLOCKDATA, ExceptionTag); }
int32_t ZpxCServiceVersion(void) { return zpxServiceVersion(); }
