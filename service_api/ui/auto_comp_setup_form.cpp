/*
 * Builds the module setup dialog and keeps its widgets in step with lists_, the TModuleSetupList
 * that holds the working state. An edit goes into lists_ first, and the widgets are then refreshed
 * from it: FillList rebuilds the lines, ShowSelected fills the parameter fields and
 * SetControlStates shows, hides or enables the controls. Widgets also send signals for changes
 * made by code, so updating_ is raised during a refill and the list and title handlers return at
 * once while it is set. The result leaves the form through Button2Click, which applies lists_
 * before the dialog closes.
 */
#include "service_api/ui/auto_comp_setup_form.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "interface_texts/interface_group_holder.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/ui/form_conventions.h"

namespace {

// The module list: drops inside it move the selected entry.
class TModuleCheckList : public QListWidget {
 public:
  // InternalMove lets the user drag lines within the list. The list is a child widget of the form
  // it points to, so form_ stays valid while the list takes events.
  TModuleCheckList(QWidget* parent, TAutoCompSetupForm* form) : QListWidget(parent), form_(form) {
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
  }

 protected:
  void dropEvent(QDropEvent* event) override {
    // Only drags that started in the list; the form does the move itself.
    if (event->source() != this) {
      event->ignore();
      return;
    }
    // Both itemAt() and the event's position use viewport coordinates, so no mapping is needed.
    // With no item under the pointer the form gets -1.
    QListWidgetItem* target = itemAt(event->position().toPoint());
    // After a drag the Qt view removes the dragged lines itself if the result is MoveAction.
    // Reporting IgnoreAction, while still accepting the event, keeps it from deleting a line from
    // the list that the form has just rebuilt.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    form_->CheckListBox1DragDrop(target ? row(target) : -1);
  }

 private:
  TAutoCompSetupForm* form_;
};

QLineEdit* SetupFormReadOnlyEdit(QWidget* parent, const char* name) {
  QLineEdit* edit = Named(new QLineEdit(parent), name);
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

// `properties` may be empty; lists_ is then told that no properties can be shown. Members are set
// in declaration order, lists_ before properties_, so `properties` is tested before it is moved
// from. Swapping the two members in the header would make the test look at a moved-from function.
// `source` must outlive the form's use of it, because OK writes the lists back there.
TAutoCompSetupForm::TAutoCompSetupForm(QWidget* owner, int32_t kind, TModulePropertiesFn properties,
                                       std::vector<TModuleSetupEntry>& source)
    : QDialog(owner),
      lists_(source, kind, static_cast<bool>(properties)),
      properties_(std::move(properties)) {
  setObjectName(QStringLiteral("AutoCompSetupForm"));
  setWindowTitle(QStringLiteral("Модули автокомпиляции"));
  CentreOnScreenWhenShown(this);

  GB_Modules = Named(new QGroupBox(QStringLiteral(" Модули "), this), "GB_Modules");
  CheckListBox1 = Named(new TModuleCheckList(GB_Modules, this), "CheckListBox1");
  B_Properties = Named(new QPushButton(QStringLiteral("..."), GB_Modules), "B_Properties");
  B_Properties->setToolTip(QStringLiteral("Настройка модуля"));
  B_Up = Named(new QPushButton(QStringLiteral("▲"), GB_Modules), "B_Up");
  B_Up->setToolTip(QStringLiteral("Поменять местами с предыдущим"));
  B_Down = Named(new QPushButton(QStringLiteral("▼"), GB_Modules), "B_Down");
  B_Down->setToolTip(QStringLiteral("Поменять местами со следующим"));
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(B_Properties);
  buttons->addWidget(B_Up);
  buttons->addWidget(B_Down);
  buttons->addStretch();
  auto* modules = new QHBoxLayout(GB_Modules);
  modules->addWidget(CheckListBox1);
  modules->addLayout(buttons);

  GB_Parameters = Named(new QGroupBox(QStringLiteral(" Параметры модуля "), this), "GB_Parameters");
  NoModulesLabel =
      Named(new QLabel(QStringLiteral("Модули автокомпиляции не установлены"), GB_Parameters),
            "NoModulesLabel");
  NoModulesLabel->setAlignment(Qt::AlignCenter);
  L_DescrFile = Named(new QLabel(QStringLiteral("Файл описания:"), GB_Parameters), "L_DescrFile");
  E_DescrFile = SetupFormReadOnlyEdit(GB_Parameters, "E_DescrFile");
  L_Platforms = Named(new QLabel(QStringLiteral("Платформы:"), GB_Parameters), "L_Platforms");
  E_Platforms = SetupFormReadOnlyEdit(GB_Parameters, "E_Platforms");
  L_StdTitle =
      Named(new QLabel(QStringLiteral("Стандартное название:"), GB_Parameters), "L_StdTitle");
  E_StdTitle = SetupFormReadOnlyEdit(GB_Parameters, "E_StdTitle");
  L_Extension = Named(new QLabel(QStringLiteral("Расширение:"), GB_Parameters), "L_Extension");
  E_Extension = SetupFormReadOnlyEdit(GB_Parameters, "E_Extension");
  L_Title = Named(new QLabel(QStringLiteral("Другое название:"), GB_Parameters), "L_Title");
  E_Title = Named(new QLineEdit(GB_Parameters), "E_Title");
  auto* grid = new QGridLayout(GB_Parameters);
  // The label covers the same cells as the fields, rows 0 to 4 in both columns. That works because
  // SetControlStates() shows either the label or the fields, never both at once.
  grid->addWidget(NoModulesLabel, 0, 0, 5, 2);
  QLabel* labels[] = {L_DescrFile, L_Platforms, L_StdTitle, L_Extension, L_Title};
  QLineEdit* edits[] = {E_DescrFile, E_Platforms, E_StdTitle, E_Extension, E_Title};
  for (int i = 0; i < 5; ++i) {
    grid->addWidget(labels[i], i, 0);
    grid->addWidget(edits[i], i, 1);
  }

  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button1");
  Button3 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button3");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(Button2);
  bottom->addWidget(Button1);
  bottom->addWidget(Button3);
  auto* page = new QVBoxLayout(this);
  page->addWidget(GB_Modules);
  page->addWidget(GB_Parameters);
  page->addLayout(bottom);

  TInterfaceGroupHolder holder;
  // Translation comes after the widgets exist and before the tool-module texts below, so that
  // those replace the captions meant for compiler modules.
  TranslateForm(holder, this, Button2, Button3, Button1);
  ApplyFormFonts(this, false);
  if (kind == mskToolModules) {
    setWindowTitle(QString::fromStdString(InterfaceText(
        holder, QStringLiteral("TAutoCompSetupForm_Tools"), 1, u"Модули расширения")));
    NoModulesLabel->setText(QString::fromStdString(InterfaceText(
        holder, QStringLiteral("NoModulesLabel_Tools"), 1, u"Модули расширения не установлены")));
    B_Properties->setToolTip(QString::fromStdString(InterfaceText(
        holder, QStringLiteral("B_Properties_Tools"), 1, u"Настройка модуля / о программе")));
    L_Title->setText(QString::fromStdString(
        InterfaceText(holder, QStringLiteral("L_Title_Tools"), 1, u"Пункт меню:")));
    L_Extension->setText(QString::fromStdString(
        InterfaceText(holder, QStringLiteral("L_Extension_Tools"), 1, u"Внутр. имя:")));
  }
  // Hiding the button also turns off F1 help, since keyPressEvent() tests whether Button3 is
  // hidden.
  Button3->setVisible(HelpTopicAvailable != 0);

  // The signals are connected before the first FillList(), so it is updating_, not the order here,
  // that keeps the initial fill from being taken for user clicks. itemChanged is sent for a
  // changed text, flag or colour as well as for a check mark. E_Title uses textEdited, which
  // setText() does not send.
  connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { CheckListBox1Click(); });
  connect(CheckListBox1, &QListWidget::itemChanged, this,
          [this](QListWidgetItem* item) { CheckListBox1ClickCheck(item); });
  connect(CheckListBox1, &QListWidget::itemDoubleClicked, this, [this] { B_PropertiesClick(); });
  connect(B_Up, &QPushButton::clicked, this, [this] { B_UpClick(); });
  connect(B_Down, &QPushButton::clicked, this, [this] { B_DownClick(); });
  connect(B_Properties, &QPushButton::clicked, this, [this] { B_PropertiesClick(); });
  connect(E_Title, &QLineEdit::textEdited, this, [this] { E_TitleChange(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  // Alt with an arrow key moves the dialog whichever control has the focus.
  MoveFormByAltArrowsFromAnyControl(this);

  // FillList() makes the selected line current without running CheckListBox1Click(), so the fields
  // and the buttons need the two calls after it.
  FillList();
  ShowSelected();
  SetControlStates();
}

TAutoCompSetupForm::~TAutoCompSetupForm() = default;

// Rebuilds all the lines in the order of lists_, so a row number in the widget equals the entry's
// index in lists_. The handlers rely on this when they pass a row straight to Select().
void TAutoCompSetupForm::FillList() {
  // setFlags(), setCheckState() and setCurrentRow() send signals. Without the flag the half-built
  // list would feed row changes and check marks back into lists_.
  updating_ = true;
  CheckListBox1->clear();
  for (int32_t i = 0; i < lists_.Count(); ++i) {
    const TModuleSetupEntry& entry = lists_.Entry(i);
    auto* item = new QListWidgetItem(QString::fromStdString(entry.DisplayName()), CheckListBox1);
    // Without ItemIsEditable a line cannot be renamed in place; the other name is typed in
    // E_Title. Without ItemIsUserCheckable the box of an unusable entry still shows its state, set
    // below, but a click does not change it.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
    if (entry.Usable) flags |= Qt::ItemIsUserCheckable;
    item->setFlags(flags);
    item->setCheckState(entry.Enabled ? Qt::Checked : Qt::Unchecked);
    if (!entry.Usable)
      item->setForeground(CheckListBox1->palette().color(QPalette::Disabled, QPalette::Text));
  }
  // Selected() is negative when nothing is selected, and the list is then left without a current
  // line.
  CheckListBox1->setCurrentRow(lists_.Selected());
  updating_ = false;
}

// Fills the parameter fields from the selected entry. With no entry it clears them all, the
// placeholder included, so nothing of a former selection stays on show.
void TAutoCompSetupForm::ShowSelected() {
  updating_ = true;
  const TModuleSetupEntry* entry = lists_.SelectedEntry();
  // The description file's field shows the entry's data file, as it always
  // has (the description path is written first and replaced).
  E_DescrFile->setText(entry ? QString::fromStdString(entry->DataFile) : QString());
  E_StdTitle->setText(entry ? QString::fromStdString(entry->Title) : QString());
  E_Title->setText(entry ? QString::fromStdString(entry->OtherName) : QString());
  // Without another name the line (and a tool module's menu item) shows the
  // standard one: the empty field shows it greyed.
  QString standard;
  if (entry) {
    // DisplayName() is asked on a copy with its other name cleared, which leaves the entry in
    // lists_ untouched and keeps the naming rule in one place. With Title "Tool A" and OtherName
    // "Mine", the field holds "Mine" and the placeholder is what the line would show if "Mine"
    // were deleted.
    TModuleSetupEntry unnamed = *entry;
    unnamed.OtherName.clear();
    standard = QString::fromStdString(unnamed.DisplayName());
  }
  E_Title->setPlaceholderText(standard);
  E_Extension->setText(entry ? QString::fromStdString(entry->FormatName) : QString());
  E_Platforms->setText(entry ? QString::fromStdString(entry->Platforms) : QString());
  updating_ = false;
}

void TAutoCompSetupForm::SetControlStates() {
  const bool any = lists_.Count() > 0;
  for (QWidget* w : {static_cast<QWidget*>(L_DescrFile), static_cast<QWidget*>(E_DescrFile),
                     static_cast<QWidget*>(L_Platforms), static_cast<QWidget*>(E_Platforms),
                     static_cast<QWidget*>(L_StdTitle), static_cast<QWidget*>(E_StdTitle),
                     static_cast<QWidget*>(L_Title), static_cast<QWidget*>(E_Title)})
    w->setVisible(any);
  // The extension row needs both an entry and the tool-module kind. For compiler modules it stays
  // hidden, even though ShowSelected() fills it.
  const bool extension = any && lists_.Kind() == mskToolModules;
  L_Extension->setVisible(extension);
  E_Extension->setVisible(extension);
  NoModulesLabel->setVisible(!any);
  CheckListBox1->setEnabled(any);
  // A new selection or a new position can change these answers, so the click, drop, up and down
  // handlers all finish with this method.
  B_Up->setEnabled(lists_.CanMoveUp());
  B_Down->setEnabled(lists_.CanMoveDown());
  B_Properties->setEnabled(any && lists_.CanShowProperties());
}

void TAutoCompSetupForm::CheckListBox1Click() {
  if (updating_) return;
  lists_.Select(CheckListBox1->currentRow());
  ShowSelected();
  SetControlStates();
}

void TAutoCompSetupForm::CheckListBox1ClickCheck(QListWidgetItem* item) {
  if (updating_ || !item) return;
  const int row = CheckListBox1->row(item);
  if (row != lists_.Selected()) lists_.Select(row);
  lists_.SetSelectedEnabled(item->checkState() == Qt::Checked);
}

void TAutoCompSetupForm::CheckListBox1DragDrop(int row) {
  // When the list object reports no move, nothing is refilled and the lines stay as they are.
  if (!lists_.MoveSelectedTo(row)) return;
  FillList();
  ShowSelected();
  SetControlStates();
}

void TAutoCompSetupForm::B_UpClick() {
  // After a move the refill makes the line at lists_.Selected() current again. The parameter
  // fields are not refilled, as a swap with the neighbour changes the order and not the values
  // shown.
  if (!lists_.MoveUp()) return;
  FillList();
  SetControlStates();
}

void TAutoCompSetupForm::B_DownClick() {
  if (!lists_.MoveDown()) return;
  FillList();
  SetControlStates();
}

void TAutoCompSetupForm::B_PropertiesClick() {
  // A double click on a line also comes here, and a disabled button does not stop it, so the
  // button's state is tested as the rule for both ways in. properties_ is tested too because
  // calling an empty std::function throws.
  if (!B_Properties->isEnabled() || !properties_) return;
  const TModuleSetupEntry* entry = lists_.SelectedEntry();
  if (!entry) return;
  // The display name, "function@library" (not spaced) without names.
  std::string name = entry->DisplayName();
  if (entry->OtherName.empty() && entry->Title.empty()) {
    const TDllFunctionPair& pair = entry->Function.CallSlot();
    name = DualStringText(pair.Func).toStdString() + "@" + DualStringText(pair.File).toStdString();
  }
  properties_(entry->Function, name, entry->FormatName);
}

void TAutoCompSetupForm::E_TitleChange() {
  if (updating_ || lists_.Selected() < 0) return;
  lists_.SetSelectedOtherName(E_Title->text().toStdString());
  // Setting the item's text sends itemChanged, which would otherwise reach
  // CheckListBox1ClickCheck() while the user types. Only the one line is rewritten, so the list is
  // not rebuilt at each key.
  updating_ = true;
  if (QListWidgetItem* item = CheckListBox1->item(lists_.Selected()))
    item->setText(QString::fromStdString(lists_.SelectedEntry()->DisplayName()));
  updating_ = false;
}

void TAutoCompSetupForm::Button2Click() {
  // Apply() has to come before accept(): accept() lets exec() return, and the caller then reads
  // the applied entries. Cancel goes to reject() and does not pass through here.
  lists_.Apply();
  accept();
}

void TAutoCompSetupForm::Button3Click() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(),
                lists_.Kind() == mskToolModules ? "m_ToolsModList" : "m_AutoCompModList", 0);
  // The keyboard goes back to the list, unless it is disabled because there are no modules.
  if (CheckListBox1->isEnabled()) CheckListBox1->setFocus();
}

void TAutoCompSetupForm::keyPressEvent(QKeyEvent* event) {
  // F1 is the help button's while help is available.
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    if (!Button3->isHidden()) Button3Click();
    return;
  }
  QDialog::keyPressEvent(event);
}
