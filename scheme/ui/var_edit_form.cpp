/*
 * Puts the hosted variable list editor into a dialog and carries its result back to the caller.
 * The constructor packs the caller's structure, auto-connections and name checks into a setup,
 * creates the host from it, and ties buttons, copy menu and shortcuts to the editor. OK runs
 * AcceptBlockVarEdit on the caller's two pointers and then closes with kIdOk; Cancel closes with
 * kIdCancel and skips that step. The copy actions fetch text from the editor and pass it to
 * CopyVarListText.
 */
#include "scheme/ui/var_edit_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/help_topics.h"
#include "foundation/key_state.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "scheme/block_var_edit.h"
#include "scheme/var_edit_notify.h"
#include "variables/struct_var.h"
#include "variables/ui/var_list_host.h"
#include "variables/var_list_editing.h"

// The structure and holder arguments point to the caller's own pointers. They are kept for OK, so
// they must stay valid until the dialog is finished. Either may be null here: the setup then gets
// no structure, or its AutoConns stays as the setup was created.
TVarEditForm::TVarEditForm(QWidget* owner, TVarNameCheck16 check16, TVarNameCheck8 check8,
                           int32_t editorValue, int32_t options, const char* caption,
                           TStringPairs* renames, TNotifyHolder** holder, TStructVar** structure)
    : QDialog(owner),
      NameCheck16(check16),
      NameCheck8(check8),
      structure_(structure),
      holder_(holder),
      renames_(renames) {
  // The frame comes first because the host needs GB_Variables as its parent and the editor needs
  // Button1 as its cancel button.
  const TVarListDialogFrame frame = MakeVarListDialogFrame(this, "Button3");
  GB_Variables = frame.Group;
  Button2 = frame.Ok;
  Button1 = frame.Cancel;
  Button3 = frame.Help;

  // The list editor in block mode over the caller's variables and automatic
  // connections; its grid brings the row controls.
  TVarListEditingSetup setup;
  setup.Structure = structure_ ? *structure_ : nullptr;
  setup.Options = options;
  setup.MaxLevels = editorValue;
  setup.BlockMode = true;
  if (holder_) {
    // The list is a member and not a local, so the address stored in the setup remains valid after
    // the constructor returns.
    autoConns_ = AutoConnsOfHolder(*holder_);
    setup.AutoConns = &autoConns_;
  }
  setup.Renames = renames_;
  setup.NameCheckU8 = check8;
  setup.NameCheckW = check16;
  // Everything below reaches the editor and its controls through host_, so the host must be
  // adopted before the first of those lines.
  AdoptHost(new TVarListHost(GB_Variables, setup));
  host_->Editor().SetCancelButton(Button1);
  // These are copies of the host's pointers, giving access to its controls under the form's own
  // member names. Label2 must be set before the copy menu is made on it.
  Label2 = host_->Label2;
  ComboBox2 = host_->ComboBox2;
  ComboBox3 = host_->ComboBox3;
  CB_Menu = host_->CB_Menu;
  CB_Run = host_->CB_Run;
  CB_ShowName = host_->CB_ShowName;
  CB_MultiConn = host_->CB_MultiConn;
  ComboBox1->setMaxVisibleItems(15);
  ComboBox2->setMaxVisibleItems(12);
  ComboBox3->setMaxVisibleItems(12);
  // OK is enabled only if the editor has at least one variable; the test is repeated on each
  // NameCommitted call.
  host_->NameCommitted = [this] { Button2->setEnabled(!host_->Editor().HasNoVariables()); };

  const TVarListCopyMenu copyMenu = MakeVarListCopyMenu(this, Label2);
  PopupMenu1 = copyMenu.Menu;
  M_CopyType = copyMenu.CopyType;
  M_CopyDefinePtrs = copyMenu.CopyDefinePtrs;
  M_CopyDefineData = copyMenu.CopyDefineData;
  // The pointer declarations sit hidden before the #define lists.
  N2 = Named(new QAction(QStringLiteral("Копировать список (объявления указателей)"), PopupMenu1),
             "N2");
  PopupMenu1->insertAction(M_CopyDefinePtrs, N2);
  N2->setVisible(false);
  // The separator and the two numbered lists are appended, so they follow the entries that
  // MakeVarListCopyMenu created.
  Named(PopupMenu1->addSeparator(), "N1");
  M_CopyDefinePtrsNums = Named(PopupMenu1->addAction(QStringLiteral(
      "Копировать список с номерами (#define, только указатели)")), "M_CopyDefinePtrsNums");
  M_CopyDefineDataNums = Named(PopupMenu1->addAction(QStringLiteral(
      "Копировать список с номерами (#define, по возможности сами данные)")),
                               "M_CopyDefineDataNums");

  auto* groupLayout = new QVBoxLayout(GB_Variables);
  groupLayout->addWidget(host_->Area, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  for (QPushButton* b : {Button2, Button1, Button3}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GB_Variables, 1);
  layout->addLayout(buttons);

  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(M_CopyType, &QAction::triggered, this, [this] { M_CopyTypeClick(); });
  connect(N2, &QAction::triggered, this, [this] { N2Click(); });
  connect(M_CopyDefinePtrs, &QAction::triggered, this, [this] { M_CopyDefinePtrsClick(); });
  connect(M_CopyDefineData, &QAction::triggered, this, [this] { M_CopyDefineDataClick(); });
  connect(M_CopyDefinePtrsNums, &QAction::triggered, this, [this] { M_CopyDefinePtrsNumsClick(); });
  connect(M_CopyDefineDataNums, &QAction::triggered, this, [this] { M_CopyDefineDataNumsClick(); });

  TInterfaceGroupHolder texts;
  // Translation runs before the caption is set, so that a caller's caption is what ends up in the
  // title. With a null caption the title stays as it is at that point. Button2Click later passes
  // this title on.
  TranslateForm(texts, this, Button2, Button3, Button1);
  ApplyFormFonts(this, false);
  if (caption) setWindowTitle(QString::fromUtf8(caption));
  Button3->setVisible(HelpTopicAvailable != 0);
  resize(760, 420);
  HandleShortCutsBeforeControls(
      this, [this](int32_t key, int32_t shift, bool& handled) { FormShortCut(key, shift, handled); });
}

TVarEditForm::~TVarEditForm() = default;

void TVarEditForm::Button4Click() { Button4->click(); }
void TVarEditForm::N2Click() { CopyVarListText(Editor().PointerDeclarations()); }
// The first argument of DefineList chooses the data where possible (true) or pointers only
// (false), the second adds the numbers. The four handlers cover the four combinations.
void TVarEditForm::M_CopyDefinePtrsClick() { CopyVarListText(Editor().DefineList(false, false)); }
void TVarEditForm::M_CopyDefineDataClick() { CopyVarListText(Editor().DefineList(true, false)); }
void TVarEditForm::M_CopyDefinePtrsNumsClick() {
  CopyVarListText(Editor().DefineList(false, true));
}
void TVarEditForm::M_CopyDefineDataNumsClick() {
  CopyVarListText(Editor().DefineList(true, true));
}

void TVarEditForm::Button2Click() {
  // The result is handed over before done ends the dialog, while the editor still holds the edited
  // rows.
  AcceptBlockVarEdit(host_->Editor(), structure_, holder_, windowTitle().toStdU16String());
  done(kIdOk);
}

void TVarEditForm::Button3Click() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_BlockVarEdit", 0);
  FocusButtonFallback(Button3, Button1);
}

// The host gets the key first, so a key it takes never opens the help. F1 counts only without
// Shift, Alt and Ctrl and only when help is available; for any other key, handled keeps the value
// it came with.
void TVarEditForm::FormShortCut(int32_t key, int32_t shiftState, bool& handled) {
  constexpr int32_t kVkF1 = 0x70;
  if (host_->ShortcutKey(key, shiftState)) {
    handled = true;
  } else if (key == kVkF1 && (shiftState & (kMaskShift | kMaskAlt | kMaskCtrl)) == 0 &&
             HelpTopicAvailable != 0) {
    Button3->click();
    handled = true;
  }
}
