#pragma once
// TGraphFlipForm: asks the line and polygon items how to flip or turn their
// points (caption "Отразить/повернуть"): flip horizontally or vertically,
// or turn by 90, 180, 270 degrees or any angle. It only answers; the item
// changes its points. OK stays disabled until one of the six choices is
// checked; the two groups are kept exclusive together.

#include <cstdint>
#include <string>

#include "pictures/ui/picture_dialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class TGraphFlipForm : public TPictureDialog {
 public:
  // OK writes the mode (0 flip horizontally, 1 vertically, 2 turn) and, for
  // a turn, the angle in degrees; Cancel leaves both untouched. An empty
  // topic hides the help button.
  TGraphFlipForm(QWidget* owner, int32_t* modeOut, double* angleOut, std::string helpTopic);

  QGroupBox* GB_Flip;
  QRadioButton* RB_Horizontal;
  QRadioButton* RB_Vertical;
  // The pictures of the two flips, right of their choices.
  QLabel* Image1;
  QLabel* Image2;
  QGroupBox* GB_Rotate;
  QRadioButton* RB_90;
  QRadioButton* RB_180;
  QRadioButton* RB_270;
  QRadioButton* RB_Custom;
  QLineEdit* Edit1;
  QSpinBox* UpDown1;  // -360 to 360, step 10, wrapping

  void RB_HorizontalClick();
  void RB_90Click();
  void UpdateButtons();
  void Edit1Exit();
  void Button2Click() override;

 private:
  int32_t* modeOut_;
  double* angleOut_;
};

// The question the items ask (registered through graph_item_dialogs.h).
bool AskGraphFlipRotate(QWidget* owner, int32_t& mode, double& degrees, const char* helpTopic);
