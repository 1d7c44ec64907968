/*
 * Edits working copies of a block's picture and text rectangle, which this object owns until Apply
 * hands them to the block. Load has to come first, because it takes the copies and the opening
 * angle and scale that Apply compares with. The editing methods in between change the copies and
 * record whether the picture was touched, and that record decides whether Apply replaces the
 * block's picture.
 */
#include "scheme/block_look_edit.h"

#include "scheme/block.h"
#include "scheme/block_look_edit_hooks.h"
#include "scheme/block_look_options.h"
#include "scheme/picture_hooks.h"

void DeleteBlockLookPicture(TGraphContainer* picture) {
  if (!picture) return;
  if (TBlockPictureHooks* hooks = BlockPictureHooks()) hooks->DeletePicture(picture);
}

namespace {

void DeleteLookEditSimpleDisp(TBlockSimpleDispParams* params) {
  if (!params) return;
  if (TBlockPictureHooks* hooks = BlockPictureHooks()) hooks->DeleteSimpleDisp(params);
}

void LookEditPlaceLabelUnlessAtOffset(TBlock* block) {
  block->UpdateNameLabel();
}

}  // namespace

// Frees what Apply did not hand over. Apply sets each pointer to null as the block takes the
// object, so nothing is deleted twice.
TBlockLookEdit::~TBlockLookEdit() {
  DeleteBlockLookPicture(picture_);
  DeleteLookEditSimpleDisp(simpleDisp_);
}

void TBlockLookEdit::Load(TBlock* block) {
  if (!block) return;
  TBlockLookEditHooks& hooks = BlockLookEditHooks();
  picture_ = block->ClonePicture();
  simpleDisp_ = block->CloneSimpleDisp();
  // Gives the dialog something to edit and Apply something to hand over if the user switches to
  // the text rectangle; it can still be null.
  if (!simpleDisp_) simpleDisp_ = hooks.NewSimpleDisp(block);
  if (picture_) {
    Angle = hooks.PictureAngle(picture_);
    Scale = hooks.PictureScale(picture_);
  }
  angleAtOpen_ = Angle;
  scaleAtOpen_ = Scale;
  ModelWidth = block->BlockData.Width;
  ModelHeight = block->BlockData.Height;
}

TGraphContainer* TBlockLookEdit::PictureToEdit() {
  if (!picture_) {
    picture_ = BlockLookEditHooks().NewPicture();
    // An angle set while there was no picture was only stored, so the new picture receives it
    // here.
    if (picture_) BlockLookEditHooks().SetPictureAngle(picture_, Angle);
  }
  return picture_;
}

void TBlockLookEdit::PictureEdited() {
  if (picture_ && BlockLookEditHooks().PictureEmpty(picture_)) {
    DeleteBlockLookPicture(picture_);
    picture_ = nullptr;
  }
  pictureChanged_ = true;
}

bool TBlockLookEdit::SimpleDispToPicture() {
  TBlockLookEditHooks& hooks = BlockLookEditHooks();
  TGraphContainer* picture = picture_;
  // The hook gets a local pointer, so a newly made picture can be told from "go on without one",
  // which also returns true.
  if (hooks.ConvertSimpleToPicture(simpleDisp_, hooks.SimpleDispText(simpleDisp_), picture) == 0)
    return false;
  if (picture != picture_) {
    picture_ = picture;
    pictureChanged_ = true;
  }
  return true;
}

void TBlockLookEdit::ClearPicture() {
  DeleteBlockLookPicture(picture_);
  picture_ = nullptr;
  pictureChanged_ = true;
}

void TBlockLookEdit::SetAngle(double angle) {
  Angle = angle;
  if (picture_) BlockLookEditHooks().SetPictureAngle(picture_, angle);
}

bool TBlockLookEdit::ModelSizeChanged(TBlock* block) const {
  return block && (ModelWidth != block->BlockData.Width || ModelHeight != block->BlockData.Height);
}

bool TBlockLookEdit::Apply(TBlock* block, int32_t look, int32_t lookAtOpen) {
  if (!block) return false;
  TBlockLookEditHooks& hooks = BlockLookEditHooks();
  bool changed = false;
  if (look != TBlockLookOptions::lkSimple) {
    if (block->SimpleDisp) {
      block->SetSimpleDispParams(nullptr);
      changed = true;
    }
    if (pictureChanged_) {
      // The block takes the dialog's picture over.
      block->SetPicture(picture_);
      picture_ = nullptr;
      // Without this reset a second Apply would pass null to SetPicture and so delete the picture
      // just handed over.
      pictureChanged_ = false;
      changed = true;
      LookEditPlaceLabelUnlessAtOffset(block);
    }
    if (block->Picture) {
      hooks.SetPictureAngle(block->Picture, Angle);
      hooks.SetPictureScale(block->Picture, Scale);
      if (Angle != angleAtOpen_ || Scale != scaleAtOpen_) LookEditPlaceLabelUnlessAtOffset(block);
    }
  } else if (block->BlockData.Flags & 0x4000) {
    // The model manages the look: an existing text rectangle stays as the
    // model left it.
    block->DeletePicture();
    // When the block already has a text rectangle, the working copy stays here and the destructor
    // deletes it.
    if (!block->SimpleDisp && simpleDisp_) {
      block->SetSimpleDispParams(simpleDisp_);
      simpleDisp_ = nullptr;
      changed = true;
      block->PlaceNameLabel();
    }
  } else {
    block->DeletePicture();
    // Compared before the handover, which deletes the block's old parameters and empties
    // simpleDisp_.
    const bool differs =
        !block->SimpleDisp || !simpleDisp_ || !hooks.SameSimpleDisp(block->SimpleDisp, simpleDisp_);
    if (simpleDisp_) {
      block->SetSimpleDispParams(simpleDisp_);
      simpleDisp_ = nullptr;
    }
    if (differs) {
      changed = true;
      block->PlaceNameLabel();
    }
  }
  // A new choice counts even if no part was replaced, for example from lkPicture (0) to lkModel
  // (2) with an unedited picture.
  if (look != lookAtOpen) {
    changed = true;
    block->PlaceNameLabel();
  }
  return changed;
}
