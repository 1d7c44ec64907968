#pragma once
// How deep subsystems may nest. The text and binary readers recurse once
// per level, so one limit serves both, and the writer refuses a scheme
// deeper than it (it could not be read back).

#include <cstdint>
#include <string>

class TBlock;

// Levels of subsystems, the outermost one counted.
constexpr int32_t kMaxSubsystemNesting = 256;

// The levels of subsystems a reader of this thread is inside; one guard per
// subsystem being read.
class TSubsystemReadDepth {
 public:
  TSubsystemReadDepth();
  ~TSubsystemReadDepth();
  TSubsystemReadDepth(const TSubsystemReadDepth&) = delete;
  TSubsystemReadDepth& operator=(const TSubsystemReadDepth&) = delete;
  bool TooDeep() const;
  // The levels open on this thread.
  static int32_t Current();
};

// The levels of subsystems from `block` down (0 for a block that is no
// subsystem); counting stops once past the limit.
int32_t SubsystemNestingDepth(const TBlock* block);

// The load or save error for a subsystem nested too deep, after `prefix`.
std::string SubsystemNestingText(const std::string& prefix);
