/*
 * Collects the selected children or connections of a subsystem by walking its list backwards until
 * the subsystem's own count is reached, then reversing the result into list order. A single
 * selected object is taken from the subsystem's last-selected pointer without a walk.
 */
#include "scheme/selected_objects.h"

#include <algorithm>

#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

std::vector<TBlock*> SelectedBlocksOf(const TMacroBlock& subsystem) {
  std::vector<TBlock*> blocks;
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size for
  // reserve.
  const size_t count = static_cast<size_t>(std::max(subsystem.SelectedBlockCount(), 0));
  blocks.reserve(count);
  // The remembered block may have been deselected since, so its mark is checked; if it fails, the
  // walk below finds the selected one.
  if (TBlock* last = subsystem.LastSelectedBlock(); count == 1 && last && last->Selected == 1) {
    blocks.push_back(last);
    return blocks;
  }
  // With 100 children of which the 98th and 100th are selected, three are visited.
  for (TBlock* b = subsystem.LastChild; b && blocks.size() < count; b = b->Prev)
    if (b->Selected == 1) blocks.push_back(b);
  std::reverse(blocks.begin(), blocks.end());
  return blocks;
}

std::vector<TConnection*> SelectedConnsOf(const TMacroBlock& subsystem) {
  std::vector<TConnection*> conns;
  const size_t count = static_cast<size_t>(std::max(subsystem.SelectedConnCount(), 0));
  conns.reserve(count);
  if (TConnection* last = subsystem.LastSelectedConn(); count == 1 && last && last->Selected == 1) {
    conns.push_back(last);
    return conns;
  }
  for (TConnection* c = subsystem.LastConn; c && conns.size() < count; c = c->Prev)
    if (c->Selected == 1) conns.push_back(c);
  std::reverse(conns.begin(), conns.end());
  return conns;
}
