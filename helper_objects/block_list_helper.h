#pragma once
// TListHelper: a model's private pair of lists, one of blocks and one of
// connections and buses, filled by the model or from a subsystem, read as
// arrays and handed to the group-setting dialog. The lists keep insertion
// order and may hold duplicates and null entries. An entry of a block or
// connection that is destroyed always becomes null (the list keeps its
// length), so no list ever hands out a freed object; the `dropDeleted`
// property is kept for the models that set and read it.

#include <cstdint>

#include "foundation/pointer_list.h"
#include "helper_objects/helper_object.h"
#include "scheme/object_list_target.h"

class TMacroBlock;

class TListHelper : public THelperObject, public TObjectListTarget {
 public:
  int32_t TypeCode() const override { return hocBlockList; }
  // 3 empties both lists, 4 reverses the blocks, 5 the connections.
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  // Id 0 the blocks, 1 the connections: the list's own storage.
  const void* GetArray(int32_t id, int32_t index, int32_t* count) override;
  // 0 dropDeleted, 1 block entries, 2 connection entries.
  int32_t GetInt(int32_t id, int32_t index) override;
  void SetInt(int32_t id, int32_t index, int32_t value) override;
  void BlockDeleted(TBlock* block) override;
  void ConnDeleted(TConnection* connection) override;

  // Appends the subsystem's objects (kind mask and recursion as the
  // subsystem's object lister takes them).
  void FillFrom(TMacroBlock* subsystem, uint32_t mask, bool recursive);
  void AddBlock(TBlock* block, int32_t) override { Blocks.Add(block); }
  void AddConnection(TConnection* connection, int32_t) override { Conns.Add(connection); }

  TVList Blocks;
  TVList Conns;
  bool DropDeleted = false;
};
