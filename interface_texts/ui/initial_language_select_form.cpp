/*
 * Asks the user for an interface language and hands the answer back as a UTF-8 name. The
 * constructor builds the controls, translates them and fills the list, leaving in HasChoice
 * whether showing the dialog makes sense. OKButtonClick stores the selection in ChosenLanguage
 * before closing, and TLanguageDialogChooser::Choose reads it after the modal run. Key presses
 * reach FormShortCut by two ways, through the event filter on the controls and through the
 * dialog's own keyPressEvent.
 */
#include "interface_texts/ui/initial_language_select_form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "foundation/key_state.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/interface_variants.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"

TInitialLanguageSelectForm::TInitialLanguageSelectForm(QWidget* owner, bool firstStart)
    : QDialog(owner) {
  setWindowTitle(QStringLiteral("ZPX"));
  setFixedSize(260, 250);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox1->setGeometry(8, 8, 244, 196);
  OKButton = Named(new QPushButton(QStringLiteral("ОК"), this), "OKButton");
  OKButton->setGeometry(46, 214, 80, 26);
  OKButton->setDefault(true);
  CancelButton = Named(new QPushButton(QStringLiteral("Отмена"), this), "CancelButton");
  CancelButton->setGeometry(134, 214, 80, 26);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  // A key press goes to the focused control first, so each control needs the filter for the dialog
  // to see the key before it.
  for (QWidget* control : {static_cast<QWidget*>(ListBox1), static_cast<QWidget*>(OKButton),
                           static_cast<QWidget*>(CancelButton)})
    control->installEventFilter(this);

  TInterfaceGroupHolder holder;
  // The buttons keep the texts of this form's own group, not the general words.
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
  ApplyFormFonts(this, false);

  // This comes after the translation and fonts, so the caption and layout set here are the final
  // ones. With the Cancel button hidden, OK is centred: (260 - 80) / 2 puts it at x = 90.
  if (firstStart) {
    setWindowTitle(QStringLiteral("ZPX"));
    CancelButton->hide();
    OKButton->move((width() - OKButton->width()) / 2, OKButton->y());
  }

  // This text must be read before the list is built, because it is passed on as the name of the
  // default entry.
  DefaultLanguageName = InterfaceText(holder, QStringLiteral("_DefaultLanguageName"), kTextOther,
                                      u"По умолчанию (русский)");
  SelectMessage = InterfaceText(holder, QStringLiteral("_SelectMsg"), kTextOther,
                                u"Выбранный язык будет установлен при следующем запуске ZPX");

  QStringList names;
  int index = -1;
  HasChoice = ListInterfaceVariants(QStringLiteral("Language"), &names,
                                    Utf8ToUStr(DefaultLanguageName), true, &index)
                  ? 1
                  : 0;
  ListBox1->addItems(names);
  if (HasChoice) ListBox1->setCurrentRow(index);  // -1: the current language is not installed
}

TInitialLanguageSelectForm::~TInitialLanguageSelectForm() = default;

void TInitialLanguageSelectForm::OKButtonClick() {
  const int row = ListBox1->currentRow();
  // Row 0 and "no selection" (-1) both give an empty name; only rows from 1 on give the item's
  // text.
  ChosenLanguage = row > 0 ? UStrToUtf8(ListBox1->item(row)->text()) : std::string();
  done(kIdOk);
}

bool TInitialLanguageSelectForm::FormShortCut(QKeyEvent* event) {
  bool handled = false;
  const int32_t key = QtKeyToVirtualKey(static_cast<Qt::Key>(event->key()),
                                        event->modifiers().testFlag(Qt::KeypadModifier));
  // The state that came with the key (mouse buttons as the application saw
  // them last).
  const int32_t shift = QtStateToMask(event->modifiers(), QGuiApplication::mouseButtons());
  return MoveFormByAltArrows(this, shift, key, handled);
}

void TInitialLanguageSelectForm::keyPressEvent(QKeyEvent* event) {
  if (FormShortCut(event))
    event->accept();
  else
    QDialog::keyPressEvent(event);
}

// Returning true ends the event here, so the control never gets a key that moved the dialog. Other
// keys go on to the control as usual.
bool TInitialLanguageSelectForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && FormShortCut(static_cast<QKeyEvent*>(event)))
    return true;
  return QDialog::eventFilter(watched, event);
}

// On false, `chosen` is left as it was. True with an empty `chosen` is a real answer too: the user
// confirmed the default entry or no entry.
bool TLanguageDialogChooser::Choose(std::string& chosen) {
  // Every start asks while no language was chosen: without a language to
  // choose from, the dialog (and the list behind it) is not even built.
  if (!ListInterfaceVariants(QStringLiteral("Language"), nullptr, QString(), true, nullptr))
    return false;
  TInitialLanguageSelectForm form(owner_, true);
  // The constructor lists the languages anew, so its own result is checked again before the dialog
  // is shown.
  if (!form.HasChoice || ShowModalForm(&form) != kIdOk) return false;
  chosen = form.ChosenLanguage;
  return true;
}
