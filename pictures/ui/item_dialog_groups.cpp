/*
 * Builds the framed control groups that item dialogs place on their pages, and moves values
 * between those controls and the item's records. A constructor creates the widgets under the given
 * page, lays out the inside of each box and connects the signals; placing the boxes on the page is
 * left to the caller. Show then loads a record into the controls, and Apply reads them back into a
 * record. Colours are the exception: a button shows just a swatch, so the value itself lives in a
 * member of the group that the colour dialog changes by reference. The lambdas capture the group's
 * address, so a group must not move while its controls can still signal.
 */
#include "pictures/ui/item_dialog_groups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QToolButton>

#include "foundation/e_rect.h"
#include "foundation/line_style_codes.h"
#include "foundation/pen_fill_params.h"
#include "interface_texts/ui/line_style_items.h"
#include "foundation/utf_codec.h"
#include "pictures/color_connection.h"
#include "pictures/graph_box_connection.h"
#include "pictures/item_dialog_rules.h"
#include "pictures/ui/item_prop_dialog.h"
#include "platform/ui/form_conventions.h"

namespace {

// Draws each entry of a line-style list as its sample line.
class TItemLineStyleDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws by row number alone: row 0 is the first sample line, row 4 the fifth. The entry's text
  // is not used here, so adding, removing or reordering entries changes which number goes with
  // which line.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The last two arguments are the selected flag and the disabled flag; the second is the
    // negation of State_Enabled.
    DrawLineStyleItem(*painter, index.row(), option.rect,
                      (option.state & QStyle::State_Selected) != 0,
                      (option.state & QStyle::State_Enabled) == 0);
  }
};

// A line-style list whose closed face shows the chosen entry's sample line,
// as its open list does, rather than the entry's number.
class TItemLineStyleCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  // Paints in two steps: first the empty combo frame with its arrow, then the sample line inside
  // the edit field. The order matters, because the frame would otherwise cover the line.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The entry's text is its number; text and icon are emptied so that nothing but the sample
    // line can appear in the field.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The index is -1 while nothing is chosen; the frame then stays empty.
    if (currentIndex() < 0) return;
    // The sub-control rectangle leaves out the arrow, so the line does not run under it.
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The margins keep the line off the frame: a field of 100 x 20 leaves 96 x 18 for drawing. The
    // selected flag is fixed to false, so the closed face never takes the highlighted look of a
    // list row.
    DrawLineStyleItem(painter, currentIndex(), field.adjusted(2, 1, -2, -1), false, !isEnabled());
  }
};

QLabel* ItemGroupLabel(QWidget* parent, const char* name, const char* text) {
  return Named(new QLabel(QString::fromUtf8(text), parent), name);
}

// The order of `entries` carries meaning: callers exchange the chosen entry as an index, never as
// text, so a caption can be translated but not moved.
QComboBox* ItemGroupFixedCombo(QWidget* parent, const char* name,
                               std::initializer_list<const char*> entries) {
  auto* combo = Named(new QComboBox(parent), name);
  for (const char* entry : entries) combo->addItem(QString::fromUtf8(entry));
  return combo;
}

}  // namespace

QComboBox* MakeLineStyleCombo(QWidget* parent, const char* name) {
  auto* combo = Named(new TItemLineStyleCombo(parent), name);
  // The numbers are just entry texts; the five rows they create, 0 to 4, are what the drawing and
  // the callers use.
  for (int i = 1; i <= 5; ++i) combo->addItem(QString::number(i));
  // A view does not take ownership of its delegate, so the combo is made its parent and deletes
  // it.
  combo->setItemDelegate(new TItemLineStyleDelegate(combo));
  return combo;
}

// ------------------------------------------------------------ line and fill

TLineFillGroup::TLineFillGroup(TItemPropDialog* dialog, QWidget* page, const char* styleName,
                               const char* thicknessName)
    : dialog_(dialog) {
  // Every control is created inside its group box, so the page's destruction takes them all along;
  // the group object holds plain pointers and deletes nothing.
  GB_Frame = Named(new QGroupBox(QStringLiteral(" Обрамление "), page), "GB_Frame");
  CB_Frame = Named(new QCheckBox(QStringLiteral("Линия:"), GB_Frame), "CB_Frame");
  L_LineStyle = ItemGroupLabel(GB_Frame, "L_LineStyle", "Тип");
  LineStyle = MakeLineStyleCombo(GB_Frame, styleName);
  L_Thickness = ItemGroupLabel(GB_Frame, "L_Thickness", "Толщина");
  Thickness = Named(new QLineEdit(GB_Frame), thicknessName);
  UpDown1 = Named(new QSpinBox(GB_Frame), "UpDown1");
  UpDown1->setRange(0, 1000);
  // So narrow a spin box has room for little beyond its arrows; the number is read and typed in
  // Thickness beside it.
  UpDown1->setFixedWidth(18);
  CB_Scaled = Named(new QCheckBox(QStringLiteral("Масштаб"), GB_Frame), "CB_Scaled");
  L_LineColor = ItemGroupLabel(GB_Frame, "L_LineColor", "Цвет");
  // The member initialisers have already run, so the first swatches are 0 for the line and white
  // for the fill until Show replaces them.
  BitBtn1 = dialog->MakeColorButton(GB_Frame, "BitBtn1", PenColor);
  auto* frame = new QGridLayout(GB_Frame);
  frame->addWidget(CB_Frame, 0, 0, 1, 3);
  frame->addWidget(L_LineStyle, 1, 0);
  frame->addWidget(LineStyle, 1, 1, 1, 2);
  frame->addWidget(L_Thickness, 2, 0);
  frame->addWidget(Thickness, 2, 1);
  frame->addWidget(UpDown1, 2, 2);
  frame->addWidget(CB_Scaled, 3, 1, 1, 2);
  frame->addWidget(L_LineColor, 4, 0);
  frame->addWidget(BitBtn1, 4, 1, 1, 2);

  GB_Fill = Named(new QGroupBox(QStringLiteral(" Заполнение "), page), "GB_Fill");
  CB_Fill = Named(new QCheckBox(QStringLiteral("Заполнение"), GB_Fill), "CB_Fill");
  L_FillColor = ItemGroupLabel(GB_Fill, "L_FillColor", "Цвет");
  BitBtn2 = dialog->MakeColorButton(GB_Fill, "BitBtn2", FillColor);
  auto* fillGrid = new QGridLayout(GB_Fill);
  fillGrid->addWidget(CB_Fill, 0, 0, 1, 2);
  fillGrid->addWidget(L_FillColor, 1, 0);
  fillGrid->addWidget(BitBtn2, 1, 1);

  // `clicked` comes from the user and not from setChecked, so Show and BoxClicked can set the
  // boxes without starting this handler again.
  QObject::connect(CB_Frame, &QCheckBox::clicked, dialog, [this] { BoxClicked(true); });
  QObject::connect(CB_Fill, &QCheckBox::clicked, dialog, [this] { BoxClicked(false); });
  // Unlike `clicked`, this signal also follows a setCurrentIndex in code, which is why Show blocks
  // it.
  QObject::connect(LineStyle, qOverload<int>(&QComboBox::currentIndexChanged), dialog,
                   [this] { Changed(); });
  // An arrow step has to call Changed itself: setText does not emit editingFinished, so the exit
  // handler of Thickness does not run for it.
  QObject::connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), dialog, [this](int value) {
    Thickness->setText(QString::number(value));
    Changed();
  });
  dialog->OnExit(Thickness, [this] { Changed(); });
  // ChooseColor writes straight into the member. Changed is not called, as no enabling rule
  // depends on a colour, so the dialog's handler does not hear of a new colour either.
  QObject::connect(BitBtn1, &QPushButton::clicked, dialog,
                   [this] { dialog_->ChooseColor(BitBtn1, PenColor); });
  QObject::connect(BitBtn2, &QPushButton::clicked, dialog,
                   [this] { dialog_->ChooseColor(BitBtn2, FillColor); });
}

// Loads both records without running the handler given to SetOnChange; a dialog whose own rules
// depend on this group has to apply them after the call.
void TLineFillGroup::Show(const TPenParams& pen, const TFillParams& fill) {
  PenColor = pen.Color;
  FillColor = fill.Color;
  TItemPropDialog::ShowColor(BitBtn1, PenColor);
  TItemPropDialog::ShowColor(BitBtn2, FillColor);
  // Style 5 stands for no line, the same value Apply writes when the box is clear.
  CB_Frame->setChecked(pen.Style != 5);
  CB_Fill->setChecked(fill.NoFill != 1);
  {
    // Without the blocker the new index would call Changed, and the dialog's handler would run
    // while the width and scaling are still unset.
    const QSignalBlocker quiet(LineStyle);
    LineStyle->setCurrentIndex(LineStyleToPenStyleEx(pen.Style, false));
  }
  {
    // Blocked for the same reason, and because the signal would put the limited spin value into
    // Thickness.
    const QSignalBlocker quiet(UpDown1);
    // The spin box gets the width limited to its range: -3 becomes 0 and 1500 becomes 1000.
    UpDown1->setValue(pen.Width < 0 ? 0 : pen.Width > 1000 ? 1000 : pen.Width);
  }
  // The edit gets the width as stored, not the limited one. Apply reads this text, so opening the
  // dialog and pressing OK does not cut 1500 down to 1000.
  Thickness->setText(QString::number(pen.Width));
  CB_Scaled->setChecked(pen.ScaleWidth);
  UpdateEnabling();
}

// Reads the controls without changing them. Width and colours are written even when their box is
// clear, so they are kept for when the line or fill is switched on again.
void TLineFillGroup::Apply(TPenParams& pen, TFillParams& fill) const {
  pen.Width = DialogTextToInt(Thickness->text());
  pen.Color = PenColor;
  pen.Style = static_cast<uint8_t>(
      CB_Frame->isChecked() ? LineStyleToPenStyle(LineStyle->currentIndex()) : 5);
  // UpdateEnabling does not grey CB_Scaled, so its tick can remain while the frame is off; the
  // second test keeps that tick out of the record.
  pen.ScaleWidth = CB_Scaled->isChecked() && CB_Frame->isChecked();
  fill.Color = FillColor;
  // The record's flag is the reverse of the box: checked gives 0, clear gives 1.
  fill.NoFill = CB_Fill->isChecked() ? 0 : 1;
}

void TLineFillGroup::UpdateEnabling() {
  const bool line = CB_Frame->isChecked();
  // The list type is spelled out because the controls have different classes and no common element
  // type could be deduced from them.
  for (QWidget* w : std::initializer_list<QWidget*>{LineStyle, Thickness, BitBtn1, UpDown1,
                                                     L_LineStyle, L_Thickness, L_LineColor})
    w->setEnabled(line);
  const bool fill = CB_Fill->isChecked();
  BitBtn2->setEnabled(fill);
  L_FillColor->setEnabled(fill);
}

// Holds one handler, so a second call replaces the first and a null handler switches the notice
// off. `context` is passed back untouched and must stay valid as long as the controls can signal.
void TLineFillGroup::SetOnChange(void (*handler)(void*), void* context) {
  onChange_ = handler;
  context_ = context;
}

// The group's own enabling is settled first, so the handler sees the final state and may override
// it.
void TLineFillGroup::Changed() {
  UpdateEnabling();
  if (onChange_) onChange_(context_);
}

// Hands both states and the box that was clicked to KeepLineOrFill, which may alter either one,
// then writes the results back. For example, a click on CB_Fill passes false as the third
// argument, and CB_Frame may come back changed. Both boxes are set before Changed, so the enabling
// follows the corrected pair.
void TLineFillGroup::BoxClicked(bool lineClicked) {
  bool line = CB_Frame->isChecked(), fill = CB_Fill->isChecked();
  KeepLineOrFill(line, fill, lineClicked);
  CB_Frame->setChecked(line);
  CB_Fill->setChecked(fill);
  Changed();
}

// ------------------------------------------------------------ corner and size

TRectGroups::TRectGroups(TItemPropDialog* dialog, QWidget* page, bool signedSizes)
    : signedSizes_(signedSizes) {
  // The corner fields and the size fields get separate exit handlers below, because `signedSizes`
  // affects just the sizes.
  GB_LeftTop = Named(new QGroupBox(QStringLiteral(" Левый верхний угол "), page), "GB_LeftTop");
  Edit1 = Named(new QLineEdit(GB_LeftTop), "Edit1");
  Edit2 = Named(new QLineEdit(GB_LeftTop), "Edit2");
  auto* corner = new QGridLayout(GB_LeftTop);
  corner->addWidget(new QLabel(QStringLiteral("X"), GB_LeftTop), 0, 0);
  corner->addWidget(Edit1, 0, 1);
  corner->addWidget(new QLabel(QStringLiteral("Y"), GB_LeftTop), 1, 0);
  corner->addWidget(Edit2, 1, 1);
  GB_Size = Named(new QGroupBox(QStringLiteral(" Размеры "), page), "GB_Size");
  L_Width = ItemGroupLabel(GB_Size, "L_Width", "Ширина");
  Edit3 = Named(new QLineEdit(GB_Size), "Edit3");
  L_pixels = ItemGroupLabel(GB_Size, "L_pixels", "точек");
  L_Height = ItemGroupLabel(GB_Size, "L_Height", "Высота");
  Edit4 = Named(new QLineEdit(GB_Size), "Edit4");
  Label10 = ItemGroupLabel(GB_Size, "Label10", "точек");
  auto* size = new QGridLayout(GB_Size);
  size->addWidget(L_Width, 0, 0);
  size->addWidget(Edit3, 0, 1);
  size->addWidget(L_pixels, 0, 2);
  size->addWidget(L_Height, 1, 0);
  size->addWidget(Edit4, 1, 1);
  size->addWidget(Label10, 1, 2);
  // `edit` is captured by value, since the loop variable is gone by the time the field is left.
  for (QLineEdit* edit : {Edit1, Edit2})
    dialog->OnExit(edit, [edit] { TItemPropDialog::CleanCoordEdit(edit); });
  for (QLineEdit* edit : {Edit3, Edit4})
    dialog->OnExit(edit, [this, edit] {
      // CleanAll makes the same choice, and the two must agree: otherwise a size such as -20 could
      // be accepted on leaving the field and altered on OK.
      if (signedSizes_)
        TItemPropDialog::CleanCoordEdit(edit);
      else
        TItemPropDialog::CleanSizeEdit(edit);
    });
}

// Writes the numbers as stored, with no cleaning, so a value outside the field's rule stays
// visible until the field is left or Apply runs.
void TRectGroups::Show(const TERect& rect) {
  Edit1->setText(QString::number(rect.Left));
  Edit2->setText(QString::number(rect.Top));
  Edit3->setText(QString::number(rect.Width));
  Edit4->setText(QString::number(rect.Height));
}

// Repeats the exit cleaning for all four fields, so that Apply does not depend on each one having
// been left. Text set from code, for instance, emits no editingFinished.
void TRectGroups::CleanAll() {
  TItemPropDialog::CleanCoordEdit(Edit1);
  TItemPropDialog::CleanCoordEdit(Edit2);
  for (QLineEdit* edit : {Edit3, Edit4}) {
    if (signedSizes_)
      TItemPropDialog::CleanCoordEdit(edit);
    else
      TItemPropDialog::CleanSizeEdit(edit);
  }
}

// Not const, because the cleaned text goes back into the fields; what the user sees then matches
// what is stored.
void TRectGroups::Apply(TERect& rect) {
  // Has to come before the reads, so that the conversions get cleaned text instead of raw input.
  CleanAll();
  rect.Left = DialogTextToInt(Edit1->text());
  rect.Top = DialogTextToInt(Edit2->text());
  rect.Width = DialogTextToInt(Edit3->text());
  rect.Height = DialogTextToInt(Edit4->text());
}

// Label10 takes its text from L_pixels, so this has to be called again whenever the caption of
// L_pixels changes.
void TRectGroups::CopyCaptions() { Label10->setText(L_pixels->text()); }

// ------------------------------------------------------------ size binding

TSizeBindingGroups::TSizeBindingGroups(TItemPropDialog* dialog, QWidget* page,
                                       const char* xComboName, const char* yComboName,
                                       const char* yLabelName, const char* baseLabelName) {
  GB_HorzScale =
      Named(new QGroupBox(QStringLiteral(" Горизонтальный масштаб "), page), "GB_HorzScale");
  L_Variable = ItemGroupLabel(GB_HorzScale, "L_Variable", "Переменная:");
  // A new variable combo starts with empty text, and Show relies on that when there is no binding.
  XCombo = dialog->MakeVarCombo(GB_HorzScale, xComboName, kNumberVarLetters);
  SpeedButton1 = dialog->MakeHelpButton(GB_HorzScale, "SpeedButton1", TFieldHelp::VarName);
  L_Base = ItemGroupLabel(GB_HorzScale, "L_Base", "Привязка:");
  // Entry order is fixed by the anchor index: 0 left, 1 centre, 2 right. Show sets this index and
  // Apply passes it on.
  CB_HorzScaleBase = ItemGroupFixedCombo(GB_HorzScale, "CB_HorzScaleBase",
                                         {"Слева", "По центру", "Справа"});
  auto* horz = new QGridLayout(GB_HorzScale);
  horz->addWidget(L_Variable, 0, 0);
  horz->addWidget(XCombo, 0, 1);
  horz->addWidget(SpeedButton1, 0, 2);
  horz->addWidget(L_Base, 1, 0);
  horz->addWidget(CB_HorzScaleBase, 1, 1);

  GB_VertScale =
      Named(new QGroupBox(QStringLiteral(" Вертикальный масштаб "), page), "GB_VertScale");
  // The second pair of labels repeats the first one's translated captions.
  YVarLabel = Named(new QLabel(L_Variable->text(), GB_VertScale), yLabelName);
  auto* yLabel = YVarLabel;
  YCombo = dialog->MakeVarCombo(GB_VertScale, yComboName, kNumberVarLetters);
  SpeedButton2 = dialog->MakeHelpButton(GB_VertScale, "SpeedButton2", TFieldHelp::VarName);
  YBaseLabel = Named(new QLabel(L_Base->text(), GB_VertScale), baseLabelName);
  auto* baseLabel = YBaseLabel;
  // Same scheme as the horizontal list: 0 top, 1 centre, 2 bottom.
  CB_VertScaleBase = ItemGroupFixedCombo(GB_VertScale, "CB_VertScaleBase",
                                         {"Сверху", "По центру", "Снизу"});
  auto* vert = new QGridLayout(GB_VertScale);
  vert->addWidget(yLabel, 0, 0);
  vert->addWidget(YCombo, 0, 1);
  vert->addWidget(SpeedButton2, 0, 2);
  vert->addWidget(baseLabel, 1, 0);
  vert->addWidget(CB_VertScaleBase, 1, 1);
}

void TSizeBindingGroups::CopyCaptions() {
  YVarLabel->setText(L_Variable->text());
  YBaseLabel->setText(L_Base->text());
}

// Accepts null for an item without a binding.
void TSizeBindingGroups::Show(const TGraphBoxConnection* binding) {
  if (binding) {
    XCombo->setEditText(Utf8ToUStr(binding->XVar.Name));
    YCombo->setEditText(Utf8ToUStr(binding->YVar.Name));
    CB_HorzScaleBase->setCurrentIndex(HorzAnchorIndex(binding->XAnchor));
    CB_VertScaleBase->setCurrentIndex(VertAnchorIndex(binding->YAnchor));
  } else {
    // The two name combos are not touched here and keep the empty text they were created with, so
    // null suits a freshly built group, not one that has already shown a binding.
    CB_HorzScaleBase->setCurrentIndex(0);
    CB_VertScaleBase->setCurrentIndex(0);
  }
}

// The owning pointer goes by reference, so the call can create, replace or drop the binding. A raw
// pointer to the old one must not be kept across it.
void TSizeBindingGroups::Apply(std::unique_ptr<TGraphBoxConnection>& binding) const {
  ApplySizeBindingChoice(binding, XCombo->currentText(), YCombo->currentText(),
                         CB_HorzScaleBase->currentIndex(), CB_VertScaleBase->currentIndex());
}

// ------------------------------------------------------------ fill colour binding

TFillColorLinkGroup::TFillColorLinkGroup(TItemPropDialog* dialog, QWidget* page,
                                         const char* mainName, const char* conditionName)
    : dialog_(dialog) {
  GB_FillColorLink =
      Named(new QGroupBox(QStringLiteral(" Цвет заполнения "), page), "GB_FillColorLink");
  L_MainColor = ItemGroupLabel(GB_FillColorLink, "L_MainColor", "Основной цвет:");
  L_MainColorVar = ItemGroupLabel(GB_FillColorLink, "L_MainColorVar", "переменная");
  MainCombo = dialog->MakeVarCombo(GB_FillColorLink, mainName, kNumberVarLetters);
  SpeedButton3 = dialog->MakeHelpButton(GB_FillColorLink, "SpeedButton3", TFieldHelp::VarName);
  L_AltColorLink = ItemGroupLabel(GB_FillColorLink, "L_AltColorLink", "Альтернативный цвет:");
  L_AltColorVar = ItemGroupLabel(GB_FillColorLink, "L_AltColorVar", "переменная");
  // The condition list offers two type letters, S and L, beyond those of the main colour list.
  ConditionCombo = dialog->MakeVarCombo(GB_FillColorLink, conditionName, kConditionVarLetters);
  SpeedButton4 = dialog->MakeHelpButton(GB_FillColorLink, "SpeedButton4", TFieldHelp::VarName);
  // The relation is exchanged as an index into this list, through RelationIndex in Show and
  // RelationTakesOperand in UpdateEnabling, so the order must not change. The first two entries
  // need no compare value; \"равна\" at index 2 and those after it do.
  CB_AltColorCondition = ItemGroupFixedCombo(
      GB_FillColorLink, "CB_AltColorCondition",
      {"истинна", "ложна", "равна", "не равна", "больше", "больше или =", "меньше",
       "меньше или ="});
  // An editable combo in spite of its name: it lists 0, 1 and -1 ahead of the variables.
  Edit8 = dialog->MakeVarCombo(GB_FillColorLink, "Edit8", kConditionVarLetters,
                               kCompareValueLines);
  SpeedButton5 = dialog->MakeHelpButton(GB_FillColorLink, "SpeedButton5", TFieldHelp::VarOrConst);
  BitBtn3 = dialog->MakeColorButton(GB_FillColorLink, "BitBtn3", AltColor);
  auto* grid = new QGridLayout(GB_FillColorLink);
  grid->addWidget(L_MainColor, 0, 0);
  grid->addWidget(L_MainColorVar, 0, 1);
  grid->addWidget(MainCombo, 0, 2);
  grid->addWidget(SpeedButton3, 0, 3);
  grid->addWidget(L_AltColorLink, 1, 0);
  grid->addWidget(BitBtn3, 1, 2);
  grid->addWidget(L_AltColorVar, 2, 1);
  grid->addWidget(ConditionCombo, 2, 2);
  grid->addWidget(SpeedButton4, 2, 3);
  grid->addWidget(CB_AltColorCondition, 3, 1);
  grid->addWidget(Edit8, 3, 2);
  grid->addWidget(SpeedButton5, 3, 3);

  // Passes back the last value the dialog gave, so a change inside the group refreshes the
  // relation and operand controls without switching the whole group on or off.
  const auto rules = [this] { UpdateEnabling(enabled_); };
  QObject::connect(ConditionCombo, &QComboBox::editTextChanged, dialog, rules);
  QObject::connect(CB_AltColorCondition, qOverload<int>(&QComboBox::currentIndexChanged), dialog,
                   rules);
  QObject::connect(Edit8, &QComboBox::editTextChanged, dialog, rules);
  QObject::connect(BitBtn3, &QPushButton::clicked, dialog,
                   [this] { dialog_->ChooseColor(BitBtn3, AltColor); });
}

// Signals are not blocked, so each text or index that really changes here runs the enabling rules.
// There is no direct call to UpdateEnabling, and the dialog has to make one when the fill state is
// to count.
void TFillColorLinkGroup::Show(const TColorConnection* binding) {
  if (binding) {
    MainCombo->setEditText(Utf8ToUStr(binding->ColorVar.Name));
    ConditionCombo->setEditText(Utf8ToUStr(binding->AltCondition.Var.Name));
    CB_AltColorCondition->setCurrentIndex(RelationIndex(binding->AltCondition.Relation));
    Edit8->setEditText(Utf8ToUStr(binding->AltCondition.OperandText()));
    AltColor = binding->AltColor;
  } else {
    // Without a binding the group offers white, the first relation and the compare value 0. The
    // variable names are left as they are, empty in a new group, which keeps the relation
    // disabled.
    AltColor = 0xFFFFFF;
    CB_AltColorCondition->setCurrentIndex(0);
    Edit8->setEditText(QStringLiteral("0"));
  }
  // AltColor was assigned directly in both branches, so the swatch has to be redrawn by hand.
  TItemPropDialog::ShowColor(BitBtn3, AltColor);
}

// Passes every control's value on, including those of disabled or hidden ones: Edit8 may still
// hold \"0\" while its relation takes no operand. Which of them count is decided in
// ApplyColorBindingChoice, which also gets the owning pointer and may exchange the object.
void TFillColorLinkGroup::Apply(std::unique_ptr<TColorConnection>& binding, bool filled) const {
  ApplyColorBindingChoice(binding, filled, MainCombo->currentText(), ConditionCombo->currentText(),
                          CB_AltColorCondition->currentIndex(), Edit8->currentText(), AltColor);
}

void TFillColorLinkGroup::UpdateEnabling(bool enabled) {
  // Stored for the signal handlers, which call this method again with the same value.
  enabled_ = enabled;
  for (QWidget* w : std::initializer_list<QWidget*>{L_MainColor, L_MainColorVar, MainCombo,
                                                     L_AltColorLink, L_AltColorVar,
                                                     ConditionCombo, BitBtn3})
    w->setEnabled(enabled);
  // A name made up of spaces alone counts as no condition variable.
  const bool relation = enabled && !ConditionCombo->currentText().trimmed().isEmpty();
  CB_AltColorCondition->setEnabled(relation);
  Edit8->setEnabled(relation);
  SpeedButton5->setEnabled(relation);
  // Visibility follows the relation alone, while enabling also needs the group and a condition
  // variable. A comparing relation therefore shows its operand field greyed when the variable name
  // is empty.
  const bool operand = RelationTakesOperand(CB_AltColorCondition->currentIndex());
  Edit8->setVisible(operand);
  SpeedButton5->setVisible(operand);
}
