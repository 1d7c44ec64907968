#pragma once
// What the model block properties dialog needs of the picture library to
// edit a block's look on working copies: the text rectangle's text and
// parameters, the picture's angle and scale, an empty picture, the picture
// editor and the confirmations of the appearance frames. The picture
// library installs the hooks; without them a block has neither a picture
// nor a text rectangle to edit and the answers are those below. Copies are
// deleted through the block's picture hooks (scheme/picture_hooks.h).

#include <string>

class TBlock;
class TBlockSimpleDispParams;
class TGraphContainer;

class TBlockLookEditHooks {
 public:
  virtual ~TBlockLookEditHooks();
  // The text the rectangle shows (UTF-8).
  virtual std::string SimpleDispText(TBlockSimpleDispParams* params) { return std::string(); }
  // New parameters as the text-rectangle frame holds them, with `text`.
  virtual TBlockSimpleDispParams* MakeSimpleDisp(TBlock* block, TBlockSimpleDispParams* base,
                                                 const std::string& text) {
    return nullptr;
  }
  virtual bool SameSimpleDisp(TBlockSimpleDispParams* a, TBlockSimpleDispParams* b) {
    return a == b;
  }
  // Angle (radians) and scale of a picture.
  virtual double PictureAngle(TGraphContainer* picture) { return 0.0; }
  virtual double PictureScale(TGraphContainer* picture) { return 1.0; }
  virtual void SetPictureAngleScale(TGraphContainer* picture, double angle, double scale) {}
  virtual TGraphContainer* NewPicture() { return nullptr; }
  virtual bool PictureIsEmpty(TGraphContainer* picture) { return picture == nullptr; }
  // The picture editor, modal, on `picture` with a placeholder block that
  // borrows the working variables.
  virtual void EditPicture(TGraphContainer* picture, TBlock* placeholder,
                           const std::string& caption) {}
  // The frame asks whether the picture may be given up for the rectangle.
  virtual bool ConfirmDropPicture() { return true; }
  // The frame turns the text rectangle into a picture after its own
  // question; null when refused.
  virtual TGraphContainer* ConvertSimpleToPicture(TBlockSimpleDispParams* params,
                                                  const std::string& text) {
    return nullptr;
  }
};

// The installed hooks (not owned); do-nothing defaults when none are.
TBlockLookEditHooks* BlockLookEditHooks();
void InstallBlockLookEditHooks(TBlockLookEditHooks* hooks);
