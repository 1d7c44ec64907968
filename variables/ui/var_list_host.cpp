#include "variables/ui/var_list_host.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/key_state.h"
#include "platform/ui/form_conventions.h"
#include "variables/ui/var_edit_grid.h"
#include "variables/ui/var_edit_grid_editing.h"

namespace {

// " (Ctrl+Up)" after a move button's hint.
void VarHostAppendShortcut(QPushButton* button, Qt::Key key) {
  // The text is appended to the present hint, so the hint must be set before and this may run only
  // once per button.
  const QString text = QKeySequence(Qt::CTRL | key).toString(QKeySequence::NativeText);
  button->setToolTip(button->toolTip() + QStringLiteral(" (") + text + QStringLiteral(")"));
}

}  // namespace

TVarListHost::TVarListHost(QWidget* parent, const TVarListEditingSetup& setup) : QObject(parent) {
  // An editor factory installed earlier is kept; the grid's is only the default. This has to be
  // settled before the editor is made.
  if (!VarListEditingFactoryInstalled()) InstallVarEditGridFactory();
  editor_ = MakeVarListEditing(setup);
  auto* grid = dynamic_cast<TVarEditGrid*>(editor_->Widget());
  if (!grid) {
    MakeStandIn(parent);
  } else {
    grid->setParent(parent);
    Area = grid;
    // Borrowed pointers: the widgets belong to the grid and are valid only as long as it lives.
    DrawGrid1 = grid->DrawGrid1;
    Label2 = grid->Label2;
    B_Up = grid->B_Up;
    B_Down = grid->B_Down;
    B_Add = grid->B_Add;
    B_Del = grid->B_Del;
    Edit1 = grid->Edit1;
    Edit2 = grid->Edit2;
    Edit3 = grid->Edit3;
    Edit4 = grid->Edit4;
    ComboBox1 = grid->ComboBox1;
    ComboBox2 = grid->ComboBox2;
    ComboBox3 = grid->ComboBox3;
    CB_Menu = grid->CB_Menu;
    CB_Run = grid->CB_Run;
    CB_ShowName = grid->CB_ShowName;
    CB_MultiConn = grid->CB_MultiConn;
    Button4 = grid->Button4;
    // The grid runs the commands of its own buttons; the dialog hears of them after.
    for (QPushButton* b : {B_Up, B_Down, B_Add, B_Del})
      connect(b, &QPushButton::clicked, this, [this] {
        // The callback is looked up when the click arrives, not when connecting, so the dialog can
        // set it after constructing the host.
        if (RowsChanged) RowsChanged();
      });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
      if (NameCommitted) NameCommitted();
    });
    // A single function rather than a signal: assigning InfoChanged on the grid again would cut
    // off this relay.
    grid->InfoChanged = [this] {
      if (InfoChanged) InfoChanged();
    };
  }
  VarHostAppendShortcut(B_Up, Qt::Key_Up);
  VarHostAppendShortcut(B_Down, Qt::Key_Down);
}

TVarListHost::~TVarListHost() = default;

// Fills every control pointer the host declares, so a dialog can address each control without
// asking which kind of editor it got. All of them are children of Area and go with it.
void TVarListHost::MakeStandIn(QWidget* parent) {
  Area = new QWidget(parent);
  Label2 = Named(new QLabel(Area), "Label2");
  DrawGrid1 = Named(new QWidget(Area), "DrawGrid1");
  DrawGrid1->setMinimumSize(360, 24 * 6);
  B_Up = Named(new QPushButton(QStringLiteral("▲"), Area), "B_Up");
  B_Up->setToolTip(QStringLiteral("Поменять местами с предыдущей"));
  B_Down = Named(new QPushButton(QStringLiteral("▼"), Area), "B_Down");
  B_Down->setToolTip(QStringLiteral("Поменять местами со следующей"));
  B_Add = Named(new QPushButton(QStringLiteral("+"), Area), "B_Add");
  B_Add->setToolTip(QStringLiteral("Добавить переменную"));
  B_Del = Named(new QPushButton(QStringLiteral("−"), Area), "B_Del");
  B_Del->setToolTip(QStringLiteral("Удалить переменную"));
  Edit1 = Named(new QLineEdit(Area), "Edit1");
  Edit2 = Named(new QLineEdit(Area), "Edit2");
  Edit3 = Named(new QLineEdit(Area), "Edit3");
  Edit4 = Named(new QLineEdit(Area), "Edit4");
  ComboBox1 = Named(new QComboBox(Area), "ComboBox1");
  ComboBox2 = Named(new QComboBox(Area), "ComboBox2");
  ComboBox3 = Named(new QComboBox(Area), "ComboBox3");
  CB_Menu = Named(new QCheckBox(Area), "CB_Menu");
  CB_Run = Named(new QCheckBox(Area), "CB_Run");
  CB_ShowName = Named(new QCheckBox(Area), "CB_ShowName");
  CB_MultiConn = Named(new QCheckBox(Area), "CB_MultiConn");
  Button4 = Named(new QToolButton(Area), "Button4");
  // These exist only to be addressed. They are in no layout, so if shown they would pile up in the
  // corner of Area.
  for (QWidget* w : std::initializer_list<QWidget*>{
           Edit2, Edit3, Edit4, ComboBox1, ComboBox2, ComboBox3, CB_Menu, CB_Run, CB_ShowName,
           CB_MultiConn, Button4})
    w->hide();
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {B_Up, B_Down, B_Add, B_Del}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(Area);
  layout->addWidget(Label2);
  layout->addWidget(DrawGrid1, 1);
  layout->addWidget(Edit1);
  layout->addLayout(buttons);
  connect(B_Up, &QPushButton::clicked, this, [this] { MoveUp(); });
  connect(B_Down, &QPushButton::clicked, this, [this] { MoveDown(); });
  connect(B_Add, &QPushButton::clicked, this, [this] { Add(); });
  connect(B_Del, &QPushButton::clicked, this, [this] { Delete(); });
  // editingFinished comes on Return as well as when the focus leaves the edit.
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { CommitName(Edit1->text()); });
  UpdateStandIn();
}

void TVarListHost::UpdateStandIn() {
  // An editor with its own widget is left alone, so Run and CommitName can call this without
  // checking.
  if (editor_->Widget()) return;
  B_Up->setEnabled(editor_->CanMoveUp());
  B_Down->setEnabled(editor_->CanMoveDown());
  // The current row can lie outside the list: with 3 rows, 0 to 2 can be deleted, while -1 and 3
  // disable the button, as does an empty list.
  B_Del->setEnabled(editor_->CurrentRow() >= 0 && editor_->CurrentRow() < editor_->RowCount());
  Label2->setText(QString::fromStdString(editor_->InfoText()));
}

// The callback comes last so that it finds the rows changed and the buttons refreshed. It is
// called even when the command had nothing to do.
void TVarListHost::Run(void (TVarListEditing::*command)()) {
  ((*editor_).*command)();
  UpdateStandIn();
  if (RowsChanged) RowsChanged();
}

void TVarListHost::MoveUp() { Run(&TVarListEditing::MoveCurrentUp); }
void TVarListHost::MoveDown() { Run(&TVarListEditing::MoveCurrentDown); }
void TVarListHost::Add() { Run(&TVarListEditing::InsertAtCurrent); }
void TVarListHost::Delete() { Run(&TVarListEditing::DeleteCurrent); }

void TVarListHost::CommitName(const QString& name) {
  editor_->CommitName(name.toStdString());
  UpdateStandIn();
  if (NameCommitted) NameCommitted();
}

bool TVarListHost::ShortcutKey(int32_t key, int32_t shiftState) {
  constexpr int32_t kVkUp = 0x26, kVkDown = 0x28;
  // Only the Ctrl bit is tested, so Ctrl+Shift+Up counts as well.
  if ((shiftState & kMaskCtrl) == 0 || (key != kVkUp && key != kVkDown)) return false;
  QPushButton* button = key == kVkUp ? B_Up : B_Down;
  if (button->isEnabled()) button->click();
  return true;
}

// host_ is null until AdoptHost has run, and the handlers below rely on it in the same way.
TVarListEditing& TVarListHostedRows::Editor() { return host_->Editor(); }

void TVarListHostedRows::AdoptHost(TVarListHost* host) {
  host_ = host;
  // Copies only the pointers of the TVarListRowControls base. Both objects then refer to the same
  // widgets; Area, Label2 and the check boxes remain reachable through the host alone.
  static_cast<TVarListRowControls&>(*this) = *host;
}

void TVarListHostedRows::Edit1Exit() { host_->CommitName(Edit1->text()); }
void TVarListHostedRows::B_UpClick() { host_->MoveUp(); }
void TVarListHostedRows::B_DownClick() { host_->MoveDown(); }
void TVarListHostedRows::B_AddClick() { host_->Add(); }
void TVarListHostedRows::B_DelClick() { host_->Delete(); }
void TVarListHostedRows::M_CopyTypeClick() { CopyVarListText(Editor().ListTypeString()); }

void CopyVarListText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

TVarListDialogFrame MakeVarListDialogFrame(QWidget* dialog, const char* helpName) {
  // Nothing is placed or connected here; that is left to the caller. Code that finds the buttons
  // by object name should note that OK is "Button2" and cancel "Button1".
  TVarListDialogFrame frame;
  frame.Group = Named(new QGroupBox(QStringLiteral(" Переменные "), dialog), "GB_Variables");
  frame.Ok = Named(new QPushButton(QStringLiteral("OK"), dialog), "Button2");
  frame.Ok->setDefault(true);
  frame.Cancel = Named(new QPushButton(QStringLiteral("Отмена"), dialog), "Button1");
  frame.Help = Named(new QPushButton(QStringLiteral("Справка"), dialog), helpName);
  return frame;
}

TVarListCopyMenu MakeVarListCopyMenu(QWidget* dialog, QLabel* label) {
  TVarListCopyMenu menu;
  QMenu* popup = Named(new QMenu(dialog), "PopupMenu1");
  menu.Menu = popup;
  menu.CopyType = Named(popup->addAction(QStringLiteral("Копировать тип")), "M_CopyType");
  Named(popup->addSeparator(), "N3");
  menu.CopyDefinePtrs = Named(
      popup->addAction(QStringLiteral("Копировать список (#define, только указатели)")),
      "M_CopyDefinePtrs");
  menu.CopyDefineData = Named(
      popup->addAction(QStringLiteral("Копировать список (#define, по возможности сами данные)")),
      "M_CopyDefineData");
  // Without this policy the label would not emit customContextMenuRequested.
  label->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu is the connection's context, so the connection ends with it. The position arrives in
  // label coordinates and has to be mapped to the screen; popup returns at once instead of waiting
  // for a choice.
  QObject::connect(label, &QLabel::customContextMenuRequested, popup,
                   [popup, label](const QPoint& at) { popup->popup(label->mapToGlobal(at)); });
  return menu;
}
