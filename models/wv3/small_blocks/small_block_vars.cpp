/*
 * Hands out a block variable's address only when the reported size suffices, and turns a signature
 * prefix match into a structure check's answer.
 */
#include "small_blocks/small_block_vars.h"

#include "service_table.h"
#include "text_helpers.h"

namespace wv3 {

void* SmallBlockVar(void* block, int32_t index, int32_t size) {
  if (!block) return nullptr;
  int32_t have = 0;
  void* p = Svc.zpxGetBlockVarBase(block, index, &have);
  return p && have >= size ? p : nullptr;
}

int32_t StructureCheckAnswer(const void* signature, const char* prefix) {
  return TextStartsWith(static_cast<const char*>(signature), prefix) ? 0 : 2;
}

}  // namespace wv3
