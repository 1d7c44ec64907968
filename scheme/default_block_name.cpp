#include "scheme/default_block_name.h"

#include "foundation/block_names.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

std::string DefaultNameInParent(TBlock& block) {
  std::string name = DefaultBlockName(block.GetKind());
  if (block.Parent && block.Parent->FindBlockByName(name) != &block)
    name = block.Parent->MakeUniqueBlockName(name);
  return name;
}
