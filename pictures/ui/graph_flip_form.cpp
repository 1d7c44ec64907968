#include "pictures/ui/graph_flip_form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/double_text.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/item_dialog_rules.h"
#include "platform/ui/form_conventions.h"

namespace {

QRadioButton* FlipFormRadio(QWidget* parent, const char* name, const char* text) {
  auto* radio = Named(new QRadioButton(QString::fromUtf8(text), parent), name);
  radio->setAutoExclusive(false);
  return radio;
}

}  // namespace

TGraphFlipForm::TGraphFlipForm(QWidget* owner, int32_t* modeOut, double* angleOut,
                               std::string helpTopic)
    : TPictureDialog(owner, "GraphFlipForm", "Отразить/повернуть", std::move(helpTopic)),
      modeOut_(modeOut),
      angleOut_(angleOut) {
  GB_Flip = Named(new QGroupBox(QStringLiteral(" Отразить "), this), "GB_Flip");
  RB_Horizontal = FlipFormRadio(GB_Flip, "RB_Horizontal", "Горизонтально");
  RB_Vertical = FlipFormRadio(GB_Flip, "RB_Vertical", "Вертикально");
  auto* flip = new QVBoxLayout(GB_Flip);
  flip->addWidget(RB_Horizontal);
  flip->addWidget(RB_Vertical);
  GB_Rotate = Named(new QGroupBox(QStringLiteral(" Повернуть "), this), "GB_Rotate");
  RB_90 = FlipFormRadio(GB_Rotate, "RB_90", "90°");
  RB_180 = FlipFormRadio(GB_Rotate, "RB_180", "180°");
  RB_270 = FlipFormRadio(GB_Rotate, "RB_270", "270°");
  RB_Custom = FlipFormRadio(GB_Rotate, "RB_Custom", "Произвольно:");
  Edit1 = Named(new QLineEdit(QStringLiteral("0"), GB_Rotate), "Edit1");
  UpDown1 = Named(new QSpinBox(GB_Rotate), "UpDown1");
  UpDown1->setRange(-360, 360);
  UpDown1->setSingleStep(10);
  UpDown1->setWrapping(true);
  UpDown1->setFixedWidth(18);
  auto* rotate = new QGridLayout(GB_Rotate);
  rotate->addWidget(RB_90, 0, 0);
  rotate->addWidget(RB_180, 1, 0);
  rotate->addWidget(RB_270, 2, 0);
  rotate->addWidget(RB_Custom, 3, 0);
  rotate->addWidget(Edit1, 3, 1);
  rotate->addWidget(UpDown1, 3, 2);
  auto* groups = new QHBoxLayout();
  groups->addWidget(GB_Flip);
  groups->addWidget(GB_Rotate);
  LayOutWithButtons(groups);

  // The six choices sit in two groups: one button group keeps them
  // exclusive together, starting with none checked.
  auto* choices = new QButtonGroup(this);
  for (QRadioButton* radio : {RB_Horizontal, RB_Vertical, RB_90, RB_180, RB_270, RB_Custom})
    choices->addButton(radio);
  for (QRadioButton* radio : {RB_Horizontal, RB_Vertical})
    connect(radio, &QRadioButton::clicked, this, [this] { RB_HorizontalClick(); });
  for (QRadioButton* radio : {RB_90, RB_180, RB_270, RB_Custom})
    connect(radio, &QRadioButton::clicked, this, [this] { RB_90Click(); });
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
  connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int value) { Edit1->setText(QString::number(value)); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  UpdateButtons();
}

void TGraphFlipForm::RB_HorizontalClick() {
  for (QRadioButton* radio : {RB_90, RB_180, RB_270, RB_Custom}) radio->setChecked(false);
  UpdateButtons();
}

void TGraphFlipForm::RB_90Click() {
  for (QRadioButton* radio : {RB_Horizontal, RB_Vertical}) radio->setChecked(false);
  UpdateButtons();
}

void TGraphFlipForm::UpdateButtons() {
  bool any = false;
  for (QRadioButton* radio : {RB_Horizontal, RB_Vertical, RB_90, RB_180, RB_270, RB_Custom})
    any = any || radio->isChecked();
  Button2->setEnabled(any);
  Edit1->setEnabled(RB_Custom->isChecked());
  UpDown1->setEnabled(RB_Custom->isChecked());
}

void TGraphFlipForm::Edit1Exit() { Edit1->setText(FilterNumericTextW(Edit1->text(), true, true)); }

void TGraphFlipForm::Button2Click() {
  Edit1Exit();
  int32_t mode = 2;
  double angle = 0;
  if (RB_Horizontal->isChecked())
    mode = 0;
  else if (RB_Vertical->isChecked())
    mode = 1;
  else if (RB_90->isChecked())
    angle = 90;
  else if (RB_180->isChecked())
    angle = 180;
  else if (RB_270->isChecked())
    angle = 270;
  else
    angle = DialogTextToDouble(Edit1->text());
  if (modeOut_) *modeOut_ = mode;
  if (mode == 2 && angleOut_) *angleOut_ = angle;
}

bool AskGraphFlipRotate(QWidget* owner, int32_t& mode, double& degrees, const char* helpTopic) {
  TGraphFlipForm form(owner, &mode, &degrees, helpTopic ? helpTopic : "");
  return ShowModalForm(&form) == 1;
}
