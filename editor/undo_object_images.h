#pragma once
// The image of deleted or inserted blocks and connections shared by the
// deletion and paste records, and putting them back or removing them:
//   per block in drawing order: int32 kind, the name of the block before
//   it (empty for the first), the block's body;
//   per connection in drawing order: byte kind, int32 runtime id of the
//   connection before it (its own when first), its binary form;
//   per other connection (changed by the deletion): byte kind, int32 id,
//   its binary form.
// Objects come back in the stored order behind their former predecessors;
// a predecessor restored in the same step is found even when it had to
// take another name or id.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scheme/block_end_list.h"

class TBaseIO;
class TBlock;
class TConnection;
class TMacroBlock;

bool WriteUndoBlockBodies(TBaseIO* stream, const std::vector<TBlock*>& blocks);
bool WriteUndoConnForms(TBaseIO* stream, const std::vector<TConnection*>& conns);
bool WriteUndoOtherConns(TBaseIO* stream, const std::vector<TConnection*>& conns);

// Reads the objects of an image back into the subsystem. A block or
// connection that cannot be created or read ends the reading; what came
// back before stays. False then.
class TUndoObjectRestorer {
 public:
  explicit TUndoObjectRestorer(TMacroBlock* subsystem) : subsystem_(subsystem) {}
  // `reopenWindows`: subsystems that had an open window open it again.
  // `names`: the blocks' names when they were stored, in the stored order.
  bool ReadBlocks(TBaseIO* stream, const std::vector<std::string>& names, bool reopenWindows);
  // `ids`: the stored runtime ids, in the stored order.
  bool ReadConns(TBaseIO* stream, const std::vector<int32_t>& ids);
  bool ReadOtherConns(TBaseIO* stream, int32_t count);
  // What the reads brought: the blocks, the connections (restored and read
  // over), the blocks the connections read over ended at before, and
  // whether all their links stay within the lists of plain blocks.
  std::vector<TBlock*> Blocks() const;
  const std::vector<TConnection*>& ReadConnections() const { return readConns_; }
  const std::vector<TBlock*>& FormerEnds() const { return formerEnds_.Blocks(); }
  bool LinksStayLocal() const { return linksLocal_; }

 private:
  TBlock* Predecessor(const std::string& storedName);
  TConnection* ConnPredecessor(int32_t storedId);
  TMacroBlock* subsystem_;
  std::vector<std::pair<std::string, TBlock*>> blocks_;
  std::vector<std::pair<int32_t, TConnection*>> conns_;
  std::vector<TConnection*> readConns_;
  TBlockEndList formerEnds_;
  bool linksLocal_ = true;
};

// Destroys the listed connections and blocks; each block's model hears the
// user's deletion first (single when fewer than two), without any undo
// step it might record meanwhile. True when the links of what stays are
// as a whole compilation would leave them: no bus, port block or bus port
// went, no connection that stays had an end at a block that went (or those
// that had, all within the lists of plain blocks, compiled their own links
// again here), the subsystem heard of it all.
bool DeleteUndoObjects(TMacroBlock* subsystem, const std::vector<std::string>& names,
                       const std::vector<int32_t>& connIds);
