/*
 * Lets the user pick one of ten conditions and, where the kind needs it, a class, then writes the
 * choice into a filter's condition tree. The constructor stores each radio button in choices_ with
 * the kind and negation it stands for. Chosen turns the checked button back into that pair, and
 * both UpdateControls and Button2Click rely on it. The tree is changed only by Button2Click, so
 * cancelling leaves it as it was.
 */
#include "scheme_services/ui/class_filter_condition_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/ui/form_helpers.h"
#include "foundation/ui/form_fonts.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "scheme/class_filter_operation.h"
#include "scheme/object_class_holder.h"
#include "scheme_services/class_filters_edit.h"

// When both nodes are given, `edited` wins and addUnder_ becomes null, so Button2Click has at most
// one target.
TClassFilterConditionForm::TClassFilterConditionForm(QWidget* owner,
                                                     TClassFilterOperation* addUnder,
                                                     TClassFilterOperation* edited)
    : QDialog(owner), addUnder_(edited ? nullptr : addUnder), edited_(edited) {
  setWindowTitle(QStringLiteral("Условие фильтра"));
  CentreOnScreenWhenShown(this);
  GB_Condition = Named(new QGroupBox(QStringLiteral(" Условие "), this), "GB_Condition");
  auto* radios = new QVBoxLayout(GB_Condition);
  // Ten choices close together, so that the dialog keeps its height.
  radios->setSpacing(1);
  // Creates a button and records its meaning in one step, so a new condition needs only one more
  // call here. The order of the calls is both the order on screen and the order in which choices_
  // is searched.
  auto radio = [&](const char* name, const char* text, uint8_t kind, uint8_t negate) {
    auto* button = Named(new QRadioButton(QString::fromUtf8(text), GB_Condition), name);
    radios->addWidget(button);
    choices_.push_back({button, kind, negate});
    connect(button, &QRadioButton::clicked, this, [this] { UpdateControls(); });
    return button;
  };
  using Op = TClassFilterOperation;
  RB_BelongsToClass = radio("RB_BelongsToClass", "Объект принадлежит к конкретному классу",
                            Op::okClass, 0);
  RB_BelongsToClassOnly = radio("RB_BelongsToClassOnly",
                                "Объект принадлежит ТОЛЬКО к конкретному классу", Op::okClassOnly, 0);
  // Shares okClass with RB_BelongsToClass and differs only in the negation: (okClass, 0) is
  // "belongs", (okClass, 1) is "does not belong".
  RB_NotBelongsToClass = radio("RB_NotBelongsToClass", "Объект не принадлежит к конкретному классу",
                               Op::okClass, 1);
  RB_NoClass = radio("RB_NoClass", "У объекта нет классов", Op::okEmpty, 0);
  RB_AnyClass = radio("RB_AnyClass", "Объект принадлежит к какому-нибудь классу", Op::okEmpty, 1);
  RB_Or = radio("RB_Or", "ИЛИ (выполнение любого из подчиненных условий)", Op::okOr, 0);
  RB_And = radio("RB_And", "И (выполнение всех подчиненных условий)", Op::okAnd, 0);
  RB_NotOr = radio("RB_NotOr", "НЕ-ИЛИ (невыполнение всех подчиненных условий)", Op::okOr, 1);
  RB_NotEnd = radio("RB_NotEnd", "НЕ-И (невыполнение любого подчиненного условия)", Op::okAnd, 1);
  RB_True = radio("RB_True", "Истина (условие всегда считается выполненным)", Op::okAll, 0);
  GB_Class = Named(new QGroupBox(QStringLiteral(" Класс "), this), "GB_Class");
  ListBox1 = Named(new QListWidget(GB_Class), "ListBox1");
  (new QVBoxLayout(GB_Class))->addWidget(ListBox1);
  // Rows are added in the order of the scheme's classes and must not be sorted or filtered: the
  // row number itself is used as the class index, both when a node is shown and when it is
  // written.
  for (int32_t i = 0; i < SchemeClasses().Count(); ++i)
    ListBox1->addItem(QString::fromStdString(SchemeClasses().NameAt(i)));
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button3 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button3");
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  auto* top = new QHBoxLayout;
  top->addWidget(GB_Condition, 1);
  top->addWidget(GB_Class, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(Button2);
  bottom->addWidget(Button3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(bottom);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, nullptr, Button3);
  ApplyFormFonts(this, true);
  resize(792, 307);
  MoveFormByAltArrowsFromAnyControl(this);
  if (edited_) {
    for (const TChoice& choice : choices_) {
      // These two kinds have a single button, stored with negation 0, so the node's negation is
      // ignored for them; otherwise a node (okAll, 1) would check no button. For the other kinds
      // the lowest bit decides: (okOr, 1) checks RB_NotOr.
      const bool negateMatters = choice.Kind != Op::okClassOnly && choice.Kind != Op::okAll;
      if (choice.Kind == edited_->Kind && (!negateMatters || (edited_->Negate & 1) == choice.Negate)) {
        choice.Radio->setChecked(true);
        break;
      }
    }
    // A class index outside the list selects no row, so OK stays disabled until the user picks a
    // class.
    if ((edited_->Kind == Op::okClass || edited_->Kind == Op::okClassOnly) && edited_->Class >= 0 &&
        edited_->Class < ListBox1->count())
      ListBox1->setCurrentRow(edited_->Class);
  } else {
    setWindowTitle(QString::fromStdString(
        InterfaceText(holder, QStringLiteral("AddWindow"), kTextCaption, u"Добавление условия")));
    ListBox1->setCurrentRow(-1);
  }
  // Needed even after setChecked above: the buttons are connected through clicked, which Qt does
  // not emit for a change made by code.
  UpdateControls();
}

// Leaves both arguments untouched when it returns false, so callers set them beforehand.
bool TClassFilterConditionForm::Chosen(uint8_t& kind, uint8_t& negate) const {
  for (const TChoice& choice : choices_) {
    if (!choice.Radio->isChecked()) continue;
    kind = choice.Kind;
    negate = choice.Negate;
    return true;
  }
  return false;
}

void TClassFilterConditionForm::UpdateControls() {
  uint8_t kind = 0, negate = 0;
  const bool chosen = Chosen(kind, negate);
  const bool usesClass = chosen && (kind == TClassFilterOperation::okClass ||
                                    kind == TClassFilterOperation::okClassOnly);
  ListBox1->setEnabled(usesClass);
  // A class condition also needs a selected row: okClass with row -1 keeps OK disabled, while okOr
  // with row -1 enables it.
  Button2->setEnabled(usesClass ? ListBox1->currentRow() >= 0 : chosen);
}

void TClassFilterConditionForm::Button2Click() {
  uint8_t kind = 0, negate = 0;
  if (!Chosen(kind, negate)) {
    done(kIdCancel);
    return;
  }
  // Read for every kind, so it may be -1, or a row left over from before the list was disabled,
  // when the condition uses no class.
  const int32_t classIndex = ListBox1->currentRow();
  if (edited_) {
    EditFilterCondition(*edited_, kind, negate, classIndex);
  } else if (addUnder_) {
    AddFilterCondition(*addUnder_, TConditionPath(), kind, negate, classIndex);
  }
  done(kIdOk);
}
