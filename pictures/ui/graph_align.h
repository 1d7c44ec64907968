#pragma once
// TGraphAlign: asks how to align or distribute several selected objects
// along each axis (caption "Расположение"). It only collects the choice:
// the picture editor and the scheme windows read GetSettings after OK and
// call AlignAndDistribute for the horizontal, then the vertical axis.
// Each axis has at most one mode; checking a box of one axis clears the
// other boxes of that axis on both pages.

#include <cstdint>
#include <string>

#include "pictures/align_distribute.h"
#include "pictures/ui/picture_dialog.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

class TGraphAlign : public TPictureDialog {
 public:
  // `count`: the number of objects; `hasReference`: the caller knows a last
  // selected object.
  TGraphAlign(QWidget* owner, int32_t count, const std::string& helpTopic, bool hasReference);

  QTabWidget* PageControl1;
  QWidget* Tab_Align;
  QWidget* Tab_Distribute;
  QCheckBox* CB_Top;
  QCheckBox* CB_VertMiddle;
  QCheckBox* CB_Bottom;
  QCheckBox* CB_Left;
  QCheckBox* CB_HorzMiddle;
  QCheckBox* CB_Right;
  QRadioButton* RB_Align_LastSelected;
  QRadioButton* RB_Align_Border;
  QCheckBox* CB_Distr_Tops;
  QCheckBox* CB_Distr_VertMiddles;
  QCheckBox* CB_Distr_VertInterval;
  QCheckBox* CB_Distr_Bottoms;
  QCheckBox* CB_Distr_Lefts;
  QCheckBox* CB_Distr_HorzMiddles;
  QCheckBox* CB_Distr_HorzInterval;
  QCheckBox* CB_Distr_Rights;
  QFrame* Panel1;
  QRadioButton* RB_Distr_FixDistance;
  QLineEdit* Edit1;
  QSpinBox* UpDown1;
  QRadioButton* RB_Distr_SpaceEqually;
  // The option pictures beside the boxes: Image1..Image6 for Верх, Середина,
  // Низ, Лево, Середина, Право of the first page, Image7..Image14 for the
  // second page's vertical then horizontal boxes.
  QLabel* Images[14];

  void UpdateControls();
  TAlignSettings GetSettings() const;
  void RB_Distr_FixDistanceClick();
  void Edit1Exit();
 private:
  // The boxes of one axis in mode order (1..7).
  QCheckBox* VerticalBoxes_[7];
  QCheckBox* HorizontalBoxes_[7];
  void BoxClicked(QCheckBox* box);
  void ShowDistanceCaptionWhole();
};
