/*
 * Builds the dialog for one user variable, loads an existing variable into its controls and writes
 * them back on OK. The constructor decides which types and value fields are offered, fills them,
 * and connects the signals afterwards. From then on each edit of the name runs CheckName and each
 * change of type runs EnableControls, which picks the value control that fits the type.
 * Button1Click repeats the name check with messages on and creates the variable, if there was
 * none, once the name has passed. The position in CB_Type is the shared key: loading, enabling and
 * saving all read it through the same enumeration.
 */
#include "windows/forms/simple_var_edit_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "library_messages.h"
#include "library_texts.h"
#include "number_texts.h"
#include "ui/font_replacement.h"
#include "ui/form_translation.h"
#include "ui/screen_centre.h"
#include "ui/window_keys.h"
#include "userfuncs/user_name_rules.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/forms/form_parts.h"

namespace wv3 {

namespace {

// Positions of the items in CB_Type, so the order must match the addItems call in the constructor.
// The two logical types stand last: when they are taken out, the positions of the other five stay
// valid.
enum { kNumber, kMatrix, kArray, kTable1, kTable2, kLogical, kTriLogical };

}  // namespace

TSimpleVarEditForm::TSimpleVarEditForm(QWidget* owner, TWv3UserVarsAndFuncs* set,
                                       TWv3UserVarList* list, TWv3UserVar* var)
    : QDialog(owner), Var(var), List(list), VarsAndFuncs(set) {
  setObjectName(QStringLiteral("SimpleVarEditForm"));
  L_Name = Named(new QLabel(QStringLiteral("Имя:"), this), "L_Name");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  SpeedButton1 = Named(new QToolButton(this), "SpeedButton1");
  SpeedButton1->setText(QStringLiteral("?"));
  SpeedButton1->setFixedSize(24, 24);
  SpeedButton1->hide();
  L_Type = Named(new QLabel(QStringLiteral("Тип переменной:"), this), "L_Type");
  CB_Type = Named(new QComboBox(this), "CB_Type");
  CB_Type->addItems({QStringLiteral("Число"), QStringLiteral("Матрица"), QStringLiteral("Массив"),
                     QStringLiteral("Табличная функция одной переменной"),
                     QStringLiteral("Табличная функция двух переменных"),
                     QStringLiteral("Логическое значение"),
                     QStringLiteral("Логическое с тремя состояниями")});
  L_DefaultValue = Named(new QLabel(QStringLiteral("Исходное значение:"), this), "L_DefaultValue");
  Edit2 = Named(new QLineEdit(this), "Edit2");
  CB_LogValues = Named(new QComboBox(this), "CB_LogValues");
  CB_LogValues->addItems({QStringLiteral("Ложь (0)"), QStringLiteral("Истина (1)")});
  CB_TriLogValues = Named(new QComboBox(this), "CB_TriLogValues");
  CB_TriLogValues->addItems({QStringLiteral("Неизвестно (-1, wv3Unknown)"),
                             QStringLiteral("Ложь (0, wv3False)"),
                             QStringLiteral("Истина (1, wv3True)")});
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button2 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button2");
  Button1->setDefault(true);

  auto* grid = new QGridLayout;
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(Edit1, 1);
  nameRow->addWidget(SpeedButton1);
  grid->addWidget(L_Name, 0, 0);
  grid->addLayout(nameRow, 0, 1);
  grid->addWidget(L_Type, 1, 0);
  grid->addWidget(CB_Type, 1, 1);
  // The three value controls share one place.
  auto* valueCell = new QHBoxLayout;
  valueCell->addWidget(Edit2);
  valueCell->addWidget(CB_LogValues);
  valueCell->addWidget(CB_TriLogValues);
  grid->addWidget(L_DefaultValue, 2, 0);
  grid->addLayout(valueCell, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(buttons);
  resize(472, 142);
  CentreOnScreenAtFirstShow(this);

  TInterfaceGroupHolder holder;
  TranslateFormByGroup(holder, this, Button1, Button2, nullptr, "TSimpleVarEditForm");
  ApplyFontReplacement(this);
  InstallWindowKeys(this, nullptr);

  // Logical types are offered when the set works with logical values or already has parts that are
  // not plain numbers; without a set they are not. The next line makes an exception for a variable
  // that is itself logical, so that its present type can still be shown and kept.
  LogicalAllowed = set ? (set->LogicalValues || set->HasNonDoubleParts()) : false;
  if (!LogicalAllowed && Var && Var->Type == 'V' && Var->ValueKind != 'D') LogicalAllowed = true;
  if (!LogicalAllowed) {
    // The same position is removed twice on purpose: once item 5 is gone, the three-state item
    // slides from 6 to 5 and goes with the second call. This has to happen before a type is
    // selected below.
    CB_Type->removeItem(kLogical);
    CB_Type->removeItem(kLogical);
  }
  ObjKind = List ? List->SimpleDialogMode : 0;
  // Both start hidden, and EnableControls later shows the one that fits the type. If the list
  // turns off the initial value or the type choice, EnableControls returns at once, so the
  // visibility set in these lines is then final.
  CB_LogValues->hide();
  CB_TriLogValues->hide();
  if (List && !List->ShowInitialValue) {
    for (QWidget* w : {static_cast<QWidget*>(L_DefaultValue), static_cast<QWidget*>(Edit2),
                       static_cast<QWidget*>(CB_LogValues), static_cast<QWidget*>(CB_TriLogValues)})
      w->hide();
  }
  if (List && !List->ShowTypeChoice) {
    for (QWidget* w : {static_cast<QWidget*>(L_Type), static_cast<QWidget*>(CB_Type),
                       static_cast<QWidget*>(CB_LogValues), static_cast<QWidget*>(CB_TriLogValues)})
      w->hide();
  }

  // The type letter picks the item directly for tables, arrays and matrices. Any other letter is
  // treated as a single value, where ValueKind tells a number from a two-state ('B') or
  // three-state ('3') logical value.
  if (Var) {
    Edit1->setText(Utf8ToUStr(Var->Name));
    CB_TriLogValues->setCurrentIndex(0);
    CB_LogValues->setCurrentIndex(0);
    switch (Var->Type) {
      case '1': CB_Type->setCurrentIndex(kTable1); break;
      case '2': CB_Type->setCurrentIndex(kTable2); break;
      case 'A': CB_Type->setCurrentIndex(kArray); break;
      case 'M': CB_Type->setCurrentIndex(kMatrix); break;
      default: {
        const double v = ParseDoubleUtf8(Var->Value);
        if (Var->ValueKind == '3' && LogicalAllowed) {
          CB_Type->setCurrentIndex(kTriLogical);
          // Limits halfway between the states absorb inexact numbers: -1 gives item 0, 0 gives
          // item 1 and 1 gives item 2. Button1Click writes the same three values back.
          CB_TriLogValues->setCurrentIndex(v < -0.5 ? 0 : v < 0.5 ? 1 : 2);
        } else if (Var->ValueKind == 'B' && LogicalAllowed) {
          CB_Type->setCurrentIndex(kLogical);
          CB_LogValues->setCurrentIndex(v > 0.5 ? 1 : 0);
          CB_TriLogValues->setCurrentIndex(0);
        } else if (Var->ValueKind == '3' || Var->ValueKind == 'B') {
          CB_Type->setCurrentIndex(-1);
        } else {
          CB_Type->setCurrentIndex(kNumber);
        }
        break;
      }
    }
    Edit2->setText(Var->Type == 'V' ? Utf8ToUStr(Var->Value) : QString());
    QString caption = FormatObjMessage(QStringLiteral("$OBJ: изменение"), ObjKind, "_EditObject");
    // Locking the name field also locks the value, because EnableControls derives the state of the
    // value controls from Edit1.
    Edit1->setEnabled(!Var->InUse);
    CB_Type->setEnabled(!Var->InUse);
    if (Var->InUse) caption += QStringLiteral(" ") + LibraryText(TextEditLockedByConnection);
    setWindowTitle(caption);
  } else {
    CB_TriLogValues->setCurrentIndex(0);
    CB_LogValues->setCurrentIndex(0);
    CB_Type->setCurrentIndex(0);
    setWindowTitle(FormatObjMessage(QStringLiteral("$OBJ: добавление"), ObjKind, "_NewObject"));
  }
  // The signals are connected after the controls have been filled, so loading a variable sets off
  // no checks. The explicit calls below then bring the name mark and the value controls into their
  // first state, and adjustSize measures the result.
  connect(Edit1, &QLineEdit::textChanged, this, [this] {
    if (!Loading) CheckName(false);
  });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { CheckName(true); });
  connect(CB_Type, &QComboBox::currentIndexChanged, this, [this] { EnableControls(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
  Loading = false;
  CheckName(false);
  EnableControls();
  adjustSize();
}

// Checks the typed name against the whole set if there is one, otherwise against the naming rules
// alone. Typing calls it silently; the "?" button and OK ask for the message. An empty or blank
// field that is refused gets no mark, but the "?" button still appears and the result is still
// false.
bool TSimpleVarEditForm::CheckName(bool showMessage) {
  const QString typed = Edit1->text();
  bool ok;
  if (VarsAndFuncs)
    ok = VarsAndFuncs->CheckUserNameUnique(true, typed, Var, -1, nullptr, windowTitle(),
                                           showMessage, ObjKind,
                                           !(List && List->NoRenamePropagation));
  else
    ok = CheckUserNameRules(typed, windowTitle(), showMessage, ObjKind, true);
  MarkRefusedField(Edit1, !ok && !typed.trimmed().isEmpty());
  SpeedButton1->setVisible(!ok);
  return ok;
}

void TSimpleVarEditForm::EnableControls() {
  // isHidden reports an explicit hide, not whether the window is on screen, so this test also
  // works in the constructor, before the dialog is shown.
  if (L_DefaultValue->isHidden() || L_Type->isHidden()) return;
  const int index = CB_Type->currentIndex();
  Edit2->setVisible(index != kLogical && index != kTriLogical);
  CB_LogValues->setVisible(index == kLogical);
  CB_TriLogValues->setVisible(index == kTriLogical);
  L_DefaultValue->setEnabled(index == kNumber || index == kLogical || index == kTriLogical);
  // The order matters: this reads the state just given to L_DefaultValue, and the next two lines
  // copy the result. A matrix, array or table has no initial value here, so for these all three
  // controls are disabled.
  CB_LogValues->setEnabled(Edit1->isEnabled() && L_DefaultValue->isEnabled());
  CB_TriLogValues->setEnabled(CB_LogValues->isEnabled());
  Edit2->setEnabled(CB_LogValues->isEnabled());
}

void TSimpleVarEditForm::Button1Click() {
  if (!CheckName(true)) {
    Edit1->setFocus();
    return;
  }
  // A new variable is added to the list after the name check, so a refused name leaves no empty
  // entry behind.
  if (!Var) {
    if (!List) return;
    Var = List->AddNewVar();
  }
  Var->Name = UStrToUtf8(Edit1->text().trimmed());
  // Reset first, since just the logical cases below set another kind. A variable changed from
  // logical to matrix thus doesn't keep its old 'B' or '3'.
  Var->ValueKind = 'D';
  int index = CB_Type->currentIndex();
  if (index < 0 || index > kTriLogical) index = kNumber;
  switch (index) {
    case kMatrix: Var->Type = 'M'; Var->Value.clear(); break;
    case kArray: Var->Type = 'A'; Var->Value.clear(); break;
    case kTable1: Var->Type = '1'; Var->Value.clear(); break;
    case kTable2: Var->Type = '2'; Var->Value.clear(); break;
    case kLogical:
    case kTriLogical:
      Var->Type = 'V';
      if (!LogicalAllowed) {
        Var->Value.clear();
      } else if (index == kLogical) {
        Var->ValueKind = 'B';
        Var->Value = CB_LogValues->currentIndex() == 0 ? "0" : "1";
      } else {
        Var->ValueKind = '3';
        const int tri = CB_TriLogValues->currentIndex();
        Var->Value = tri == 1 ? "0.0" : tri == 2 ? "1.0" : "-1.0";
      }
      break;
    default:
      Var->Type = 'V';
      // If the list hides the initial value, Edit2 still holds what the constructor loaded, so the
      // old value of a number is written back unchanged.
      Var->Value = UStrToUtf8(Edit2->text());
      break;
  }
  done(1);
}

}  // namespace wv3
