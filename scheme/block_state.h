#pragma once
// Saved states of blocks: a snapshot holds the values of one block's
// variables and the private state bytes its model wrote, so that a model
// can return the scheme (or one block) to it later. A state buffer of one
// block is its variable type text, a byte telling whether a snapshot
// follows, and the snapshot.

#include <cstdint>
#include <string>
#include <vector>

class TBaseIO;
class TBlock;
class TLocalMemIO;

// A model's filter: the block and the address of the continue flag; 0
// skips the block. Clearing the flag stops the walk after this block.
typedef int32_t (*TSnapShotFilter)(void* block, int32_t* continueFlag);

class TBlockSnapShot {
 public:
  explicit TBlockSnapShot(TBlock* block) : Block(block) {}
  // Type text, int32 size and the values, int32 count and the private bytes.
  bool Save(TBaseIO* stream) const;
  // Reads that form back; sizes are checked against the bytes the stream
  // still holds before anything is allocated.
  bool Load(TBaseIO* stream);

  TBlock* Block;
  std::string TypeText;          // of the block's variables when taken
  std::vector<uint8_t> Values;   // the values in their binary value form
  std::vector<uint8_t> Private;  // what the model wrote
  TBlockSnapShot* Next = nullptr;
};

// The snapshots of one saved state, newest first; owns them.
class TBlockSnapShots {
 public:
  TBlockSnapShots() = default;
  ~TBlockSnapShots();
  TBlockSnapShots(const TBlockSnapShots&) = delete;
  TBlockSnapShots& operator=(const TBlockSnapShots&) = delete;
  void Push(TBlockSnapShot* snapshot) {
    snapshot->Next = First;
    First = snapshot;
  }
  TBlockSnapShot* First = nullptr;
};

struct TSnapShotSaveAux {
  TSnapShotFilter Filter = nullptr;
  int32_t Continue = 1;
  TBlockSnapShots* List = nullptr;
  // A subsystem also saves the blocks below it.
  bool Nested = false;
};

// The stream a model's private-state writes go to while a state is saved
// (null otherwise), and the one its reads come from while a snapshot is
// applied. The service functions for models use them.
TLocalMemIO* StateSaveStream();
void SetStateSaveStream(TLocalMemIO* stream);
TBaseIO* StateLoadSource();

// The state buffer of one block: measured first, then written into a
// buffer of exactly that size (the model saves twice). Empty on failure.
std::vector<uint8_t> BlockStateToBuffer(TBlock* block);
bool BlockStateFromBuffer(TBlock* block, const void* buffer, int32_t size);
