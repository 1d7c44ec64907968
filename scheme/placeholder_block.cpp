#include "scheme/placeholder_block.h"

#include "scheme/picture_hooks.h"

void TDummyBlock::BorrowParts(TGraphContainer* picture, TStructVar* structure,
                              TNotifyHolder* holder) {
  Picture = picture;
  VarStruct = structure;
  AutoConns = holder;
  // The null block makes the picture's bindings forget the variables they referred to.
  if (picture)
    if (TBlockPictureHooks* hooks = BlockPictureHooks()) hooks->BindPictureVariables(picture, nullptr);
}

void TDummyBlock::ReleaseBorrowed() {
  Picture = nullptr;
  VarStruct = nullptr;
  AutoConns = nullptr;
  BorrowedDynVars = nullptr;
}
