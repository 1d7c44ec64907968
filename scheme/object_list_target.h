#pragma once
// Where FillObjectList puts what it finds: the object list of the service
// interface implements it (blocks and connections in two lists, each entry
// with the caller's tag).

#include <cstdint>

class TBlock;
class TConnection;

class TObjectListTarget {
 public:
  virtual ~TObjectListTarget() = default;
  virtual void AddBlock(TBlock* block, int32_t tag) = 0;
  virtual void AddConnection(TConnection* connection, int32_t tag) = 0;
};
