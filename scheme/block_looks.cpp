// TBlock: the owned parts of the block's look (picture and simple
// appearance), points relative to the picture and the entry the mouse
// dispatch needs of a block.

#include <cmath>
#include <string>

#include "scheme/block.h"
#include "scheme/block_displacement.h"
#include "scheme/macro_block.h"
#include "scheme/picture_binding_hooks.h"
#include "scheme/picture_hooks.h"

TGraphContainer* TBlock::ClonePicture() {
  TBlockPictureHooks* hooks = BlockPictureHooks();
  return Picture && hooks ? hooks->ClonePicture(Picture) : nullptr;
}

TBlockSimpleDispParams* TBlock::CloneSimpleDisp() {
  TBlockPictureHooks* hooks = BlockPictureHooks();
  return SimpleDisp && hooks ? hooks->CloneSimpleDisp(SimpleDisp) : nullptr;
}

void TBlock::DeletePicture() {
  if (!Picture) return;
  if (TBlockPictureHooks* hooks = BlockPictureHooks()) hooks->DeletePicture(Picture);
  Picture = nullptr;
}

void TBlock::SetPicture(TGraphContainer* picture) {
  // A picture carries its own x and y bindings: the displacement's names
  // move into them.
  std::string keptX;
  std::string keptY;
  const bool kept = Displacement && picture;
  if (kept) {
    keptX = Displacement->XName;
    keptY = Displacement->YName;
    delete Displacement;
    Displacement = nullptr;
  }
  if (Picture != picture) DeletePicture();
  Picture = picture;
  if (!Picture) return;
  if (SimpleDisp) {
    if (TBlockPictureHooks* hooks = BlockPictureHooks()) hooks->DeleteSimpleDisp(SimpleDisp);
    SimpleDisp = nullptr;
  }
  TPictureBindingHooks* bindings = PictureBindingHooks();
  if (!kept || !bindings) return;
  if (!keptX.empty() && bindings->GetBinding(Picture, pbX).empty())
    bindings->SetBinding(Picture, pbX, keptX);
  if (!keptY.empty() && bindings->GetBinding(Picture, pbY).empty())
    bindings->SetBinding(Picture, pbY, keptY);
}

void TBlock::SetSimpleDispParams(TBlockSimpleDispParams* params) {
  if (SimpleDisp && SimpleDisp != params)
    if (TBlockPictureHooks* hooks = BlockPictureHooks()) hooks->DeleteSimpleDisp(SimpleDisp);
  SimpleDisp = params;
  if (SimpleDisp) DeletePicture();
}

namespace {

// The top left corner of the picture's rectangle at zoom 1 relative to the
// block position, for a block its picture draws; (0, 0) otherwise.
TPoint BlockPictureCorner(TBlock& block) {
  TBlockPictureHooks* hooks = BlockPictureHooks();
  if (block.GetLookKind() != 0 || !block.Picture || !hooks) return TPoint{};
  const TERect r = hooks->PictureBounds(block.Picture, 0, 0, 1.0, false);
  return TPoint{r.Left, r.Top};
}

}  // namespace

TPoint TBlock::ToPictureCoords(TPoint point) {
  const TPoint corner = BlockPictureCorner(*this);
  return TPoint{point.x - corner.x, point.y - corner.y};
}

TPoint TBlock::FromPictureCoords(TPoint point) {
  const TPoint corner = BlockPictureCorner(*this);
  return TPoint{point.x + corner.x, point.y + corner.y};
}

void TBlock::FillDrawnEntry(int32_t originX, int32_t originY, bool calcMode, TDrawnEntry& entry,
                            double zoom) {
  entry.Block = this;
  entry.Connection = nullptr;
  int32_t dx = 0;
  int32_t dy = 0;
  DisplacementShift(calcMode, dx, dy);
  entry.PosX = originX + static_cast<int32_t>(std::trunc(zoom * (static_cast<double>(X) + dx)));
  entry.PosY = originY + static_cast<int32_t>(std::trunc(zoom * (static_cast<double>(Y) + dy)));
  entry.Rect = GetDrawRect(originX, originY, zoom, calcMode, false, false);
  entry.NameRectValid = (BlockData.Flags & 0x400000u) && Parent &&
                        (Parent->EditorFlags & efBlockNames) && !(Options & boHiddenByModel);
  entry.NameRect = entry.NameRectValid ? GetNameRect(originX, originY, zoom, calcMode) : TERect();
}
