#include "scheme/selected_objects.h"

#include <algorithm>

#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

TBlock* TMacroBlock::SoleSelectedChild() const {
  TBlock* b = lastSelectedChild_;
  return selectedBlocks_ == 1 && b && b->Parent == this && b->Selected == 1 ? b : nullptr;
}

TConnection* TMacroBlock::SoleSelectedConn() const {
  TConnection* c = lastSelectedConn_;
  return selectedConns_ == 1 && c && c->Parent == this && c->Selected == 1 ? c : nullptr;
}

std::vector<TBlock*> SelectedBlocksOf(const TMacroBlock& subsystem) {
  if (TBlock* sole = subsystem.SoleSelectedChild()) return {sole};
  std::vector<TBlock*> blocks;
  const size_t count = static_cast<size_t>(std::max(subsystem.SelectedBlockCount(), 0));
  blocks.reserve(count);
  for (TBlock* b = subsystem.LastChild; b && blocks.size() < count; b = b->Prev)
    if (b->Selected == 1) blocks.push_back(b);
  std::reverse(blocks.begin(), blocks.end());
  return blocks;
}

std::vector<TConnection*> SelectedConnsOf(const TMacroBlock& subsystem) {
  if (TConnection* sole = subsystem.SoleSelectedConn()) return {sole};
  std::vector<TConnection*> conns;
  const size_t count = static_cast<size_t>(std::max(subsystem.SelectedConnCount(), 0));
  conns.reserve(count);
  for (TConnection* c = subsystem.LastConn; c && conns.size() < count; c = c->Prev)
    if (c->Selected == 1) conns.push_back(c);
  std::reverse(conns.begin(), conns.end());
  return conns;
}
