#include "pictures/ui/picture_dialog.h"

#include <QBoxLayout>
#include <QFont>
#include <QKeyEvent>
#include <QTabWidget>
#include <QLayout>
#include <QPushButton>

#include "foundation/help_topics.h"
#include "foundation/key_state.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/ui/form_conventions.h"

namespace {
constexpr int32_t kPictureDialogHelpFlags = 2;
}  // namespace

TPictureDialog::TPictureDialog(QWidget* owner, const char* formName, const char* caption,
                               std::string helpTopic)
    : QDialog(owner), helpTopic_(std::move(helpTopic)) {
  setObjectName(QLatin1String(formName));
  setWindowTitle(QString::fromUtf8(caption));
  setFont(FormFont());
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button1");
  Button5 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button5");
  connect(Button2, &QPushButton::clicked, this, [this] {
    Button2Click();
    done(1);
  });
  connect(Button1, &QPushButton::clicked, this, [this] { done(2); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  HandleShortCutsBeforeControls(
      this, [this](int32_t key, int32_t shift, bool& handled) { FormShortCut(key, shift, handled); });
}

QBoxLayout* TPictureDialog::ButtonRow() {
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  row->addWidget(Button2);
  row->addWidget(Button1);
  row->addWidget(Button5);
  return row;
}

QTabWidget* TPictureDialog::MakePages() {
  return Named(new QTabWidget(this), "PageControl1");
}

QWidget* TPictureDialog::AddPage(QTabWidget* pages, const char* name, const char* caption) {
  auto* page = Named(new QWidget, name);
  pages->addTab(page, QString::fromUtf8(caption));
  return page;
}

void TPictureDialog::LayOutWithButtons(QWidget* body) {
  auto* form = new QVBoxLayout(this);
  form->addWidget(body);
  form->addLayout(ButtonRow());
}

void TPictureDialog::LayOutWithButtons(QLayout* body) {
  auto* form = new QVBoxLayout(this);
  form->addLayout(body);
  form->addLayout(ButtonRow());
}

void TPictureDialog::FinishConstruction(TInterfaceGroupHolder& holder) {
  TranslateForm(holder, this, Button2, Button5, Button1);
  ApplyFormFonts(this, false);
  // A dialog frame: the size the controls need, not resizable.
  if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
  Button5->setVisible(HelpTopicAvailable != 0 && !helpTopic_.empty());
}

void TPictureDialog::Button5Click() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), helpTopic_, kPictureDialogHelpFlags);
  FocusButtonFallback(Button5, Button1);
}

void TPictureDialog::FormShortCut(int32_t key, int32_t shiftState, bool& handled) {
  // Without a topic the help button is hidden and F1 does nothing.
  FormKeyHelpButton(this, helpTopic_.empty() ? nullptr : Button5, key, handled, shiftState);
}
