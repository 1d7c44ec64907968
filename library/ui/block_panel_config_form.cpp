/*
 * Runs the modal dialog in which the user adds, renames, reorders, switches and deletes panel
 * configurations. The list widget is a view of Edits.Working, and row i stands for configuration
 * i. A button handler changes Edits first, then FillList rebuilds the rows and UpdateButtons
 * adapts the tool buttons to the selection. Updating is set while code changes the rows, so that
 * their change signals are not taken for clicks by the user. OK saves through Edits.SaveChanges,
 * and the dialog's result tells the caller whether anything changed.
 */
#include "library/ui/block_panel_config_form.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "foundation/help_topics.h"
#include "foundation/input_string_dialog.h"
#include "foundation/key_state.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "library/library_host.h"
#include "platform/ui/form_conventions.h"
#include "platform/virtual_keys.h"

namespace {

constexpr int32_t kConfigNameEditWidth = 400;

// The mark of a standard configuration: a small filled square, inverted on
// a selected row.
QIcon StandardConfigMark() {
  // The icon holds one pixmap for each mode, and Qt picks the one that fits the row's state. With
  // the one-pixel pen the 7 by 7 rectangle covers pixels 2 to 9, which leaves a margin of two on
  // every side of the 12 by 12 mark.
  QIcon icon;
  for (const bool selected : {false, true}) {
    QPixmap mark(12, 12);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setPen(selected ? Qt::white : Qt::darkBlue);
    painter.setBrush(selected ? QColor(Qt::white) : QColor(70, 110, 200));
    painter.drawRect(2, 2, 7, 7);
    painter.end();
    icon.addPixmap(mark, selected ? QIcon::Selected : QIcon::Normal);
  }
  return icon;
}

// The tool tip is used again as the caption of the name prompt by B_AddClick and B_EditNameClick,
// so a change of the hint shows there too.
QToolButton* ConfigFormToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap pixmap,
                                  const char* hint) {
  auto* button = Named(new QToolButton(parent), name);
  button->setIcon(parent->style()->standardIcon(pixmap));
  button->setToolTip(QString::fromUtf8(hint));
  return button;
}

}  // namespace

TBlockPanelConfigForm::TBlockPanelConfigForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Конфигурации библиотек блоков"));
  CentreOnScreenWhenShown(this);
  setFont(FormFont());

  GB_Configs = Named(new QGroupBox(QStringLiteral(" Конфигурации "), this), "GB_Configs");
  CheckListBox1 = Named(new QListWidget(GB_Configs), "CheckListBox1");
  CheckListBox1->setUniformItemSizes(true);
  B_Add = ConfigFormToolButton(this, "B_Add", QStyle::SP_FileDialogNewFolder, "Добавить конфигурацию");
  B_Up = ConfigFormToolButton(this, "B_Up", QStyle::SP_ArrowUp, "Поменять местами с предыдущей");
  B_Down = ConfigFormToolButton(this, "B_Down", QStyle::SP_ArrowDown, "Поменять местами со следующей");
  B_EditName = ConfigFormToolButton(this, "B_EditName", QStyle::SP_FileDialogDetailedView,
                                    "Название конфигурации");
  B_Delete = ConfigFormToolButton(this, "B_Delete", QStyle::SP_TrashIcon, "Удалить");
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button3 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button3");
  HelpButton = Named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton");

  auto* tools = new QVBoxLayout();
  for (QToolButton* button : {B_Add, B_Up, B_Down, B_EditName, B_Delete}) tools->addWidget(button);
  tools->addStretch(1);
  auto* group = new QHBoxLayout(GB_Configs);
  group->addWidget(CheckListBox1, 1);
  group->addLayout(tools);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button3);
  buttons->addWidget(HelpButton);
  auto* main = new QVBoxLayout(this);
  main->addWidget(GB_Configs, 1);
  main->addLayout(buttons);
  resize(460, 340);

  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { CheckListBox1ClickCheck(); });
  connect(CheckListBox1, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [this] { B_EditNameClick(); });
  connect(B_Add, &QToolButton::clicked, this, [this] { B_AddClick(); });
  connect(B_Up, &QToolButton::clicked, this, [this] { B_UpClick(); });
  connect(B_Down, &QToolButton::clicked, this, [this] { B_DownClick(); });
  connect(B_EditName, &QToolButton::clicked, this, [this] { B_EditNameClick(); });
  connect(B_Delete, &QToolButton::clicked, this, [this] { B_DeleteClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  // Cancel ends with 2, the same result as OK without changes.
  connect(Button3, &QPushButton::clicked, this, [this] { done(2); });
  connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });

  // The signals are already connected, so the guard has to be up before the form is translated and
  // the list is filled. Edits.Load must come before FillList, which reads Edits.Working.
  Updating = true;
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, HelpButton, Button3);
  ApplyFormFonts(this, false);
  NamePrompt = QString::fromStdString(InterfaceText(holder, QStringLiteral("Label_NameEdit"), 1,
                                                    u"Название:"));
  HelpButton->setVisible(LibraryHost().HelpAvailable());
  Edits.Load(ProgramFolders.BlockPanel.GetUnicode());
  FillList(nullptr);
  Updating = false;
  UpdateButtons();
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    FormShortCut(key, shift, handled);
  });
}

TBlockPanelConfigForm::~TBlockPanelConfigForm() = default;

// Qt keeps the current row apart from the selection, so a row can be current without being
// selected. Only a row that is both counts; otherwise the result is -1, which the handlers take as
// "nothing chosen".
int TBlockPanelConfigForm::SelectedIndex() const {
  const int row = CheckListBox1->currentRow();
  return CheckListBox1->currentItem() && CheckListBox1->currentItem()->isSelected() ? row : -1;
}

// `select` is compared by address and must therefore point into Edits.Working. Null keeps the
// selection at the same row number, read before the list is cleared.
void TBlockPanelConfigForm::FillList(const TBlockPanelConfig* select) {
  const int previous = SelectedIndex();
  if (!select && previous >= 0 && previous < Edits.Working.Count()) select = Edits.Working.At(previous);
  // The earlier value is restored at the end instead of false, because the constructor calls this
  // with the guard already up and still needs it afterwards.
  const bool updating = Updating;
  Updating = true;
  CheckListBox1->clear();
  int selectRow = -1;
  for (int i = 0; i < Edits.Working.Count(); ++i) {
    const TBlockPanelConfig* config = Edits.Working.At(i);
    // Giving the list widget as parent also adds the item to it. The flags leave out editing in
    // place, so that a double click opens the name prompt instead.
    auto* item = new QListWidgetItem(QString::fromStdString(config->Name), CheckListBox1);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(config->Enabled ? Qt::Checked : Qt::Unchecked);
    if (!config->Enabled) item->setForeground(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    if (config->IsStandard) item->setIcon(StandardConfigMark());
    if (config == select) selectRow = i;
  }
  // Covers deleting the last row: of three rows, deleting row 2 leaves a count of 2, no
  // configuration at row 2 to select, and row 1 is chosen. Deleting row 1 does not get here, as
  // the next configuration has moved up to row 1. An empty list gives -1.
  if (selectRow < 0 && previous >= 0 && previous >= CheckListBox1->count())
    selectRow = CheckListBox1->count() - 1;
  if (selectRow >= 0) {
    CheckListBox1->setCurrentRow(selectRow);
  } else {
    CheckListBox1->setCurrentRow(-1);
  }
  Updating = updating;
}

// Moving needs a neighbour on that side: with three rows, Up is enabled for rows 1 and 2 and Down
// for rows 0 and 1. With no selection (-1) all but Add are disabled.
void TBlockPanelConfigForm::UpdateButtons() {
  const int index = SelectedIndex();
  B_EditName->setEnabled(index >= 0);
  B_Delete->setEnabled(index >= 0);
  B_Up->setEnabled(index > 0);
  B_Down->setEnabled(index >= 0 && index + 1 < CheckListBox1->count());
}

// The signal is connected without its item, so every row's check mark is copied to Edits. Setting
// the text colour raises itemChanged again, and without the guard the handler would call itself.
void TBlockPanelConfigForm::CheckListBox1ClickCheck() {
  if (Updating) return;
  Updating = true;
  for (int i = 0; i < CheckListBox1->count() && i < Edits.Working.Count(); ++i) {
    QListWidgetItem* item = CheckListBox1->item(i);
    const bool enabled = item->checkState() == Qt::Checked;
    Edits.SetEnabled(i, enabled);
    item->setForeground(enabled ? QApplication::palette().color(QPalette::Text)
                                : QApplication::palette().color(QPalette::Disabled, QPalette::Text));
  }
  Updating = false;
}

// Returns false and leaves `name` untouched when the prompt gives no answer. The answer is a C
// string this method has to release with std::free, after copying it. The converted texts are kept
// in local variables because the dialog gets bare pointers into them.
bool TBlockPanelConfigForm::AskName(const QString& caption, const QString& initial, QString* name) {
  const std::u16string captionText = caption.toStdU16String();
  const std::u16string prompt = NamePrompt.toStdU16String();
  const QByteArray initialText = initial.toUtf8();
  char* answer = InputStringDialogW(captionText.c_str(), prompt.c_str(),
                                    initial.isEmpty() ? nullptr : initialText.constData(),
                                    kConfigNameEditWidth);
  if (!answer) return false;
  *name = QString::fromUtf8(answer);
  std::free(answer);
  return true;
}

// The group box title serves as the caption, so it follows the form's translation; trimming takes
// off the spaces that pad it in the frame.
void TBlockPanelConfigForm::ShowDialogMessage(const char* key, const char16_t* defaultText) {
  const std::u16string caption = GB_Configs->title().trimmed().toStdU16String();
  MessageBoxByFormKey(this, key, defaultText, 48, caption.c_str());
}

void TBlockPanelConfigForm::B_AddClick() {
  QString name;
  if (!AskName(B_Add->toolTip(), QString(), &name)) return;
  // A null result means the name was refused, and the list stays as it was. Otherwise the pointer
  // lets FillList find and select the new row wherever Edits has put it.
  const TBlockPanelConfig* added = Edits.Add(name);
  if (!added) {
    ShowDialogMessage("Msg_NameCantBeEmpty", u"Название конфигурации не может быть пустым");
    return;
  }
  FillList(added);
  UpdateButtons();
}

void TBlockPanelConfigForm::B_EditNameClick() {
  const int index = SelectedIndex();
  // A double click on the list comes here as well, past the enabled state of the button, so the
  // index is checked again.
  if (index < 0 || index >= Edits.Working.Count()) return;
  QString name;
  if (!AskName(B_EditName->toolTip(), QString::fromStdString(Edits.Working.At(index)->Name), &name))
    return;
  if (!Edits.Rename(index, name)) {
    ShowDialogMessage("Msg_NameCantBeEmpty", u"Название конфигурации не может быть пустым");
    return;
  }
  FillList(Edits.Working.At(index));
  UpdateButtons();
}

void TBlockPanelConfigForm::B_DeleteClick() {
  const int index = SelectedIndex();
  if (index < 0) return;
  // After a deletion FillList gets null and selects whatever now stands at the same row. A refused
  // standard configuration is still at `index`, so it is selected again after the message.
  switch (Edits.Delete(index)) {
    case TBlockPanelConfigEditing::TDeleteResult::Deleted:
      FillList(nullptr);
      UpdateButtons();
      break;
    case TBlockPanelConfigEditing::TDeleteResult::RefusedStandard:
      ShowDialogMessage("Msg_CantDelStdConfig",
                        u"Стандартную конфигурацию нельзя удалить, ее можно только отключить");
      FillList(Edits.Working.At(index));
      UpdateButtons();
      break;
    case TBlockPanelConfigEditing::TDeleteResult::None:
      break;
  }
}

void TBlockPanelConfigForm::B_UpClick() {
  const int index = SelectedIndex();
  // The index is passed on unchecked, even when it is -1. The line below relies on MoveUp
  // returning false whenever there is no row above, as it reads index - 1.
  if (!Edits.MoveUp(index)) return;
  FillList(Edits.Working.At(index - 1));
  UpdateButtons();
}

void TBlockPanelConfigForm::B_DownClick() {
  const int index = SelectedIndex();
  // The same reliance holds for MoveDown and index + 1.
  if (!Edits.MoveDown(index)) return;
  FillList(Edits.Working.At(index + 1));
  UpdateButtons();
}

void TBlockPanelConfigForm::Button2Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Override cursors form a stack in Qt, so the wait cursor needs exactly one restore, made here
  // before the dialog closes. Result 1 is kept for a save that changed something.
  const bool changed = Edits.SaveChanges(ProgramFolders.BlockPanel.GetUnicode());
  QApplication::restoreOverrideCursor();
  done(changed ? 1 : 2);
}

void TBlockPanelConfigForm::HelpButtonClick() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_PanelConfigsList", 0);
  FocusButtonFallback(HelpButton, Button2);
}

void TBlockPanelConfigForm::FormShortCut(int32_t key, int32_t shiftState, bool& handled) {
  // A hidden help button is passed as null, so the shortcut handling is not given a button the
  // user cannot see.
  FormKeyHelpButton(this, HelpButton->isVisible() ? HelpButton : nullptr, key, handled, shiftState);
}

// True only when OK was pressed and the save reported a change; Cancel and an unchanged OK both
// give false.
bool EditBlockPanelConfigs() {
  TBlockPanelConfigForm form(nullptr);
  return ShowModalForm(&form) == 1;
}
