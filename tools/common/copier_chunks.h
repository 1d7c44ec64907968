#pragma once
// Chunks in the copier block: how a writer puts one chunk into the block,
// and how a reader gathers the chunks of one command record, checking each
// against the block and the record's announced size before it takes any
// byte of it.

#include <cstdint>
#include <vector>

#include "tools/common/copier_block.h"
#include "tools/common/copier_command.h"

// Writes one chunk in the order the reader relies on: result and detail 0,
// writer index, sequence, both lengths, the data at 48, the last-chunk
// byte, CRC-32 and FNV-1a-64 of the data, and the state byte last. The
// length must not exceed the block's chunk capacity (false, nothing
// written).
bool WriteCopierChunk(const TCopierBlock& block, const void* data, uint32_t length, uint8_t state,
                      bool last, uint32_t writerIndex, uint32_t sequence);

enum class TCopierTake {
  More,      // chunk taken, more to come (answer 0/0/0)
  Complete,  // the record is whole and decoded: Command() holds it
  Reset,     // state 4: drop the record and every open target (answer 0/0/0)
  Refused,   // answer Result()/Detail(); the record is dropped
};

class TCopierRecordAssembler {
 public:
  // Takes the chunk the block holds now (its state is not idle; data chunks,
  // state 3 outside a record, go to the target writers instead). Outside a
  // record only state 1 begins one (other states: 1/0xFFFFFF); inside, only
  // state 2 continues it (2/3). State 4 always resets.
  TCopierTake Take(const TCopierBlock& block);
  // Drops a record under way.
  void Clear();

  bool Receiving() const { return receiving_; }
  uint32_t Result() const { return result_; }
  uint32_t Detail() const { return detail_; }
  TSharedMemCommand& Command() { return command_; }

 private:
  TCopierTake Refuse(uint32_t result, uint32_t detail);

  bool receiving_ = false;
  uint32_t total_ = 0;
  uint32_t expectedSequence_ = 0;
  uint32_t chunks_ = 0;
  std::vector<uint8_t> record_;
  uint32_t result_ = 0;
  uint32_t detail_ = 0;
  TSharedMemCommand command_;
};
