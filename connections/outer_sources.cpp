/*
 * Walks only the direct children of a subsystem and leaves the tracing to the selected port
 * blocks, which add to one shared vector; a null subsystem adds nothing.
 */
#include "connections/outer_sources.h"

#include "connections/bus_port_block.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"

void CollectOuterSources(TMacroBlock* sub, std::vector<TBlock*>& blocks) {
  if (!sub) return;
  for (TBlock* child = sub->FirstChild; child; child = child->Next) {
    if (child->Selected != 1) continue;
    if (auto* input = dynamic_cast<TInputBlock*>(child))
      input->PortConnList.NotifyLinks(blocks, sub, true);
    else if (auto* busPort = dynamic_cast<TBusPortBlock*>(child))
      busPort->CollectOuterSources(blocks, sub);
  }
}
