/*
 * Adds or edits one record of an external parameter list in a modal dialog. The two functions at
 * the end build the form and hand it to a replaceable runner, whose result decides whether the
 * change counts. The constructor fills the controls from the record; OK gathers them into one
 * input, which is checked and applied to a copy, and only an accepted copy is written back to the
 * record.
 */
#include "connections/ui/conn_ext_param_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "connections/conn_ext_param_editing.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "variables/type_letters.h"

namespace {

int ExtParamFormShowModal(TConnExtParamForm& form) { return ShowModalForm(&form); }
// Never null: it starts with the default, and the setter below puts the default back when given
// null.
TConnExtParamFormRunner gExtParamFormRunner = ExtParamFormShowModal;

}  // namespace

void SetConnExtParamFormRunner(TConnExtParamFormRunner runner) {
  gExtParamFormRunner = runner ? runner : ExtParamFormShowModal;
}

// The form keeps references to the list and the record, so both must outlive it. With isNew only
// the window title differs; the duplicate check depends on editedIndex.
TConnExtParamForm::TConnExtParamForm(QWidget* owner, bool isNew,
                                     const TConnPropExternalParams& list,
                                     TConnPropExternalParam& record, int32_t editedIndex)
    : QDialog(owner), list_(list), record_(record), editedIndex_(editedIndex) {
  setObjectName(QStringLiteral("ConnExtParamForm"));
  setWindowTitle(QStringLiteral("Дополнительный параметр"));
  CentreOnScreenWhenShown(this);
  L_Name = Named(new QLabel(QStringLiteral("Имя:"), this), "L_Name");
  Edit4 = Named(new QLineEdit(this), "Edit4");
  L_Type = Named(new QLabel(QStringLiteral("Тип:"), this), "L_Type");
  ComboBox4 = Named(new QComboBox(this), "ComboBox4");
  L_Value = Named(new QLabel(QStringLiteral("Значение:"), this), "L_Value");
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  CB_TextNeedsTranslation = Named(
      new QCheckBox(QStringLiteral("Требуется перевод текста"), this), "CB_TextNeedsTranslation");
  CB_TempParameter =
      Named(new QCheckBox(QStringLiteral("Временный параметр (не сохраняется в файле)"), this),
            "CB_TempParameter");
  CB_PopupHint =
      Named(new QCheckBox(QStringLiteral("Всплывающая подсказка"), this), "CB_PopupHint");
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button1");
  L_Name->setBuddy(Edit4);
  L_Type->setBuddy(ComboBox4);
  L_Value->setBuddy(Memo1);

  auto* top = new QHBoxLayout();
  top->addWidget(L_Name);
  top->addWidget(Edit4, 1);
  top->addWidget(L_Type);
  top->addWidget(ComboBox4);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(CB_PopupHint, 1);
  bottom->addWidget(Button2);
  bottom->addWidget(Button1);
  // The value's memo takes what the other rows leave of the dialog's size.
  Memo1->setMinimumHeight(36);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(4);
  layout->addLayout(top);
  layout->addWidget(L_Value);
  layout->addWidget(Memo1, 1);
  layout->addWidget(CB_TextNeedsTranslation);
  layout->addWidget(CB_TempParameter);
  layout->addLayout(bottom);
  resize(383, 196);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, nullptr, Button1);
  ApplyFormFonts(this, false);
  // Set after TranslateForm, so that the form's general title cannot replace the one for a new
  // parameter.
  if (isNew)
    setWindowTitle(Utf8ToUStr(InterfaceText(holder, QStringLiteral("TConnExtParamForm_New"), 1,
                                            u"Новый дополнительный параметр")));

  Edit4->setText(Utf8ToUStr(record_.Name));
  // The order of the items matters: row 0 is 'I', row 1 is 'D' and row 2 is 'A'. EnableControls
  // tests for row 2, and Button2Click passes the bare row number on as TypeItem.
  ComboBox4->addItems({VarTypeDisplayName('I', false), VarTypeDisplayName('D', false),
                       VarTypeDisplayName('A', false)});
  ComboBox4->setCurrentIndex(ConnExtParamTypeItem(record_.Type));
  Memo1->setPlainText(Utf8ToUStr(record_.Value));
  CB_PopupHint->setChecked(record_.Hint == 1);
  // The record stores the opposite of what the box says: NoTranslation 0 shows as checked, any
  // other value as unchecked.
  CB_TextNeedsTranslation->setChecked(record_.NoTranslation == 0);
  CB_TempParameter->setChecked(record_.Temporary == 1);

  // Connected only after the controls are filled, so filling runs no handler; the closing
  // EnableControls call sets the first state instead.
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { EnableControls(); });
  connect(CB_TempParameter, &QCheckBox::clicked, this, [this] { EnableControls(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  EnableControls();
}

// Translation can be chosen only for the 'A' type (row 2) of a parameter that is not temporary.
// Disabling leaves the check mark as it was, so switching from row 2 to row 0 and back loses
// nothing.
void TConnExtParamForm::EnableControls() {
  CB_TextNeedsTranslation->setEnabled(ComboBox4->currentIndex() == 2 &&
                                      !CB_TempParameter->isChecked());
}

void TConnExtParamForm::Button2Click() {
  TConnExtParamInput input;
  input.Name = UStrToUtf8(Edit4->text());
  input.Value = UStrToUtf8(Memo1->toPlainText());
  input.TypeItem = ComboBox4->currentIndex();
  input.NeedsTranslation = CB_TextNeedsTranslation->isChecked();
  input.Temporary = CB_TempParameter->isChecked();
  input.Hint = CB_PopupHint->isChecked();
  // Work on a copy that starts from the record: a refused input leaves the record untouched, and
  // fields without a control here keep their values.
  TConnPropExternalParam edited = record_;
  switch (ApplyConnExtParamInput(list_, editedIndex_, input, edited)) {
    case TConnExtParamVerdict::Accepted:
      record_ = edited;
      done(kIdOk);
      break;
    case TConnExtParamVerdict::BlankName: {
      // The message takes the dialog's current title as its caption. The string is a local because
      // c_str() must stay valid during the call.
      const std::u16string caption = windowTitle().toStdU16String();
      MessageBoxByKey("ConnExtParameterNameCantBeBlank", u"Имя параметра не может быть пустым",
                      caption.c_str(), kMbIconWarning);
      Edit4->setFocus();
      break;
    }
    case TConnExtParamVerdict::NameExists: {
      // The name is shown without the spaces around it.
      const std::string name = UStrToUtf8(Edit4->text().trimmed());
      const char* const placeholders[] = {"%NAME", name.c_str(), nullptr};
      const std::u16string caption = windowTitle().toStdU16String();
      MessageBoxByKeyFmtCaption(kMbIconWarning, "ConnExtParameterAlreadyExists",
                                u"Параметр с именем \"%NAME\" уже есть в связи", caption.c_str(),
                                placeholders);
      // The dialog stays open with all input kept, and the cursor goes to the field that must
      // change.
      Edit4->setFocus();
      break;
    }
  }
}

int32_t AddExternalParamDialog(QWidget* owner, TConnPropExternalParams& list) {
  TConnPropExternalParam record;
  // The form edits a local record that is not in the list yet, so cancelling has nothing to undo;
  // index -1 says that no existing record is being edited.
  TConnExtParamForm form(owner, true, list, record, -1);
  // Every result except kIdOk counts as cancelled.
  if (gExtParamFormRunner(form) != kIdOk) return -1;
  return list.Add(record);
}

bool EditExternalParamDialog(QWidget* owner, TConnPropExternalParams& list, int32_t index) {
  // An index outside the list opens no dialog; with an empty list that is every index.
  if (index < 0 || index >= list.Count()) return false;
  // The form writes straight into the list's own item, so the item must stay in place while the
  // dialog is open.
  TConnExtParamForm form(owner, false, list, list.Items[index], index);
  return gExtParamFormRunner(form) == kIdOk;
}
