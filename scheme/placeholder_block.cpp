#include "scheme/placeholder_block.h"

void TDummyBlock::BorrowParts(TGraphContainer* picture, TStructVar* structure,
                              TNotifyHolder* holder) {
  Picture = picture;
  VarStruct = structure;
  AutoConns = holder;
}

void TDummyBlock::ReleaseBorrowed() {
  Picture = nullptr;
  VarStruct = nullptr;
  AutoConns = nullptr;
  BorrowedDynVars = nullptr;
}
