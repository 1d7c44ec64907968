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
#include "scheme/scheme_text_hooks.h"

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
};

// The text forms of a block's picture and simple appearance inside block,
// scheme and picture files, their translation, and the pictures a text
// scheme shares among its blocks (a TPictureList).
class TPictureLibraryTextHooks : public TBlockLookTextHooks {
 public:
  bool SaveSimpleDispText(TBlockSimpleDispParams* params, TBaseIO* stream, int32_t level,
                          const std::string& blockName) override;
  TBlockSimpleDispParams* LoadSimpleDispText(TTextFileStack& reader, const std::string& blockName,
                                             bool& ok) override;
  bool SimpleDispText(TBlockSimpleDispParams* params, std::string& text,
                      bool& translatable) override;
  TBlockSimpleDispParams* SimpleDispWithText(TBlockSimpleDispParams* params,
                                             const std::string& text) override;
  void TranslatePicture(TBlock* block, TGraphContainer* picture, TTranslTextList* table,
                        bool collect, TBlockTranslation* record, bool& changed) override;
  bool SharesPictures() const override { return true; }
  void* NewPictureSet() override;
  int32_t AddToPictureSet(void* set, TGraphContainer* picture) override;
  bool SavePictureSet(void* set, TBaseIO* stream, int32_t level) override;
  bool LoadPictureSet(TTextFileStack& reader, void*& set) override;
  void FreePictureSet(void* set) override;
  bool SavePictureText(TGraphContainer* picture, TBaseIO* stream, int32_t level) override;
  // A new root picture; null when it has no items. `pictures` is the
  // scheme's picture set (a TPictureList, may be null).
  TGraphContainer* LoadPictureText(TTextFileStack& reader, const char*& cursor,
                                   const std::string& prefix, void* pictures, bool& ok) override;
  bool SavePictureBitmapsText(TGraphContainer* picture, TBaseIO* stream) override { return true; }
};

// Installs one instance of each (for the whole run).
void InstallPictureLibraryHooks();
