#pragma once
// The connection watcher walk. A watcher watches variables of one block:
// the walk follows the links that feed them back to the ends where the
// values come from (through subsystems, port blocks and buses), attaches
// the watcher to the value comparer of the watched end of every such link,
// collects the blocks reached (one step further along dynamic variables)
// and leaves a question at every block that controls connection changes.
// It runs while the calculation is prepared, never during a cycle.

#include <cstdint>
#include <string>
#include <vector>

#include "connections/double_compare.h"

class TBlock;

// Watcher flags the walk reads.
enum : uint32_t {
  cwfNoAutoReports = 0x01,
  cwfExactNames = 0x02,     // a name matches only itself, not its members
  cwfOwnSubsystem = 0x04,   // only sources inside the watched block's subsystem
};

// Block data flags the walk reads.
enum : uint32_t {
  kWatchControllerFlag = 0x8000,   // the block controls connection changes
  kWatchDynVarFlag = 0x20000,      // joins the walk through dynamic variables
  kWatchListedFlag = 0x40000,      // listed by every watcher that reaches it
};

// What the walk needs of a watcher: the watched variables and what it
// records. The helper object of the models derives from it.
class TConnWatcher : public TLinkWatcher {
 public:
  TBlock* Block = nullptr;   // the watched block; null once it is gone
  int32_t VarIndex = -1;     // -1: the variable is named by VarName
  std::string VarName;       // UTF-8
  std::vector<int32_t> ExtraIndices;
  std::vector<std::string> ExtraNames;
  uint32_t WatchFlags = 0;
  int32_t Key = 0;           // the key of the questions it leaves
  // What models know the watcher by (its questions and reports carry it);
  // null: the watcher's own address.
  void* ObjectHandle = nullptr;
  bool Deleted = false;
  // Blocks reached that carry kWatchListedFlag, and how many blocks the
  // last walk reached in all (the watched block included).
  std::vector<TBlock*> ListedBlocks;
  int32_t ReachedCount = 0;
};

// Empties the watcher's results and, unless it has no block or is marked
// deleted, runs the walk; `prepareBusLinks` builds the bus-link tree for
// the walk when it is not built.
void CollectWatchedLinks(TConnWatcher& watcher, bool prepareBusLinks);

// Whether a variable path belongs to the name: equal, or (unless `exact`)
// the name followed by a blank, "(", ")", ".", "[" or "]".
bool WatchedNameMatches(const std::string& path, const std::string& name, bool exact);
