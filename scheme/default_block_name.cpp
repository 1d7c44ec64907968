#include "scheme/default_block_name.h"

#include "foundation/block_names.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

std::string DefaultNameInParent(TBlock& block) {
  std::string name = DefaultBlockName(block.GetKind());
  if (!block.Parent) return name;
  // A child the binary reader linked under its kind's name may share it
  // with a sibling: it gives the name up first, so that the look-up sees
  // only the others.
  if (block.NameUtf8() == name) block.SetName(std::string());
  if (block.Parent->FindBlockByName(name)) name = block.Parent->MakeUniqueBlockName(name);
  return name;
}
