/*
 * Carries one batch action, a code and a file name, into radio buttons and an edit line and back
 * out again. Edit fills the controls, runs the dialog and reads the result through CurrentAction.
 * A radio click passes through RB_SelectClick, which compares the choice with tag_ to decide
 * whether the file still fits, and then UpdateControls adapts the file box. A double click on a
 * radio button joins these steps: it chooses the kind, browses for a file where one is needed and
 * closes with OK.
 */
#include "scheme_services/ui/batch_process_action_form.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/sys_win_shell_host.h"
#include "foundation/shell_services.h"
#include "foundation/text_helpers.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "platform/ui/native_file_dialog.h"
#include "scheme_services/batch_options.h"

TBatchProcessActionForm* BatchProcessActionForm = nullptr;

namespace {

// Looks the word up in the group the holder stands for and turns the UTF-8 result into a QString;
// defaultText is the wording to fall back on.
QString BatchActionWord(TInterfaceGroupHolder& holder, const char* key, const char16_t* defaultText) {
  return Utf8ToUStr(InterfaceText(holder, QLatin1String(key), kTextOther, defaultText));
}

}  // namespace

TBatchProcessActionForm::TBatchProcessActionForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Действие"));
  GB_Operation = Named(new QGroupBox(QStringLiteral(" Операция "), this), "GB_Operation");
  RB_Select = Named(new QRadioButton(QStringLiteral("Выделить по критерию"), GB_Operation), "RB_Select");
  RB_Set = Named(new QRadioButton(QStringLiteral("Установить параметры"), GB_Operation), "RB_Set");
  RB_Delete = Named(new QRadioButton(QStringLiteral("Удалить выделенные блоки"), GB_Operation), "RB_Delete");
  RB_Select->setChecked(true);
  auto* operations = new QVBoxLayout(GB_Operation);
  for (QRadioButton* radio : {RB_Select, RB_Set, RB_Delete}) operations->addWidget(radio);
  GroupBox2 = Named(new QGroupBox(this), "GroupBox2");
  Edit1 = Named(new QLineEdit(GroupBox2), "Edit1");
  B_Browse = Named(new QPushButton(QStringLiteral("Обзор..."), GroupBox2), "B_Browse");
  auto* fileRow = new QHBoxLayout(GroupBox2);
  fileRow->addWidget(Edit1, 1);
  fileRow->addWidget(B_Browse);
  OkButton = Named(new QPushButton(QStringLiteral("OK"), this), "OkButton");
  OkButton->setDefault(true);
  CancelButton = Named(new QPushButton(QStringLiteral("Отмена"), this), "CancelButton");
  Button3 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button3");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {OkButton, CancelButton, Button3}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GB_Operation);
  layout->addWidget(GroupBox2);
  layout->addLayout(buttons);
  OpenDialog1 = Named(new TFileDialog(this), "OpenDialog1");
  OpenDialog1->setFileMode(QFileDialog::ExistingFile);

  // Translation and fonts come after the last control is built, because both work on the finished
  // form.
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, OkButton, Button3, CancelButton);
  ApplyFormFonts(this, true);
  MoveFormByAltArrowsFromAnyControl(this);
  Button3->setVisible(HelpTopicAvailable != 0);
  critCaption_ = BatchActionWord(holder, "GB_CritFile", u"Файл критерия");
  setCaption_ = BatchActionWord(holder, "GB_SetFile", u"Файл групповой установки");
  anyCaption_ = BatchActionWord(holder, "GB_AnyFile", u"Файл");
  const QString all = GeneralWord(gwAllFiles) + QStringLiteral(" (*)");
  critFilter_ = GeneralWord(gwCritFiles) +
                QStringLiteral(" (*.sel);;") + all;
  setFilter_ = GeneralWord(gwGroupEditFiles) +
               QStringLiteral(" (*.egs);;") + all;

  // Qt emits clicked for a user's click but not for setChecked, so Edit can preset a button
  // without RB_SelectClick clearing the file it is about to show.
  for (QRadioButton* radio : {RB_Select, RB_Set, RB_Delete}) {
    connect(radio, &QRadioButton::clicked, this, [this, radio] { RB_SelectClick(radio); });
    // QRadioButton has no double-click signal, so the dialog watches the buttons' events itself.
    radio->installEventFilter(this);
  }
  connect(B_Browse, &QPushButton::clicked, this, [this] { B_BrowseClick(); });
  // Closes with kIdOk, the value Edit compares the modal result with.
  connect(OkButton, &QPushButton::clicked, this, [this] { done(kIdOk); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(Button3, &QPushButton::clicked, this, [this] {
    SysWinShellHost().OpenHelpTopic("m_BatchAction");
    if (Button3->hasFocus()) CancelButton->setFocus();
  });
  UpdateControls();
}

TBatchProcessActionForm::~TBatchProcessActionForm() {
  if (BatchProcessActionForm == this) BatchProcessActionForm = nullptr;
}

// Derives the file box from the checked button. Deletion takes no file, so it gets the neutral
// caption and a disabled edit line and browse button.
void TBatchProcessActionForm::UpdateControls() {
  const QString caption = RB_Select->isChecked() ? critCaption_
                          : RB_Set->isChecked()  ? setCaption_
                                                 : anyCaption_;
  GroupBox2->setTitle(PadWithBlanks(caption));
  const bool withFile = !RB_Delete->isChecked();
  Edit1->setEnabled(withFile);
  B_Browse->setEnabled(withFile);
}

void TBatchProcessActionForm::RB_SelectClick(QRadioButton* clicked) {
  UpdateControls();
  // With tag_ 0, a click on RB_Set gives 1 and clears the file; a second click on RB_Set gives 1
  // again and leaves a newly chosen file alone.
  const int tag = clicked == RB_Select ? 0 : clicked == RB_Set ? 1 : 2;
  // A file chosen for one kind of action is no file for another.
  if (tag != tag_) Edit1->clear();
  tag_ = tag;
}

void TBatchProcessActionForm::B_BrowseClick() {
  const bool select = RB_Select->isChecked();
  // Browsing is disabled for deletion, so whatever is not a selection here is a group setting.
  OpenDialog1->setDefaultSuffix(select ? QStringLiteral("sel") : QStringLiteral("egs"));
  OpenDialog1->setNameFilter(select ? critFilter_ : setFilter_);
  const QString current = Edit1->text();
  if (!current.isEmpty()) {
    // A name without a folder is resolved against the current directory of the process.
    OpenDialog1->setDirectory(QFileInfo(current).absolutePath());
    ProposeFileName(*OpenDialog1, QFileInfo(current).fileName());
  } else {
    OpenDialog1->setDirectory(SchemeFolder);
    ProposeFileName(*OpenDialog1, QString());
  }
  // Set on each browse, also to false on Cancel, because eventFilter reads it right afterwards. A
  // cancelled browse leaves the edit line as it was.
  browsed_ = ExecuteCommonDialog(OpenDialog1) && !ChosenFileNames(*OpenDialog1).isEmpty();
  if (browsed_) Edit1->setText(ChosenFileName(*OpenDialog1));
}

void TBatchProcessActionForm::CurrentAction(char& code, QString& file) const {
  code = RB_Set->isChecked() ? baApply : RB_Delete->isChecked() ? baDelete : baSelect;
  file = code == baDelete ? QString() : Edit1->text();
}

bool TBatchProcessActionForm::Edit(char& code, QString& file) {
  // A code other than baApply and baDelete opens as a selection.
  QRadioButton* radio = code == baApply ? RB_Set : code == baDelete ? RB_Delete : RB_Select;
  radio->setChecked(true);
  Edit1->setText(code == baDelete ? QString() : file);
  // setChecked does not reach RB_SelectClick, so tag_ is matched by hand. For baApply it becomes
  // 1; if it stayed 0, a click on the button already checked would wipe the file.
  tag_ = radio == RB_Select ? 0 : radio == RB_Set ? 1 : 2;
  UpdateControls();
  // The global pointer is set just for the time the dialog is on screen.
  BatchProcessActionForm = this;
  const int result = ShowModalForm(this);
  BatchProcessActionForm = nullptr;
  CurrentAction(code, file);
  return result == kIdOk;
}

// The second press of a double click arrives here before the button sees it. Since setChecked
// emits no clicked, RB_SelectClick is called directly to update tag_ and the file box.
bool TBatchProcessActionForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == RB_Delete) {
      RB_Delete->setChecked(true);
      RB_SelectClick(RB_Delete);
      // Deletion needs no file, so the action is already complete.
      done(kIdOk);
      return true;
    }
    if (watched == RB_Select || watched == RB_Set) {
      auto* radio = static_cast<QRadioButton*>(watched);
      radio->setChecked(true);
      RB_SelectClick(radio);
      B_BrowseClick();
      // A cancelled browse leaves the dialog open with the new kind chosen.
      if (browsed_) done(kIdOk);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TBatchProcessActionForm::keyPressEvent(QKeyEvent* event) {
  if (FormKeyHelpButton(this, Button3, event)) return;
  QDialog::keyPressEvent(event);
}
