#pragma once
// A block's registration as the provider of a numbered function: the
// provision itself is a dynamic variable "$F_<id>" of the owner subsystem
// (the block's parent, or the block itself when it is a subsystem that
// provides for its own contents). A registration the owner refused because
// another block provides the function already waits in the owner's queue
// and takes over when that provision is withdrawn.

#include <cstdint>

#include "scheme/block_refresh.h"

class TBlock;
class TMacroBlock;

class TFuncProviderBlockItem : public TBlockItem {
 public:
  TFuncProviderBlockItem(TBlock* provider, TMacroBlock* owner, int32_t functionId, bool waiting)
      : Provider(provider),
        OwnerBlock(owner),
        FunctionIdValue(functionId),
        InParent(static_cast<void*>(owner) != static_cast<void*>(provider)),
        Waiting(waiting) {}
  // Withdraws the registration unless that was done already.
  ~TFuncProviderBlockItem() override;
  int32_t Kind() const override { return 2; }
  int32_t FunctionId() const override { return FunctionIdValue; }
  // The provider's model goes: the provision (or its waiting entry) goes.
  void Detach(TBlock*) override { Withdraw(); }

  // The subsystem that holds (or refused) the provision.
  TMacroBlock* Owner() const { return OwnerBlock; }
  // Removes the provision (or the waiting entry) once; true when a
  // provision variable was removed. The owner then lets the oldest waiting
  // registration of the function take over.
  bool Withdraw();

  TBlock* Provider = nullptr;  // the block that carries the item
  // The provider's parent or the provider itself: it outlives the item.
  TMacroBlock* OwnerBlock = nullptr;
  int32_t FunctionIdValue = -1;
  bool InParent = true;   // the provision lives in the provider's parent
  bool Waiting = false;   // refused: another block provides the function
  bool Withdrawn = false;
};
