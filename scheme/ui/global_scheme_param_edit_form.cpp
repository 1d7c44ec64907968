/*
 * Builds a modal dialog that edits one entry of a working list of global parameters, or adds one
 * when it gets a null entry. The constructor creates the controls, translates them, fills them
 * from the entry and only then connects the signals. Each change of the name or the kind runs
 * EnableControls, which decides whether OK and the translation box can be used. OK gathers the
 * fields into one input record and leaves checking and storing to ApplyGlobalParamEdit; its result
 * either closes the dialog or puts the focus on the field to correct. Cancel closes without
 * calling it.
 */
#include "scheme/ui/global_scheme_param_edit_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/placeholders.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "scheme/global_params_editing.h"

namespace {

// The key picks the translated text and `text` is the default handed along with it. Line ends
// stored as CR LF become a single LF.
QString EditFormMessage(TInterfaceGroupHolder& holder, const char* key, const char16_t* text) {
  QString message = Utf8ToUStr(InterfaceText(holder, QLatin1String(key), 2, text));
  message.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return message;
}

}  // namespace

TGlobalSchemeParamEditForm::TGlobalSchemeParamEditForm(QWidget* owner, std::string* nameOut,
                                                       TGlobalSchemeParamAuxHolder& list,
                                                       TGlobalSchemeParamAux* entry)
    : QDialog(owner), nameOut_(nameOut), list_(list), entry_(entry) {
  setWindowTitle(QStringLiteral("Глобальный параметр"));
  L_Name = Named(new QLabel(QStringLiteral("Имя:"), this), "L_Name");
  L_Type = Named(new QLabel(QStringLiteral("Тип:"), this), "L_Type");
  L_Value = Named(new QLabel(QStringLiteral("Значение:"), this), "L_Value");
  Edit4 = Named(new QLineEdit(this), "Edit4");
  ComboBox4 = Named(new QComboBox(this), "ComboBox4");
  ComboBox4->setEditable(false);
  Memo1 = Named(new QPlainTextEdit(this), "Memo1");
  CB_TextNeedsTranslation = Named(
      new QCheckBox(QStringLiteral("Требуется перевод текста"), this), "CB_TextNeedsTranslation");
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button1");
  L_Name->setBuddy(Edit4);
  L_Type->setBuddy(ComboBox4);
  L_Value->setBuddy(Memo1);

  auto* grid = new QGridLayout();
  grid->addWidget(L_Name, 0, 0);
  grid->addWidget(Edit4, 0, 1);
  grid->addWidget(L_Type, 1, 0);
  grid->addWidget(ComboBox4, 1, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(L_Value);
  layout->addWidget(Memo1, 1);
  layout->addWidget(CB_TextNeedsTranslation);
  layout->addLayout(buttons);

  TInterfaceGroupHolder holder;
  // The title for a new parameter is set after this call, so it stands whatever title the
  // translation gave the form.
  TranslateForm(holder, this, Button2, nullptr, Button1);
  ApplyFormFonts(this, false);
  if (entry_ == nullptr)
    setWindowTitle(Utf8ToUStr(InterfaceText(holder, QStringLiteral("TGlobalSchemeParamEditForm_New"),
                                            1, u"Новый глобальный параметр")));
  ExistMsg = EditFormMessage(holder, "ExistMsg", u"Глобальный параметр \"%NAME\" уже есть в наборе");
  BadHexMsg = EditFormMessage(holder, "BadHexMsg", u"Введены недопустимые шестнадцатеричные данные");

  ComboBox4->addItems(GlobalParamTypeItems());
  if (entry_ != nullptr) {
    Edit4->setText(Utf8ToUStr(entry_->Name));
    ComboBox4->setCurrentIndex(GlobalParamItemOfType(entry_->Type));
    // The mark is shown only for type 'A'. An entry of another type opens unticked even when its
    // Translate field is set.
    CB_TextNeedsTranslation->setChecked(entry_->Type == 'A' && entry_->Translate);
    QString value = Utf8ToUStr(entry_->ValueText);
    value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Memo1->setPlainText(value);
  } else {
    ComboBox4->setCurrentIndex(0);
  }

  // Connected after the fields are filled, so that loading an entry does not run the handler on
  // half-filled controls. The call at the end sets the first state instead.
  connect(Edit4, &QLineEdit::textChanged, this, [this] { EnableControls(); });
  connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { EnableControls(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  EnableControls();
}

void TGlobalSchemeParamEditForm::EnableControls() {
  // Only the item at index 2 can carry the mark. Disabling the box keeps its tick, so the tick
  // comes back when the user returns to that item.
  CB_TextNeedsTranslation->setEnabled(ComboBox4->currentIndex() == 2);
  // A name of blanks counts as empty: "   " trims to "" and OK stays disabled.
  Button2->setEnabled(!Edit4->text().trimmed().isEmpty());
}

void TGlobalSchemeParamEditForm::ShowProblem(const QString& text, QWidget* focus) {
  // The caption is kept in a local because the message box gets only a pointer into it.
  const std::u16string caption = windowTitle().toStdU16String();
  ShowMessageBoxUStr(text, caption.c_str(), kMbIconWarning);
  focus->setFocus();
}

void TGlobalSchemeParamEditForm::Button2Click() {
  TGlobalParamEditInput input;
  input.Name = Edit4->text();
  input.Item = ComboBox4->currentIndex();
  input.Memo = Memo1->toPlainText();
  input.Translate = CB_TextNeedsTranslation->isChecked();
  // Only Done closes the dialog. After any other result it stays open with the user's input
  // untouched, ready for another try.
  switch (ApplyGlobalParamEdit(list_, entry_, input, nameOut_)) {
    case TGlobalParamEditResult::Done:
      done(kIdOk);
      break;
    case TGlobalParamEditResult::NameExists: {
      // The message names the trimmed text, so " Kp " is reported as "Kp" in the place of %NAME.
      const std::string name = UStrToUtf8(input.Name.trimmed());
      ShowProblem(Utf8ToUStr(ReplacePlaceholdersUtf8(UStrToUtf8(ExistMsg).c_str(), "%NAME",
                                                     name.c_str())),
                  Edit4);
      break;
    }
    case TGlobalParamEditResult::BadHex:
      ShowProblem(BadHexMsg, Memo1);
      break;
    // No message here: the focus alone points to the missing name, and EnableControls already
    // keeps OK disabled for a blank one.
    case TGlobalParamEditResult::EmptyName:
      Edit4->setFocus();
      break;
  }
}
