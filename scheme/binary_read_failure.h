#pragma once
// Where a binary reader of the block tree stopped: the record it was
// reading and the numbers of the children that lead to it from the top.
// The innermost reader that fails notes the record; each reader around it
// puts its child's number in front of the path.

#include <cstdint>
#include <string>
#include <vector>

struct TBinaryReadFailure {
  enum TKind : uint8_t { None, Block, Connection, Subsystem };
  TKind Kind = None;
  // A block's name, when it was read before the failure.
  std::string Name;
  // A connection's number in its subsystem (from 1).
  int32_t Number = 0;
  // Child numbers (from 1), outermost first: for a block, down to the
  // block itself; for a connection or a subsystem's own data, down to the
  // subsystem (empty: the top one).
  std::vector<int32_t> Path;
  // A record of a file outside the block tree ("типы структур"), named by
  // the file reader that stopped there.
  std::string FileRecord;

  bool Noted() const { return Kind != None; }
  void Clear() { *this = TBinaryReadFailure(); }
};
