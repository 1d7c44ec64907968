/*
 * Edits a set of line styles in editing_, loaded from SchemeLineStyles() and handed back through
 * ApplyLineStyleEdit() on OK. The controls show one style at a time: StoreStyle() passes their
 * values to editing_, and ShowStyle() fills them from the selected row. Selecting, adding and
 * moving therefore store first, then change editing_ or the list, then show, or the last edits
 * would be lost or land on another style. The colour has no control that holds its value and is
 * kept in color_.
 */
#include "connections/ui/line_styles_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDropEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <string>

#include "connections/ui/appearance_spin_boxes.h"
#include "connections/ui/conn_appearance_preview.h"
#include "connections/ui/line_type_combo.h"
#include "connections/ui/form_help_key.h"
#include "connections/ui/paint_box.h"
#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/ui/line_style_items.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "scheme/ui/var_type_frame.h"

namespace {

QToolButton* StylesFormGlyph(QWidget* owner, const char* name, const char* glyph,
                             const QString& hint) {
  auto* b = Named(new QToolButton(owner), name);
  b->setText(QString::fromUtf8(glyph));
  b->setToolTip(hint);
  return b;
}

// The style list: a drag in it moves the dragged style to where it is
// dropped; drops from elsewhere are refused.
class TLineStylesList : public QListWidget {
 public:
  TLineStylesList(QWidget* parent, TLineStylesForm* form) : QListWidget(parent), form_(form) {
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
  }

 protected:
  void dropEvent(QDropEvent* event) override {
    if (event->source() != this) {
      event->ignore();
      return;
    }
    // itemAt() gives null over the empty space below the last row.
    QListWidgetItem* target = itemAt(event->position().toPoint());
    // The form moves the style itself; the list is filled again.
    event->setDropAction(Qt::IgnoreAction);
    // Accepting the event with IgnoreAction matters: after a reported MoveAction the view would
    // remove the dragged row by itself.
    event->accept();
    // With 4 styles, a drop on the third row passes 2 and a drop below the last one passes 4. Only
    // the target is passed, because pressing a row to drag it has already made it the current one.
    form_->ListBox1DragDrop(target ? row(target) : count());
  }

 private:
  TLineStylesForm* form_;
};

QSpinBox* StylesFormSpin(QWidget* owner, const char* name, int low) {
  auto* s = Named(new QSpinBox(owner), name);
  // The thickness starts at 1, while the dot and arrow sizes may be 0.
  s->setRange(low, 1000);
  return s;
}

// An arrow size field keeps only digits, and an emptied one shows "0" at
// once: left empty, the spin box would put its old size back on leaving
// and the style would keep it.
void StylesFormArrowField(QSpinBox* spin) {
  // QSpinBox gives no public access to its editor, so it is looked up as a child.
  QLineEdit* edit = spin->findChild<QLineEdit*>();
  if (!edit) return;
  QObject::connect(edit, &QLineEdit::textChanged, spin, [edit](const QString& typed) {
    const QString shown = Utf8ToUStr(LineStyleArrowFieldText(UStrToUtf8(typed)));
    // setText() emits textChanged again, so this handler runs once more on the corrected text. The
    // comparison ends that: "1a2" becomes "12", and the second pass finds nothing to change.
    if (shown != typed) edit->setText(shown);
  });
}

}  // namespace

TLineStylesForm::TLineStylesForm(QWidget* owner, TMacroBlock* root, const QString& stylesFile)
    : QDialog(owner), root_(root), stylesFile_(stylesFile) {
  setWindowTitle(QStringLiteral("Стили связей и шин"));
  CentreOnScreenWhenShown(this);
  GB_Styles = Named(new QGroupBox(QStringLiteral(" Стили "), this), "GB_Styles");
  ListBox1 = Named(new TLineStylesList(GB_Styles, this), "ListBox1");
  B_Up = StylesFormGlyph(GB_Styles, "B_Up", "▲", QStringLiteral("Поменять местами с предыдущим"));
  B_Down =
      StylesFormGlyph(GB_Styles, "B_Down", "▼", QStringLiteral("Поменять местами со следующим"));
  B_Name = StylesFormGlyph(GB_Styles, "B_Name", "…", QStringLiteral("Название стиля"));
  B_Add = StylesFormGlyph(GB_Styles, "B_Add", "+", QStringLiteral("Добавить стиль"));
  B_Delete = StylesFormGlyph(GB_Styles, "B_Delete", "×", QStringLiteral("Удалить стиль"));
  // As a child of the viewport the editor shares the coordinates of visualItemRect(), which
  // B_NameClick() uses to place it over the item.
  HiddenEdit = Named(new QLineEdit(ListBox1->viewport()), "HiddenEdit");
  HiddenEdit->hide();
  HiddenEdit->installEventFilter(this);

  GB_Appearance = Named(new QGroupBox(QStringLiteral(" Параметры "), this), "GB_Appearance");
  L_Type = Named(new QLabel(QStringLiteral("Тип"), GB_Appearance), "L_Type");
  ComboBox1 = Named(new QComboBox(GB_Appearance), "ComboBox1");
  FillLineTypeCombo(ComboBox1, false);
  L_Thickness = Named(new QLabel(QStringLiteral("Толщина"), GB_Appearance), "L_Thickness");
  UpDown1 = StylesFormSpin(GB_Appearance, "UpDown1", 1);
  L_Color = Named(new QLabel(QStringLiteral("Цвет"), GB_Appearance), "L_Color");
  BitBtn2 = Named(new QPushButton(GB_Appearance), "BitBtn2");
  L_DotSize = Named(new QLabel(QStringLiteral("Размер узла"), GB_Appearance), "L_DotSize");
  UpDown2 = StylesFormSpin(GB_Appearance, "UpDown2", 0);
  L_ArrowLength =
      Named(new QLabel(QStringLiteral("Длина стрелки"), GB_Appearance), "L_ArrowLength");
  UpDown4 = StylesFormSpin(GB_Appearance, "UpDown4", 0);
  L_ArrowSide = Named(new QLabel(QStringLiteral("Выступ стрелки"), GB_Appearance), "L_ArrowSide");
  UpDown5 = StylesFormSpin(GB_Appearance, "UpDown5", 0);
  StylesFormArrowField(UpDown4);
  StylesFormArrowField(UpDown5);
  PaintBox1 = Named(new TFormPaintBox(GB_Appearance, [this] { PaintPreview(); }), "PaintBox1");
  PaintBox1->setMinimumSize(200, 40);

  GB_Default = Named(new QGroupBox(QStringLiteral(" По умолчанию "), this), "GB_Default");
  RB_NotUsed = Named(new QRadioButton(QStringLiteral("Не используется"), GB_Default), "RB_NotUsed");
  RB_ForBuses = Named(new QRadioButton(QStringLiteral("Для шин"), GB_Default), "RB_ForBuses");
  RB_ForConns = Named(new QRadioButton(QStringLiteral("Для связей:"), GB_Default), "RB_ForConns");
  // Radio buttons exclude one another within one parent. The separate panel lets a type option
  // stay checked next to the choice between not used, buses and connections.
  auto* panel2 = Named(new QWidget(GB_Default), "Panel2");
  RB_AllTypes = Named(new QRadioButton(QStringLiteral("всех типов"), panel2), "RB_AllTypes");
  RB_Structures =
      Named(new QRadioButton(QStringLiteral("любых структур"), panel2), "RB_Structures");
  RB_Matrices = Named(new QRadioButton(QStringLiteral("любых матриц"), panel2), "RB_Matrices");
  RB_Type = Named(new QRadioButton(QStringLiteral("конкретного типа:"), panel2), "RB_Type");
  VarTypeFrame1 = Named(new TVarTypeFrame(panel2), "VarTypeFrame1");
  VarTypeFrame1->Init(false, true, 0, -1, std::string(), true, false);
  VarTypeFrame1->setMinimumSize(140, VarTypeFrame1->FullHeight());
  VarTypeFrame1->AutoWidth = true;
  CB_LinkToStyle =
      Named(new QCheckBox(QStringLiteral("Привязать к стилю"), GB_Default), "CB_LinkToStyle");

  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button3 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button3");
  B_Save = Named(new QPushButton(QStringLiteral("Сохранить"), this), "B_Save");
  Button5 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button5");
  ColorDialog1 = Named(new QColorDialog(this), "ColorDialog1");

  auto* listButtons = new QVBoxLayout();
  for (QToolButton* b : {B_Up, B_Down, B_Name, B_Add, B_Delete}) listButtons->addWidget(b);
  listButtons->addStretch(1);
  auto* stylesLayout = new QHBoxLayout(GB_Styles);
  stylesLayout->addWidget(ListBox1, 1);
  stylesLayout->addLayout(listButtons);
  auto* look = new QGridLayout(GB_Appearance);
  look->addWidget(L_Type, 0, 0);
  look->addWidget(ComboBox1, 0, 1);
  look->addWidget(L_Thickness, 1, 0);
  look->addWidget(UpDown1, 1, 1);
  look->addWidget(L_Color, 2, 0);
  look->addWidget(BitBtn2, 2, 1);
  look->addWidget(L_DotSize, 3, 0);
  look->addWidget(UpDown2, 3, 1);
  look->addWidget(L_ArrowLength, 4, 0);
  look->addWidget(UpDown4, 4, 1);
  look->addWidget(L_ArrowSide, 5, 0);
  look->addWidget(UpDown5, 5, 1);
  look->addWidget(PaintBox1, 6, 0, 1, 2);
  auto* types = new QGridLayout(panel2);
  types->addWidget(RB_AllTypes, 0, 0);
  types->addWidget(RB_Structures, 1, 0);
  types->addWidget(RB_Matrices, 2, 0);
  types->addWidget(RB_Type, 3, 0);
  types->addWidget(VarTypeFrame1, 0, 1, 5, 1, Qt::AlignTop);
  // The empty fifth row takes the spare height, so the four options stay together at the top
  // beside the taller type frame.
  types->setRowStretch(4, 1);
  types->setContentsMargins(0, 0, 0, 0);
  types->setVerticalSpacing(2);
  look->setVerticalSpacing(2);
  look->setContentsMargins(6, 4, 6, 4);
  // The defaults in two columns under the list and the parameters: the
  // choices on the left, the connection types they narrow on the right, so
  // that the dialog keeps its own height.
  auto* defaults = new QHBoxLayout(GB_Default);
  auto* choices = new QVBoxLayout();
  choices->setSpacing(2);
  choices->addWidget(RB_NotUsed);
  choices->addWidget(RB_ForBuses);
  choices->addWidget(RB_ForConns);
  choices->addWidget(CB_LinkToStyle);
  choices->addStretch(1);
  defaults->addLayout(choices);
  defaults->addWidget(panel2, 1);
  auto* upper = new QHBoxLayout();
  upper->addWidget(GB_Styles, 1);
  upper->addWidget(GB_Appearance);
  auto* top = new QVBoxLayout();
  top->setSpacing(4);
  top->addLayout(upper, 1);
  top->addWidget(GB_Default);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(B_Save);
  bottom->addStretch(1);
  bottom->addWidget(Button2);
  bottom->addWidget(Button3);
  bottom->addWidget(Button5);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(4);
  layout->addLayout(top, 1);
  layout->addLayout(bottom);
  resize(585, 438);

  // This signal also comes for changes made by code, which is why FillList() blocks it.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { B_NameClick(); });
  connect(B_Name, &QToolButton::clicked, this, [this] { B_NameClick(); });
  connect(B_Add, &QToolButton::clicked, this, [this] { B_AddClick(); });
  connect(B_Delete, &QToolButton::clicked, this, [this] { B_DeleteClick(); });
  connect(B_Up, &QToolButton::clicked, this, [this] { B_UpClick(); });
  connect(B_Down, &QToolButton::clicked, this, [this] { B_DownClick(); });
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
    EnableControls();
    PaintBox1->update();
  });
  // A changed value only repaints the preview, which reads the controls directly. The style
  // receives it at the next StoreStyle().
  for (QSpinBox* s : {UpDown1, UpDown2, UpDown4, UpDown5})
    connect(s, &QSpinBox::valueChanged, this, [this] { PaintBox1->update(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    ExecColorDialogForButton(ColorDialog1, BitBtn2, color_);
    PaintBox1->update();
  });
  for (QRadioButton* r : {RB_NotUsed, RB_ForBuses, RB_AllTypes, RB_Structures, RB_Matrices, RB_Type})
    connect(r, &QRadioButton::clicked, this, [this] { EnableControls(); });
  connect(RB_ForConns, &QRadioButton::clicked, this, [this] { RB_ForConnsClick(); });
  connect(B_Save, &QPushButton::clicked, this, [this] { B_SaveClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  // Cancel skips ApplyLineStyleEdit(), so the edits are dropped. A file already written with
  // B_Save stays written.
  connect(Button3, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, Button5, Button3);
  ApplyFormFonts(this, false);
  // Alt with an arrow key moves the dialog whichever control has the focus.
  MoveFormByAltArrowsFromAnyControl(this);
  // Hiding the button also switches F1 off, since keyPressEvent() passes its visibility on as
  // helpShown.
  Button5->setVisible(HelpTopicAvailable != 0);

  editing_.Load(SchemeLineStyles());
  // The list must be filled before ShowStyle(), which takes its row from the list and not from
  // editing_.Current.
  FillList();
  // Current is negative when there is no style to edit, and the controls then stay disabled.
  if (editing_.Current >= 0) {
    ShowStyle();
  } else {
    DisableControls();
  }
  UpdateListButtons();
}

// Rebuilds the names from editing_ and selects the row of editing_.Current again; -1 selects
// nothing. Callers change editing_ first and call ShowStyle() afterwards, because the blocked
// signals leave the other controls as they were.
void TLineStylesForm::FillList() {
  const int32_t keep = editing_.Current;
  QStringList names;
  editing_.Styles.ListNames(names);
  {
    // Clearing and refilling change the current row. Without the blocker ListBox1Click() would run
    // in between and store the controls into a style while the list is half built.
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    ListBox1->addItems(names);
    ListBox1->setCurrentRow(keep);
  }
  editing_.Current = keep;
}

TLineStyleControls TLineStylesForm::Controls() const {
  TLineStyleControls c;
  // The cast assigns only the appearance part of c; the remaining fields are filled in below.
  static_cast<TAppearanceControls&>(c) = SpinBoxes().Read(color_);
  // 0 is not used, 1 is for buses and 2 is for connections, the same numbers ShowStyle() reads
  // back.
  c.DefaultKind = RB_ForBuses->isChecked() ? 1 : RB_ForConns->isChecked() ? 2 : 0;
  // -1 means that no type option is checked, a state ShowStyle() can leave behind.
  c.TypeKind = RB_AllTypes->isChecked()     ? 0
               : RB_Structures->isChecked() ? 1
               : RB_Matrices->isChecked()   ? 2
               : RB_Type->isChecked()       ? 3
                                            : -1;
  // The type is read whatever option is checked, but ShowStyle() puts it back only for TypeKind 3.
  VarTypeFrame1->GetTypeText(c.TypeLetters, c.StructName);
  c.Linked = CB_LinkToStyle->isChecked();
  return c;
}

void TLineStylesForm::ShowStyle() {
  const int32_t row = ListBox1->currentRow();
  if (row < 0) return;
  const TLineStyleControls c = editing_.ShowStyle(row);
  // The colour is set before the button glyph and the preview are drawn, as both use color_.
  color_ = c.Color;
  // Change signals raised from here on reach handlers that only repaint or set enabling, so a
  // half-filled set of controls is not stored.
  SpinBoxes().Show(c);
  SetColorButtonGlyph(BitBtn2, 30, 12, color_);
  RB_NotUsed->setChecked(c.DefaultKind == 0);
  RB_ForBuses->setChecked(c.DefaultKind == 1);
  RB_ForConns->setChecked(c.DefaultKind == 2);
  // The type options form their own group: clear them all first.
  for (QRadioButton* r : {RB_AllTypes, RB_Structures, RB_Matrices, RB_Type}) {
    // An auto-exclusive group does not let its checked button be unchecked, so the rule is lifted
    // for a moment. With a TypeKind of -1 all four then stay clear instead of keeping the previous
    // style's option.
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
  if (c.TypeKind == 0) RB_AllTypes->setChecked(true);
  if (c.TypeKind == 1) RB_Structures->setChecked(true);
  if (c.TypeKind == 2) RB_Matrices->setChecked(true);
  if (c.TypeKind == 3) RB_Type->setChecked(true);
  CB_LinkToStyle->setChecked(c.Linked);
  if (c.TypeKind == 3) {
    VarTypeFrame1->SetTypeText(c.TypeLetters, c.StructName);
  } else {
    // Otherwise the frame would go on showing the type of the style displayed before.
    VarTypeFrame1->Reset();
  }
  PaintBox1->update();
  // This comes last because it reads the controls back to decide what is enabled.
  EnableControls();
}

// Must run while the controls still show the style being left and before editing_.Current moves
// on.
void TLineStylesForm::StoreStyle() { editing_.StoreStyle(Controls()); }

// First undoes DisableControls() for the controls that any style can use, then sets the type
// options, the type chooser and the link mark by the choices made.
void TLineStylesForm::EnableControls() {
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, UpDown1, BitBtn2, UpDown2, UpDown4,
                                                    UpDown5, RB_NotUsed, RB_ForBuses, RB_ForConns})
    w->setEnabled(true);
  // Read from the widgets and not from the stored style, so a click takes effect before anything
  // is stored.
  const TLineStyleControls c = Controls();
  for (QRadioButton* r : {RB_AllTypes, RB_Structures, RB_Matrices, RB_Type})
    r->setEnabled(LineStyleTypeOptionsEnabled(c));
  VarTypeFrame1->setEnabled(LineStyleTypeChooserEnabled(c));
  CB_LinkToStyle->setEnabled(LineStyleLinkEnabled(c));
}

void TLineStylesForm::DisableControls() {
  for (QWidget* w : std::initializer_list<QWidget*>{
           ComboBox1, UpDown1, BitBtn2, UpDown2, UpDown4, UpDown5, RB_NotUsed, RB_ForBuses,
           RB_ForConns, RB_AllTypes, RB_Structures, RB_Matrices, RB_Type, VarTypeFrame1,
           CB_LinkToStyle})
    w->setEnabled(false);
  // PaintPreview() returns at once without a current style, so this repaint draws no preview.
  PaintBox1->update();
}

// B_Add is left out: it stays enabled, so a new style can be added after the last one is deleted.
void TLineStylesForm::UpdateListButtons() {
  B_Up->setEnabled(editing_.UpEnabled());
  B_Down->setEnabled(editing_.DownEnabled());
  B_Name->setEnabled(editing_.NameEnabled());
  B_Delete->setEnabled(editing_.DeleteEnabled());
}

// The list already stands on the new row here, while editing_ still refers to the old style. Going
// from row 0 to row 2 stores the controls into style 0 and then shows style 2.
void TLineStylesForm::ListBox1Click() {
  StoreStyle();
  ShowStyle();
  UpdateListButtons();
}

void TLineStylesForm::B_NameClick() {
  QListWidgetItem* item = ListBox1->currentItem();
  if (!item) return;
  const QRect r = ListBox1->visualItemRect(item);
  // The editor takes the full width of the list, so a name longer than the old one has room, and
  // is 4 pixels higher than the row.
  HiddenEdit->setGeometry(r.left(), r.top(), ListBox1->viewport()->width(), r.height() + 4);
  HiddenEdit->setText(item->text());
  // Enter in the editor must not press OK.
  Button2->setDefault(false);
  renaming_ = true;
  HiddenEdit->show();
  HiddenEdit->setFocus();
}

// Ends the renaming begun by B_NameClick(). Enter and loss of focus commit the name, Escape drops
// it.
void TLineStylesForm::FinishRename(bool commit) {
  if (!renaming_) return;
  // Cleared before hide(), because hiding the focused editor sends FocusOut and so calls this
  // method again with commit set. The check above stops that second call; without it Escape would
  // commit the name.
  renaming_ = false;
  HiddenEdit->hide();
  Button2->setDefault(true);
  QListWidgetItem* item = ListBox1->currentItem();
  if (!commit || !item) return;
  StoreStyle();
  const std::string name = UStrToUtf8(HiddenEdit->text());
  switch (editing_.RenameCurrent(name)) {
    case TLineStyleRenameResult::Renamed:
      // The item changes only after a successful rename. In the other cases the list keeps the old
      // name, and the editor is already closed.
      item->setText(HiddenEdit->text());
      break;
    case TLineStyleRenameResult::NameExists: {
      const char* const placeholders[] = {"%NAME", name.c_str(), nullptr};
      const std::u16string caption = windowTitle().toStdU16String();
      MessageBoxByKeyFmtCaption(kMbIconWarning, "StyleNameExists",
                                u"Стиль с именем \"%NAME\" уже есть в наборе", caption.c_str(),
                                placeholders);
      break;
    }
    case TLineStyleRenameResult::Unchanged:
      break;
  }
}

bool TLineStylesForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == HiddenEdit) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        FinishRename(true);
        // Returning true keeps the key from going any further; an Escape that reached the dialog
        // would close it.
        return true;
      }
      if (key == Qt::Key_Escape) {
        FinishRename(false);
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      // The event is not consumed here, so the editor still handles its own loss of focus.
      FinishRename(true);
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The edits go into the old style before Add() changes the set. FillList() then selects the row of
// editing_.Current, from which ShowStyle() fills the controls.
void TLineStylesForm::B_AddClick() {
  StoreStyle();
  editing_.Add(GeneralWord(gwNewConnStyleName).toStdString());
  FillList();
  ShowStyle();
  UpdateListButtons();
}

// There is no StoreStyle() here, since the values in the controls belong to the style about to go.
void TLineStylesForm::B_DeleteClick() {
  const TLineStyleItem* s = editing_.Styles.Item(editing_.Current);
  if (!s) return;
  const std::u16string caption = windowTitle().toStdU16String();
  // The placeholder points into the style's own name, so it may be used only before
  // DeleteCurrent().
  const char* const placeholders[] = {"%NAME", s->Name.c_str(), nullptr};
  if (MessageBoxByKeyFmtCaption(kMbYesNo | kMbIconQuestion, "DeleteConnStyle",
                                u"Удалить стиль \"%NAME\"?", caption.c_str(),
                                placeholders) != kIdYes)
    return;
  editing_.DeleteCurrent();
  FillList();
  // After the last style is deleted there is no row to show.
  if (editing_.Current < 0) {
    DisableControls();
  } else {
    ShowStyle();
  }
  UpdateListButtons();
}

void TLineStylesForm::B_UpClick() {
  StoreStyle();
  // From row 2 the target is 1. The list is refilled only when MoveCurrent() reports a move.
  if (editing_.MoveCurrent(editing_.Current - 1)) FillList();
  ShowStyle();
  UpdateListButtons();
}

// Called by the list's dropEvent() with the row under the drop, or the number of rows for a drop
// below the last one. It moves the current style.
void TLineStylesForm::ListBox1DragDrop(int32_t target) {
  StoreStyle();
  if (editing_.MoveCurrent(target)) FillList();
  ShowStyle();
  UpdateListButtons();
}

void TLineStylesForm::B_DownClick() {
  StoreStyle();
  if (editing_.MoveCurrent(editing_.Current + 1)) FillList();
  ShowStyle();
  UpdateListButtons();
}

void TLineStylesForm::RB_ForConnsClick() {
  // A style shown with a TypeKind of -1 has no type option checked, so choosing connections falls
  // back to all types. An option already checked is kept.
  if (!RB_AllTypes->isChecked() && !RB_Structures->isChecked() && !RB_Matrices->isChecked() &&
      !RB_Type->isChecked())
    RB_AllTypes->setChecked(true);
  EnableControls();
}

// Writes the styles file only: the dialog stays open and the scheme's styles are left as they are
// until OK.
void TLineStylesForm::B_SaveClick() {
  StoreStyle();
  const std::u16string caption = windowTitle().toStdU16String();
  if (MessageBoxByKey("SaveStylesAsDefaultAsk", u"Сохранить стили в качестве набора по умолчанию?",
                      caption.c_str(), kMbYesNo | kMbIconQuestion) != kIdYes)
    return;
  // Override cursors form a stack, so this call needs its matching restore after the save.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SaveStylesFile(editing_.Styles, stylesFile_);
  QApplication::restoreOverrideCursor();
}

void TLineStylesForm::Button2Click() {
  StoreStyle();
  // Without a scheme the styles can be kept only in the file. Declining returns before done(), so
  // the dialog stays open with its edits.
  if (!root_) {
    const std::u16string caption = windowTitle().toStdU16String();
    if (MessageBoxByKey("SaveStylesWithoutSchemeAsk",
                        u"Схема сейчас не загружена, поэтому сохранить стили можно только в "
                        u"качестве набора по умолчанию. Сохранить?",
                        caption.c_str(), kMbYesNo | kMbIconQuestion) != kIdYes)
      return;
    SaveStylesFile(editing_.Styles, stylesFile_);
  }
  // Reached with or without a scheme, so root_ may be null here.
  ApplyLineStyleEdit(SchemeLineStyles(), editing_.Styles, root_);
  done(kIdOk);
}

void TLineStylesForm::closeEvent(QCloseEvent* event) {
  // This only brings editing_ up to date; closing the window does not apply the styles.
  StoreStyle();
  QDialog::closeEvent(event);
}

void TLineStylesForm::PaintPreview() {
  // Checked before the painter is created, as there is nothing to draw without a style.
  if (editing_.Current < 0) return;
  QPainter p(PaintBox1);
  // The live controls are read, so the preview also shows values not yet stored.
  PaintConnAppearancePreview(p, PaintBox1->width(), PaintBox1->height(), SpinBoxes().Read(color_));
}

TAppearanceSpinBoxes TLineStylesForm::SpinBoxes() const {
  // The order has to match the fields of TAppearanceSpinBoxes. The four spin boxes share one type,
  // so the compiler would accept two of them swapped.
  return {ComboBox1, UpDown1, UpDown2, UpDown4, UpDown5};
}

void TLineStylesForm::Button5Click() {
  // Noted before help opens. Focus moves to Cancel only if the help button had it; after F1
  // pressed in another control it is left alone.
  const bool hadFocus = Button5->hasFocus();
  OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_LineStyles", 0);
  if (hadFocus) Button3->setFocus();
}

void TLineStylesForm::keyPressEvent(QKeyEvent* event) {
  if (HandleFormHelpKey(event, Button5->isVisible(), [this] { Button5Click(); })) return;
  QDialog::keyPressEvent(event);
}
