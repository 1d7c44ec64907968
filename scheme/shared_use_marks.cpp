#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/picture_hooks.h"

void TBlock::MarkSharedUse(int32_t& counter) {
  if (Picture != nullptr)
    if (TBlockPictureHooks* hooks = BlockPictureHooks())
      hooks->MarkPictureSharedUse(Picture, counter);
  auto* subsystem = dynamic_cast<TMacroBlock*>(this);
  if (subsystem == nullptr) return;
  subsystem->Wallpaper.MarkSharedUse(counter);
  for (TBlock* child = subsystem->FirstChild; child != nullptr; child = child->Next)
    child->MarkSharedUse(counter);
}
