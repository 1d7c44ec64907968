#pragma once
// The one way the readers and writers ask whether a block is a subsystem:
// a block of the subsystem kind is a TMacroBlock (no other class takes that
// kind), and every TMacroBlock is of that kind.

#include "scheme/block.h"
#include "scheme/macro_block.h"

// The subsystem the block is, or null (a null block included).
inline TMacroBlock* AsSubsystem(TBlock* block) {
  return block && block->GetKind() == bkSubsystem ? dynamic_cast<TMacroBlock*>(block) : nullptr;
}
inline const TMacroBlock* AsSubsystem(const TBlock* block) {
  return block && block->GetKind() == bkSubsystem ? dynamic_cast<const TMacroBlock*>(block)
                                                  : nullptr;
}
