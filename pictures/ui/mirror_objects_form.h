#pragma once
// TMirrorObjectsForm: asks for a mirror direction and whether all objects
// or only the selected ones are mirrored (caption "Отразить"); the scheme
// windows also ask whether block pictures are mirrored. It only answers:
// the picture editor and the scheme windows mirror.

#include "pictures/ui/picture_dialog.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QRadioButton;

class TMirrorObjectsForm : public TPictureDialog {
 public:
  // Without `withBlockPictures` the check box's panel is hidden and the
  // form is shorter by its height; without a selection only "Все объекты"
  // can be chosen.
  TMirrorObjectsForm(QWidget* owner, bool withBlockPictures, bool hasSelection);

  QGroupBox* GB_Mirror;
  QRadioButton* RB_Horizontal;
  QRadioButton* RB_Vertical;
  QGroupBox* GB_Objects;
  QRadioButton* RB_AllObjects;
  QRadioButton* RB_SelectedObjects;
  QFrame* Panel1;
  QCheckBox* CB_MirrorBlockPictures;

  // Each output may be null.
  void GetChoice(bool* horizontal, bool* allObjects, bool* blockPictures) const;
};
