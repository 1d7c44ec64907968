/*
 * Asks about, and reports, name clashes between structure types. One dialog offers a choice
 * between automatic renaming and a compatible existing type, the other lists old and new names
 * side by side. An empty string stands for automatic renaming throughout, so having no candidates,
 * failing to build the dialog and choosing the rename all give the same answer. A small adapter
 * object connects both dialogs to the question interface of the structure merge once
 * InstallStructRenameDialogs has run.
 */
#include "variables/ui/struct_rename_forms.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "variables/struct_rename_questions.h"

TStructRenameAskForm::TStructRenameAskForm(QWidget* owner, const std::string& name,
                                           const QStringList& candidates)
    : QDialog(owner) {
  setWindowTitle(QStringLiteral("Конфликт структур"));
  L_Message = Named(new QLabel(this), "L_Message");
  L_Message->setWordWrap(true);
  L_Message->setText(QStringLiteral(
      "Имя структуры в добавляемом блоке совпадает с именем другой структуры, уже "
      "использующейся в блоках системы. Выберите действие, которое нужно выполнить для "
      "добавляемой структуры:"));
  L_StructName = Named(new QLabel(QStringLiteral("Имя структуры:"), this), "L_StructName");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  // The edit only shows which name clashes; it does not take a new one.
  Edit1->setReadOnly(true);
  RB_RenameStruct = Named(
      new QRadioButton(QStringLiteral("Переименовать структуру (имя будет выбрано автоматически)"),
                       this),
      "RB_RenameStruct");
  RB_UseExistingStruct = Named(
      new QRadioButton(QStringLiteral("Использовать одну из совместимых по полям имеющихся структур:"),
                       this),
      "RB_UseExistingStruct");
  L_UseExistingComment = Named(
      new QLabel(QStringLiteral("(укажите имя имеющейся структуры, которая будет использована)"),
                 this),
      "L_UseExistingComment");
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button1->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(L_Message);
  auto* nameRow = new QHBoxLayout();
  nameRow->addWidget(L_StructName);
  nameRow->addWidget(Edit1, 1);
  layout->addLayout(nameRow);
  layout->addWidget(RB_RenameStruct);
  layout->addWidget(RB_UseExistingStruct);
  layout->addWidget(L_UseExistingComment);
  layout->addWidget(ListBox1, 1);
  layout->addWidget(Button1, 0, Qt::AlignHCenter);

  // No cancel: closing the question any way gives the automatic rename.
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdOk); });
  // Both buttons share one handler, which reads the checked state and does not care which of them
  // was clicked.
  connect(RB_RenameStruct, &QRadioButton::clicked, this, [this] { RB_RenameStructClick(); });
  connect(RB_UseExistingStruct, &QRadioButton::clicked, this, [this] { RB_RenameStructClick(); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button1, nullptr, nullptr);
  ApplyFormFonts(this, false);

  // The name and the candidates go in after the translation, so they are shown exactly as passed.
  Edit1->setText(Utf8ToUStr(name));
  ListBox1->addItems(candidates);
  // With the first line already selected, switching to the existing structures gives a usable
  // answer without another click.
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  RB_RenameStruct->setChecked(true);
  // setChecked does not emit clicked, so the handler is called by hand; otherwise the list would
  // start enabled beside the rename choice.
  RB_RenameStructClick();
}

void TStructRenameAskForm::RB_RenameStructClick() {
  const bool useExisting = RB_UseExistingStruct->isChecked();
  L_UseExistingComment->setEnabled(useExisting);
  ListBox1->setEnabled(useExisting);
}

std::string TStructRenameAskForm::Answer() const {
  if (!RB_UseExistingStruct->isChecked()) return std::string();
  const int row = ListBox1->currentRow();
  // currentRow is -1 when nothing is selected, and that counts as automatic renaming.
  if (row < 0 || row >= ListBox1->count()) return std::string();
  return UStrToUtf8(ListBox1->item(row)->text());
}

std::string AskStructRename(const std::string& name, const QStringList* candidates) {
  // Without a compatible type there is nothing to choose, so no dialog opens.
  if (candidates == nullptr || candidates->isEmpty()) return std::string();
  std::unique_ptr<TStructRenameAskForm> form;
  // Only building the dialog is guarded; an exception from the modal loop passes on to the caller.
  // The pointer is declared outside so that the form outlives the block.
  try {
    form = std::make_unique<TStructRenameAskForm>(ProgramMainForm(), name, *candidates);
  } catch (...) {
    return std::string();  // as if the automatic rename had been chosen
  }
  ShowModalForm(form.get());
  // The modal result is dropped: the answer comes from the radio buttons and the selected line
  // alone. For the candidates "A1" and "B1", OK pressed at once gives an empty string, while the
  // second radio button with the second line gives "B1".
  return form->Answer();
}

// The new names come first in the parameters, although the table shows the old ones in the first
// column.
TStructRenameForm::TStructRenameForm(QWidget* owner, const QStringList& newNames,
                                     const QStringList& oldNames)
    : QDialog(owner) {
  setWindowTitle(QStringLiteral("Конфликт структур"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  L_Message = Named(new QLabel(this), "L_Message");
  L_Message->setWordWrap(true);
  L_Message->setText(QStringLiteral(
      "Одна или несколько структур в добавленном блоке совпадает со структурами, уже "
      "использующимися в блоках системы. Конфликтующие структуры были переименованы."));
  GB_Structures = Named(new QGroupBox(this), "GB_Structures");
  StringGrid1 = Named(new QTableWidget(GB_Structures), "StringGrid1");
  Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
  Button1->setDefault(true);

  auto* groupLayout = new QVBoxLayout(GB_Structures);
  groupLayout->addWidget(StringGrid1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(L_Message);
  layout->addWidget(GB_Structures, 1);
  layout->addWidget(Button1, 0, Qt::AlignHCenter);
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdOk); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button1, nullptr, nullptr);
  ApplyFormFonts(this, false);

  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setDefaultSectionSize(19);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  StringGrid1->setColumnCount(2);
  StringGrid1->setHorizontalHeaderLabels(
      {Utf8ToUStr(InterfaceText(holder, QStringLiteral("Col_OldName"), 2, u"Старое имя")),
       Utf8ToUStr(InterfaceText(holder, QStringLiteral("Col_NewName"), 2, u"Новое имя"))});
  // The old names decide the number of rows. Three old and two new names give three rows, the last
  // with an empty second cell; surplus new names are not shown.
  StringGrid1->setRowCount(static_cast<int>(oldNames.size()));
  for (int i = 0; i < oldNames.size(); ++i) {
    StringGrid1->setItem(i, 0, new QTableWidgetItem(oldNames[i]));
    if (i < newNames.size()) StringGrid1->setItem(i, 1, new QTableWidgetItem(newNames[i]));
  }
}

void TStructRenameForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Sizing happens once, so widths the user has dragged survive a later show.
  if (columnsSized_) return;
  // Only now is the grid laid out: before, its client width is that of a
  // widget never sized.
  columnsSized_ = true;
  // The division rounds down: a client width of 401 gives two columns of 200 and one pixel left
  // over.
  const int half = StringGrid1->viewport()->width() / 2;
  StringGrid1->setColumnWidth(0, half);
  StringGrid1->setColumnWidth(1, half);
}

namespace {

// Forwards the merge's questions to the dialogs and keeps no state of its own.
class TStructRenameDialogs : public TStructRenameQuestions {
 public:
  std::string AskStructRename(const std::string& name, const QStringList& candidates) override {
    // The leading :: is needed because the member of the same name hides the free function.
    return ::AskStructRename(name, &candidates);
  }
  void ShowStructRenames(const QStringList& oldNames, const QStringList& newNames) override {
    // The lists arrive old names first and are swapped here to suit the constructor.
    TStructRenameForm form(ProgramMainForm(), newNames, oldNames);
    ShowModalForm(&form);
  }
};

}  // namespace

void InstallStructRenameDialogs() {
  // The installed address must stay valid after the return, so the object is static. Calling again
  // installs the same object.
  static TStructRenameDialogs dialogs;
  InstallStructRenameQuestions(&dialogs);
}
