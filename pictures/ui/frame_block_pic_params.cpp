/*
 * Builds the angle, scale and visibility controls of a block's picture, fills them from a block
 * and hands back what the user entered. Setup or ResetForGroup puts values into the controls, and
 * the getters read them straight from the widgets. InitialAngle and InitialScale remember what the
 * last Setup showed, and GetScale falls back on the latter. The angle is a text plus a unit, so
 * the user's change of unit goes through A_UnitComboChange, while code that sets both itself
 * silences the combo first.
 */
#include "pictures/ui/frame_block_pic_params.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "foundation/double_text.h"
#include "foundation/ui/var_name_combos.h"
#include "foundation/var_name_sources.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "pictures/graph_container.h"
#include "pictures/item_dialog_rules.h"
#include "pictures/ui/frame_block_mpoint.h"
#include "platform/ui/form_conventions.h"
#include "scheme/block.h"

TFrame_BlockPicParams::TFrame_BlockPicParams(QWidget* owner) : QFrame(owner) {
  setObjectName(QStringLiteral("Frame_BlockPicParams"));
  L_Angle = Named(new QLabel(QStringLiteral("Угол"), this), "L_Angle");
  Image2 = Named(new QLabel(QStringLiteral("∠"), this), "Image2");
  A_Edit = Named(new QLineEdit(this), "A_Edit");
  A_UpDown = Named(new QSpinBox(this), "A_UpDown");
  // The box serves as a pair of arrows: its number only shows the direction of a step and is not
  // an angle. Wrapping keeps the arrows from stopping at an end.
  A_UpDown->setRange(-32768, 32767);
  A_UpDown->setWrapping(true);
  A_UpDown->setValue(0);
  A_UpDown->setFixedWidth(20);
  A_UnitCombo = Named(new QComboBox(this), "A_UnitCombo");
  A_UnitCombo->addItems({QStringLiteral("радиан"), QStringLiteral("градусов")});
  // Index 1 is degrees, and Tag gets the same number. Both are set before the signal is connected
  // below, so no unit conversion runs on the still empty edit.
  A_UnitCombo->setCurrentIndex(1);
  A_UnitCombo->setProperty("Tag", 1);
  Label9 = Named(new QLabel(QStringLiteral("+"), this), "Label9");
  A_ComboBox = Named(NewVarNameCombo(this, 90), "A_ComboBox");
  L_Radian = Named(new QLabel(QStringLiteral("рад."), this), "L_Radian");
  L_Scale = Named(new QLabel(QStringLiteral("Масштабный множитель"), this), "L_Scale");
  S_Edit = Named(new QLineEdit(this), "S_Edit");
  Label11 = Named(new QLabel(QStringLiteral("x"), this), "Label11");
  S_ComboBox = Named(NewVarNameCombo(this, 90), "S_ComboBox");
  L_Visibility = Named(new QLabel(QStringLiteral("Видимость"), this), "L_Visibility");
  V_ComboBox = Named(NewVarNameCombo(this, 90), "V_ComboBox");

  // The angle and the scale keep room for their longest usual text (a
  // negative angle in radians with six decimals).
  for (QLineEdit* edit : {A_Edit, S_Edit})
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-6.283185")) + 12);

  // The frame stands in a narrow column of the block dialogs: the angle's
  // variable goes under the angle, and the scale's caption over its value,
  // so that no caption is cut off on a screen of 1024 points.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->addWidget(L_Angle, 0, 0);
  grid->addWidget(Image2, 0, 1);
  grid->addWidget(A_Edit, 0, 2);
  grid->addWidget(A_UpDown, 0, 3);
  grid->addWidget(A_UnitCombo, 0, 4);
  grid->addWidget(Label9, 1, 1);
  grid->addWidget(A_ComboBox, 1, 2, 1, 3);
  grid->addWidget(L_Radian, 1, 5);
  grid->addWidget(L_Scale, 2, 0, 1, 5);
  grid->addWidget(S_Edit, 3, 2);
  grid->addWidget(Label11, 3, 3);
  grid->addWidget(S_ComboBox, 3, 4);
  grid->addWidget(L_Visibility, 4, 0, 1, 2);
  grid->addWidget(V_ComboBox, 4, 2, 1, 3);
  grid->setColumnStretch(4, 1);
  grid->setRowStretch(5, 1);

  // The signal carries the new position only, so the direction comes from comparing it with the
  // previous one: 5 to 6 is up, 6 to 5 is down, and 32767 to -32768 is up although the number
  // falls. upDownPosition_ starts at 0 like the box and must follow it for the next comparison to
  // hold.
  connect(A_UpDown, qOverload<int>(&QSpinBox::valueChanged), this, [this](int position) {
    // The wrap from the top to the bottom of the range is one step up.
    const bool up = position == upDownPosition_ + 1 ||
                    (upDownPosition_ == A_UpDown->maximum() && position == A_UpDown->minimum());
    upDownPosition_ = position;
    A_UpDownClick(up);
  });
  connect(A_UnitCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { A_UnitComboChange(); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
}

// A null block, or one with no picture, counts as unturned and unscaled. Without variables the
// lists are only hidden, not emptied, so the name getters still return whatever text the lists
// hold.
void TFrame_BlockPicParams::Setup(TBlock* block, TPictureBlockSource* variables) {
  const bool withVariables = variables != nullptr;
  if (withVariables) {
    FillComboBoxFromText(variables, A_ComboBox, kPlacementNumberLetters, nullptr);
    FillComboBoxFromText(variables, S_ComboBox, kPlacementNumberLetters, nullptr);
    FillComboBoxFromText(variables, V_ComboBox, kPlacementConditionLetters, nullptr);
    // The bound names go in after the lists are filled, so that filling cannot replace them.
    ShowPictureBindings(variables, nullptr, nullptr, A_ComboBox->lineEdit(),
                        S_ComboBox->lineEdit(), V_ComboBox->lineEdit());
  }
  TGraphContainer* picture = block ? block->Picture : nullptr;
  InitialAngle = picture ? picture->RotAngle : 0.0;
  InitialScale = picture ? picture->ScaleFactor : 1.0;
  {
    // With the combo silent, moving it to degrees does not start A_UnitComboChange, which would
    // take the change for the user's and convert the text.
    const QSignalBlocker quiet(A_UnitCombo);
    SetAngleEditValue(A_Edit, A_UnitCombo, InitialAngle);
    A_UnitCombo->setCurrentIndex(1);
  }
  S_Edit->setText(
      FilterNumericTextW(QString::fromStdString(DoubleToTextPrec(4, InitialScale)), true, true));
  for (QWidget* control :
       {static_cast<QWidget*>(A_ComboBox), static_cast<QWidget*>(S_ComboBox),
        static_cast<QWidget*>(V_ComboBox), static_cast<QWidget*>(L_Radian),
        static_cast<QWidget*>(Label9), static_cast<QWidget*>(Label11),
        static_cast<QWidget*>(L_Visibility)})
    control->setVisible(withVariables);
}

// InitialAngle and InitialScale stay as they are, so an unusable scale text read after this gives
// the scale of the last Setup, or 1 if there was none.
void TFrame_BlockPicParams::ResetForGroup() {
  A_Edit->setText(QStringLiteral("0"));
  {
    // Zero is the same angle in radians and degrees, so the unit can be switched without
    // converting the text; the index and Tag get the same number.
    const QSignalBlocker quiet(A_UnitCombo);
    A_UnitCombo->setCurrentIndex(0);
    A_UnitCombo->setProperty("Tag", 0);
  }
  S_Edit->setText(QStringLiteral("1"));
  for (QComboBox* combo : {A_ComboBox, S_ComboBox, V_ComboBox}) {
    combo->clear();
    combo->setEditText(QString());
  }
}

void TFrame_BlockPicParams::EnableControls(bool enabled) {
  for (QWidget* control :
       {static_cast<QWidget*>(A_Edit), static_cast<QWidget*>(S_Edit),
        static_cast<QWidget*>(A_UpDown), static_cast<QWidget*>(A_UnitCombo),
        static_cast<QWidget*>(A_ComboBox), static_cast<QWidget*>(S_ComboBox),
        static_cast<QWidget*>(V_ComboBox)})
    control->setEnabled(enabled);
  UpdateVarLabels();
}

void TFrame_BlockPicParams::EnableControlsEach(bool angleValue, bool scaleValue, bool angleVar,
                                               bool scaleVar, bool visibilityVar) {
  A_Edit->setEnabled(angleValue);
  A_UpDown->setEnabled(angleValue);
  A_UnitCombo->setEnabled(angleValue);
  S_Edit->setEnabled(scaleValue);
  A_ComboBox->setEnabled(angleVar);
  S_ComboBox->setEnabled(scaleVar);
  V_ComboBox->setEnabled(visibilityVar);
  UpdateVarLabels();
}

// The "+" and "x" signs are greyed together with their variable lists. Both enabling methods call
// this after they have set the combos; called earlier, it would copy the old state.
void TFrame_BlockPicParams::UpdateVarLabels() {
  Label9->setEnabled(A_ComboBox->isEnabled());
  Label11->setEnabled(S_ComboBox->isEnabled());
}

double TFrame_BlockPicParams::GetAngle() const { return GetAngleEditValue(A_Edit, A_UnitCombo); }

double TFrame_BlockPicParams::GetScale() const {
  return ScaleFactorFromText(S_Edit->text(), InitialScale);
}

std::string TFrame_BlockPicParams::GetAngleVarName() const {
  return A_ComboBox->currentText().toStdString();
}
std::string TFrame_BlockPicParams::GetScaleVarName() const {
  return S_ComboBox->currentText().toStdString();
}
std::string TFrame_BlockPicParams::GetVisibilityVarName() const {
  return V_ComboBox->currentText().toStdString();
}
// The name need not be in the list: setEditText changes the text of the editable combo and leaves
// its items alone.
void TFrame_BlockPicParams::SetAngleVarName(const std::string& name) {
  A_ComboBox->setEditText(QString::fromStdString(name));
}
void TFrame_BlockPicParams::SetScaleVarName(const std::string& name) {
  S_ComboBox->setEditText(QString::fromStdString(name));
}
void TFrame_BlockPicParams::SetVisibilityVarName(const std::string& name) {
  V_ComboBox->setEditText(QString::fromStdString(name));
}

void TFrame_BlockPicParams::RefillFromStruct(TVarNameSource* structure) {
  FillComboBoxWithVarNames(structure, A_ComboBox, kPlacementNumberLetters);
  FillComboBoxWithVarNames(structure, S_ComboBox, kPlacementNumberLetters);
  FillComboBoxWithVarNames(structure, V_ComboBox, kPlacementConditionLetters);
}

// Works on the text, not on the position of the box, so a step starts from what the user typed
// last, in the unit now chosen.
void TFrame_BlockPicParams::A_UpDownClick(bool up) {
  A_Edit->setText(StepAngleText(A_Edit->text(), A_UnitCombo->currentIndex() == 1, up));
}

void TFrame_BlockPicParams::A_UnitComboChange() { SwitchAngleEditUnits(A_Edit, A_UnitCombo); }
