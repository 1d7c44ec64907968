#pragma once
// TBlockLookEdit: the appearance a block's properties dialog edits, without
// widgets. It holds copies of the block's picture and text rectangle, the
// picture's angle and scale and the model's drawing size, and on OK hands
// them to the block, placing the name label again where the look changed.

#include <cstdint>

class TBlock;
class TGraphContainer;
class TBlockSimpleDispParams;

// Deletes a working picture through the picture library (null: nothing).
void DeleteBlockLookPicture(TGraphContainer* picture);

class TBlockLookEdit {
 public:
  TBlockLookEdit() = default;
  ~TBlockLookEdit();
  TBlockLookEdit(const TBlockLookEdit&) = delete;
  TBlockLookEdit& operator=(const TBlockLookEdit&) = delete;

  // Copies the block's picture and text rectangle (a block without one
  // gets the picture library's new text rectangle), the angle and scale,
  // and the drawing size from the block data record.
  void Load(TBlock* block);

  TGraphContainer* Picture() const { return picture_; }
  TBlockSimpleDispParams* SimpleDisp() const { return simpleDisp_; }
  bool PictureChanged() const { return pictureChanged_; }

  // Before the picture editor opens: an empty picture when there is none.
  // After it closed: an empty picture is deleted; the picture counts as
  // changed.
  TGraphContainer* PictureToEdit();
  void PictureEdited();
  // Before the picture editor opens on the text rectangle: while there is
  // no picture, the user may have the text rectangle turned into it. False
  // when the user cancelled (the editor stays closed).
  bool SimpleDispToPicture();
  void ClearPicture();

  void SetAngle(double angle);
  double Angle = 0.0;
  double Scale = 1.0;
  int32_t ModelWidth = 0;
  int32_t ModelHeight = 0;
  bool ModelSizeChanged(TBlock* block) const;

  // Gives the block the look `look` (TBlockLookOptions::lk*). True when the
  // look changed so that the block must be measured again.
  bool Apply(TBlock* block, int32_t look, int32_t lookAtOpen);

 private:
  TGraphContainer* picture_ = nullptr;
  TBlockSimpleDispParams* simpleDisp_ = nullptr;
  double angleAtOpen_ = 0.0;
  double scaleAtOpen_ = 1.0;
  bool pictureChanged_ = false;
};
