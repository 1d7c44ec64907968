#include "service_api/ui/auto_comp_prop_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "foundation/message_services.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "service_api/auto_comp_holder.h"

namespace {

// The modal result that tells the dialog's caller to open the model's
// editor and show the dialog again.
constexpr int kAcpEditorRetryResult = 4;

}  // namespace

TAutoCompPropFrame::TAutoCompPropFrame(QWidget* owner)
    : QWidget(owner), edit_(AutoCompHolder()) {
  GB_Autocomp =
      Named(new QGroupBox(QStringLiteral(" Автоматическая компиляция "), this), "GB_Autocomp");
  CB_AutocompOn = Named(
      new QCheckBox(QStringLiteral("Функция блока компилируется автоматически"), GB_Autocomp),
      "CB_AutocompOn");
  L_Module = Named(new QLabel(QStringLiteral("Модуль компиляции:"), GB_Autocomp), "L_Module");
  ComboBox8 = Named(new QComboBox(GB_Autocomp), "ComboBox8");
  ComboBox8->setMaxVisibleItems(10);
  SetupButton = Named(new QPushButton(QStringLiteral("Настройка..."), GB_Autocomp), "SetupButton");
  L_Model = Named(new QLabel(QStringLiteral("Исходный текст:"), GB_Autocomp), "L_Model");
  Edit1 = Named(new QLineEdit(GB_Autocomp), "Edit1");
  BrowseButton = Named(new QPushButton(QStringLiteral("Обзор..."), GB_Autocomp), "BrowseButton");
  EditorButton = Named(new QPushButton(QStringLiteral("Редактор"), GB_Autocomp), "EditorButton");
  SaveAsButton =
      Named(new QPushButton(QStringLiteral("Сохранить как..."), GB_Autocomp), "SaveAsButton");
  CreateButton = Named(new QPushButton(QStringLiteral("Новый..."), GB_Autocomp), "CreateButton");

  auto* grid = new QGridLayout(GB_Autocomp);
  grid->addWidget(CB_AutocompOn, 0, 0, 1, 2);
  grid->addWidget(L_Module, 1, 0, 1, 2);
  grid->addWidget(ComboBox8, 2, 0);
  grid->addWidget(SetupButton, 2, 1);
  grid->addWidget(L_Model, 3, 0, 1, 2);
  grid->addWidget(Edit1, 4, 0);
  grid->addWidget(BrowseButton, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(EditorButton);
  buttons->addStretch(1);
  buttons->addWidget(SaveAsButton);
  buttons->addWidget(CreateButton);
  grid->addLayout(buttons, 5, 0, 1, 2);
  grid->setColumnStretch(0, 1);
  auto* page = new QVBoxLayout(this);
  page->addWidget(GB_Autocomp);
  page->addStretch(1);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
  edit_.DefaultSourceLabel = L_Model->text();
  edit_.SourceLabel = edit_.DefaultSourceLabel;

  connect(CB_AutocompOn, &QCheckBox::clicked, this, [this] { CB_AutocompOnClick(); });
  connect(ComboBox8, &QComboBox::activated, this, [this] { ComboBox8Change(); });
  connect(SetupButton, &QPushButton::clicked, this, [this] { SetupButtonClick(); });
  connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
  connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseButtonClick(); });
  connect(CreateButton, &QPushButton::clicked, this, [this] { CreateButtonClick(); });
  connect(SaveAsButton, &QPushButton::clicked, this, [this] { SaveAsButtonClick(); });
  connect(EditorButton, &QPushButton::clicked, this, [this] { EditorButtonClick(); });
  ShowState(true);
}

TAutoCompPropFrame::~TAutoCompPropFrame() = default;

void TAutoCompPropFrame::ShowState(bool withList) {
  {
    const QSignalBlocker blockList(ComboBox8);
    if (withList) {
      ComboBox8->clear();
      ComboBox8->addItems(edit_.ModuleNames);
    }
    ComboBox8->setCurrentIndex(edit_.Selected);
  }
  CB_AutocompOn->setChecked(edit_.AutocompOn);
  const QString source = QString::fromStdString(edit_.Source);
  if (Edit1->text() != source) Edit1->setText(source);
  L_Model->setText(edit_.SourceLabel);
  UpdateControls();
}

void TAutoCompPropFrame::LoadFromBlock(TBlock* block, QDialog* hostForm) {
  hostForm_ = hostForm;
  edit_.LoadFromBlock(block, hostForm != nullptr);
  ShowState(true);
}

void TAutoCompPropFrame::SetEditorOffered(bool offered) {
  edit_.HasHostForm = offered;
  ShowState(false);
}

void TAutoCompPropFrame::SetWorkVars(const TStructVar* vars,
                                     const std::vector<TVarEditAutoConn>* autoConns) {
  edit_.WorkVars = vars;
  edit_.WorkAutoConnections = autoConns;
}

bool TAutoCompPropFrame::Validate() {
  const bool ok = edit_.Validate();
  ShowState(false);
  return ok;
}

void TAutoCompPropFrame::ApplyToBlock(TBlock* block) { edit_.ApplyToBlock(block); }

void TAutoCompPropFrame::UpdateControls() {
  const TAutoCompPropControls c = edit_.Controls();
  L_Module->setEnabled(c.Module);
  ComboBox8->setEnabled(c.Module);
  Edit1->setReadOnly(c.SourceReadOnly);
  QPalette palette = Edit1->palette();
  palette.setColor(QPalette::Base, c.SourceReadOnly
                                       ? GB_Autocomp->palette().color(QPalette::Window)
                                       : ComboBox8->palette().color(QPalette::Base));
  Edit1->setPalette(palette);
  Edit1->setEnabled(c.Source);
  CreateButton->setEnabled(c.Create);
  BrowseButton->setEnabled(c.Browse);
  SaveAsButton->setEnabled(c.SaveAs);
  SetupButton->setEnabled(c.Setup);
  L_Model->setEnabled(c.Setup);
  EditorButton->setVisible(c.EditorVisible);
  EditorButton->setEnabled(c.Editor);
}

void TAutoCompPropFrame::CB_AutocompOnClick() {
  edit_.SetAutocompOn(CB_AutocompOn->isChecked());
  ShowState(false);
}

void TAutoCompPropFrame::ComboBox8Change() {
  edit_.SelectModule(ComboBox8->currentIndex());
  ShowState(false);
}

void TAutoCompPropFrame::SetupButtonClick() {
  std::string error;
  if (!edit_.RunModuleSetup(error) && !error.empty())
    MessageServices()->ShowText(QString::fromStdString(error), nullptr, kMbIconError);
}

void TAutoCompPropFrame::Edit1Change() {
  edit_.SourceTyped(Edit1->text().toStdString());
  UpdateControls();
}

void TAutoCompPropFrame::Request(int32_t code) {
  edit_.RequestFromButton(code);
  ShowState(false);
}

void TAutoCompPropFrame::BrowseButtonClick() { Request(acoBrowse); }
void TAutoCompPropFrame::CreateButtonClick() { Request(acoCreate); }
void TAutoCompPropFrame::SaveAsButtonClick() { Request(acoSaveAs); }

void TAutoCompPropFrame::EditorButtonClick() {
  if (hostForm_) hostForm_->done(kAcpEditorRetryResult);
}
