#include "function_blocks/block_var_access.h"

#include "service_table.h"

namespace wv3 {

char* BlockVarBytes(void* block, int32_t index, int32_t size) {
  int32_t actual = 0;
  void* base = Svc.zpxGetBlockVarBase(block, index, &actual);
  return base && actual == size ? static_cast<char*>(base) : nullptr;
}

}  // namespace wv3
