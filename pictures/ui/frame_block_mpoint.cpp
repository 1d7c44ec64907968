/*
 * Edits a block's insertion point as two numbers, X and Y, each with an optional variable name
 * beside it. Setup fills the fields from the block and decides whether the variable part is
 * visible; afterwards the getters read the controls directly. Nothing here writes to the block, so
 * the host has to fetch the values and store them itself.
 */
#include "pictures/ui/frame_block_mpoint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "foundation/ui/var_name_combos.h"
#include "foundation/var_name_sources.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "pictures/item_dialog_rules.h"
#include "platform/ui/form_conventions.h"
#include "scheme/block.h"

TFrame_BlockMPoint::TFrame_BlockMPoint(QWidget* owner) : QFrame(owner) {
  setObjectName(QStringLiteral("Frame_BlockMPoint"));
  Image1 = Named(new QLabel(QStringLiteral("↘"), this), "Image1");
  Label5 = Named(new QLabel(QStringLiteral("X"), this), "Label5");
  X_Edit = Named(new QLineEdit(this), "X_Edit");
  Label6 = Named(new QLabel(QStringLiteral("+"), this), "Label6");
  X_ComboBox = Named(NewVarNameCombo(this, 140), "X_ComboBox");
  Label4 = Named(new QLabel(QStringLiteral("Y"), this), "Label4");
  Y_Edit = Named(new QLineEdit(this), "Y_Edit");
  Label7 = Named(new QLabel(QStringLiteral("+"), this), "Label7");
  Y_ComboBox = Named(NewVarNameCombo(this, 140), "Y_ComboBox");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->addWidget(Image1, 0, 0, 2, 1);
  grid->addWidget(Label5, 0, 1);
  grid->addWidget(X_Edit, 0, 2);
  grid->addWidget(Label6, 0, 3);
  grid->addWidget(X_ComboBox, 0, 4);
  grid->addWidget(Label4, 1, 1);
  grid->addWidget(Y_Edit, 1, 2);
  grid->addWidget(Label7, 1, 3);
  grid->addWidget(Y_ComboBox, 1, 4);
  grid->setColumnStretch(4, 1);
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
}

// May be called again with other arguments, since numbers and visibility are set each time.
// Without variables the combos and plus signs are hidden but not cleared, so the name getters
// still return any text left in them.
void TFrame_BlockMPoint::Setup(TBlock* block, TPictureBlockSource* variables) {
  const bool withVariables = variables != nullptr;
  if (withVariables) {
    // The lists are filled before the line edits are handed over for the bound names, so filling
    // cannot disturb names already shown.
    FillComboBoxFromText(variables, X_ComboBox, kPlacementNumberLetters, nullptr);
    FillComboBoxFromText(variables, Y_ComboBox, kPlacementNumberLetters, nullptr);
    ShowPictureBindings(variables, X_ComboBox->lineEdit(), Y_ComboBox->lineEdit(), nullptr,
                        nullptr, nullptr);
  }
  // A null block shows 0 for both coordinates.
  X_Edit->setText(QString::number(block ? block->X : 0));
  Y_Edit->setText(QString::number(block ? block->Y : 0));
  for (QWidget* control : {static_cast<QWidget*>(X_ComboBox), static_cast<QWidget*>(Y_ComboBox),
                           static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label7)})
    control->setVisible(withVariables);
}

// Parsed at each call, so the result follows the field's present text.
int32_t TFrame_BlockMPoint::GetX() const { return DialogTextToInt(X_Edit->text()); }
int32_t TFrame_BlockMPoint::GetY() const { return DialogTextToInt(Y_Edit->text()); }

// The combo is editable, so this may be a typed name that is not in its list.
std::string TFrame_BlockMPoint::GetXVarName() const {
  return X_ComboBox->currentText().toStdString();
}
std::string TFrame_BlockMPoint::GetYVarName() const {
  return Y_ComboBox->currentText().toStdString();
}
// Changes the edit text only; no list entry is selected, and the name need not be in the list.
void TFrame_BlockMPoint::SetXVarName(const std::string& name) {
  X_ComboBox->setEditText(QString::fromStdString(name));
}
void TFrame_BlockMPoint::SetYVarName(const std::string& name) {
  Y_ComboBox->setEditText(QString::fromStdString(name));
}

// Offers names from another source with the same letter filter as Setup. The coordinates and the
// visibility of the combos are not touched.
void TFrame_BlockMPoint::RefillFromStruct(TVarNameSource* structure) {
  FillComboBoxWithVarNames(structure, X_ComboBox, kPlacementNumberLetters);
  FillComboBoxWithVarNames(structure, Y_ComboBox, kPlacementNumberLetters);
}
