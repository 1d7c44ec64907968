#include "scheme/ui/var_edit_form.h"

#include <QAction>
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
#include "scheme/block_var_edit.h"
#include "variables/struct_var.h"
#include "variables/var_list_editing.h"

namespace {

QToolButton* VarEditToolButton(QWidget* parent, const char* name, const char* hint,
                               const QString& shortcut = QString()) {
  auto* button = Named(new QToolButton(parent), name);
  QString tip = QString::fromUtf8(hint);
  if (!shortcut.isEmpty()) tip += QStringLiteral(" (") + shortcut + QStringLiteral(")");
  button->setToolTip(tip);
  return button;
}

QCheckBox* VarEditCheck(QWidget* parent, const char* name, const char* hint) {
  auto* box = Named(new QCheckBox(parent), name);
  box->setToolTip(QString::fromUtf8(hint));
  return box;
}

}  // namespace

TVarEditForm::TVarEditForm(QWidget* owner, TVarNameCheck16 check16, TVarNameCheck8 check8,
                           int32_t /*editorValue*/, int32_t /*options*/, const char* caption,
                           TStringPairs* renames, TNotifyHolder** holder, TStructVar** structure)
    : QDialog(owner),
      NameCheck16(check16),
      NameCheck8(check8),
      structure_(structure),
      holder_(holder),
      renames_(renames) {
  GB_Variables = Named(new QGroupBox(QStringLiteral(" Переменные "), this), "GB_Variables");
  Label2 = Named(new QLabel(GB_Variables), "Label2");
  // Stands in for the variable list editor's grid until it is bound here.
  DrawGrid1 = Named(new QWidget(GB_Variables), "DrawGrid1");
  DrawGrid1->setMinimumSize(480, 24 * 8);
  const QString up = QKeySequence(Qt::CTRL | Qt::Key_Up).toString(QKeySequence::NativeText);
  const QString down = QKeySequence(Qt::CTRL | Qt::Key_Down).toString(QKeySequence::NativeText);
  B_Up = VarEditToolButton(GB_Variables, "B_Up", "Поменять местами с предыдущей", up);
  B_Down = VarEditToolButton(GB_Variables, "B_Down", "Поменять местами со следующей", down);
  B_Add = VarEditToolButton(GB_Variables, "B_Add", "Добавить переменную");
  B_Del = VarEditToolButton(GB_Variables, "B_Del", "Удалить переменную");
  Edit1 = Named(new QLineEdit(GB_Variables), "Edit1");
  Edit2 = Named(new QLineEdit(GB_Variables), "Edit2");
  Edit3 = Named(new QLineEdit(GB_Variables), "Edit3");
  Edit4 = Named(new QLineEdit(GB_Variables), "Edit4");
  Edit3->setFrame(false);
  Edit4->setFrame(false);
  ComboBox1 = Named(new QComboBox(GB_Variables), "ComboBox1");
  ComboBox1->setMaxVisibleItems(15);
  ComboBox2 = Named(new QComboBox(GB_Variables), "ComboBox2");
  ComboBox2->setMaxVisibleItems(12);
  ComboBox3 = Named(new QComboBox(GB_Variables), "ComboBox3");
  ComboBox3->setMaxVisibleItems(12);
  for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
                     static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit4),
                     static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox2),
                     static_cast<QWidget*>(ComboBox3)})
    w->hide();
  CB_Menu = VarEditCheck(GB_Variables, "CB_Menu", "Показывать переменную в меню создания связи");
  CB_Run = VarEditCheck(GB_Variables, "CB_Run", "Запускать модель блока при срабатывании связи");
  CB_ShowName = VarEditCheck(GB_Variables, "CB_ShowName", "Показывать имя переменной возле точки связи");
  CB_MultiConn = VarEditCheck(GB_Variables, "CB_MultiConn",
                              "Допускается присоединение нескольких связей к одному входу");
  Button4 = Named(new QPushButton(QStringLiteral("?"), GB_Variables), "Button4");
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button1");
  Button3 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button3");

  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  M_CopyType = Named(PopupMenu1->addAction(QStringLiteral("Копировать тип")), "M_CopyType");
  Named(PopupMenu1->addSeparator(), "N3");
  N2 = Named(PopupMenu1->addAction(
                 QStringLiteral("Копировать список (объявления указателей)")), "N2");
  N2->setVisible(false);
  M_CopyDefinePtrs = Named(PopupMenu1->addAction(QStringLiteral(
                               "Копировать список (#define, только указатели)")), "M_CopyDefinePtrs");
  M_CopyDefineData = Named(PopupMenu1->addAction(QStringLiteral(
                               "Копировать список (#define, по возможности сами данные)")),
                           "M_CopyDefineData");
  Named(PopupMenu1->addSeparator(), "N1");
  M_CopyDefinePtrsNums = Named(PopupMenu1->addAction(QStringLiteral(
      "Копировать список с номерами (#define, только указатели)")), "M_CopyDefinePtrsNums");
  M_CopyDefineDataNums = Named(PopupMenu1->addAction(QStringLiteral(
      "Копировать список с номерами (#define, по возможности сами данные)")),
                               "M_CopyDefineDataNums");
  Label2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Label2, &QLabel::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(Label2->mapToGlobal(at)); });

  auto* side = new QVBoxLayout();
  for (QWidget* w : {static_cast<QWidget*>(B_Up), static_cast<QWidget*>(B_Down),
                     static_cast<QWidget*>(B_Add), static_cast<QWidget*>(B_Del)})
    side->addWidget(w);
  side->addStretch();
  auto* checks = new QHBoxLayout();
  for (QWidget* w : {static_cast<QWidget*>(CB_Menu), static_cast<QWidget*>(CB_Run),
                     static_cast<QWidget*>(CB_ShowName), static_cast<QWidget*>(CB_MultiConn),
                     static_cast<QWidget*>(Button4)})
    checks->addWidget(w);
  checks->addStretch();
  auto* gridRow = new QHBoxLayout();
  gridRow->addWidget(DrawGrid1, 1);
  gridRow->addLayout(side);
  auto* groupLayout = new QVBoxLayout(GB_Variables);
  groupLayout->addWidget(Label2);
  groupLayout->addLayout(gridRow, 1);
  groupLayout->addLayout(checks);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  for (QPushButton* b : {Button2, Button1, Button3}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GB_Variables, 1);
  layout->addLayout(buttons);

  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
  connect(B_Up, &QToolButton::clicked, this, [this] { B_UpClick(); });
  connect(B_Down, &QToolButton::clicked, this, [this] { B_DownClick(); });
  connect(B_Add, &QToolButton::clicked, this, [this] { B_AddClick(); });
  connect(B_Del, &QToolButton::clicked, this, [this] { B_DelClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(M_CopyType, &QAction::triggered, this, [this] { CopyText(editor_->ListTypeString()); });
  connect(N2, &QAction::triggered, this, [this] { CopyText(editor_->PointerDeclarations()); });
  connect(M_CopyDefinePtrs, &QAction::triggered, this,
          [this] { CopyText(editor_->DefineList(false, false)); });
  connect(M_CopyDefineData, &QAction::triggered, this,
          [this] { CopyText(editor_->DefineList(true, false)); });
  connect(M_CopyDefinePtrsNums, &QAction::triggered, this,
          [this] { CopyText(editor_->DefineList(false, true)); });
  connect(M_CopyDefineDataNums, &QAction::triggered, this,
          [this] { CopyText(editor_->DefineList(true, true)); });

  TInterfaceGroupHolder texts;
  TranslateForm(texts, this, Button2, Button3, Button1);
  ApplyFormFonts(this, false);
  if (caption) setWindowTitle(QString::fromUtf8(caption));
  Button3->setVisible(HelpTopicAvailable != 0);

  editor_ = MakeVarListEditing(structure_ ? *structure_ : nullptr, true);
  Label2->setText(Utf8ToUStr(editor_->InfoText()));
  UpdateButtons();
}

TVarEditForm::~TVarEditForm() = default;

void TVarEditForm::UpdateButtons() {
  B_Up->setEnabled(editor_->CanMoveUp());
  B_Down->setEnabled(editor_->CanMoveDown());
  B_Del->setEnabled(editor_->CurrentRow() < editor_->RowCount());
  Label2->setText(Utf8ToUStr(editor_->InfoText()));
}

void TVarEditForm::CopyText(const std::string& text) {
  QGuiApplication::clipboard()->setText(Utf8ToUStr(text));
}

void TVarEditForm::Edit1Exit() {
  editor_->CommitName(UStrToUtf8(Edit1->text()));
  Button2->setEnabled(!editor_->HasNoVariables());
  UpdateButtons();
}

void TVarEditForm::B_UpClick() {
  editor_->MoveCurrentUp();
  UpdateButtons();
}

void TVarEditForm::B_DownClick() {
  editor_->MoveCurrentDown();
  UpdateButtons();
}

void TVarEditForm::B_AddClick() {
  editor_->InsertAtCurrent();
  UpdateButtons();
}

void TVarEditForm::B_DelClick() {
  editor_->DeleteCurrent();
  UpdateButtons();
}

void TVarEditForm::Button2Click() {
  AcceptBlockVarEdit(*editor_, structure_, holder_, windowTitle().toStdU16String());
  done(kIdOk);
}

void TVarEditForm::Button3Click() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_BlockVarEdit", 0);
  FocusButtonFallback(Button3, Button1);
}

void TVarEditForm::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::ControlModifier &&
      (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    QToolButton* button = event->key() == Qt::Key_Up ? B_Up : B_Down;
    if (button->isEnabled()) button->click();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier &&
      HelpTopicAvailable != 0) {
    Button3->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
