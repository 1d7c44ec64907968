/*
 * Gives item dialogs their common parts: number cleaning, colour and help buttons, and variable
 * lists. The variables come from a block that a replaceable process-wide resolver finds for the
 * owner window; the result is passed to the constructor, and each variable combo is filled from
 * it. Handlers registered through OnExit are recorded so that the destructor can cut them before
 * the fields go.
 */
#include "pictures/ui/item_prop_dialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "foundation/ui/color_buttons.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/ui/var_name_combos.h"
#include "foundation/var_name_sources.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/item_dialog_rules.h"
#include "platform/ui/form_conventions.h"
#include "scheme/block.h"
#include "scheme/block_var_name_sources.h"

namespace {

// Shared by all item dialogs and null until a resolver is installed.
TItemDialogVarSource gItemDialogVarSource = nullptr;

}  // namespace

void SetItemDialogVarSource(TItemDialogVarSource resolver) { gItemDialogVarSource = resolver; }

// Null is a normal result: the dialog still opens, and FillVarCombo then works without a variable
// source.
TBlock* ItemDialogVarSource(QWidget* owner) {
  return gItemDialogVarSource ? gItemDialogVarSource(owner) : nullptr;
}

int ShowItemPropDialog(QDialog* dialog) {
  // The item dialogs stand in the middle of the screen, not over the editor.
  CentreOnScreenWhenShown(dialog);
  // This call runs until the dialog closes, so the centring has to be requested before it.
  // RunItemPropDialog counts a result of 1 as OK.
  return ShowModalForm(dialog);
}

// Keeps `varSource` as a plain pointer without owning it, so the block must outlive the dialog.
TItemPropDialog::TItemPropDialog(QWidget* owner, TBlock* varSource, const char* formName,
                                 const char* caption, std::string helpTopic)
    : TPictureDialog(owner, formName, caption, std::move(helpTopic)), varSource_(varSource) {
  ColorDialog1 = Named(new QColorDialog(this), "ColorDialog1");
  ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
  // Created here without a place in any layout; MouseIdLabel later moves it onto a page.
  E_MouseConst = Named(new QLineEdit(this), "E_MouseConst");
}

// Can be used inside an exit handler: setText does not emit editingFinished, so the handler does
// not start itself again.
void TItemPropDialog::CleanCoordEdit(QLineEdit* edit) { edit->setText(CleanCoordText(edit->text())); }

void TItemPropDialog::CleanSizeEdit(QLineEdit* edit) { edit->setText(CleanSizeText(edit->text())); }

// By now the derived dialog's members are destroyed, including any control groups the handlers
// captured, while the edits live on as child widgets until the QWidget base deletes them. A late
// focus change would otherwise call into those dead groups.
TItemPropDialog::~TItemPropDialog() {
  for (const QMetaObject::Connection& link : exitHandlers_) disconnect(link);
}

// An edit may have several handlers; they run in the order they were added. Handlers connected in
// another way are not cut by the destructor.
void TItemPropDialog::OnExit(QLineEdit* edit, std::function<void()> handler) {
  exitHandlers_.push_back(connect(edit, &QLineEdit::editingFinished, this, std::move(handler)));
}

QPushButton* TItemPropDialog::MakeColorButton(QWidget* parent, const char* name, uint32_t color) {
  auto* button = Named(new QPushButton(parent), name);
  ShowColor(button, color);
  return button;
}

void TItemPropDialog::ShowColor(QAbstractButton* button, uint32_t color) {
  SetColorButtonGlyph(button, 30, 12, color);
}

// One colour dialog serves all buttons of the form. `color` is the caller's own variable and is
// changed in place.
bool TItemPropDialog::ChooseColor(QAbstractButton* button, uint32_t& color) {
  return ExecColorDialogForButton(ColorDialog1, button, color);
}

QToolButton* TItemPropDialog::MakeHelpButton(QWidget* parent, const char* name, TFieldHelp help) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QStringLiteral("?"));
  // Captures just the enum value. A new TFieldHelp value needs its own case here, or its button
  // will show nothing.
  connect(button, &QToolButton::clicked, this, [help] {
    switch (help) {
      case TFieldHelp::VarName: PicEditVarNameFieldMsg(); break;
      case TFieldHelp::VarOrConst: PicEditVarNameOrConstFieldMsg(); break;
      case TFieldHelp::Const: PicEditConstFieldMsg(); break;
    }
  });
  return button;
}

// Returns the label alone; the caller still has to place both the label and E_MouseConst in the
// page's layout.
QLabel* TItemPropDialog::MouseIdLabel(QWidget* page) {
  E_MouseConst->setParent(page);
  return Named(new QLabel(QStringLiteral("Идентификатор элемента:"), page), "L_MouseId");
}

QComboBox* TItemPropDialog::MakeVarCombo(QWidget* parent, const char* name, const char* letters,
                                         const char* fixedLines) {
  auto* combo = Named(NewVarNameCombo(parent), name);
  FillVarCombo(combo, letters, fixedLines);
  return combo;
}

void TItemPropDialog::FillVarCombo(QComboBox* combo, const char* letters, const char* fixedLines) {
  if (TBlock* source = VarSource()) {
    // The name source lives on the stack for the length of the filling call.
    TBlockVarNames names(source);
    FillComboBoxFromText(&names, combo, letters, fixedLines);
  } else {
    FillComboBoxFromText(nullptr, combo, letters, fixedLines);
  }
  // Filling an empty editable combo selects its first entry, so the text is cleared afterwards.
  // Refilling a combo in use also loses what was typed; a caller that needs the text must save it
  // first.
  combo->setEditText(QString());
}
