/*
 * Edits a container item's origin, angle and scale on one page, and the variables that drive them,
 * with the visibility condition, on the other. The constructor builds both pages, fills them from
 * the item and only then connects the handlers that call EnableControls. EnableControls works out
 * the state of the links page from its current texts and choices. Button2Click reads the controls
 * back, rebuilds the flag bits and marks the item's cache as stale. The fixed lists are read by
 * index, so the order of their entries is part of the logic.
 */
#include "pictures/ui/container_prop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/double_text.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "pictures/graph_container.h"
#include "pictures/item_dialog_rules.h"
#include "platform/ui/form_conventions.h"

namespace {

// Type letters of this dialog's lists.
constexpr const char* kContainerNumberLetters = "CHIFD";
// The same letters as the number list with S and L added. It serves both sides of the visibility
// condition, while the origin, angle and scale variables use the number list.
constexpr const char* kContainerConditionLetters = "SLCHIFD";

// Builds a list whose entries are known by position. Callers test for index 0 or 1, or store the
// index as the relation, so reordering entries changes what is saved; translating the texts does
// not.
QComboBox* ContainerFixedCombo(QWidget* parent, const char* name,
                               std::initializer_list<const char*> entries) {
  auto* combo = Named(new QComboBox(parent), name);
  for (const char* entry : entries) combo->addItem(QString::fromUtf8(entry));
  return combo;
}

// The direction pictures: a label that reports clicks.
class TContainerDirectionImage : public QLabel {
 public:
  // QLabel has no click signal, so the action is passed in as a function and kept for the label's
  // lifetime.
  TContainerDirectionImage(const QString& text, QWidget* parent, std::function<void()> clicked)
      : QLabel(text, parent), clicked_(std::move(clicked)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on the release of the left button only; an empty function is skipped.
    if (event->button() == Qt::LeftButton && clicked_) clicked_();
  }

 private:
  std::function<void()> clicked_;
};

// The angle's up-down: each arrow steps the angle text; the up-down keeps
// no position of its own.
class TContainerAngleStepper : public QSpinBox {
 public:
  // The function receives true for a step up and false for a step down; the text it changes lives
  // in another control.
  TContainerAngleStepper(QWidget* parent, std::function<void(bool)> step)
      : QSpinBox(parent), step_(std::move(step)) {
    setRange(-360, 360);
  }
  // Does not call the base method, so the spin box's own value does not move. Only the sign
  // counts: a page key, which Qt passes as 10 steps, still makes one step of the angle.
  void stepBy(int steps) override {
    if (steps != 0 && step_) step_(steps > 0);
  }

 protected:
  // Both arrows stay available whatever the angle text holds, because the spin box's own value
  // says nothing about it.
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  std::function<void(bool)> step_;
};

}  // namespace

// The fields are filled before EnableControls is connected, so it does not run on a half-filled
// dialog. One explicit call at the end sets the first state.
TContainerProp::TContainerProp(QWidget* owner, TBlock* varSource, TGraphContainer* item)
    : TItemPropDialog(owner, varSource, "ContainerProp", "Система координат", "m_GraphContProp"),
      Item(item) {
  PageControl1 = MakePages();
  Tab_Params = AddPage(PageControl1, "Tab_Params", "Параметры");
  Tab_Links = AddPage(PageControl1, "Tab_Links", "Связи");

  // Parameters.
  auto* origin = Named(new QGroupBox(QStringLiteral(" Начало координат "), Tab_Params),
                       "GB_Origin");
  Edit1 = Named(new QLineEdit(origin), "Edit1");
  Edit2 = Named(new QLineEdit(origin), "Edit2");
  auto* originGrid = new QGridLayout(origin);
  originGrid->addWidget(new QLabel(QStringLiteral("X"), origin), 0, 0);
  originGrid->addWidget(Edit1, 0, 1);
  originGrid->addWidget(new QLabel(QStringLiteral("Y"), origin), 1, 0);
  originGrid->addWidget(Edit2, 1, 1);
  auto* angle = Named(new QGroupBox(QStringLiteral(" Угол "), Tab_Params), "GB_Angle");
  Edit3 = Named(new QLineEdit(angle), "Edit3");
  // The function uses Edit3 and CB_AngleUnits. The latter is created a few lines below, which is
  // fine because the function runs only on a click.
  UpDown1 = Named(new TContainerAngleStepper(angle, [this](bool up) { UpDown1Click(up); }),
                  "UpDown1");
  // Narrow on purpose of the layout: the angle is shown in Edit3, and this control is there for
  // its arrows.
  UpDown1->setFixedWidth(18);
  CB_AngleUnits = ContainerFixedCombo(angle, "CB_AngleUnits", {"радиан", "градусов"});
  CB_DisableRotation =
      Named(new QCheckBox(QStringLiteral("Запретить поворот"), angle), "CB_DisableRotation");
  auto* angleGrid = new QGridLayout(angle);
  angleGrid->addWidget(Edit3, 0, 0);
  angleGrid->addWidget(UpDown1, 0, 1);
  angleGrid->addWidget(CB_AngleUnits, 0, 2);
  angleGrid->addWidget(CB_DisableRotation, 1, 0, 1, 3);
  auto* scale = Named(new QGroupBox(QStringLiteral(" Масштаб "), Tab_Params), "GB_Scale");
  L_ScaleFactor = Named(new QLabel(QStringLiteral("Коэффициент"), scale), "L_ScaleFactor");
  Edit4 = Named(new QLineEdit(scale), "Edit4");
  CB_DisableScaling = Named(new QCheckBox(QStringLiteral("Запретить масштабирование"), scale),
                            "CB_DisableScaling");
  auto* scaleGrid = new QGridLayout(scale);
  scaleGrid->addWidget(L_ScaleFactor, 0, 0);
  scaleGrid->addWidget(Edit4, 0, 1);
  scaleGrid->addWidget(CB_DisableScaling, 1, 0, 1, 2);
  auto* params = new QVBoxLayout(Tab_Params);
  params->addWidget(origin);
  params->addWidget(angle);
  params->addWidget(scale);

  // Links.
  auto* linkOrigin = Named(new QGroupBox(QStringLiteral(" Начало координат "), Tab_Links),
                           "GB_LinksOrigin");
  // The X and Y variable lists offer the same kinds of variable; EnableControls ties each one to
  // its own multiplier.
  ComboBox2 = MakeVarCombo(linkOrigin, "ComboBox2", kContainerNumberLetters);
  ComboBox3 = MakeVarCombo(linkOrigin, "ComboBox3", kContainerNumberLetters);
  CB_LinksOriginFactor =
      Named(new QCheckBox(QStringLiteral("Множитель:"), linkOrigin), "CB_LinksOriginFactor");
  Edit5 = Named(new QLineEdit(linkOrigin), "Edit5");
  CheckBox4 = Named(new QCheckBox(QStringLiteral("Множитель:"), linkOrigin), "CheckBox4");
  Edit6 = Named(new QLineEdit(linkOrigin), "Edit6");
  SpeedButton3 = MakeHelpButton(linkOrigin, "SpeedButton3", TFieldHelp::Const);
  SpeedButton4 = MakeHelpButton(linkOrigin, "SpeedButton4", TFieldHelp::Const);
  auto* linkOriginGrid = new QGridLayout(linkOrigin);
  linkOriginGrid->addWidget(new QLabel(QStringLiteral("X"), linkOrigin), 0, 0);
  linkOriginGrid->addWidget(ComboBox2, 0, 1);
  linkOriginGrid->addWidget(MakeHelpButton(linkOrigin, "SpeedButton1", TFieldHelp::VarName), 0, 2);
  linkOriginGrid->addWidget(CB_LinksOriginFactor, 0, 3);
  linkOriginGrid->addWidget(Edit5, 0, 4);
  linkOriginGrid->addWidget(SpeedButton3, 0, 5);
  linkOriginGrid->addWidget(new QLabel(QStringLiteral("Y"), linkOrigin), 1, 0);
  linkOriginGrid->addWidget(ComboBox3, 1, 1);
  linkOriginGrid->addWidget(MakeHelpButton(linkOrigin, "SpeedButton2", TFieldHelp::VarName), 1, 2);
  linkOriginGrid->addWidget(CheckBox4, 1, 3);
  linkOriginGrid->addWidget(Edit6, 1, 4);
  linkOriginGrid->addWidget(SpeedButton4, 1, 5);
  auto* linkAngle = Named(new QGroupBox(QStringLiteral(" Угол "), Tab_Links), "GB_LinksAngle");
  ComboBox4 = MakeVarCombo(linkAngle, "ComboBox4", kContainerNumberLetters);
  CB_LinksAngleUnits = ContainerFixedCombo(linkAngle, "CB_LinksAngleUnits", {"рад.", "град."});
  CB_LinksAngleDirection =
      ContainerFixedCombo(linkAngle, "CB_LinksAngleDirection", {"против ч.с.", "по ч.с."});
  // Both pictures run the same handler. It flips the direction whichever of them is clicked, so
  // they need not know which way they point.
  Image4 = Named(new TContainerDirectionImage(QStringLiteral("↺"), linkAngle,
                                              [this] { Image4Click(); }),
                 "Image4");
  Image5 = Named(new TContainerDirectionImage(QStringLiteral("↻"), linkAngle,
                                              [this] { Image4Click(); }),
                 "Image5");
  auto* linkAngleGrid = new QGridLayout(linkAngle);
  linkAngleGrid->addWidget(ComboBox4, 0, 0);
  linkAngleGrid->addWidget(MakeHelpButton(linkAngle, "SpeedButton5", TFieldHelp::VarName), 0, 1);
  linkAngleGrid->addWidget(CB_LinksAngleUnits, 0, 2);
  linkAngleGrid->addWidget(CB_LinksAngleDirection, 0, 3);
  // Both pictures share one place; one of them shows.
  linkAngleGrid->addWidget(Image4, 0, 4);
  linkAngleGrid->addWidget(Image5, 0, 4);
  auto* linkScale = Named(new QGroupBox(QStringLiteral(" Масштаб "), Tab_Links), "GB_LinksScale");
  Label3 = Named(new QLabel(QStringLiteral("Коэффициент"), linkScale), "Label3");
  ComboBox5 = MakeVarCombo(linkScale, "ComboBox5", kContainerNumberLetters);
  auto* linkScaleGrid = new QGridLayout(linkScale);
  linkScaleGrid->addWidget(Label3, 0, 0);
  linkScaleGrid->addWidget(ComboBox5, 0, 1);
  linkScaleGrid->addWidget(MakeHelpButton(linkScale, "SpeedButton7", TFieldHelp::VarName), 0, 2);
  auto* visibility =
      Named(new QGroupBox(QStringLiteral(" Видимость "), Tab_Links), "GB_Visibility");
  ComboBox6 = MakeVarCombo(visibility, "ComboBox6", kContainerConditionLetters);
  CB_VisibilityOperation = ContainerFixedCombo(
      visibility, "CB_VisibilityOperation",
      {"истинно", "ложно", "равно", "не равно", "больше", "больше или =", "меньше",
       "меньше или ="});
  // A combo box in spite of its name: the right side of the comparison can be a variable or a
  // typed constant, as its help button also says.
  Edit7 = MakeVarCombo(visibility, "Edit7", kContainerConditionLetters, kCompareValueLines);
  SpeedButton8 = MakeHelpButton(visibility, "SpeedButton8", TFieldHelp::VarOrConst);
  auto* visibilityGrid = new QGridLayout(visibility);
  visibilityGrid->addWidget(ComboBox6, 0, 0);
  visibilityGrid->addWidget(MakeHelpButton(visibility, "SpeedButton6", TFieldHelp::VarName), 0, 1);
  visibilityGrid->addWidget(CB_VisibilityOperation, 0, 2);
  visibilityGrid->addWidget(Edit7, 0, 3);
  visibilityGrid->addWidget(SpeedButton8, 0, 4);
  auto* idGroup = Named(new QGroupBox(QStringLiteral(" Идентификатор "), Tab_Links), "GB_MouseId");
  // E_MouseConst is made by the base dialog; here it only gets a new parent and a place in this
  // group.
  E_MouseConst->setParent(idGroup);
  (new QVBoxLayout(idGroup))->addWidget(E_MouseConst);
  auto* links = new QVBoxLayout(Tab_Links);
  for (QWidget* group : std::initializer_list<QWidget*>{linkOrigin, linkAngle, linkScale,
                                                         visibility, idGroup})
    links->addWidget(group);

  LayOutWithButtons(PageControl1);

  OnExit(Edit1, [this] { CleanCoordEdit(Edit1); });
  OnExit(Edit2, [this] { CleanCoordEdit(Edit2); });
  // The angle and the scale factor are filtered with different first flags. Button2Click repeats
  // the same two calls, so leaving a field and pressing OK give the same text.
  OnExit(Edit3, [this] { Edit3->setText(FilterNumericTextW(Edit3->text(), true, true)); });
  OnExit(Edit4, [this] { Edit4->setText(FilterNumericTextW(Edit4->text(), false, true)); });
  // currentIndexChanged also fires when code sets the index, which is why the filling below blocks
  // it.
  connect(CB_AngleUnits, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { SwitchAngleEditUnits(Edit3, CB_AngleUnits); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  // The Y multiplier and the link page's factor label take their captions from their counterparts.
  // This follows FinishConstruction, so they copy the finished texts.
  CheckBox4->setText(CB_LinksOriginFactor->text());
  Label3->setText(L_ScaleFactor->text());

  E_MouseConst->setText(QString::number(item->ObjectId));
  Edit1->setText(QString::number(item->MainX));
  Edit2->setText(QString::number(item->MainY));
  {
    // SetAngleEditValue works on both the text and the units list. Unblocked, a change of units
    // here would count as the user's switch, and SwitchAngleEditUnits would act on the text being
    // set.
    const QSignalBlocker quiet(CB_AngleUnits);
    SetAngleEditValue(Edit3, CB_AngleUnits, item->RotAngle);
  }
  // The box says "forbid" while the item stores "inherit", so the value is inverted here and again
  // in Button2Click. The scaling box works the same way.
  CB_DisableRotation->setChecked(!item->InheritAngle);
  Edit4->setText(FilterNumericTextW(Utf8ToUStr(DoubleToTextPrec(4, item->ScaleFactor)), true, true));
  CB_DisableScaling->setChecked(!item->InheritScale);
  ComboBox2->setEditText(Utf8ToUStr(item->XVar.Name));
  ComboBox3->setEditText(Utf8ToUStr(item->YVar.Name));
  ComboBox4->setEditText(Utf8ToUStr(item->AngleVar.Name));
  ComboBox5->setEditText(Utf8ToUStr(item->ScaleVar.Name));
  // Each option is one bit of Flags: two for the multipliers here, and two below that choose
  // between index 0 and 1 of the angle lists.
  CB_LinksOriginFactor->setChecked((item->Flags & gcfXMul) != 0);
  CheckBox4->setChecked((item->Flags & gcfYMul) != 0);
  Edit5->setText(Utf8ToUStr(DoubleToShortText(item->XMul)));
  Edit6->setText(Utf8ToUStr(DoubleToShortText(item->YMul)));
  ComboBox6->setEditText(Utf8ToUStr(item->ShowCondition.Var.Name));
  // The stored relation is turned into a list position here; on the way back Button2Click casts
  // the position directly.
  CB_VisibilityOperation->setCurrentIndex(RelationIndex(item->ShowCondition.Relation));
  Edit7->setEditText(Utf8ToUStr(item->ShowCondition.OperandText()));
  CB_LinksAngleUnits->setCurrentIndex((item->Flags & gcfAngleDegrees) ? 1 : 0);
  CB_LinksAngleDirection->setCurrentIndex((item->Flags & gcfAngleClockwise) ? 1 : 0);

  // One handler serves all the signals below, as EnableControls looks at every control involved
  // and not at the sender.
  const auto rules = [this] { EnableControls(); };
  for (QComboBox* combo : {ComboBox2, ComboBox3, ComboBox6, Edit7})
    connect(combo, &QComboBox::editTextChanged, this, rules);
  for (QComboBox* combo : {CB_VisibilityOperation, CB_LinksAngleDirection})
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, rules);
  // clicked ignores setChecked, so only the user's clicks arrive here.
  for (QCheckBox* box : {CB_LinksOriginFactor, CheckBox4})
    connect(box, &QCheckBox::clicked, this, rules);
  PageControl1->setCurrentWidget(Tab_Params);
  EnableControls();
}

// Sets every dependent state afresh from the controls, so repeated calls do no harm. It changes
// only enabling and visibility: a multiplier's check mark and number stay when its variable is
// cleared, and they come back into use with a new name.
void TContainerProp::EnableControls() {
  // A name of spaces alone counts as empty. With "  " in ComboBox2 the check box, Edit5 and its
  // help button are all disabled; with a name typed, Edit5 still waits for the check mark.
  const bool xFactor = !ComboBox2->currentText().trimmed().isEmpty();
  CB_LinksOriginFactor->setEnabled(xFactor);
  Edit5->setEnabled(xFactor && CB_LinksOriginFactor->isChecked());
  SpeedButton3->setEnabled(Edit5->isEnabled());
  const bool yFactor = !ComboBox3->currentText().trimmed().isEmpty();
  CheckBox4->setEnabled(yFactor);
  Edit6->setEnabled(yFactor && CheckBox4->isChecked());
  SpeedButton4->setEnabled(Edit6->isEnabled());
  const bool condition = !ComboBox6->currentText().trimmed().isEmpty();
  CB_VisibilityOperation->setEnabled(condition);
  Edit7->setEnabled(condition);
  SpeedButton8->setEnabled(condition);
  // Visibility and enabling are separate here. A relation that takes no operand hides Edit7 and
  // its help button, while a missing condition variable only greys them.
  const bool operand = RelationTakesOperand(CB_VisibilityOperation->currentIndex());
  Edit7->setVisible(operand);
  SpeedButton8->setVisible(operand);
  // Index 0 is counter-clockwise. The two pictures get opposite states, so exactly one of them is
  // shown in their common cell.
  const bool counterClockwise = CB_LinksAngleDirection->currentIndex() == 0;
  Image4->setVisible(counterClockwise);
  Image5->setVisible(!counterClockwise);
}

// Turns index 0 into 1 and any other index into 0. The list stays the only record of the
// direction; the pictures just follow it.
void TContainerProp::Image4Click() {
  CB_LinksAngleDirection->setCurrentIndex(CB_LinksAngleDirection->currentIndex() == 0 ? 1 : 0);
  EnableControls();
}

// Filters the text first, so that StepAngleText starts from a cleaned number even while the field
// is still being edited. Index 1 of the units list means degrees, and the step is made in the unit
// shown.
void TContainerProp::UpDown1Click(bool up) {
  Edit3->setText(FilterNumericTextW(Edit3->text(), true, true));
  Edit3->setText(StepAngleText(Edit3->text(), CB_AngleUnits->currentIndex() == 1, up));
}

// Filters the four text fields of the first page before converting them, since OK may come without
// the last one having lost the focus. The values then go straight into the item.
void TContainerProp::Button2Click() {
  CleanCoordEdit(Edit1);
  CleanCoordEdit(Edit2);
  Edit3->setText(FilterNumericTextW(Edit3->text(), true, true));
  Edit4->setText(FilterNumericTextW(Edit4->text(), false, true));
  Item->MainX = DialogTextToInt(Edit1->text());
  Item->MainY = DialogTextToInt(Edit2->text());
  // Reads the text together with the units list, the counterpart of SetAngleEditValue in the
  // constructor, so the item's angle does not depend on the unit shown.
  Item->RotAngle = GetAngleEditValue(Edit3, CB_AngleUnits);
  Item->ObjectId = static_cast<uint32_t>(DialogTextToInt(E_MouseConst->text()));
  // The item's present factor is passed along with the text and is then overwritten by the result.
  Item->ScaleFactor = ScaleFactorFromText(Edit4->text(), Item->ScaleFactor);
  Item->InheritAngle = !CB_DisableRotation->isChecked();
  Item->InheritScale = !CB_DisableScaling->isChecked();
  // Variable names go through SetConnectorName and are not assigned directly, because the item
  // holds connectors and not plain strings.
  SetConnectorName(Item->XVar, UStrToUtf8(ComboBox2->currentText()));
  SetConnectorName(Item->YVar, UStrToUtf8(ComboBox3->currentText()));
  SetConnectorName(Item->AngleVar, UStrToUtf8(ComboBox4->currentText()));
  SetConnectorName(Item->ScaleVar, UStrToUtf8(ComboBox5->currentText()));
  // Starts from zero, so clearing a box or going back to index 0 drops its bit. With the X
  // multiplier checked and degrees chosen, the result is gcfXMul | gcfAngleDegrees.
  uint32_t flags = 0;
  if (CB_LinksOriginFactor->isChecked()) flags |= gcfXMul;
  if (CheckBox4->isChecked()) flags |= gcfYMul;
  if (CB_LinksAngleUnits->currentIndex() == 1) flags |= gcfAngleDegrees;
  if (CB_LinksAngleDirection->currentIndex() == 1) flags |= gcfAngleClockwise;
  Item->Flags = flags;
  // The multipliers are saved even when their boxes are off. The flag bits record whether they are
  // on, and the numbers are there again when the dialog is next opened.
  Item->XMul = DialogTextToDouble(Edit5->text());
  Item->YMul = DialogTextToDouble(Edit6->text());
  SetConnectorName(Item->ShowCondition.Var, UStrToUtf8(ComboBox6->currentText()));
  // The list position is stored as the relation itself, so the entries of CB_VisibilityOperation
  // have to stay in the order of the relation codes.
  Item->ShowCondition.Relation = static_cast<uint8_t>(CB_VisibilityOperation->currentIndex());
  // A copy and not a reference: SetOperand may change the name, and the old one is needed for the
  // comparison.
  const std::string operand = Item->ShowCondition.OperandVar.Name;
  Item->ShowCondition.SetOperand(UStrToUtf8(Edit7->currentText()));
  // Only a changed name is unbound; an operand left as it was keeps its binding to the variable.
  if (Item->ShowCondition.OperandVar.Name != operand) {
    // Saved before Unbind and put back after it, so the new name remains whatever Unbind does to
    // the connector's fields.
    const std::string name = Item->ShowCondition.OperandVar.Name;
    Item->ShowCondition.OperandVar.Unbind();
    Item->ShowCondition.OperandVar.Name = name;
  }
  // Whatever the item cached was worked out from the old origin, angle and scale, so it is marked
  // invalid once all the new values are in.
  Item->CacheValid = false;
}

bool ShowContainerPropDialog(TGraphItem* item, QWidget* owner) {
  return RunItemPropDialog<TContainerProp, TGraphContainer>(item, owner);
}
