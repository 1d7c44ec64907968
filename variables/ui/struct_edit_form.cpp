/*
 * Edits a structure type in a dialog made of a name row and a hosted grid of fields. Logic judges
 * the name and the final OK, the hosted editor holds the fields, and the dialog carries texts and
 * events between the two. The constructor must adopt the host before it reaches the editor or the
 * row controls, and it fills in the name last, when the signals are already connected. A name is
 * checked when its edit is left or Return is pressed, and OK closes the dialog only if Logic
 * confirms.
 */
#include "variables/ui/struct_edit_form.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "variables/struct_var.h"
#include "variables/ui/var_list_host.h"
#include "variables/var_list_editing.h"

namespace {

// The bit lies just above the mask 0x1FFF that a plain type uses as its editor options, so it
// never appears in that mask. The constructor tests it in the caller's own value.
constexpr int32_t kStructFormHideNameRow = 0x2000;

}  // namespace

// Passes null for both field-name checks; everything else goes through unchanged.
TStructEditForm::TStructEditForm(QWidget* owner, TStructTypeNameCheck16 typeCheck16,
                                 TStructTypeNameCheck8 typeCheck8, const char* caption,
                                 int32_t editorValue, int32_t options, TStructVar** target,
                                 bool usedByBuses, bool usedInBlocks, const std::string& typeName)
    : TStructEditForm(owner, typeCheck16, nullptr, typeCheck8, nullptr, caption, editorValue,
                      options, target, usedByBuses, usedInBlocks, typeName) {}

TStructEditForm::TStructEditForm(QWidget* owner, TStructTypeNameCheck16 typeCheck16,
                                 TStructTypeNameCheck16 fieldCheck16,
                                 TStructTypeNameCheck8 typeCheck8, TStructTypeNameCheck8 fieldCheck8,
                                 const char* caption, int32_t editorValue, int32_t options,
                                 TStructVar** target, bool usedByBuses, bool usedInBlocks,
                                 const std::string& typeName)
    : QDialog(owner), Logic(typeName, usedInBlocks, usedByBuses, target) {
  setWindowTitle(QStringLiteral("Структура"));
  L_Name = Named(new QLabel(QStringLiteral("Имя:"), this), "L_Name");
  E_Name = Named(new QLineEdit(this), "E_Name");
  E_Name->setToolTip(QStringLiteral("Название типа структуры"));
  // The limit counts UTF-16 units, while Logic gets the name in UTF-8: 20 Cyrillic letters are 40
  // bytes there.
  E_Name->setMaxLength(20);
  Label2 = Named(new QLabel(this), "Label2");
  const TVarListCopyMenu copyMenu = MakeVarListCopyMenu(this, Label2);
  PopupMenu1 = copyMenu.Menu;
  M_CopyType = copyMenu.CopyType;
  M_CopyDefinePtrs = copyMenu.CopyDefinePtrs;
  M_CopyDefineData = copyMenu.CopyDefineData;

  const TVarListDialogFrame frame = MakeVarListDialogFrame(this, "Button5");
  GB_Variables = frame.Group;
  Button2 = frame.Ok;
  Button1 = frame.Cancel;
  Button5 = frame.Help;

  auto* nameRow = new QHBoxLayout();
  nameRow->addWidget(L_Name);
  nameRow->addWidget(E_Name, 1);
  nameRow->addWidget(Label2);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(Button5);
  buttons->addStretch();
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  // The field list over the shown structure; its grid brings the row controls.
  TVarListEditingSetup setup;
  // Logic is a member built before the constructor's body, so the structure it shows is ready
  // here.
  setup.Structure = Logic.ShownStructure();
  // Only variable-set mode honours the caller's options and level limit. A plain type gets the 13
  // low option bits set and 5 levels, whatever was passed.
  setup.Options = Logic.VariableSetMode ? options : 0x1FFF;
  setup.MaxLevels = Logic.VariableSetMode ? editorValue : 5;
  setup.NameCheckU8 = fieldCheck8;
  setup.NameCheckW = fieldCheck16;
  AdoptHost(new TVarListHost(GB_Variables, setup));
  host_->Editor().SetCancelButton(Button1);
  ComboBox1->setMaxVisibleItems(12);
  // The info line is the dialog's own, beside the name.
  host_->Label2->hide();
  // All three notices end in UpdateButtons, which also reads the info text again, so the line
  // beside the name follows every change the host reports.
  host_->RowsChanged = [this] { UpdateButtons(); };
  host_->NameCommitted = [this] { UpdateButtons(); };
  host_->InfoChanged = [this] { UpdateButtons(); };
  auto* groupLayout = new QVBoxLayout(GB_Variables);
  groupLayout->addWidget(host_->Area, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addWidget(GB_Variables, 1);
  layout->addLayout(buttons);

  connect(E_Name, &QLineEdit::textChanged, this, [this] { E_NameChange(); });
  // Every leaving of the name tests it (the toolkit's editing-finished
  // signal skips a leaving when it thinks nothing was edited since).
  connect(E_Name, &QLineEdit::returnPressed, this, [this] { E_NameExit(); });
  CallWhenLeft(E_Name, [this] { E_NameExit(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(M_CopyType, &QAction::triggered, this, [this] { M_CopyTypeClick(); });
  connect(M_CopyDefinePtrs, &QAction::triggered, this, [this] { M_CopyDefinePtrsClick(); });
  connect(M_CopyDefineData, &QAction::triggered, this, [this] { M_CopyDefineDataClick(); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, Button5, Button1);
  ApplyFormFonts(this, false);
  Button5->setVisible(HelpTopicAvailable != 0);

  Logic.TypeNameCheck16 = typeCheck16;
  Logic.TypeNameCheck8 = typeCheck8;
  // The caller's caption replaces the title after translation, and Logic copies the title only
  // after that, so it holds the text the window really shows.
  if (Logic.VariableSetMode && caption) setWindowTitle(QString::fromUtf8(caption));
  Logic.Caption = windowTitle().toStdU16String();
  // Hiding the name edit also changes the rules for OK: UpdateButtons stops asking for a name, and
  // Button2Click tells Logic that no name is shown.
  if (options & kStructFormHideNameRow) {
    for (QWidget* w : {static_cast<QWidget*>(E_Name), static_cast<QWidget*>(L_Name),
                       static_cast<QWidget*>(Label2)})
      w->hide();
  }
  Label2->setText(Utf8ToUStr(Editor().InfoText()));
  E_Name->setText(Utf8ToUStr(Logic.OriginalName));
  // Needed although the name was just set: an empty name changes no text, so textChanged does not
  // fire and OK would stay enabled for a new type.
  UpdateButtons();
  HandleShortCutsBeforeControls(
      this, [this](int32_t key, int32_t shift, bool& handled) { FormShortCut(key, shift, handled); });
}

TStructEditForm::~TStructEditForm() = default;

void TStructEditForm::UpdateButtons() {
  // isHidden looks at the edit's own hidden state, so the test is also right in the constructor,
  // before the dialog is on screen.
  Button2->setEnabled(E_Name->isHidden() || !E_Name->text().isEmpty());
  Label2->setText(Utf8ToUStr(Editor().InfoText()));
}

void TStructEditForm::E_NameChange() { UpdateButtons(); }

void TStructEditForm::E_NameExit() {
  // Return finishes the edit while it keeps the focus; leaving it does not.
  const bool byReturn = E_Name->hasFocus();
  // A refusal discards what was typed and keeps the user in the edit. With the original name
  // "Motor", a refused "Pump" turns back into "Motor".
  if (Logic.CheckNameOnExit(UStrToUtf8(E_Name->text())) !=
      TStructTypeEditor::TNameVerdict::Accepted) {
    E_Name->setText(Utf8ToUStr(Logic.OriginalName));
    E_Name->setFocus();
    if (byReturn) {
      nameRefusedByReturn_ = true;
      // The same Return can go on to press OK within the current key event. The zero timer runs
      // after that, so a flag nobody consumed cannot swallow a later, deliberate OK.
      QTimer::singleShot(0, this, [this] { nameRefusedByReturn_ = false; });
    }
  }
  UpdateButtons();
}

void TStructEditForm::Button2Click() {
  if (nameRefusedByReturn_) {
    nameRefusedByReturn_ = false;
    return;
  }
  // The structure is handed over as a function, so Logic decides whether and when it is built. If
  // Confirm returns false, the dialog stays open with its fields as they are.
  if (Logic.Confirm(UStrToUtf8(E_Name->text()), !E_Name->isHidden(),
                    [this] { return Editor().BuildStruct(); }))
    done(kIdOk);
}

void TStructEditForm::Button5Click() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_StructEdit", 0);
  FocusButtonFallback(Button5, Button1);
}

// The flag of StructDefineList picks the form of the text: false for pointers, true for data.
void TStructEditForm::M_CopyDefinePtrsClick() { CopyVarListText(Editor().StructDefineList(false)); }
void TStructEditForm::M_CopyDefineDataClick() { CopyVarListText(Editor().StructDefineList(true)); }

void TStructEditForm::FormShortCut(int32_t key, int32_t shiftState, bool& handled) {
  // The host sees the key first; one it takes never reaches the help button.
  if (host_->ShortcutKey(key, shiftState)) {
    handled = true;
    return;
  }
  FormKeyHelpButton(this, Button5->isVisibleTo(this) ? Button5 : nullptr, key, handled, shiftState);
}
