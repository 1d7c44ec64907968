#pragma once
// The picture library's answers to what blocks and the model services ask
// of block pictures (the hooks the scheme library declares): drawing and
// measuring a block's picture, its variable bindings and the search for
// picture objects by id and by point. The program installs them at start-up.

#include <cstdint>
#include <string>

#include "scheme/picture_binding_hooks.h"
#include "scheme/picture_hooks.h"
#include "scheme/picture_object_hooks.h"

class TGraphContainer;

class TPictureLibraryObjectHooks : public TPictureObjectHooks {
 public:
  // The topmost item carrying the id (nested pictures searched); with
  // measure flags the bindings apply.
  bool ObjectRect(TGraphContainer* picture, int32_t id, double zoom, int32_t measureFlags,
                  TERect& rect) override;
  // The innermost item hit, then its enclosing pictures: the first nonzero
  // id. A nonzero flag evaluates the bindings.
  int32_t ObjectIdAt(TGraphContainer* picture, int32_t x, int32_t y, int32_t flag) override;
};

class TPictureLibraryBindingHooks : public TPictureBindingHooks {
 public:
  std::string GetBinding(TGraphContainer* picture, TPictureBinding which) override;
  void SetBinding(TGraphContainer* picture, TPictureBinding which,
                  const std::string& name) override;
  void BindAll(TGraphContainer* picture, TBlock* block) override;
  bool IsBound(TGraphContainer* picture, TPictureBinding which) override;
  double BoundValue(TGraphContainer* picture, TPictureBinding which) override;
};

// The picture half of a block's looks; the simple text appearance is
// answered by the class that holds it.
class TPictureLibraryBlockHooks : public TBlockPictureHooks {
 public:
  void DeletePicture(TGraphContainer* picture) override;
  void DeleteSimpleDisp(TBlockSimpleDispParams* params) override;
  TERect PictureBounds(TGraphContainer* picture, int32_t x, int32_t y, double zoom,
                       bool calcMode) override;
  void SimpleDispSize(TBlockSimpleDispParams* params, int32_t& width, int32_t& height) override;
  void DrawSimpleDisp(TBlockSimpleDispParams* params, QPainter* canvas, int32_t x, int32_t y,
                      double zoom) override;
  // The inverting drag image.
  void DrawSimpleDispOutline(TBlockSimpleDispParams* params, QPainter* canvas, int32_t x,
                             int32_t y, double zoom) override;
  TBlockSimpleDispParams* CloneSimpleDisp(TBlockSimpleDispParams* params) override;
  bool PictureHasBindings(TGraphContainer* picture) override;
  bool PictureLookChanged(TGraphContainer* picture) override;
  TERect DrawPicture(TGraphContainer* picture, QPainter* canvas, int32_t x, int32_t y, double zoom,
                     bool calcMode) override;
  // The inverting drag ghost: the outline without variables or marks, in the
  // canvas's pen colour.
  void DrawPictureOutline(TGraphContainer* picture, QPainter* canvas, int32_t x, int32_t y,
                          double zoom) override;
  void BindPictureVariables(TGraphContainer* picture, TBlock* block) override;
  TGraphContainer* ClonePicture(TGraphContainer* picture) override;
  void MarkPictureSharedUse(TGraphContainer* picture, int32_t& counter) override;
  void MirrorPicture(TGraphContainer* picture, QPainter* canvas, bool horizontal) override;
  // A look that failed to draw goes to the debug log (a box shown while a
  // window paints would come back with every paint).
  void ReportDrawFailure(const std::string& message) override;
  bool SimpleDispText(TBlockSimpleDispParams* params, std::string& text,
                      bool& translatable) override;
  TBlockSimpleDispParams* SimpleDispWithText(TBlockSimpleDispParams* params,
                                             const std::string& text) override;
  void TranslatePicture(TBlock* block, TGraphContainer* picture, TTranslTextList* table,
                        bool collect, TBlockTranslation* record, bool& changed) override;
};

// Installs one instance of each (for the whole run).
void InstallPictureLibraryHooks();
