#pragma once
// What a block's properties dialog needs of the picture library beyond the
// block's own picture hooks: the angle and scale of a picture, new and
// empty pictures, the text rectangle made into a picture, and the text
// rectangle's parameters compared and created, and its text. The picture
// library installs them at start-up; without them no picture is made and
// angle and scale stay at 0 and 1.

#include <cstdint>
#include <string>

class TBlock;
class TGraphContainer;
class TBlockSimpleDispParams;

class TBlockLookEditHooks {
 public:
  virtual ~TBlockLookEditHooks();
  virtual double PictureAngle(TGraphContainer* picture) { return 0.0; }
  virtual void SetPictureAngle(TGraphContainer* picture, double angle) {}
  virtual double PictureScale(TGraphContainer* picture) { return 1.0; }
  virtual void SetPictureScale(TGraphContainer* picture, double scale) {}
  virtual TGraphContainer* NewPicture() { return nullptr; }
  virtual bool PictureEmpty(TGraphContainer* picture) { return picture == nullptr; }
  // The text rectangle a block without one starts with (null: none).
  virtual TBlockSimpleDispParams* NewSimpleDisp(TBlock* block) { return nullptr; }
  virtual bool SameSimpleDisp(TBlockSimpleDispParams* a, TBlockSimpleDispParams* b) {
    return a == b;
  }
  // The text the text rectangle shows (UTF-8).
  virtual std::string SimpleDispText(TBlockSimpleDispParams* params) { return std::string(); }
  virtual void SetSimpleDispText(TBlockSimpleDispParams* params, const std::string& text) {}
  // New parameters as the text-rectangle frame holds them, with `text`.
  virtual TBlockSimpleDispParams* MakeSimpleDisp(TBlock* block, TBlockSimpleDispParams* base,
                                                 const std::string& text) {
    return nullptr;
  }
  virtual void SetPictureAngleScale(TGraphContainer* picture, double angle, double scale) {
    SetPictureAngle(picture, angle);
    SetPictureScale(picture, scale);
  }
  // The picture editor, modal, on `picture` with a placeholder block that
  // borrows the working variables.
  virtual void EditPicture(TGraphContainer* picture, TBlock* placeholder,
                           const std::string& caption) {}
  // The appearance frame asks whether the picture may be given up for the
  // text rectangle.
  virtual bool ConfirmDropPicture() { return true; }
  // Before the picture editor opens on a block that shows its text
  // rectangle (`params`, with `text` as the dialog holds it): while there is
  // no picture yet, asks whether the text rectangle becomes the picture.
  // 0: cancelled, the editor stays closed; 1: go on, `picture` set when the
  // text rectangle was turned into one.
  virtual int32_t ConvertSimpleToPicture(TBlockSimpleDispParams* params, const std::string& text,
                                         TGraphContainer*& picture) {
    return 1;
  }
};

// The installed hooks (not owned); never null (defaults when none is set).
TBlockLookEditHooks* InstallBlockLookEditHooks(TBlockLookEditHooks* hooks);
TBlockLookEditHooks& BlockLookEditHooks();
