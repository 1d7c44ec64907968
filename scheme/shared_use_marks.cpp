#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/picture_hooks.h"

// A subsystem numbers its wallpaper before its picture's resources, then
// its children follow.
void TBlock::MarkSharedUse(int32_t& counter) {
  auto* subsystem = dynamic_cast<TMacroBlock*>(this);
  if (subsystem != nullptr) subsystem->Wallpaper.MarkSharedUse(counter);
  if (Picture != nullptr)
    if (TBlockPictureHooks* hooks = BlockPictureHooks())
      hooks->MarkPictureSharedUse(Picture, counter);
  if (subsystem == nullptr) return;
  for (TBlock* child = subsystem->FirstChild; child != nullptr; child = child->Next)
    child->MarkSharedUse(counter);
}
