/*
 * Edits a block's index settings in a modal window and applies them once the user confirms. The
 * window function, reached through a hook set at load time, looks up the index link, runs the form
 * over the block's record and then has the settings applied to the block. The record stays
 * untouched while the window is open: the list widget holds the names being edited, and OK copies
 * the controls back in one go, so cancelling needs no undo. What is enabled is worked out anew
 * from the radio buttons and the current row after a change.
 */
#include "function_blocks/ui/func_var_indexer_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "block_helpers.h"
#include "foundation/utf_codec.h"
#include "service_table.h"
#include "text_helpers.h"
#include "ui/block_modal.h"
#include "ui/font_replacement.h"
#include "ui/screen_centre.h"
#include "ui/window_keys.h"
#include "windows/forms/form_parts.h"

namespace wv3 {

namespace {

// Returns 1 after OK and 0 otherwise; on cancel it leaves before the settings are applied. The
// form itself writes `data`, so by the time ApplyFuncVarIndexerSettings runs the record already
// holds the new values.
int32_t ShowFuncVarIndexerWindowModal(ZPX_BLOCKDATA* bd, TFuncVarIndexerData& data) {
  void* block = bd ? bd->Block : nullptr;
  // Looked up before the form is built, because the constructor fixes from it, for the life of the
  // window, whether the index can be edited.
  const bool connected = FindInputLinkOfVar(block, kIndexerIndexInVar, nullptr);
  TFuncVarIndexerForm form(data, connected);
  if (ShowBlockModal(&form, block) != QDialog::Accepted) return 0;
  ApplyFuncVarIndexerSettings(bd, data);
  return 1;
}

// The captions are UTF-8 literals such as "↑", hence fromUtf8; a Latin-1 conversion would garble
// them.
QToolButton* SpeedButton(const char* name, const char* text, const QString& hint, QWidget* parent) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(QString::fromUtf8(text));
  button->setToolTip(hint);
  return button;
}

}  // namespace

// Builds the controls, loads them from the record and connects the signals last, so that filling
// the controls runs no handler. The form keeps a reference to `data`, which therefore has to
// outlive it.
TFuncVarIndexerForm::TFuncVarIndexerForm(TFuncVarIndexerData& data, bool indexConnected,
                                         QWidget* parent)
    : QDialog(parent), Data_(data), IndexEditable_(!indexConnected) {
  setObjectName(QStringLiteral("TFuncVarIndexerForm"));
  setWindowTitle(QStringLiteral("Добавление индекса к переменным"));
  GroupBox1 = Named(new QGroupBox(QStringLiteral(" Действие "), this), "GroupBox1");
  RadioButton1 = Named(new QRadioButton(QStringLiteral("Не добавлять индекс к переменным")), "RadioButton1");
  RadioButton2 = Named(new QRadioButton(QStringLiteral("Добавить индекс ко всем переменным")), "RadioButton2");
  RadioButton3 = Named(new QRadioButton(QStringLiteral("Добавить индекс к выбранным переменным")),
                       "RadioButton3");
  Label1 = Named(new QLabel(indexConnected ? QStringLiteral("Индекс (подключена связь):")
                                           : QStringLiteral("Индекс:")),
                 "Label1");
  Edit1 = Named(new QSpinBox, "Edit1");
  Edit1->setRange(0, 1000);
  auto* actions = new QVBoxLayout(GroupBox1);
  // The radio buttons were created without a parent; adding them to the group box's layout gives
  // them one, which also makes them exclude each other.
  for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3})
    actions->addWidget(w);
  auto* indexRow = new QHBoxLayout;
  indexRow->addWidget(Label1);
  indexRow->addWidget(Edit1);
  indexRow->addStretch();
  actions->addLayout(indexRow);

  GroupBox2 = Named(new QGroupBox(QStringLiteral(" Выбранные переменные "), this), "GroupBox2");
  ListBox1 = Named(new QListWidget, "ListBox1");
  AddButton = SpeedButton("AddButton", "+", QStringLiteral("Добавить"), this);
  UpButton = SpeedButton("UpButton", "↑", QStringLiteral("Наверх"), this);
  DownButton = SpeedButton("DownButton", "↓", QStringLiteral("Вниз"), this);
  PropButton = SpeedButton("PropButton", "…", QStringLiteral("Параметры"), this);
  DelButton = SpeedButton("DelButton", "×", QStringLiteral("Удалить"), this);
  auto* listRow = new QHBoxLayout(GroupBox2);
  listRow->addWidget(ListBox1);
  auto* listButtons = new QVBoxLayout;
  for (QToolButton* b : {AddButton, UpButton, DownButton, PropButton, DelButton}) listButtons->addWidget(b);
  listButtons->addStretch();
  listRow->addLayout(listButtons);

  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button3 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button3");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button2);
  buttons->addWidget(Button3);
  layout->addLayout(buttons);

  RadioButton2->setChecked(Data_.Operation == IndexAll);
  RadioButton3->setChecked(Data_.Operation == IndexSelected);
  // Has to follow the two lines above: an Operation that is neither IndexAll nor IndexSelected
  // falls back to "no index", so one button is always checked.
  RadioButton1->setChecked(!RadioButton2->isChecked() && !RadioButton3->isChecked());
  // An index outside the spin box's range becomes 0. Without the test the spin box would clamp it
  // instead: 1500 would show as 1000, while here it shows as 0.
  Edit1->setValue(Data_.Index >= 0 && Data_.Index <= 1000 ? Data_.Index : 0);
  ListBox1->addItems(Data_.SelectedNames);
  ApplyFontReplacement(this);
  InstallWindowKeys(this, nullptr);
  // No signal is connected yet, so the first enabled state has to be set by hand.
  EnableControls();
  // The designed client size; a larger font makes the window as large as
  // its content needs.
  resize(367, 368);
  CentreOnScreenAtFirstShow(this);

  // `clicked` comes from the user's action and not from setChecked, so loading the buttons in code
  // would not arrive here.
  for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3})
    connect(b, &QRadioButton::clicked, this, [this] { EnableControls(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { EnableControls(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { PropButtonClick(); });
  connect(AddButton, &QToolButton::clicked, this, [this] { AddButtonClick(); });
  connect(UpButton, &QToolButton::clicked, this, [this] { UpButtonClick(); });
  connect(DownButton, &QToolButton::clicked, this, [this] { DownButtonClick(); });
  connect(PropButton, &QToolButton::clicked, this, [this] { PropButtonClick(); });
  connect(DelButton, &QToolButton::clicked, this, [this] { DelButtonClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

// The index can be edited when no link feeds it and some indexing is chosen; the list needs the
// third button. With no current row the row is -1, which turns off the four buttons that act on a
// row. In a list of three, row 0 allows Down but not Up, and row 2 allows Up but not Down.
void TFuncVarIndexerForm::EnableControls() {
  const bool index = IndexEditable_ && !RadioButton1->isChecked();
  Label1->setEnabled(index);
  Edit1->setEnabled(index);
  const bool list = RadioButton3->isChecked();
  ListBox1->setEnabled(list);
  AddButton->setEnabled(list);
  const int row = ListBox1->currentRow();
  UpButton->setEnabled(list && row > 0);
  DownButton->setEnabled(list && row >= 0 && row < ListBox1->count() - 1);
  PropButton->setEnabled(list && row >= 0);
  DelButton->setEnabled(list && row >= 0);
}

// Repeats the question until the name is free or the user cancels, each time offering what was
// typed last. Names are compared trimmed and with case: "k " clashes with "k", but "K" does not.
// `except` is the row being renamed; -1 matches no row, so a new name is compared with the whole
// list.
bool TFuncVarIndexerForm::AskName(const char* caption, int except, QString* name) {
  for (;;) {
    std::string text = UStrToUtf8(*name);
    if (!InputStringDialog(caption, "Имя:", &text, 200)) return false;
    *name = Utf8ToUStr(text);
    bool taken = false;
    for (int i = 0; i < ListBox1->count() && !taken; ++i)
      taken = i != except && ListBox1->item(i)->text().trimmed() == name->trimmed();
    if (!taken) return true;
    Svc.zpxMessageBoxW(UStrChars(QStringLiteral("Переменная с этим именем уже есть в списке")),
                       UStrChars(QString::fromUtf8(caption)), 48);
  }
}

void TFuncVarIndexerForm::AddButtonClick() {
  QString name;
  if (AskName("Новая переменная", -1, &name)) {
    ListBox1->addItem(name);
    ListBox1->setCurrentRow(ListBox1->count() - 1);
  }
  EnableControls();
}

void TFuncVarIndexerForm::PropButtonClick() {
  const int row = ListBox1->currentRow();
  if (row < 0) return;
  QString name = ListBox1->item(row)->text();
  if (AskName("Переменная", row, &name)) ListBox1->item(row)->setText(name);
  EnableControls();
}

// takeItem hands the item over to the caller, so it must be deleted here. The selection stays at
// the same position or moves to the new last row: deleting row 2 of three selects row 1, and
// deleting the sole row gives -1, no selection.
void TFuncVarIndexerForm::DelButtonClick() {
  const int row = ListBox1->currentRow();
  if (row < 0) return;
  delete ListBox1->takeItem(row);
  ListBox1->setCurrentRow(row < ListBox1->count() ? row : ListBox1->count() - 1);
  EnableControls();
}

// Moves the current row by `by` places and keeps it selected; a move past either end, or without a
// selection, does nothing. The bounds are tested before takeItem, since a taken item belongs to
// nobody until it is inserted again.
void TFuncVarIndexerForm::MoveSelected(int by) {
  const int row = ListBox1->currentRow();
  const int to = row + by;
  if (row < 0 || to < 0 || to >= ListBox1->count()) return;
  QListWidgetItem* item = ListBox1->takeItem(row);
  ListBox1->insertItem(to, item);
  ListBox1->setCurrentRow(to);
  EnableControls();
}

void TFuncVarIndexerForm::UpButtonClick() { MoveSelected(-1); }
void TFuncVarIndexerForm::DownButtonClick() { MoveSelected(1); }

// The names are stored whatever the chosen operation is, so a list survives a switch to another
// mode. They are trimmed here, because AskName compares trimmed names but returns them as typed.
void TFuncVarIndexerForm::Button2Click() {
  Data_.Operation = RadioButton2->isChecked()   ? IndexAll
                    : RadioButton3->isChecked() ? IndexSelected
                                                : IndexNone;
  Data_.Index = Edit1->value();
  Data_.SelectedNames.clear();
  for (int i = 0; i < ListBox1->count(); ++i)
    Data_.SelectedNames << ListBox1->item(i)->text().trimmed();
  accept();
}

// Runs during static initialisation through the constant below, whose comma expression exists for
// this side effect.
void InstallFuncVarIndexerWindow() { FuncVarIndexerWindowHook = &ShowFuncVarIndexerWindowModal; }

namespace {
// The library's windows are there once it is loaded.
const bool kFuncVarIndexerWindowInstalled = (InstallFuncVarIndexerWindow(), true);
}  // namespace

}  // namespace wv3
