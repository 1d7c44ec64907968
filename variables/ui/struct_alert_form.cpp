/*
 * Builds one modal yes/no dialog around a list of names and offers two functions that ask through
 * it. The constructor sets up widgets, texts and keys for the chosen variant, the asking function
 * fills the list, and the button pressed becomes the value handed back by ShowModalForm. The bus
 * question is put only when there is a clash to show, while the structure question opens whenever
 * it is called.
 */
#include "variables/ui/struct_alert_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/help_topics.h"
#include "foundation/key_state.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "platform/virtual_keys.h"
#include "variables/struct_alert_lists.h"

TStructAlertForm::TStructAlertForm(QWidget* owner, const std::string& name, int variant)
    : QDialog(owner) {
  GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
  Label1 = Named(new QLabel(GroupBox1), "Label1");
  Label1->setWordWrap(true);
  ListBox1 = Named(new QListWidget(GroupBox1), "ListBox1");
  L_EditStruct = Named(new QLabel(this), "L_EditStruct");
  L_EditStruct->setAlignment(Qt::AlignHCenter);
  Button2 = Named(new QPushButton(QStringLiteral("Да"), this), "Button2");
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(QStringLiteral("Нет"), this), "Button1");
  Button5 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button5");

  auto* groupLayout = new QVBoxLayout(GroupBox1);
  groupLayout->addWidget(Label1);
  groupLayout->addWidget(ListBox1, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  for (QPushButton* b : {Button2, Button1, Button5}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1, 1);
  layout->addWidget(L_EditStruct);
  layout->addLayout(buttons);
  connect(Button2, &QPushButton::clicked, this, [this] { done(kIdYes); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdNo); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });

  ApplyFormFonts(this, false);
  // Only 1 selects the bus wording; any other value gives the structure question.
  const bool bus = variant == 1;
  const std::string group = std::string("TStructAlertForm") + (bus ? "_Bus" : "_Struct");
  // Looks a text up in the variant's own group, passing along the built-in Russian text of the
  // same variant.
  const auto text = [&](const char* key, const char* structText, const char* busText) {
    return Utf8ToUStr(LoadInterfaceText(group.c_str(), key, 1, bus ? busText : structText));
  };
  // The name goes in after the lookup, so a translated text may put %NAME where its grammar needs
  // it. With the name "Pump" the built-in text starts: Структура "Pump". The built-in bus text has
  // no %NAME, so the empty name given by AskMergeBuses leaves no gap.
  Label1->setText(text("Message", "Структура \"%NAME\" используется в других структурах:",
                       "Объединяемые шины имеют каналы с одинаковыми именами:")
                      .replace(QStringLiteral("%NAME"), Utf8ToUStr(name)));
  L_EditStruct->setText(text("Ask", "Редактировать структуру?", "Объединять шины?"));
  setWindowTitle(text("Win", "Структура используется", "Объединение шин"));
  Button5->setVisible(!bus && HelpTopicAvailable != 0);
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    // Visibility is tested at each key press, so a hidden help button is passed as null and cannot
    // be clicked from the keyboard.
    FormKeyHelpButton(this, Button5->isVisible() ? Button5 : nullptr, key, handled, shift);
  });
}

void TStructAlertForm::Button5Click() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_StructAlert", 0);
  FocusButtonFallback(Button5, Button1);
}

void TStructAlertForm::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject on Escape with the result 0; ending with kIdNo keeps the answer one the
  // callers know.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
    done(kIdNo);
  else
    QDialog::keyPressEvent(event);
}

int AskEditUsedStruct(QWidget* owner, const std::string& name, const QStringList& typeNames,
                      const QStringList& blockCounts) {
  TStructAlertForm form(owner, name, 0);
  form.ListBox1->addItems(TypesUsingStructLines(name, typeNames, blockCounts));
  return ShowModalForm(&form);
}

int AskMergeBuses(QWidget* owner, const QStringList& channelsA, const QStringList& channelsB) {
  if (channelsA.isEmpty() || channelsB.isEmpty()) return kIdYes;
  const QStringList shared = SharedChannelNames(channelsA, channelsB);
  if (shared.isEmpty()) return kIdYes;
  // The name is not used by the bus texts, hence the empty string.
  TStructAlertForm form(owner, std::string(), 1);
  form.ListBox1->addItems(shared);
  return ShowModalForm(&form);
}
