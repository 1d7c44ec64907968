/*
 * Takes the port variable down with its block, and finds an input block by port name in a walk
 * over the subsystem's direct children.
 */
#include "scheme/input_block.h"

#include "scheme/macro_block.h"

TInputBlock::~TInputBlock() {
  // A subsystem being destroyed keeps its variables as they are.
  if (Parent && !(Parent->Options & boDestroying)) ClearPortVar();
  PortConnList.Clear();
}

TBlock* TInputBlock::PortHolderIn(TMacroBlock& subsystem, const std::string& name) {
  return PortBlockOfVar(&subsystem, name);
}

TInputBlock* PortBlockOfVar(TMacroBlock* subsystem, const std::string& name) {
  // An empty name finds nothing, even if some input block has none.
  if (!subsystem || name.empty()) return nullptr;
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) {
    if (b->GetKind() != bkInput) continue;
    auto* input = dynamic_cast<TInputBlock*>(b);
    if (input && input->PortName.EqualsUtf8(name)) return input;
  }
  return nullptr;
}
