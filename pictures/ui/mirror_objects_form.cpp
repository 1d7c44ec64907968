/*
 * Asks how and what to mirror, using fixed coordinates instead of a layout. The constructor places
 * the controls for the full form, translates them, widens everything if a choice's text does not
 * fit, and then closes the gap if the check box panel is not wanted. The base dialog handles the
 * buttons, and the caller reads the answer through GetChoice.
 */
#include "pictures/ui/mirror_objects_form.h"

#include <algorithm>

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "interface_texts/interface_group_holder.h"
#include "platform/ui/form_conventions.h"

namespace {
// The form's layout: the panel of the check box sits between the groups
// and the buttons; without it the buttons move up by its distance.
constexpr int kMirrorFormWidth = 300;
constexpr int kMirrorPanelTop = 88;
constexpr int kMirrorButtonsTop = 126;
constexpr int kMirrorFormHeight = 160;
}  // namespace

TMirrorObjectsForm::TMirrorObjectsForm(QWidget* owner, bool withBlockPictures, bool hasSelection)
    : TPictureDialog(owner, "MirrorObjectsForm", "Отразить", "m_MirrorObjects") {
  GB_Mirror = Named(new QGroupBox(QStringLiteral(" Отразить "), this), "GB_Mirror");
  GB_Mirror->setGeometry(8, 4, 138, 78);
  RB_Horizontal = Named(new QRadioButton(QStringLiteral("По горизонтали"), GB_Mirror),
                        "RB_Horizontal");
  RB_Horizontal->setGeometry(8, 22, 126, 20);
  RB_Vertical =
      Named(new QRadioButton(QStringLiteral("По вертикали"), GB_Mirror), "RB_Vertical");
  RB_Vertical->setGeometry(8, 48, 126, 20);
  GB_Objects = Named(new QGroupBox(QStringLiteral(" Объекты "), this), "GB_Objects");
  GB_Objects->setGeometry(154, 4, 138, 78);
  RB_AllObjects =
      Named(new QRadioButton(QStringLiteral("Все объекты"), GB_Objects), "RB_AllObjects");
  RB_AllObjects->setGeometry(8, 22, 126, 20);
  RB_SelectedObjects = Named(new QRadioButton(QStringLiteral("Выделенные объекты"), GB_Objects),
                             "RB_SelectedObjects");
  RB_SelectedObjects->setGeometry(8, 48, 126, 20);
  Panel1 = Named(new QFrame(this), "Panel1");
  Panel1->setGeometry(8, kMirrorPanelTop, 284, 30);
  CB_MirrorBlockPictures = Named(
      new QCheckBox(QStringLiteral("Отразить картинки блоков"), Panel1), "CB_MirrorBlockPictures");
  CB_MirrorBlockPictures->setGeometry(4, 5, 276, 20);
  // The buttons start at 52, 134 and 216, so the last one ends at 292, level with the right edges
  // of the groups and the panel and 8 short of the form's width.
  int left = 52;
  for (QPushButton* button : {Button2, Button1, Button5}) {
    button->setGeometry(left, kMirrorButtonsTop, 76, 26);
    left += 82;
  }
  setFixedSize(kMirrorFormWidth, kMirrorFormHeight);

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);

  // The choices' texts (translated by now) are shown whole: where this
  // platform's font draws one wider than its place, both groups, the panel
  // and the form grow by what it lacks and the buttons stay centred.
  int lacking = 0;
  // Measured only after FinishConstruction, which applies both the translation and the form's
  // fonts; the widest shortage counts for all four choices.
  for (QRadioButton* choice : {RB_Horizontal, RB_Vertical, RB_AllObjects, RB_SelectedObjects})
    lacking = std::max(lacking, choice->sizeHint().width() - choice->width());
  // For example, a text needing 150 in a place of 126 lacks 24: the groups become 162 wide, the
  // second starts at 178 and ends at 340, and the form grows by 48 to 348, which keeps the margin
  // of 8.
  if (lacking > 0) {
    GB_Mirror->resize(GB_Mirror->width() + lacking, GB_Mirror->height());
    GB_Objects->setGeometry(GB_Objects->x() + lacking, GB_Objects->y(),
                            GB_Objects->width() + lacking, GB_Objects->height());
    for (QRadioButton* choice : {RB_Horizontal, RB_Vertical, RB_AllObjects, RB_SelectedObjects})
      choice->resize(choice->width() + lacking, choice->height());
    Panel1->resize(Panel1->width() + 2 * lacking, Panel1->height());
    CB_MirrorBlockPictures->resize(CB_MirrorBlockPictures->width() + 2 * lacking,
                                   CB_MirrorBlockPictures->height());
    for (QPushButton* button : {Button2, Button1, Button5})
      button->move(button->x() + lacking, button->y());
    setFixedSize(width() + 2 * lacking, height());
  }

  if (!withBlockPictures) {
    Panel1->hide();
    // The buttons take the panel's place, 126 - 88 = 38 higher, and the height drops from 160 to
    // 122. The current width() is kept because the form may have been widened above.
    const int moved = kMirrorButtonsTop - kMirrorPanelTop;
    for (QPushButton* button : {Button2, Button1, Button5}) button->move(button->x(), kMirrorPanelTop);
    setFixedSize(width(), kMirrorFormHeight - moved);
  }
  if (hasSelection) {
    RB_SelectedObjects->setChecked(true);
  } else {
    RB_SelectedObjects->setEnabled(false);
    RB_AllObjects->setChecked(true);
  }
  // Radio buttons exclude each other only within one parent, so the direction and the objects each
  // need their own default.
  RB_Horizontal->setChecked(true);
}

void TMirrorObjectsForm::GetChoice(bool* horizontal, bool* allObjects, bool* blockPictures) const {
  if (horizontal) *horizontal = RB_Horizontal->isChecked();
  if (allObjects) *allObjects = RB_AllObjects->isChecked() || !RB_SelectedObjects->isEnabled();
  // isHidden reports only an explicit hide(). isVisible would also be false once the dialog is
  // closed, and the user's choice would then be lost.
  if (blockPictures)
    *blockPictures = !Panel1->isHidden() && CB_MirrorBlockPictures->isChecked();
}
