#pragma once
// TDummyBlock: the block handed to the picture editor in place of a real
// one. It has no parent and borrows the picture, the variable structure and
// the auto-connection descriptions being edited, and the container of
// dynamic variables of the real block. Its users clear the borrowed fields
// (ReleaseBorrowed) before they delete it, so that it frees none of them.

#include "scheme/block.h"

class TDVRealContainer;

class TDummyBlock : public TBlock {
 public:
  TDummyBlock() : TBlock(nullptr, std::string()) {}
  // The caller keeps owning all three.
  void BorrowParts(TGraphContainer* picture, TStructVar* structure, TNotifyHolder* holder);
  void ReleaseBorrowed();
  // The borrowed container's variables, listed as a block lists its own;
  // nothing without one.
  void ListDynVars(QStringList& strings, const std::string& filter, int32_t options) override;
  TDVRealContainer* BorrowedDynVars = nullptr;
};
