#pragma once
// TListHelper: the block and connection list object of model libraries: a
// list of blocks and a list of connections and buses that a model fills
// (or lets the program fill from a subsystem), reads as arrays and hands to
// the group editing dialog. Entries keep their places: a removed or
// destroyed object leaves a null entry, so a model never gets a pointer to
// an object that is gone.

#include <cstdint>
#include <vector>

#include "helper_objects/helper_object.h"

class TBlock;
class TConnection;
class TMacroBlock;

class TListHelper : public THelperObject {
 public:
  // Appends the subsystem's child blocks and then its connections that the
  // selection bits choose (1 subsystems, 2 model blocks, 4 input ports, 8
  // output ports, 64 bus ports; 16 connections, 32 buses; no bits at all,
  // or all bits of a group, choose the whole group); `nested` visits every
  // child subsystem right after its own place.
  void Fill(TMacroBlock* subsystem, int32_t selection, bool nested);
  // The index of the entry; with `unique` an entry present already is not
  // added again.
  int32_t AddBlock(TBlock* block, bool unique);
  int32_t AddConn(TConnection* connection, bool unique);
  // Every entry of the object becomes null, trailing nulls go; false when
  // there was none.
  bool RemoveBlock(const TBlock* block);
  bool RemoveConn(const TConnection* connection);
  int32_t BlockIndex(const TBlock* block) const;
  int32_t ConnIndex(const TConnection* connection) const;

  // --- The helper object: commands 3 empty, 4 and 5 reverse the block or
  // connection list; integer properties 0 drop-deleted flag (settable), 1
  // and 2 the counts; arrays 0 blocks, 1 connections ---
  int32_t TypeCode() const override { return hocBlockList; }
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  const void* GetArray(int32_t id, int32_t index, int32_t* count) override;
  int32_t GetInt(int32_t id, int32_t index) override;
  void SetInt(int32_t id, int32_t index, int32_t value) override;
  void BlockDeleted(TBlock* block) override;
  void ConnDeleted(TConnection* connection) override;

  std::vector<TBlock*> Blocks;
  std::vector<TConnection*> Conns;
  // Kept for models that set and read it: destroyed objects leave null
  // entries whatever it says.
  bool DropDeleted = false;
};
