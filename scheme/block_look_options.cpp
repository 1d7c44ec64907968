/*
 * Translates between a block's option and model flag bits and the dialog's choices. ReadFrom fills
 * the choices, ChooseLook and Update adjust them, and ApplyTo writes them back. Enabled is
 * computed only in Update, so it has to run again after a choice or the context changes.
 */
#include "scheme/block_look_options.h"

#include "scheme/block.h"

namespace {

void SetLookOptionBit(uint32_t& bits, uint32_t bit, bool on) {
  if (on)
    bits |= bit;
  else
    bits &= ~bit;
}

}  // namespace

void TBlockLookOptions::ReadFrom(TBlock* block) {
  if (!block) return;
  NameShown = (block->Options & boNameHidden) == 0;
  Point = (block->Options & boShowCross) != 0;
  Scale = (block->Options & boSizeable) != 0;
  FixWidth = (block->ModelFlags & bmLockW) != 0;
  FixHeight = (block->ModelFlags & bmLockH) != 0;
  Movable = (block->Options & boPositionFixed) == 0;
  NameTranslate = (block->Options & boNameTranslated) != 0;
  Hide = (block->Options & boHidden) != 0;
  // Drawing by the model wins: a block with both bmDraw and a text rectangle reads as lkModel.
  if (block->ModelFlags & bmDraw)
    Look = lkModel;
  else if (block->SimpleDisp)
    Look = lkSimple;
  else
    Look = lkPicture;
  LookAtOpen = Look;
  SetupOnDoubleClick = (block->ModelFlags & bmAuto) != 0;
  // A block opened with its text rectangle has used up the first choice, so choosing it again
  // leaves the scale box alone.
  simpleChosenOnce_ = Look == lkSimple;
}

void TBlockLookOptions::Update(const TContext& context) {
  TEnabled e;
  e.ModelLook = context.ModelCanDraw;
  // Comes before the other rules because they read Look.
  if (Look == lkModel && !e.ModelLook) Look = lkPicture;
  const bool picture = Look == lkPicture;
  e.PictureFrame = context.HasPicture;
  e.ClearPicture = context.HasPicture && Look != lkSimple;
  e.Point = picture && context.HasPicture;
  if (picture && !context.HasPicture) {
    Point = false;
    Scale = false;
  }
  e.Scale = Look == lkSimple || Look == lkModel || (picture && context.HasPicture);
  // Relies on Scale having been cleared above when the picture is missing. FixWidth and FixHeight
  // keep their values while disabled.
  e.FixWidth = e.Scale && Scale;
  e.FixHeight = e.FixWidth;
  e.ModelSize = Look == lkModel;
  e.SetupClick = context.ModelHasSetup && context.SetupChecked;
  if (SetupOnDoubleClick && !e.SetupClick) SetupOnDoubleClick = false;
  e.SimpleGroup = Look == lkSimple;
  Enabled = e;
}

void TBlockLookOptions::ChooseLook(int32_t look, bool hasPicture) {
  Look = look;
  if (look == lkSimple && !simpleChosenOnce_) {
    simpleChosenOnce_ = true;
    if (!hasPicture) Scale = true;
  }
}

void TBlockLookOptions::ApplyTo(TBlock* block, bool setupChecked) const {
  if (!block) return;
  // Works on a copy and touches only the listed bits, so the block's other options survive.
  uint32_t options = block->Options;
  SetLookOptionBit(options, boNameHidden, !NameShown);
  SetLookOptionBit(options, boShowCross, Point);
  SetLookOptionBit(options, boSizeable, Scale);
  SetLookOptionBit(options, boPositionFixed, !Movable);
  SetLookOptionBit(options, boNameTranslated, NameTranslate);
  SetLookOptionBit(options, boHidden, Hide);
  block->Options = options;
  uint32_t flags = block->ModelFlags;
  SetLookOptionBit(flags, bmLockW, FixWidth);
  SetLookOptionBit(flags, bmLockH, FixHeight);
  SetLookOptionBit(flags, bmDraw, Look == lkModel);
  SetLookOptionBit(flags, bmAuto, SetupOnDoubleClick && setupChecked);
  block->ModelFlags = flags;
}
