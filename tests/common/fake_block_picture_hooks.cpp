#include "tests/common/fake_block_picture_hooks.h"

TFakeBlockPictureHooks::TFakeBlockPictureHooks(TInstalling installing) {
  if (installing == kInstalled) installed_.emplace(InstallBlockPictureHooks, this);
}

void TFakeBlockPictureHooks::DeletePicture(TGraphContainer* picture) {
  DeletedPictures.push_back(picture);
  if (OnDeletePicture) OnDeletePicture(picture);
}

void TFakeBlockPictureHooks::DeleteSimpleDisp(TBlockSimpleDispParams* params) {
  DeletedSimpleDisps.push_back(params);
  if (OnDeleteSimpleDisp) OnDeleteSimpleDisp(params);
}

TERect TFakeBlockPictureHooks::PictureBounds(TGraphContainer*, int32_t x, int32_t y, double,
                                             bool) {
  return TERect(PictureRect.Left + x, PictureRect.Top + y, PictureRect.Width, PictureRect.Height);
}

void TFakeBlockPictureHooks::SimpleDispSize(TBlockSimpleDispParams*, int32_t& width,
                                            int32_t& height) {
  width = SimpleDispWidth;
  height = SimpleDispHeight;
}

TERect TFakeBlockPictureHooks::DrawPicture(TGraphContainer* picture, QPainter*, int32_t x,
                                           int32_t y, double zoom, bool calcMode) {
  if (DrawThrows) throw 1;
  return PictureBounds(picture, x, y, zoom, calcMode);
}

TGraphContainer* TFakeBlockPictureHooks::ClonePicture(TGraphContainer* picture) {
  return PictureCopy ? PictureCopy(picture) : nullptr;
}

TBlockSimpleDispParams* TFakeBlockPictureHooks::CloneSimpleDisp(TBlockSimpleDispParams* params) {
  return SimpleDispCopy ? SimpleDispCopy(params) : nullptr;
}

void TFakeBlockPictureHooks::MarkPictureSharedUse(TGraphContainer*, int32_t& counter) {
  if (PicturesTakeSaveIds) PictureSaveIds.push_back(counter++);
}

bool TFakeBlockPictureHooks::SimpleDispText(TBlockSimpleDispParams* params, std::string& text,
                                            bool& translatable) {
  return SimpleDispTextOf && SimpleDispTextOf(params, text, translatable);
}

TBlockSimpleDispParams* TFakeBlockPictureHooks::SimpleDispWithText(TBlockSimpleDispParams* params,
                                                                   const std::string& text) {
  return SimpleDispCopyWithText ? SimpleDispCopyWithText(params, text) : nullptr;
}
