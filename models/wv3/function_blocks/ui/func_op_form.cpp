/*
 * Shows the modal settings window of a function block that finds a maximum or arg max,
 * differentiates or integrates, and carries the edits back to the block. One form class serves the
 * three kinds: the constructor builds the boxes of the requested kind, loads them from the
 * settings record it holds by reference, and wires the signals. Edit1Change and EnableControls
 * then bring labels and enabled states in line with the loaded values. OK runs Store, which writes
 * the record and, when a block's appearance was offered, the appearance too; only after an
 * accepted dialog are the settings applied to the block. A static initializer puts the window
 * function into a hook, through which the window is reached.
 */
#include "function_blocks/ui/func_op_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdlib>

#include "block_help.h"
#include "foundation/utf_codec.h"
#include "function_blocks/function_op_windows.h"
#include "interface_group_holder.h"
#include "library_state.h"
#include "number_texts.h"
#include "ui/block_modal.h"
#include "ui/font_replacement.h"
#include "ui/form_translation.h"
#include "ui/page_visibility.h"
#include "ui/window_keys.h"
#include "windows/forms/text_rect_frame.h"

namespace wv3 {

namespace {

QString NumberText(double value) { return DoubleToTextW(value); }

// The parent owns the returned edit. The object name repeats the member name in nearly all uses;
// the integral's step edit is the exception.
QLineEdit* NamedEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// Works for widget classes whose constructor takes a text and a parent, such as labels, check
// boxes, radio buttons and push buttons. QSpinBox and QComboBox have no such constructor and are
// therefore created by hand below.
template <typename T>
T* Named(const char* name, const QString& text, QWidget* parent) {
  auto* widget = new T(text, parent);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The leading integer of a text (0 when none).
int32_t LeadingInteger(const QString& text) {
  // Parsing stops at the first character that is not a digit after an optional sign, so "250 it"
  // gives 250 and "abc" gives 0. No error is reported to the user.
  return static_cast<int32_t>(std::strtol(text.trimmed().toUtf8().constData(), nullptr, 10));
}

// Yellow marks a questionable entry. The normal colour is taken from the style's standard palette
// instead of a remembered one, so the call can be repeated in either state without keeping the
// earlier colour.
void SetWarning(QLineEdit* edit, bool warn) {
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, warn ? QColor(255, 255, 0)
                                        : edit->style()->standardPalette().color(QPalette::Base));
  edit->setPalette(palette);
}

// Returns 1 after OK and 0 otherwise. The form edits `data` in place, but only from its OK
// handler, so a cancelled window leaves the record as it was and nothing is applied to the block.
int32_t ShowFuncOpWindowModal(ZPX_BLOCKDATA* bd, TFuncOpArgMaxData& data) {
  TFuncOpForm form(data.Kind, data);
  void* block = bd ? bd->Block : nullptr;
  // The appearance page needs a real block to load from and save to, so without one the window
  // shows the operation's boxes alone.
  if (Library.TextRectEnabled && block) form.ShowAppearance(block);
  // Declared after the form, so it lives through the modal run and is destroyed before the form
  // whose widgets were translated with it.
  TInterfaceGroupHolder holder;
  TranslateFormByGroup(holder, &form, form.Button1, form.Button2, form.HelpButton,
                       form.FormClassName());
  const int result = ShowBlockModal(&form, bd ? bd->Block : nullptr);
  if (result != QDialog::Accepted) return 0;
  ApplyFuncOpSettings(bd, data);
  return 1;
}

}  // namespace

// Keeps a reference to `data`, so the record must outlive the form. The page and its layout must
// exist before a Build method runs, because each one adds its group boxes to OperationLayout_; the
// label and enabling passes come last since they dereference the controls built there.
TFuncOpForm::TFuncOpForm(int32_t kind, TFuncOpArgMaxData& data, QWidget* parent)
    : QDialog(parent), Kind_(kind), Data_(data) {
  setObjectName(QString::fromLatin1(FormClassName()));
  auto* layout = new QVBoxLayout(this);
  // The operation's boxes on the first page; the block's appearance on the
  // second, offered by ShowAppearance. Without it there are no pages.
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  OperationLayout_ = new QVBoxLayout(TabSheet1);
  // The page adds no margins of its own, as the dialog's outer layout already has them.
  OperationLayout_->setContentsMargins(0, 0, 0, 0);
  PageControl1->addTab(TabSheet1, QStringLiteral("Преобразование"));
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  GB_Appearance = new QGroupBox(QStringLiteral(" Внешний вид блока "), TabSheet2);
  GB_Appearance->setObjectName(QStringLiteral("GB_Appearance"));
  TextRectFrame1 = new TTextRectFrame(GB_Appearance);
  TextRectFrame1->setObjectName(QStringLiteral("TextRectFrame1"));
  (new QVBoxLayout(GB_Appearance))->addWidget(TextRectFrame1);
  (new QVBoxLayout(TabSheet2))->addWidget(GB_Appearance);
  PageControl1->addTab(TabSheet2, QStringLiteral("Внешний вид блока"));
  // The page has to be added before it can be hidden by its index. Hiding the page and the tab bar
  // and switching to document mode together make the tab widget look like a plain container;
  // ShowAppearance reverts all three.
  SetPageShown(PageControl1, 1, false);
  PageControl1->tabBar()->hide();
  PageControl1->setDocumentMode(true);
  layout->addWidget(PageControl1);
  // A kind that is neither the derivative nor the integral gets the maximum's boxes.
  if (kind == FuncOpKindDerivative) BuildDerivative();
  else if (kind == FuncOpKindIntegral) BuildIntegral();
  else BuildArgMax();
  auto* buttons = new QHBoxLayout;
  Button1 = Named<QPushButton>("Button1", QStringLiteral("OK"), this);
  Button2 = Named<QPushButton>("Button2", QStringLiteral("Отмена"), this);
  HelpButton = Named<QPushButton>("HelpButton", QStringLiteral("Справка"), this);
  Button1->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addWidget(HelpButton);
  layout->addLayout(buttons);
  // Only the maximum's window offers help, and only with a help file.
  HelpButton->setVisible(kind == FuncOpKindMax && Library.HasBlockHelp);
  connect(HelpButton, &QPushButton::clicked, this,
          [] { ShowBlockHelp(QString(), "FuncOpArgMax"); });
  // OK does not go straight to accept: the handler stores first and may keep the window open.
  connect(Button1, &QPushButton::clicked, this, [this] { OkClicked(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  // The builders fill the controls before connecting their signals, so loading triggers no
  // handler. These two calls do that work once for the loaded values; without them the labels
  // would still show the raw %NAME mark.
  Edit1Change();
  EnableControls();
  ApplyFontReplacement(this);
  // Alt with an arrow moves every kind's window; F1 is the maximum's help.
  InstallWindowKeys(this, kind == FuncOpKindMax ? HelpButton : nullptr);
}

// Call after construction and before the window is shown. A null block is remembered as well, and
// Store then skips the appearance.
void TFuncOpForm::ShowAppearance(void* block) {
  AppearanceBlock_ = block;
  if (!block) return;
  // The operation blocks show titles, never programs.
  TextRectFrame1->AllowProgramText = false;
  // The mode and text come from the settings record, and Store hands the same two fields back to
  // be filled.
  TextRectFrame1->LoadFromBlock(block, Data_.TextRectMode, Data_.TextRectText);
  PageControl1->setDocumentMode(false);
  PageControl1->tabBar()->show();
  SetPageShown(PageControl1, 1, true);
}

bool TFuncOpForm::AppearanceShown() const { return AppearanceBlock_ != nullptr; }

// The name depends on the kind alone and serves both as the form's object name and as the key
// passed to the translation, so a changed string affects both.
const char* TFuncOpForm::FormClassName() const {
  return Kind_ == FuncOpKindDerivative ? "TFuncOpDerivForm"
         : Kind_ == FuncOpKindIntegral ? "TFuncOpIntegrForm"
                                       : "TFuncOpArgMaxForm";
}

// Builds and loads the window of the maximum. Here Edit2 and Edit3 are the range ends and Edit9 is
// the iteration limit; the other two windows give the same members different roles, so shared code
// must test the kind before touching them.
void TFuncOpForm::BuildArgMax() {
  setWindowTitle(QStringLiteral("Преобразование Max/Arg Max"));
  auto* operation = new QGroupBox(QStringLiteral(" Преобразование "), this);
  operation->setObjectName(QStringLiteral("GB_Operation"));
  auto* op = new QGridLayout(operation);
  RB_CalcMaximum = Named<QRadioButton>("RB_CalcMaximum", QStringLiteral("Вычисление максимума функции"), operation);
  RB_CalcArgMax = Named<QRadioButton>("RB_CalcArgMax", QStringLiteral("Вычисление arg max функции"), operation);
  Edit1 = NamedEdit("Edit1", operation);
  CB_AddIndexToName = Named<QCheckBox>(
      "CB_AddIndexToName", QStringLiteral("Добавлять к имени переменной индекс из \"Index_in\""), operation);
  Edit8 = NamedEdit("Edit8", operation);
  op->addWidget(RB_CalcMaximum, 0, 0, 1, 2);
  op->addWidget(RB_CalcArgMax, 1, 0, 1, 2);
  op->addWidget(Named<QLabel>("L_MaxArg", QStringLiteral("Переменная максимизации:"), operation), 2, 0);
  op->addWidget(Edit1, 2, 1);
  op->addWidget(CB_AddIndexToName, 3, 0, 1, 2);
  op->addWidget(Named<QLabel>("L_OutFuncTitle", QStringLiteral("Название выходной функции:"), operation), 4, 0);
  op->addWidget(Edit8, 4, 1);
  OperationLayout_->addWidget(operation);

  auto* params = new QGroupBox(this);
  params->setObjectName(QStringLiteral("GB_Params"));
  auto* p = new QGridLayout(params);
  Edit2 = NamedEdit("Edit2", params);
  CB_ValFromInput = Named<QCheckBox>("CB_ValFromInput", QStringLiteral("Значение с входа %NAME"), params);
  Edit3 = NamedEdit("Edit3", params);
  CheckBox3 = Named<QCheckBox>("CheckBox3", QStringLiteral("Значение с входа"), params);
  CB_Step = new QComboBox(params);
  CB_Step->setObjectName(QStringLiteral("CB_Step"));
  // The order of the items is a contract: index 0 means the typed step and index 1 half of the
  // range. Loading, EnableControls and StoreOperation all compare with these numbers.
  CB_Step->addItems({QStringLiteral("Заданный:"), QStringLiteral("0.5 диапазона")});
  Edit4 = NamedEdit("Edit4", params);
  CheckBox4 = Named<QCheckBox>("CheckBox4", QStringLiteral("Значение с входа"), params);
  CB_PrecStep = Named<QCheckBox>("CB_PrecStep", QStringLiteral("Уточнять до шага:"), params);
  Edit5 = NamedEdit("Edit5", params);
  CheckBox5 = Named<QCheckBox>("CheckBox5", QStringLiteral("Значение с входа"), params);
  CB_PrecDelta = Named<QCheckBox>("CB_PrecDelta", QStringLiteral("Уточнять до погрешности функции:"), params);
  Edit6 = NamedEdit("Edit6", params);
  Edit7 = new QSpinBox(params);
  Edit7->setObjectName(QStringLiteral("Edit7"));
  // The spin box clamps what is loaded into it: a stored count of 0 appears as 2, and OK then
  // writes 2 back to the record.
  Edit7->setRange(2, 1000);
  L_IterationsInCorridor = Named<QLabel>("L_IterationsInCorridor",
                                         QStringLiteral("Итераций в трубке погрешности функции:"), params);
  L_MaxIterations = Named<QLabel>("L_MaxIterations", QStringLiteral("Максмально допустимое число итераций:"), params);
  Edit9 = NamedEdit("Edit9", params);
  // The last widget of each grid line advances `row`, so a new line needs exactly one `row++`,
  // placed on its final widget.
  int row = 0;
  p->addWidget(Named<QLabel>("L_ArgLeft", QStringLiteral("Начало диапазона:"), params), row, 0);
  p->addWidget(Edit2, row, 1);
  p->addWidget(CB_ValFromInput, row++, 2);
  p->addWidget(Named<QLabel>("L_ArgRight", QStringLiteral("Конец диапазона:"), params), row, 0);
  p->addWidget(Edit3, row, 1);
  p->addWidget(CheckBox3, row++, 2);
  p->addWidget(Named<QLabel>("L_Step", QStringLiteral("Шаг:"), params), row, 0);
  p->addWidget(CB_Step, row, 1);
  p->addWidget(Edit4, row, 2);
  p->addWidget(CheckBox4, row++, 3);
  p->addWidget(CB_PrecStep, row, 0);
  p->addWidget(Edit5, row, 1);
  p->addWidget(CheckBox5, row++, 2);
  p->addWidget(CB_PrecDelta, row, 0);
  p->addWidget(Edit6, row++, 1);
  p->addWidget(L_IterationsInCorridor, row, 0);
  p->addWidget(Edit7, row++, 1);
  p->addWidget(L_MaxIterations, row, 0);
  p->addWidget(Edit9, row++, 1);
  OperationLayout_->addWidget(params);

  const TFuncOpArgMaxData& d = Data_;
  RB_CalcMaximum->setChecked(d.Operation == FuncOpMaximum);
  // Any operation other than the maximum selects arg max, so one of the two buttons is checked
  // even when the record holds another kind's operation.
  RB_CalcArgMax->setChecked(d.Operation != FuncOpMaximum);
  Edit1->setText(Utf8ToUStr(d.Variable));
  CB_AddIndexToName->setChecked(d.AddIndex);
  Edit8->setText(Utf8ToUStr(d.Title));
  Edit2->setText(NumberText(d.RangeStart));
  CB_ValFromInput->setChecked(d.StartFromInput);
  Edit3->setText(NumberText(d.RangeEnd));
  CheckBox3->setChecked(d.EndFromInput);
  // A huge Step is the record's mark for half of the range. It is shown as combo index 1, with
  // "10" placed in the disabled edit, so that switching to the typed step starts from a usable
  // number and not from the mark.
  const bool half = IsHugeDouble(d.Step);
  CB_Step->setCurrentIndex(half ? 1 : 0);
  Edit4->setText(half ? QStringLiteral("10") : NumberText(d.Step));
  CheckBox4->setChecked(d.StepFromInput);
  CB_PrecStep->setChecked(d.RefineToStep);
  Edit5->setText(NumberText(d.EndStep));
  CheckBox5->setChecked(d.EndStepFromInput);
  CB_PrecDelta->setChecked(d.RefineToTolerance);
  Edit6->setText(NumberText(d.Tolerance));
  Edit7->setValue(d.TubeIterations);
  Edit9->setText(QString::number(d.MaxIterations));
  // Taken from the check box before Edit1Change overwrites its text. The template keeps %NAME,
  // which every later rename needs; reading the label again after the first replacement would find
  // no mark.
  LabelTemplate_ = CB_ValFromInput->text().trimmed();
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(CB_Step, &QComboBox::currentIndexChanged, this, [this] { EnableControls(); });
  // `clicked` reacts to the user alone and not to setChecked, so code that changes these boxes
  // must call EnableControls itself.
  connect(CB_PrecStep, &QCheckBox::clicked, this, [this] { EnableControls(); });
  connect(CB_PrecDelta, &QCheckBox::clicked, this, [this] { EnableControls(); });
}

// Builds and loads the derivative's window. Edit2 holds the limit of the derivative's absolute
// value here. Edit1 gets no change handler, because no label in this window contains the
// variable's name.
void TFuncOpForm::BuildDerivative() {
  setWindowTitle(QStringLiteral("Дифференцирование функции"));
  auto* operation = new QGroupBox(QStringLiteral(" Преобразование "), this);
  operation->setObjectName(QStringLiteral("GB_Operation"));
  auto* op = new QGridLayout(operation);
  Edit1 = NamedEdit("Edit1", operation);
  CB_AddIndexToName = Named<QCheckBox>(
      "CB_AddIndexToName", QStringLiteral("Добавлять к имени переменной индекс из \"Index_in\""), operation);
  Edit8 = NamedEdit("Edit8", operation);
  op->addWidget(Named<QLabel>("L_Arg", QStringLiteral("Переменная дифференцирования:"), operation), 0, 0);
  op->addWidget(Edit1, 0, 1);
  op->addWidget(CB_AddIndexToName, 1, 0, 1, 2);
  op->addWidget(Named<QLabel>("L_OutFuncTitle", QStringLiteral("Название выходной функции:"), operation), 2, 0);
  op->addWidget(Edit8, 2, 1);
  OperationLayout_->addWidget(operation);

  auto* params = new QGroupBox(QStringLiteral(" Параметры численного дифференцирования "), this);
  params->setObjectName(QStringLiteral("GB_Params"));
  auto* p = new QGridLayout(params);
  Edit4 = NamedEdit("Edit4", params);
  CB_PrecDelta = Named<QCheckBox>("CB_PrecDelta", QStringLiteral("Уточнять до погрешности функции:"), params);
  Edit6 = NamedEdit("Edit6", params);
  Edit7 = new QSpinBox(params);
  Edit7->setObjectName(QStringLiteral("Edit7"));
  Edit7->setRange(2, 1000);
  L_IterationsInCorridor = Named<QLabel>("L_IterationsInCorridor",
                                         QStringLiteral("Итераций в трубке погрешности функции:"), params);
  L_MaxIterations = Named<QLabel>("L_MaxIterations", QStringLiteral("Максмально допустимое число итераций:"), params);
  Edit9 = NamedEdit("Edit9", params);
  CB_LimitAbsVal = Named<QCheckBox>("CB_LimitAbsVal", QStringLiteral("Ограничить значение производной:"), params);
  Edit2 = NamedEdit("Edit2", params);
  int row = 0;
  p->addWidget(Named<QLabel>("L_Step", QStringLiteral("Шаг аргумента:"), params), row, 0);
  p->addWidget(Edit4, row++, 1);
  p->addWidget(CB_PrecDelta, row, 0);
  p->addWidget(Edit6, row++, 1);
  p->addWidget(L_IterationsInCorridor, row, 0);
  p->addWidget(Edit7, row++, 1);
  p->addWidget(L_MaxIterations, row, 0);
  p->addWidget(Edit9, row++, 1);
  p->addWidget(CB_LimitAbsVal, row, 0);
  p->addWidget(Edit2, row++, 1);
  OperationLayout_->addWidget(params);

  const TFuncOpArgMaxData& d = Data_;
  Edit1->setText(Utf8ToUStr(d.Variable));
  CB_AddIndexToName->setChecked(d.AddIndex);
  Edit8->setText(Utf8ToUStr(d.Title));
  // This window has no choice for half of the range, so a huge Step is shown as 10, and OK stores
  // that 10 as the step.
  Edit4->setText(IsHugeDouble(d.Step) ? QStringLiteral("10") : NumberText(d.Step));
  CB_PrecDelta->setChecked(d.RefineToTolerance);
  Edit6->setText(NumberText(d.Tolerance));
  Edit7->setValue(d.TubeIterations);
  Edit9->setText(QString::number(d.MaxIterations));
  // The limit counts as set only when it is neither huge nor negative. StoreOperation writes -1
  // for an unchecked box, which loads here as unchecked with "1e8" as the proposed value; a limit
  // of 0 still counts as set.
  const bool limited = !IsHugeDouble(d.DerivativeLimit) && d.DerivativeLimit >= 0.0;
  CB_LimitAbsVal->setChecked(limited);
  Edit2->setText(limited ? NumberText(d.DerivativeLimit) : QStringLiteral("1e8"));
  connect(CB_PrecDelta, &QCheckBox::clicked, this, [this] { EnableControls(); });
  connect(CB_LimitAbsVal, &QCheckBox::clicked, this, [this] { EnableControls(); });
}

// Builds and loads the integral's window. Each limit is either a number, optionally taken from an
// input, or the name of an argument. Edit9 and Edit2 hold the lower and upper numbers, Edit10 and
// Edit3 the argument names, and CheckBox3 means adding an index, not taking a value from an input
// as in the maximum's window.
void TFuncOpForm::BuildIntegral() {
  setWindowTitle(QStringLiteral("Интеграл функции"));
  auto* operation = new QGroupBox(QStringLiteral(" Преобразование "), this);
  operation->setObjectName(QStringLiteral("GB_Operation"));
  auto* op = new QGridLayout(operation);
  Edit1 = NamedEdit("Edit1", operation);
  Edit8 = NamedEdit("Edit8", operation);
  CB_AddIndexToName = Named<QCheckBox>(
      "CB_AddIndexToName", QStringLiteral("Добавлять к имени переменной индекс из \"Index_in\""), operation);
  op->addWidget(Named<QLabel>("L_Arg", QStringLiteral("Переменная интегрирования:"), operation), 0, 0);
  op->addWidget(Edit1, 0, 1);
  op->addWidget(Named<QLabel>("L_OutFuncTitle", QStringLiteral("Название выходной функции:"), operation), 1, 0);
  op->addWidget(Edit8, 1, 1);
  op->addWidget(CB_AddIndexToName, 2, 0, 1, 2);
  OperationLayout_->addWidget(operation);

  auto* params = new QGroupBox(QStringLiteral(" Параметры численного интегрирования "), this);
  params->setObjectName(QStringLiteral("GB_Params"));
  auto* p = new QGridLayout(params);
  // Radio buttons exclude each other within one parent. Separate panels let the lower and the
  // upper limit be chosen independently; with a common parent only one of the four buttons could
  // be checked.
  auto* panel1 = new QWidget(params);
  panel1->setObjectName(QStringLiteral("Panel1"));
  auto* panel2 = new QWidget(params);
  panel2->setObjectName(QStringLiteral("Panel2"));
  auto* lower = new QGridLayout(panel1);
  auto* upper = new QGridLayout(panel2);
  RB_FixedValue = Named<QRadioButton>("RB_FixedValue", QStringLiteral("Фиксированное значение:"), panel1);
  Edit9 = NamedEdit("Edit9", panel1);
  CB_ValFromInput = Named<QCheckBox>("CB_ValFromInput", QStringLiteral("Значение с входа %NAME"), panel1);
  RB_Argument = Named<QRadioButton>("RB_Argument", QStringLiteral("Аргумент функции:"), panel1);
  Edit10 = NamedEdit("Edit10", panel1);
  CB_AddIndexToLim = Named<QCheckBox>("CB_AddIndexToLim", QStringLiteral("Добавить индекс из \"Index_in\""), panel1);
  lower->addWidget(Named<QLabel>("L_RangeStart", QStringLiteral("Начало диапазона:"), panel1), 0, 0);
  lower->addWidget(RB_FixedValue, 1, 0);
  lower->addWidget(Edit9, 1, 1);
  lower->addWidget(CB_ValFromInput, 1, 2);
  lower->addWidget(RB_Argument, 2, 0);
  lower->addWidget(Edit10, 2, 1);
  lower->addWidget(CB_AddIndexToLim, 2, 2);
  RadioButton1 = Named<QRadioButton>("RadioButton1", QStringLiteral("Фиксированное значение:"), panel2);
  Edit2 = NamedEdit("Edit2", panel2);
  CheckBox1 = Named<QCheckBox>("CheckBox1", QStringLiteral("Значение с входа %NAME"), panel2);
  RadioButton2 = Named<QRadioButton>("RadioButton2", QStringLiteral("Аргумент функции:"), panel2);
  Edit3 = NamedEdit("Edit3", panel2);
  // The text is copied from the lower limit's box, which must therefore be created first.
  CheckBox3 = Named<QCheckBox>("CheckBox3", CB_AddIndexToLim->text(), panel2);
  upper->addWidget(Named<QLabel>("L_RangeEnd", QStringLiteral("Конец диапазона:"), panel2), 0, 0);
  upper->addWidget(RadioButton1, 1, 0);
  upper->addWidget(Edit2, 1, 1);
  upper->addWidget(CheckBox1, 1, 2);
  upper->addWidget(RadioButton2, 2, 0);
  upper->addWidget(Edit3, 2, 1);
  upper->addWidget(CheckBox3, 2, 2);
  // The object name is "Edit7", but the pointer is a separate member because Edit7 is a spin box
  // in the other two windows, while a step needs a free number.
  IntegralStepEdit = NamedEdit("Edit7", params);
  CheckBox2 = Named<QCheckBox>("CheckBox2", QStringLiteral("Значение с входа"), params);
  p->addWidget(panel1, 0, 0, 1, 3);
  p->addWidget(panel2, 1, 0, 1, 3);
  p->addWidget(Named<QLabel>("L_Step", QStringLiteral("Шаг интегрирования:"), params), 2, 0);
  p->addWidget(IntegralStepEdit, 2, 1);
  p->addWidget(CheckBox2, 2, 2);
  OperationLayout_->addWidget(params);

  const TFuncOpArgMaxData& d = Data_;
  Edit1->setText(Utf8ToUStr(d.Variable));
  Edit8->setText(Utf8ToUStr(d.Title));
  CB_AddIndexToName->setChecked(d.AddIndex);
  RB_FixedValue->setChecked(!d.LowerIsArgument);
  RB_Argument->setChecked(d.LowerIsArgument);
  Edit9->setText(NumberText(d.RangeStart));
  CB_ValFromInput->setChecked(d.StartFromInput);
  Edit10->setText(Utf8ToUStr(d.LowerArgument));
  CB_AddIndexToLim->setChecked(d.LowerAddIndex);
  RadioButton1->setChecked(!d.UpperIsArgument);
  RadioButton2->setChecked(d.UpperIsArgument);
  Edit2->setText(NumberText(d.RangeEnd));
  CheckBox1->setChecked(d.EndFromInput);
  Edit3->setText(Utf8ToUStr(d.UpperArgument));
  CheckBox3->setChecked(d.UpperAddIndex);
  IntegralStepEdit->setText(IsHugeDouble(d.Step) ? QStringLiteral("10") : NumberText(d.Step));
  CheckBox2->setChecked(d.StepFromInput);
  // Both limits and the step use this one template. CheckBox2 is created without %NAME and
  // receives its full label when Edit1Change replaces its text.
  LabelTemplate_ = CB_ValFromInput->text();
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  for (QRadioButton* button : {RB_FixedValue, RB_Argument, RadioButton1, RadioButton2})
    connect(button, &QRadioButton::clicked, this, [this] { EnableControls(); });
  // While a limit's name is typed, the check runs without messages and only refreshes the yellow
  // marks.
  for (QLineEdit* edit : {Edit10, Edit3})
    connect(edit, &QLineEdit::textChanged, this, [this] { CheckLimits(false); });
}

// Rebuilds the labels of the input check boxes from the variable's name: with "x" the template
// "Значение с входа %NAME" becomes "Значение с входа x_min" for the range start. Each label starts
// from a fresh copy of the template, since QString::replace changes the string it is called on.
void TFuncOpForm::Edit1Change() {
  QString name = Edit1->text().trimmed();
  if (Kind_ == FuncOpKindMax) {
    CB_ValFromInput->setText(QString(LabelTemplate_).replace(QStringLiteral("%NAME"), name + QStringLiteral("_min")));
    CheckBox3->setText(QString(LabelTemplate_).replace(QStringLiteral("%NAME"), name + QStringLiteral("_max")));
    CheckBox4->setText(QString(LabelTemplate_).replace(QStringLiteral("%NAME"), name + QStringLiteral("_step")));
    CheckBox5->setText(QString(LabelTemplate_).replace(QStringLiteral("%NAME"), name + QStringLiteral("_end")));
  } else if (Kind_ == FuncOpKindIntegral) {
    // An unnamed integration variable shows as "?_min", "?_max" and "?_step".
    if (name.isEmpty()) name = QStringLiteral("?");
    CB_ValFromInput->setText(QString(LabelTemplate_).replace(QStringLiteral("%NAME"), name + QStringLiteral("_min")));
    CheckBox1->setText(QString(LabelTemplate_).replace(QStringLiteral("%NAME"), name + QStringLiteral("_max")));
    CheckBox2->setText(QString(LabelTemplate_).replace(QStringLiteral("%NAME"), name + QStringLiteral("_step")));
  }
}

// Derives every enabled state from the current choices, so it can be called again at any time. It
// leaves texts and check marks alone: a disabled box keeps its mark, which StoreOperation has to
// take into account.
void TFuncOpForm::EnableControls() {
  if (Kind_ == FuncOpKindMax) {
    Edit4->setEnabled(CB_Step->currentIndex() == 0);
    Edit5->setEnabled(CB_PrecStep->isChecked());
    CheckBox5->setEnabled(Edit5->isEnabled());
  }
  if (Kind_ == FuncOpKindMax || Kind_ == FuncOpKindDerivative) {
    Edit6->setEnabled(CB_PrecDelta->isChecked());
    L_IterationsInCorridor->setEnabled(Edit6->isEnabled());
    Edit7->setEnabled(Edit6->isEnabled());
    // The maximum has two refinements, and either one needs the iteration limit; the derivative
    // has only the tolerance. The states of Edit5 and Edit6 are read back here, so they must be
    // set first.
    L_MaxIterations->setEnabled(Kind_ == FuncOpKindMax ? Edit5->isEnabled() || Edit6->isEnabled()
                                                       : Edit6->isEnabled());
    Edit9->setEnabled(L_MaxIterations->isEnabled());
  }
  if (Kind_ == FuncOpKindDerivative) Edit2->setEnabled(CB_LimitAbsVal->isChecked());
  if (Kind_ == FuncOpKindIntegral) {
    // Edit9 is the lower limit's number in this window. The block above, which treats it as the
    // iteration limit, is skipped for the integral.
    Edit9->setEnabled(RB_FixedValue->isChecked());
    CB_ValFromInput->setEnabled(Edit9->isEnabled());
    Edit10->setEnabled(RB_Argument->isChecked());
    CB_AddIndexToLim->setEnabled(RB_Argument->isChecked());
    Edit2->setEnabled(RadioButton1->isChecked());
    CheckBox1->setEnabled(Edit2->isEnabled());
    Edit3->setEnabled(RadioButton2->isChecked());
    CheckBox3->setEnabled(RadioButton2->isChecked());
  }
}

// For the integral only, as the other windows do not create these controls. The rules are in
// CheckIntegralLimits; this method gathers the raw texts, shows the returned marks and gives the
// verdict. The focus moves only with `messages`, otherwise the cursor could jump between the edits
// during typing.
bool TFuncOpForm::CheckLimits(bool messages) {
  TIntegralLimitInput input;
  input.Variable = Edit1->text();
  input.LowerIsArgument = RB_Argument->isChecked();
  input.LowerName = Edit10->text();
  input.UpperIsArgument = RadioButton2->isChecked();
  input.UpperName = Edit3->text();
  const TIntegralLimitCheck check = CheckIntegralLimits(input, messages, windowTitle());
  SetWarning(Edit10, check.LowerMarked);
  SetWarning(Edit3, check.UpperMarked);
  if (messages && check.Focus == TLimitField::Lower) Edit10->setFocus();
  if (messages && check.Focus == TLimitField::Upper) Edit3->setFocus();
  return check.Valid;
}

// The operation goes first for two reasons: a refused limit must leave the block's appearance
// untouched, and SaveToBlock receives the title that StoreOperation has just written.
bool TFuncOpForm::Store(bool messages) {
  if (!StoreOperation(messages)) return false;
  if (AppearanceBlock_)
    TextRectFrame1->SaveToBlock(AppearanceBlock_, &Data_.TextRectMode, &Data_.TextRectText,
                                Data_.Title, std::string());
  return true;
}

// Copies the controls into the record. Only the integral can be refused, and its check runs before
// the first assignment, so a false result means that no field has changed.
bool TFuncOpForm::StoreOperation(bool messages) {
  TFuncOpArgMaxData& d = Data_;
  if (Kind_ == FuncOpKindMax) {
    d.Operation = RB_CalcMaximum->isChecked() ? FuncOpMaximum : FuncOpArgMaximum;
    d.Variable = UStrToUtf8(Edit1->text().trimmed());
    d.AddIndex = CB_AddIndexToName->isChecked();
    d.Title = UStrToUtf8(Edit8->text());
    d.RangeStart = ParseDoubleW(Edit2->text());
    d.RangeEnd = ParseDoubleW(Edit3->text());
    d.EndStep = ParseDoubleW(Edit5->text());
    // Choosing half of the range stores the huge mark and ignores the typed number, so reopening
    // the window shows 10 there and not the earlier entry.
    d.Step = CB_Step->currentIndex() == 1 ? Library.HugeDouble : ParseDoubleW(Edit4->text());
    d.RefineToStep = CB_PrecStep->isChecked();
    d.RefineToTolerance = CB_PrecDelta->isChecked();
    d.Tolerance = ParseDoubleW(Edit6->text());
    d.TubeIterations = Edit7->value();
    d.MaxIterations = LeadingInteger(Edit9->text());
    d.StartFromInput = CB_ValFromInput->isChecked();
    d.EndFromInput = CheckBox3->isChecked();
    d.StepFromInput = CheckBox4->isChecked();
    d.EndStepFromInput = CheckBox5->isChecked();
    return true;
  }
  if (Kind_ == FuncOpKindDerivative) {
    d.Operation = FuncOpDerivative;
    d.Variable = UStrToUtf8(Edit1->text().trimmed());
    d.AddIndex = CB_AddIndexToName->isChecked();
    d.Title = UStrToUtf8(Edit8->text());
    d.Step = ParseDoubleW(Edit4->text());
    d.RefineToTolerance = CB_PrecDelta->isChecked();
    d.Tolerance = ParseDoubleW(Edit6->text());
    d.TubeIterations = Edit7->value();
    d.MaxIterations = LeadingInteger(Edit9->text());
    // With the box unchecked the typed limit is dropped and -1 stands for no limit.
    d.DerivativeLimit = CB_LimitAbsVal->isChecked() ? ParseDoubleW(Edit2->text()) : -1.0;
    // The record is shared by all kinds and this window has no input check boxes, so flags left by
    // another kind are cleared here.
    d.StartFromInput = d.EndFromInput = d.StepFromInput = d.EndStepFromInput = false;
    return true;
  }
  if (!CheckLimits(messages)) return false;
  d.Operation = FuncOpIntegral;
  d.Variable = UStrToUtf8(Edit1->text().trimmed());
  d.Title = UStrToUtf8(Edit8->text());
  d.AddIndex = CB_AddIndexToName->isChecked();
  d.Step = ParseDoubleW(IntegralStepEdit->text());
  d.StepFromInput = CheckBox2->isChecked();
  d.LowerIsArgument = RB_Argument->isChecked();
  // The check box keeps its mark while disabled, so the radio button is tested too: with
  // "argument" chosen and the box still marked, the result is false.
  d.StartFromInput = RB_FixedValue->isChecked() && CB_ValFromInput->isChecked();
  d.RangeStart = ParseDoubleW(Edit9->text());
  d.LowerArgument = UStrToUtf8(Edit10->text().trimmed());
  d.LowerAddIndex = CB_AddIndexToLim->isChecked();
  // Without a name the limit falls back to the fixed number, which was stored above whatever the
  // choice. StartFromInput is already false in this case, because the fixed-value button was not
  // checked. The upper limit follows the same rule.
  if (d.LowerArgument.empty()) d.LowerIsArgument = false;
  d.UpperIsArgument = RadioButton2->isChecked();
  d.EndFromInput = RadioButton1->isChecked() && CheckBox1->isChecked();
  d.RangeEnd = ParseDoubleW(Edit2->text());
  d.UpperArgument = UStrToUtf8(Edit3->text().trimmed());
  d.UpperAddIndex = CheckBox3->isChecked();
  if (d.UpperArgument.empty()) d.UpperIsArgument = false;
  d.EndStepFromInput = false;
  return true;
}

// A refused Store leaves the window open with the marks and the focus on the entry to correct.
void TFuncOpForm::OkClicked() {
  if (!Store(true)) return;
  accept();
}

// Only assigns a pointer, so calling it again changes nothing.
void InstallFuncOpWindows() { FuncOpWindowHook = &ShowFuncOpWindowModal; }

namespace {
// The library's windows are there once it is loaded.
const bool kFuncOpWindowsInstalled = (InstallFuncOpWindows(), true);
}  // namespace

}  // namespace wv3
