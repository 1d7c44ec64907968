/*
 * Shows the scheme's global parameters as a list and lets the user add, change and delete them in
 * a private copy. The constructor loads the copy from the live holder, and the add and edit
 * buttons pass it to the edit dialog. After each change FillList rebuilds the rows from the copy,
 * so that a row number is also an index into the copy. OK hands the copy to
 * ApplyGlobalParamsWorkingCopy; Cancel just closes, and the copy goes with the form.
 */
#include "scheme/ui/global_scheme_params_form.h"

#include <QApplication>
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
#include "scheme/global_scheme_params.h"
#include "scheme/ui/global_scheme_param_edit_form.h"

TGlobalSchemeParamsForm::TGlobalSchemeParamsForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Глобальные параметры схемы"));
  GB_Classes = Named(new QGroupBox(QStringLiteral(" Параметры "), this), "GB_Classes");
  ListBox1 = Named(new QListWidget(GB_Classes), "ListBox1");
  B_Add = Named(new QPushButton(QStringLiteral("+"), GB_Classes), "B_Add");
  B_Add->setToolTip(QStringLiteral("Добавить параметр"));
  B_Edit = Named(new QPushButton(QStringLiteral("…"), GB_Classes), "B_Edit");
  B_Edit->setToolTip(QStringLiteral("Изменить параметр"));
  B_Delete = Named(new QPushButton(QStringLiteral("−"), GB_Classes), "B_Delete");
  B_Delete->setToolTip(QStringLiteral("Удалить параметр"));
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button3 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button3");

  auto* side = new QVBoxLayout();
  side->addWidget(B_Add);
  side->addWidget(B_Edit);
  side->addWidget(B_Delete);
  side->addStretch(1);
  auto* group = new QHBoxLayout(GB_Classes);
  group->addWidget(ListBox1, 1);
  group->addLayout(side);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GB_Classes, 1);
  layout->addLayout(buttons);

  connect(B_Add, &QPushButton::clicked, this, [this] { B_AddClick(); });
  connect(B_Edit, &QPushButton::clicked, this, [this] { B_EditClick(); });
  // A double click does the same as the edit button, so both go through the null check in
  // B_EditClick.
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { B_EditClick(); });
  connect(B_Delete, &QPushButton::clicked, this, [this] { B_DeleteClick(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { EnableControls(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { done(kIdCancel); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, nullptr, Button3);
  ApplyFormFonts(this, false);

  // Set before any button can be clicked. A replacement must return kIdOk for OpenEditForm to
  // refill the list.
  RunEditForm = [](TGlobalSchemeParamEditForm& form) { return ShowModalForm(&form); };
  list_.LoadFrom(SchemeGlobalParams());
  FillList(std::string());
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  // Needed for an empty list too: no row becomes current there, so no row signal would disable the
  // edit and delete buttons.
  EnableControls();
}

// Clears the list and adds one row per entry in the order of the working copy, which keeps rows
// and indices equal. The first entry whose name equals `select` becomes current. An empty
// `select`, or a name that is not found, leaves no current row.
void TGlobalSchemeParamsForm::FillList(const std::string& select) {
  int32_t current = -1;
  // Painting is held back while the rows are rebuilt, so the list does not flicker.
  ListBox1->setUpdatesEnabled(false);
  ListBox1->clear();
  for (int32_t i = 0; i < list_.Count(); ++i) {
    const TGlobalSchemeParamAux* entry = list_.At(i);
    ListBox1->addItem(GlobalParamListLine(*entry));
    if (current < 0 && !select.empty() && entry->Name == select) current = i;
  }
  ListBox1->setCurrentRow(current);
  ListBox1->setUpdatesEnabled(true);
}

void TGlobalSchemeParamsForm::EnableControls() {
  const int row = ListBox1->currentRow();
  const bool selected = row >= 0 && row < ListBox1->count();
  B_Edit->setEnabled(selected);
  B_Delete->setEnabled(selected);
}

void TGlobalSchemeParamsForm::OpenEditForm(TGlobalSchemeParamAux* entry) {
  // Receives the confirmed name. It must outlive the form, which keeps a pointer to it.
  std::string name;
  auto form = std::make_unique<TGlobalSchemeParamEditForm>(this, &name, list_, entry);
  if (RunEditForm(*form) != kIdOk) return;
  // The list is searched by name because a new or renamed entry may sit in another row now. A
  // cancelled dialog returns above and leaves the rows and the selection alone.
  FillList(name);
  EnableControls();
}

void TGlobalSchemeParamsForm::B_AddClick() { OpenEditForm(nullptr); }

void TGlobalSchemeParamsForm::B_EditClick() {
  // A null entry must not get through here, since OpenEditForm takes null as a request for a new
  // parameter.
  if (TGlobalSchemeParamAux* entry = list_.At(ListBox1->currentRow())) OpenEditForm(entry);
}

void TGlobalSchemeParamsForm::B_DeleteClick() {
  const int32_t row = ListBox1->currentRow();
  if (list_.At(row) == nullptr) return;
  list_.DeleteAt(row);
  FillList(std::string());
  // Keeps the selection near the deleted row. Of three rows, deleting row 1 selects row 1 again,
  // the former row 2; deleting row 2 leaves two rows and selects row 1. After the last entry is
  // gone the count is 0 and the row becomes -1, which means none.
  ListBox1->setCurrentRow(row < ListBox1->count() ? row : ListBox1->count() - 1);
  EnableControls();
}

void TGlobalSchemeParamsForm::Button2Click() {
  // Override cursors form a stack in Qt, so this call needs exactly one restoreOverrideCursor,
  // made before the dialog closes.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ApplyGlobalParamsWorkingCopy(list_);
  QApplication::restoreOverrideCursor();
  done(kIdOk);
}
