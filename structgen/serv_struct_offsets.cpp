// The offsets check over the program's service records: the generated steps
// expanded with macros that hand each compiled offset to the check.

#include <cstddef>

#include "structgen/serv_struct_offsets_check.h"
#include "structgen/serv_structs.h"

bool CheckServStructOffsets(const QString& folder) {
  TServStructOffsetsCheck check(folder);
#define _o(record, number) check.Struct(#record, number);
#define _f(record, field) check.Field(#field, offsetof(zpx_generated::record, field));
#define _co_start check.AliasStart();
#define _co_check(record, field, alias) \
  check.AliasCheck(offsetof(zpx_generated::record, alias), offsetof(zpx_generated::record, field));
#define _co_end(record, alias) check.AliasEnd();
#include "structgen/serv_struct_offset_steps.h"
#undef _o
#undef _f
#undef _co_start
#undef _co_check
#undef _co_end
  return check.Finish();
}
