#pragma once
// The picture half of a block's properties dialogs: new and empty pictures,
// a picture's angle and scale, the picture editor opened on the dialog's
// picture, and the text rectangle: made, compared, given a text, and turned
// into a picture. The dialogs keep their own pointer to the picture, so
// the editor works on a copy and the edited items are written back into
// the dialog's picture when the editor closes with changes.

#include <string>

#include "scheme/block_look_edit_hooks.h"

class QWidget;
class TBlock;
class TGraphContainer;

class TPicEditLookHooks : public TBlockLookEditHooks {
 public:
  double PictureAngle(TGraphContainer* picture) override;
  void SetPictureAngle(TGraphContainer* picture, double angle) override;
  double PictureScale(TGraphContainer* picture) override;
  void SetPictureScale(TGraphContainer* picture, double scale) override;
  TGraphContainer* NewPicture() override;
  bool PictureEmpty(TGraphContainer* picture) override;
  void EditPicture(TGraphContainer* picture, TBlock* placeholder,
                   const std::string& caption) override;
  TBlockSimpleDispParams* NewSimpleDisp(TBlock* block) override;
  bool SameSimpleDisp(TBlockSimpleDispParams* a, TBlockSimpleDispParams* b) override;
  std::string SimpleDispText(TBlockSimpleDispParams* params) override;
  void SetSimpleDispText(TBlockSimpleDispParams* params, const std::string& text) override;
  TBlockSimpleDispParams* MakeSimpleDisp(TBlock* block, TBlockSimpleDispParams* base,
                                         const std::string& text) override;
  bool ConfirmDropPicture() override;
  int32_t ConvertSimpleToPicture(TBlockSimpleDispParams* params, const std::string& text,
                                 TGraphContainer*& picture) override;
};

// The editor (a top editor, modal) on a copy of `picture`; with changes the
// picture takes the edited items and properties. `block` gives the item
// dialogs the variables. True when the picture was changed.
bool EditPictureInPlace(QWidget* owner, TGraphContainer* picture, TBlock* block,
                        const std::string& caption);
