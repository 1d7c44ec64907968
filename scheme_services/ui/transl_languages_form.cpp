/*
 * Builds a modal Qt dialog whose widgets are a view of Editor, the working model of the language
 * list. The button handlers change Editor first and then call ShowEditor, which rebuilds the list,
 * the combo box and the button states from it. The updating_ flag is true while widgets are being
 * filled, so that signals Qt sends during a rebuild are not taken for user actions. The scheme's
 * own TTranslLanguages is handed over for writing in Button2Click, so Cancel just closes the
 * window.
 */
#include "scheme_services/ui/transl_languages_form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "foundation/ui/form_fonts.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "scheme_files/scheme_languages.h"
#include "scheme_services/scheme_translation_host.h"
#include "scheme_services/ui/list_side_buttons.h"

namespace {

// Converts the text to UTF-16 because the Editor fields that receive it hold UTF-16 strings, while
// InterfaceText returns a UTF-8 one.
std::u16string LanguagesFormText(TInterfaceGroupHolder& holder, const char* key,
                                 const char16_t* defaultText) {
  return QString::fromStdString(InterfaceText(holder, QLatin1String(key), kTextMessage,
                                              defaultText))
      .toStdU16String();
}

}  // namespace

TTranslLanguagesForm::TTranslLanguagesForm(QWidget* owner, TTranslLanguages& languages,
                                           TSchemeTranslationHost* host)
    : QDialog(owner), Editor(languages), languages_(languages), host_(host) {
  setWindowTitle(QStringLiteral("Языки схемы"));
  GB_LanguagesList = Named(new QGroupBox(QStringLiteral("Список языков схемы"), this),
                           "GB_LanguagesList");
  ListBox1 = Named(new QListWidget(GB_LanguagesList), "ListBox1");
  NewListMoveButtons(GB_LanguagesList, B_Up, B_Down);
  B_Name = NewListSideButton(GB_LanguagesList, "B_Name", QStringLiteral("Aa"),
                             QStringLiteral("Название языка"));
  B_Add = NewListSideButton(GB_LanguagesList, "B_Add", QStringLiteral("+"),
                            QStringLiteral("Добавить язык"));
  B_Delete = NewListSideButton(GB_LanguagesList, "B_Delete", QStringLiteral("−"),
                               QStringLiteral("Удалить язык"));
  LayOutListWithSideButtons(GB_LanguagesList, ListBox1, {B_Up, B_Down, B_Name, B_Add, B_Delete});

  GB_CurrentLanguage = Named(new QGroupBox(QStringLiteral("Текущий язык схемы"), this),
                             "GB_CurrentLanguage");
  ComboBox1 = Named(new QComboBox(GB_CurrentLanguage), "ComboBox1");
  auto* comboRow = new QHBoxLayout(GB_CurrentLanguage);
  comboRow->addWidget(ComboBox1);

  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button3 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button3");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(Button2);
  bottom->addWidget(Button3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GB_LanguagesList, 1);
  layout->addWidget(GB_CurrentLanguage);
  layout->addLayout(bottom);

  connect(B_Up, &QPushButton::clicked, this, [this] { B_UpClick(); });
  connect(B_Down, &QPushButton::clicked, this, [this] { B_DownClick(); });
  connect(B_Name, &QPushButton::clicked, this, [this] { B_NameClick(); });
  connect(B_Add, &QPushButton::clicked, this, [this] { B_AddClick(); });
  connect(B_Delete, &QPushButton::clicked, this, [this] { B_DeleteClick(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { B_NameClick(); });
  // Fires for keyboard moves as well as clicks, and also when code clears or refills the list,
  // which is why the handler checks updating_.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { done(kIdCancel); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, nullptr, Button3);
  ApplyFormFonts(this, true);
  // Taken after TranslateForm so that the editor gets the title as translated. NotSetText has to
  // be filled before ShowEditor, which puts it into the combo box as the first entry.
  Editor.Caption = windowTitle().toStdU16String();
  Editor.NotSetText = LanguagesFormText(holder, "LanguageNotSet", u"(не задан)");
  Editor.NewLanguageTitle = LanguagesFormText(holder, "Win_NewLanguage", u"Новый язык");
  Editor.LanguageLabel = LanguagesFormText(holder, "Win_LanguageLabel", u"Название языка:");
  Editor.RenameTitle = LanguagesFormText(holder, "Win_RenameLanguage", u"Переименование языка");
  ShowEditor();
  // The flag starts as true in the class, so signals raised while the constructor fills the
  // widgets are ignored; from here on they count as user actions.
  updating_ = false;
}

// Row 0 is the not-set entry and name i sits in row i + 1, so Editor.Choice is a combo row and not
// an index into Names: with the names "ru" and "en", choice 2 shows "en".
void TTranslLanguagesForm::FillCurrentChoices() {
  // The old value is put back instead of false because ShowEditor calls this with the guard
  // already on, and clearing it here would end the outer guard early.
  const bool saved = updating_;
  updating_ = true;
  ComboBox1->clear();
  ComboBox1->addItem(QString::fromStdU16String(Editor.NotSetText));
  for (const std::string& name : Editor.Names) ComboBox1->addItem(QString::fromStdString(name));
  ComboBox1->setCurrentIndex(Editor.Choice);
  updating_ = saved;
}

void TTranslLanguagesForm::UpdateButtons() {
  B_Up->setEnabled(Editor.CanMoveUp());
  B_Down->setEnabled(Editor.CanMoveDown());
  B_Name->setEnabled(Editor.HasSelection());
  B_Delete->setEnabled(Editor.HasSelection());
}

void TTranslLanguagesForm::ShowEditor() {
  const bool saved = updating_;
  updating_ = true;
  ListBox1->clear();
  for (const std::string& name : Editor.Names) ListBox1->addItem(QString::fromStdString(name));
  // Clearing a list that has a current row makes Qt report row -1; without the guard ListBox1Click
  // would store that in Editor.Selected before it is read here.
  ListBox1->setCurrentRow(Editor.Selected);
  FillCurrentChoices();
  UpdateButtons();
  updating_ = saved;
}

void TTranslLanguagesForm::B_UpClick() {
  if (Editor.MoveUp()) ShowEditor();
}

void TTranslLanguagesForm::B_DownClick() {
  if (Editor.MoveDown()) ShowEditor();
}

// Redraws whatever Rename came to, while the other buttons redraw only when the editor returns
// true.
void TTranslLanguagesForm::B_NameClick() {
  Editor.Rename();
  ShowEditor();
}

void TTranslLanguagesForm::B_AddClick() {
  if (Editor.Add()) ShowEditor();
}

void TTranslLanguagesForm::B_DeleteClick() {
  if (Editor.Delete()) ShowEditor();
}

void TTranslLanguagesForm::ListBox1Click() {
  if (updating_) return;
  // The row is -1 when nothing is current, so the selection in the editor can be empty too.
  Editor.Selected = ListBox1->currentRow();
  UpdateButtons();
}

void TTranslLanguagesForm::ComboBox1Change() {
  if (updating_) return;
  Editor.ChooseCurrent(ComboBox1->currentIndex());
  // A refused change puts the choice back.
  FillCurrentChoices();
}

void TTranslLanguagesForm::Button2Click() {
  // The host is told only when Apply returns true; otherwise, or with a null host, the dialog
  // still closes with OK.
  if (Editor.Apply(languages_) && host_) {
    host_->SetModified();
    host_->UpdateControls();
  }
  done(kIdOk);
}

// True means that OK was pressed, even if nothing was changed. The unique_ptr destroys the form on
// return, and Qt then takes it off the owner's list of children.
bool ShowLanguagesDialog(QWidget* owner, TTranslLanguages& languages,
                         TSchemeTranslationHost* host) {
  auto form = std::make_unique<TTranslLanguagesForm>(owner, languages, host);
  return ShowModalForm(form.get()) == kIdOk;
}
