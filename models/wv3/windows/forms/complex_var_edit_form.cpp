/*
 * Builds the dialog that adds a variable to a list or edits an existing one: a name field with a
 * live check, and rows that pair a value with a "from input" check box. The constructor fills the
 * rows from the variable and hides those for which the list has no caption. Typing a name rechecks
 * it and rewrites the check box texts of the shown rows. OK checks once more and only then writes
 * the fields back, creating the variable first if there was none. A hidden row takes no part in
 * aligning, updating or writing back.
 */
#include "windows/forms/complex_var_edit_form.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "library_texts.h"
#include "ui/font_replacement.h"
#include "ui/form_translation.h"
#include "ui/window_keys.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/forms/form_parts.h"

namespace wv3 {

namespace {

// Between a caption and its edit, and between an edit and its check box.
constexpr int kDefaultGap = 6;
// The left margin of a row's caption, and of the name's.
constexpr int kCaptionLeft = 8;
// Between the name edit and its check button.
constexpr int kNameButtonGap = 2;

}  // namespace

TValueAndCheckboxFrame::TValueAndCheckboxFrame(QWidget* owner, const char* name) : QFrame(owner) {
  setObjectName(QString::fromLatin1(name));
  Label1 = Named(new QLabel(this), "Label1");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Edit1->setFixedWidth(73);
  CheckBox1 = Named(new QCheckBox(this), "CheckBox1");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(kCaptionLeft, 0, 0, 0);
  layout->setSpacing(kDefaultGap);
  layout->addWidget(Label1);
  layout->addWidget(Edit1);
  // The check box takes the spare width. The edit's width is fixed and the label's is set by
  // SetEditLeft, so the columns of several rows can line up.
  layout->addWidget(CheckBox1, 1);
  ApplyFontReplacement(this);
}

void TValueAndCheckboxFrame::Setup(const std::string& value, bool fromInput,
                                   const std::string& suffix, const std::string& name,
                                   const std::string& caption) {
  // An empty caption is how a list says it does not use this value. The row is hidden but still
  // filled.
  setVisible(!caption.empty());
  QString text = Utf8ToUStr(caption);
  if (!text.endsWith(QLatin1Char(':'))) text += QLatin1Char(':');
  Label1->setText(text);
  Edit1->setText(Utf8ToUStr(value));
  CheckBox1->setChecked(fromInput);
  // Must be stored before UpdateCheckboxCaption, which appends it to the variable name.
  Suffix = suffix;
  UpdateCheckboxCaption(name);
}

void TValueAndCheckboxFrame::GetValue(std::string* value, bool* fromInput) const {
  // Leaves both outputs untouched for a hidden row, so values the user was not shown survive an
  // edit. isHidden reports the row's own state and does not depend on whether the dialog is on
  // screen, as isVisible would.
  if (isHidden()) return;
  *value = UStrToUtf8(Edit1->text());
  *fromInput = CheckBox1->isChecked();
}

// For the name "x" in the "_min" row the caption is the library's prefix text, a space and
// "x_min". With an empty name only the prefix remains, without the suffix.
void TValueAndCheckboxFrame::UpdateCheckboxCaption(const std::string& name) {
  QString text = LibraryText(TextDataFromInputPrefix);
  if (!name.empty()) text += QStringLiteral(" ") + Utf8ToUStr(name + Suffix);
  CheckBox1->setText(text);
}

std::string TValueAndCheckboxFrame::CaptionText() const { return UStrToUtf8(Label1->text()); }

void TValueAndCheckboxFrame::SetEditLeft(int width, int gap) {
  // A negative gap selects the default spacing, the same one the name row uses, so the edits start
  // at the same offset.
  if (gap < 0) gap = kDefaultGap;
  Label1->setFixedWidth(width);
  layout()->setSpacing(gap);
  layout()->invalidate();
}

TComplexVarEditForm::TComplexVarEditForm(QWidget* owner, uint32_t listFlags,
                                         TWv3UserVarsAndFuncs* set, TWv3UserVarList* list,
                                         TWv3UserVar* var)
    : QDialog(owner), Var(var), List(list), VarsAndFuncs(set) {
  setObjectName(QStringLiteral("ComplexVarEditForm"));
  setWindowTitle(QStringLiteral("Добавление переменной"));
  L_VarName = Named(new QLabel(QStringLiteral("Имя переменной:"), this), "L_VarName");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
  SpeedButton1->setText(QStringLiteral("?"));
  SpeedButton1->hide();
  VMinFrame = new TValueAndCheckboxFrame(this, "VMinFrame");
  VMaxFrame = new TValueAndCheckboxFrame(this, "VMaxFrame");
  StepFrame = new TValueAndCheckboxFrame(this, "StepFrame");
  EndStepFrame = new TValueAndCheckboxFrame(this, "EndStepFrame");
  ValueFrame = new TValueAndCheckboxFrame(this, "ValueFrame");
  ArgValueFrame = new TValueAndCheckboxFrame(this, "ArgValueFrame");
  Panel2 = Named(new QWidget(this), "Panel2");
  CB_NoAutoDelete = Named(
      new QCheckBox(QStringLiteral("Не удалять при приеме другой функции по связи"), Panel2),
      "CB_NoAutoDelete");
  (new QHBoxLayout(Panel2))->addWidget(CB_NoAutoDelete);
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");
  Button1->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  // The name row: its caption as far in as the rows' captions and as far
  // from the edit; the edit and its check button closer together.
  auto* nameRow = new QHBoxLayout;
  nameRow->setContentsMargins(kCaptionLeft, 0, 0, 0);
  nameRow->setSpacing(kDefaultGap);
  nameRow->addWidget(L_VarName);
  NameRow = new QHBoxLayout;
  NameRow->setContentsMargins(0, 0, 0, 0);
  NameRow->setSpacing(kNameButtonGap);
  NameRow->addWidget(Edit1, 1);
  NameRow->addWidget(SpeedButton1);
  nameRow->addLayout(NameRow, 1);
  layout->addLayout(nameRow);
  for (QWidget* row : {static_cast<QWidget*>(VMinFrame), static_cast<QWidget*>(VMaxFrame),
                       static_cast<QWidget*>(StepFrame), static_cast<QWidget*>(EndStepFrame),
                       static_cast<QWidget*>(ValueFrame), static_cast<QWidget*>(ArgValueFrame),
                       Panel2})
    layout->addWidget(row);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);

  TInterfaceGroupHolder holder;
  // Runs before the rows are set up and before the title is changed for editing, so the list's
  // captions and the edit title have the last word.
  TranslateFormByGroup(holder, this, Button1, Button2, nullptr, "TComplexVarEditForm");
  ApplyFontReplacement(this);
  InstallWindowKeys(this, nullptr);

  // Supplies the initial values for a new variable; its "from input" flags are passed as false
  // regardless of this object.
  static const TWv3UserVar defaults;
  // Without a list each caption is empty, which hides all six value rows.
  auto captions = [this](const QString& s) { return List ? UStrToUtf8(s) : std::string(); };
  const std::string name = Var ? UStrToUtf8(Utf8ToUStr(Var->Name).trimmed()) : std::string();
  const TWv3UserVar& v = Var ? *Var : defaults;
  const bool off = false;
  VMinFrame->Setup(v.Min, Var ? v.MinFromInput : off, "_min", name, captions(List ? List->MinCaption : QString()));
  VMaxFrame->Setup(v.Max, Var ? v.MaxFromInput : off, "_max", name, captions(List ? List->MaxCaption : QString()));
  StepFrame->Setup(v.Step, Var ? v.StepFromInput : off, "_step", name, captions(List ? List->StepCaption : QString()));
  EndStepFrame->Setup(v.End, Var ? v.EndFromInput : off, "_end", name, captions(List ? List->EndCaption : QString()));
  ValueFrame->Setup(v.Value, Var ? v.ValueFromInput : off, "", name, captions(List ? List->ValueCaption : QString()));
  // Edits the same Value field as ValueFrame, but under the suffix "_0". The list's captions
  // decide which of the two rows is shown.
  ArgValueFrame->Setup(v.Value, Var ? v.ValueFromInput : off, "_0", name,
                       captions(List ? List->ArgValueCaption : QString()));
  if (Var) {
    Edit1->setText(Utf8ToUStr(name));
    TInterfaceGroupHolder texts;
    texts.LoadGroup(QStringLiteral("TComplexVarEditForm"));
    QString caption = texts.ObjectText("_EditVariableCaption", 1, QStringLiteral("Изменение переменной"));
    // The name of a variable in use is locked, and the title says so; the other fields stay
    // editable.
    Edit1->setEnabled(!Var->InUse);
    if (Var->InUse) caption += QStringLiteral(" ") + LibraryText(TextEditLockedByConnection);
    setWindowTitle(caption);
    CB_NoAutoDelete->setChecked(Var->KeepOnNewFunction);
  }
  Panel2->setVisible(List && List->KeepOffered);
  // The end row needs both a caption from the list and bit 0 of listFlags. It is only ever hidden
  // here, so the flag cannot bring back a row without a caption.
  if (!EndStepFrame->isHidden() && !(listFlags & 1u)) EndStepFrame->hide();
  // Connected after the fields are filled, so setting the name above does not run Edit1Change.
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { CheckName(true); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // Cancel closes with 2 and OK with 1. QDialog::Rejected is 0, so a caller has to compare with 1
  // to recognise success.
  connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
  Loading = false;
  // Gives the check button its first state without a message; adjustSize follows because the
  // button's visibility affects the layout.
  CheckName(false);
  adjustSize();
}

// Fails when there is no VarsAndFuncs. An empty or blank field is not marked as refused, so a
// freshly opened dialog does not start with an error mark, yet the "?" button still appears
// whenever the check fails. Clicking that button repeats the check with the message.
bool TComplexVarEditForm::CheckName(bool showMessage) {
  const QString typed = Edit1->text();
  const bool ok = VarsAndFuncs && VarsAndFuncs->CheckUserNameUnique(true, typed, Var, -1, nullptr,
                                                                    windowTitle(), showMessage, 0, true);
  MarkRefusedField(Edit1, !ok && !typed.trimmed().isEmpty());
  SpeedButton1->setVisible(!ok);
  FitNameEdit();
  return ok;
}

void TComplexVarEditForm::AlignColumns() {
  const QFontMetrics metrics(L_VarName->font());
  const auto rows = {VMinFrame, VMaxFrame, StepFrame, EndStepFrame, ValueFrame, ArgValueFrame};
  // The name caption and the shown rows share one column as wide as the widest text: widths of 90,
  // 60 and 110 pixels make it 110 for all of them. Everything is measured with the name label's
  // font.
  int width = metrics.horizontalAdvance(L_VarName->text());
  for (TValueAndCheckboxFrame* row : rows)
    if (!row->isHidden())
      width = std::max(width, metrics.horizontalAdvance(Utf8ToUStr(row->CaptionText())));
  for (TValueAndCheckboxFrame* row : rows)
    if (!row->isHidden()) row->SetEditLeft(width, -1);
  L_VarName->setFixedWidth(width);
  FitNameEdit();
}

void TComplexVarEditForm::FitNameEdit() {
  // The edit takes the row's rest; the row drops the button's gap with the
  // hidden button.
  NameRow->invalidate();
}

void TComplexVarEditForm::showEvent(QShowEvent* event) {
  // Done on showing, when the translated texts, replaced fonts and row visibility from the
  // constructor are in place.
  AlignColumns();
  QDialog::showEvent(event);
}

void TComplexVarEditForm::Edit1Change() {
  if (Loading) return;
  // A refused name counts as empty, so the check boxes fall back to the bare prefix until the name
  // is acceptable again.
  const std::string name = CheckName(false) ? UStrToUtf8(Edit1->text()) : std::string();
  for (TValueAndCheckboxFrame* row : {VMinFrame, VMaxFrame, StepFrame, EndStepFrame, ValueFrame,
                                      ArgValueFrame})
    if (!row->isHidden()) row->UpdateCheckboxCaption(name);
}

void TComplexVarEditForm::Button1Click() {
  // Checked again with a message, since typing only marks the field. On failure the dialog stays
  // open with the focus in the name field.
  if (!CheckName(true)) {
    Edit1->setFocus();
    return;
  }
  // The variable is created only after the name has passed, so a refused or cancelled dialog
  // leaves the list without a new entry. With neither a variable nor a list, nothing is written
  // and the dialog stays open.
  if (!Var) {
    if (!List) return;
    Var = List->AddNewVar();
  }
  Var->Name = UStrToUtf8(Edit1->text().trimmed());
  Var->Type = 'V';
  VMinFrame->GetValue(&Var->Min, &Var->MinFromInput);
  VMaxFrame->GetValue(&Var->Max, &Var->MaxFromInput);
  StepFrame->GetValue(&Var->Step, &Var->StepFromInput);
  EndStepFrame->GetValue(&Var->End, &Var->EndFromInput);
  ValueFrame->GetValue(&Var->Value, &Var->ValueFromInput);
  // Comes after ValueFrame and writes to the same fields, so this row wins if both are shown; if
  // it is hidden, the value taken from ValueFrame stays.
  ArgValueFrame->GetValue(&Var->Value, &Var->ValueFromInput);
  // Cleared when the list does not offer the option, even if the variable had it set before.
  Var->KeepOnNewFunction = List && List->KeepOffered && CB_NoAutoDelete->isChecked();
  done(1);
}

}  // namespace wv3
