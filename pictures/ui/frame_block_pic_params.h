#pragma once
// TFrame_BlockPicParams: the part of a block's property dialog that edits
// the angle of the block's picture (radians or degrees), its scale factor
// and the names of the variables that add to the angle, multiply the scale
// and decide whether the picture is shown. It only shows and returns
// values; the host compares them with InitialAngle and InitialScale and
// writes them into the block.

#include <QFrame>

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TBlock;
class TPictureBlockSource;
class TVarNameSource;

class TFrame_BlockPicParams : public QFrame {
 public:
  explicit TFrame_BlockPicParams(QWidget* owner);

  QLabel* L_Angle;
  QLabel* Image2;
  QLineEdit* A_Edit;
  QSpinBox* A_UpDown;  // only its steps count, not its position
  QComboBox* A_UnitCombo;  // 0 "радиан", 1 "градусов"
  QLabel* Label9;  // "+"
  QComboBox* A_ComboBox;
  QLabel* L_Radian;
  QLabel* L_Scale;
  QLineEdit* S_Edit;
  QLabel* Label11;  // "x"
  QComboBox* S_ComboBox;
  QLabel* L_Visibility;
  QComboBox* V_ComboBox;

  // The values shown by the last Setup.
  double InitialAngle = 0;
  double InitialScale = 1;

  // Shows the angle and scale of the block's picture (0 and 1 without
  // one); with `variables` also the three variable lists, without them
  // they are hidden.
  void Setup(TBlock* block, TPictureBlockSource* variables);
  // The neutral state of the group editing dialog.
  void ResetForGroup();
  void EnableControls(bool enabled);
  void EnableControlsEach(bool angleValue, bool scaleValue, bool angleVar, bool scaleVar,
                          bool visibilityVar);
  // Radians.
  double GetAngle() const;
  // The scale factor typed; a text that gives no usable factor (0, or no
  // number) keeps InitialScale, since a picture cannot be scaled to nothing.
  double GetScale() const;
  std::string GetAngleVarName() const;
  std::string GetScaleVarName() const;
  std::string GetVisibilityVarName() const;
  void SetAngleVarName(const std::string& name);
  void SetScaleVarName(const std::string& name);
  void SetVisibilityVarName(const std::string& name);
  void RefillFromStruct(TVarNameSource* structure);

  // One step of the angle: 10 degrees or π/18, wrapping at a full turn.
  void A_UpDownClick(bool up);
  void A_UnitComboChange();

 private:
  int32_t upDownPosition_ = 0;
  void UpdateVarLabels();
};
