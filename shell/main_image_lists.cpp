#include "shell/main_image_lists.h"

const TStdImageList* TMainImageLists::ByCode(int32_t code) const {
  switch (static_cast<uint32_t>(code) >> 16) {
    case silVarTree: return &VarTreeImageList;
    case silDraw: return &DrawImageList;
    case silMain: return &MainImageList;
    case silDisabled: return &DisImageList;
    case silLargeLib: return &LargeLibIcons;
    case silSmallLib: return &SmallLibIcons;
    default: return nullptr;
  }
}
