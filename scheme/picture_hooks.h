#pragma once
// What a block needs of its picture and of its simple text appearance, whose
// classes belong to the picture library. The picture library installs the
// hooks at start-up; without them a block cannot hold either (nothing else
// creates them), so the answers below are those of a block without one.

#include <cstdint>
#include <string>

#include "foundation/e_rect.h"

class QPainter;
class TBlock;
class TGraphContainer;
class TBlockSimpleDispParams;
class TTranslTextList;
struct TBlockTranslation;

class TBlockPictureHooks {
 public:
  virtual ~TBlockPictureHooks();
  virtual void DeletePicture(TGraphContainer* picture) = 0;
  virtual void DeleteSimpleDisp(TBlockSimpleDispParams* params) = 0;
  // The picture's bounds drawn at the screen position (x, y) with angle 0,
  // scale 1.0 and the zoom.
  virtual TERect PictureBounds(TGraphContainer* picture, int32_t x, int32_t y, double zoom,
                                   bool calcMode) = 0;
  // Width and height of the simple appearance at zoom 1.0.
  virtual void SimpleDispSize(TBlockSimpleDispParams* params, int32_t& width, int32_t& height) = 0;
  // The picture has any variable binding.
  virtual bool PictureHasBindings(TGraphContainer* picture) = 0;
  // A bound value changed since the picture was last drawn.
  virtual bool PictureLookChanged(TGraphContainer* picture) = 0;

  // Drawing a block's look at the screen position (x, y) with angle 0 and
  // scale 1.0: the picture answers the rectangle it covered.
  virtual TERect DrawPicture(TGraphContainer* picture, QPainter* canvas, int32_t x, int32_t y,
                             double zoom, bool calcMode);
  virtual void DrawSimpleDisp(TBlockSimpleDispParams* params, QPainter* canvas, int32_t x,
                              int32_t y, double zoom) {}
  // Inverting outlines of the two looks for a block being moved.
  virtual void DrawPictureOutline(TGraphContainer* picture, QPainter* canvas, int32_t x,
                                  int32_t y, double zoom) {}
  virtual void DrawSimpleDispOutline(TBlockSimpleDispParams* params, QPainter* canvas,
                                     int32_t x, int32_t y, double zoom) {}
  // Binds the picture's variable bindings to the block's variables (null:
  // forget what they referred to).
  virtual void BindPictureVariables(TGraphContainer* picture, TBlock* block) {}
  // Copies for the dialogs that edit a block's look (null: no copy).
  virtual TGraphContainer* ClonePicture(TGraphContainer* picture) { return nullptr; }
  virtual TBlockSimpleDispParams* CloneSimpleDisp(TBlockSimpleDispParams* params) {
    return nullptr;
  }
  // Gives the pooled bitmaps of the picture save ids (see
  // TBlock::MarkSharedUse).
  virtual void MarkPictureSharedUse(TGraphContainer* picture, int32_t& counter) {}
  // Tells the user that drawing a look failed ("EX: ..." with the block's
  // full name); drawing goes on.
  virtual void ReportDrawFailure(const std::string& message) {}
  // Mirrors the picture on one axis (`horizontal`: left to right).
  virtual void MirrorPicture(TGraphContainer* picture, QPainter* canvas, bool horizontal) {}

  // Translation: the appearance's text and whether it is marked for
  // translation (false when it has none); a copy of the appearance with
  // another text; the picture's own texts.
  virtual bool SimpleDispText(TBlockSimpleDispParams* params, std::string& text,
                              bool& translatable) {
    return false;
  }
  virtual TBlockSimpleDispParams* SimpleDispWithText(TBlockSimpleDispParams* params,
                                                     const std::string& text) {
    return nullptr;
  }
  virtual void TranslatePicture(TBlock* block, TGraphContainer* picture, TTranslTextList* table,
                                bool collect, TBlockTranslation* record, bool& changed) {}
};

// The installed hooks (not owned), or null.
TBlockPictureHooks* InstallBlockPictureHooks(TBlockPictureHooks* hooks);
TBlockPictureHooks* BlockPictureHooks();
