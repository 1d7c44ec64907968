#include "variables/ui/struct_edit_form.h"

#include <QAction>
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
#include "variables/struct_var.h"
#include "variables/var_list_editing.h"

namespace {

constexpr int32_t kStructFormHideNameRow = 0x2000;

QToolButton* StructFormToolButton(QWidget* parent, const char* name, const QString& hint,
                                  const QString& shortcut = QString()) {
  auto* button = Named(new QToolButton(parent), name);
  button->setToolTip(shortcut.isEmpty() ? hint : hint + QStringLiteral(" (") + shortcut +
                                                     QStringLiteral(")"));
  return button;
}

}  // namespace

TStructEditForm::TStructEditForm(QWidget* owner, TStructTypeNameCheck16 typeCheck16,
                                 TStructTypeNameCheck8 typeCheck8, const char* caption,
                                 int32_t /*editorValue*/, int32_t options, TStructVar** target,
                                 bool usedByBuses, bool usedInBlocks, const std::string& typeName)
    : QDialog(owner), Logic(typeName, usedInBlocks, usedByBuses, target) {
  setWindowTitle(QStringLiteral("Структура"));
  L_Name = Named(new QLabel(QStringLiteral("Имя:"), this), "L_Name");
  E_Name = Named(new QLineEdit(this), "E_Name");
  E_Name->setToolTip(QStringLiteral("Название типа структуры"));
  E_Name->setMaxLength(20);
  Label2 = Named(new QLabel(this), "Label2");
  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  M_CopyType = Named(PopupMenu1->addAction(QStringLiteral("Копировать тип")), "M_CopyType");
  Named(PopupMenu1->addSeparator(), "N3");
  M_CopyDefinePtrs = Named(
      PopupMenu1->addAction(QStringLiteral("Копировать список (#define, только указатели)")),
      "M_CopyDefinePtrs");
  M_CopyDefineData = Named(PopupMenu1->addAction(QStringLiteral(
                               "Копировать список (#define, по возможности сами данные)")),
                           "M_CopyDefineData");
  Label2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Label2, &QLabel::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(Label2->mapToGlobal(at)); });

  GB_Variables = Named(new QGroupBox(QStringLiteral(" Переменные "), this), "GB_Variables");
  // Stands in for the variable list editor's grid until it is bound here.
  DrawGrid1 = Named(new QWidget(GB_Variables), "DrawGrid1");
  DrawGrid1->setMinimumSize(360, 24 * 6);
  const QString up = QKeySequence(Qt::CTRL | Qt::Key_Up).toString(QKeySequence::NativeText);
  const QString down = QKeySequence(Qt::CTRL | Qt::Key_Down).toString(QKeySequence::NativeText);
  B_Up = StructFormToolButton(GB_Variables, "B_Up", QStringLiteral("Поменять местами с предыдущей"), up);
  B_Down = StructFormToolButton(GB_Variables, "B_Down", QStringLiteral("Поменять местами со следующей"), down);
  B_Add = StructFormToolButton(GB_Variables, "B_Add", QStringLiteral("Добавить переменную"));
  B_Del = StructFormToolButton(GB_Variables, "B_Del", QStringLiteral("Удалить переменную"));
  Edit1 = Named(new QLineEdit(GB_Variables), "Edit1");
  Edit2 = Named(new QLineEdit(GB_Variables), "Edit2");
  Edit3 = Named(new QLineEdit(GB_Variables), "Edit3");
  Edit4 = Named(new QLineEdit(GB_Variables), "Edit4");
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->hide();
  Edit3->setFrame(false);
  Edit4->setFrame(false);
  ComboBox1 = Named(new QComboBox(GB_Variables), "ComboBox1");
  ComboBox1->setMaxVisibleItems(12);
  ComboBox1->hide();
  Button4 = Named(new QPushButton(QStringLiteral("?"), GB_Variables), "Button4");
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button1");
  Button5 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button5");

  auto* side = new QVBoxLayout();
  for (QWidget* w : {static_cast<QWidget*>(B_Up), static_cast<QWidget*>(B_Down),
                     static_cast<QWidget*>(B_Add), static_cast<QWidget*>(B_Del),
                     static_cast<QWidget*>(Button4)})
    side->addWidget(w);
  side->addStretch();
  auto* groupLayout = new QHBoxLayout(GB_Variables);
  groupLayout->addWidget(DrawGrid1, 1);
  groupLayout->addLayout(side);
  auto* nameRow = new QHBoxLayout();
  nameRow->addWidget(L_Name);
  nameRow->addWidget(E_Name, 1);
  nameRow->addWidget(Label2);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(Button5);
  buttons->addStretch();
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addWidget(GB_Variables, 1);
  layout->addLayout(buttons);

  connect(E_Name, &QLineEdit::textChanged, this, [this] { E_NameChange(); });
  connect(E_Name, &QLineEdit::editingFinished, this, [this] { E_NameExit(); });
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
  connect(B_Up, &QToolButton::clicked, this, [this] { B_UpClick(); });
  connect(B_Down, &QToolButton::clicked, this, [this] { B_DownClick(); });
  connect(B_Add, &QToolButton::clicked, this, [this] { B_AddClick(); });
  connect(B_Del, &QToolButton::clicked, this, [this] { B_DelClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(M_CopyType, &QAction::triggered, this, [this] { M_CopyTypeClick(); });
  connect(M_CopyDefinePtrs, &QAction::triggered, this, [this] {
    QGuiApplication::clipboard()->setText(Utf8ToUStr(editor_->DefineList(false, false)));
  });
  connect(M_CopyDefineData, &QAction::triggered, this, [this] {
    QGuiApplication::clipboard()->setText(Utf8ToUStr(editor_->DefineList(true, false)));
  });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, Button5, Button1);
  ApplyFormFonts(this, false);
  Button5->setVisible(HelpTopicAvailable != 0);

  Logic.TypeNameCheck16 = typeCheck16;
  Logic.TypeNameCheck8 = typeCheck8;
  if (Logic.VariableSetMode && caption) setWindowTitle(QString::fromUtf8(caption));
  Logic.Caption = windowTitle().toStdU16String();
  if (options & kStructFormHideNameRow) {
    for (QWidget* w : {static_cast<QWidget*>(E_Name), static_cast<QWidget*>(L_Name),
                       static_cast<QWidget*>(Label2)})
      w->hide();
  }
  editor_ = MakeVarListEditing(Logic.ShownStructure(), false);
  Label2->setText(Utf8ToUStr(editor_->InfoText()));
  E_Name->setText(Utf8ToUStr(Logic.OriginalName));
  UpdateButtons();
}

TStructEditForm::~TStructEditForm() = default;

void TStructEditForm::UpdateButtons() {
  Button2->setEnabled(E_Name->isHidden() || !E_Name->text().isEmpty());
  B_Up->setEnabled(editor_->CanMoveUp());
  B_Down->setEnabled(editor_->CanMoveDown());
  B_Del->setEnabled(editor_->CurrentRow() < editor_->RowCount());
}

void TStructEditForm::E_NameChange() { UpdateButtons(); }

void TStructEditForm::E_NameExit() {
  if (Logic.CheckNameOnExit(UStrToUtf8(E_Name->text())) !=
      TStructTypeEditor::TNameVerdict::Accepted) {
    E_Name->setText(Utf8ToUStr(Logic.OriginalName));
    E_Name->setFocus();
  }
  UpdateButtons();
}

void TStructEditForm::Edit1Exit() {
  editor_->CommitName(UStrToUtf8(Edit1->text()));
  UpdateButtons();
}

void TStructEditForm::B_UpClick() {
  editor_->MoveCurrentUp();
  UpdateButtons();
}

void TStructEditForm::B_DownClick() {
  editor_->MoveCurrentDown();
  UpdateButtons();
}

void TStructEditForm::B_AddClick() {
  editor_->InsertAtCurrent();
  UpdateButtons();
}

void TStructEditForm::B_DelClick() {
  editor_->DeleteCurrent();
  UpdateButtons();
}

void TStructEditForm::Button2Click() {
  if (Logic.Confirm(UStrToUtf8(E_Name->text()), !E_Name->isHidden(),
                    [this] { return editor_->BuildStruct(); }))
    done(kIdOk);
}

void TStructEditForm::Button5Click() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_StructEdit", 0);
  FocusButtonFallback(Button5, Button1);
}

void TStructEditForm::M_CopyTypeClick() {
  QGuiApplication::clipboard()->setText(Utf8ToUStr(editor_->ListTypeString()));
}

void TStructEditForm::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::ControlModifier &&
      (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    QToolButton* button = event->key() == Qt::Key_Up ? B_Up : B_Down;
    if (button->isEnabled()) button->click();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier &&
      Button5->isVisible()) {
    Button5->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
