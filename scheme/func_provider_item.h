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
  TFuncProviderBlockItem(TBlock* provider, int32_t functionId, bool inParent, bool waiting)
      : Provider(provider), FunctionIdValue(functionId), InParent(inParent), Waiting(waiting) {}
  // Withdraws the registration unless that was done already.
  ~TFuncProviderBlockItem() override;
  int32_t Kind() const override { return 2; }
  int32_t FunctionId() const override { return FunctionIdValue; }

  // The subsystem that holds (or refused) the provision; null when gone.
  TMacroBlock* Owner() const;
  // Removes the provision (or the waiting entry) once; true when a
  // provision variable was removed. The owner then lets the oldest waiting
  // registration of the function take over.
  bool Withdraw();

  TBlock* Provider = nullptr;  // the block that carries the item
  int32_t FunctionIdValue = -1;
  bool InParent = true;   // the provision lives in the provider's parent
  bool Waiting = false;   // refused: another block provides the function
  bool Withdrawn = false;
};
