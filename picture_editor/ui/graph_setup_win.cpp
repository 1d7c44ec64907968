/*
 * Builds the picture editor's setup dialog, fills it from a TPicEditSetup and writes the choices
 * back. While the dialog is open, edits live in the widgets and in the four pending colours; the
 * caller's setup is written only in Button2Click. The undo capacity travels separately, in as a
 * number and out through a callback. ShowPicEditSetupDialog wraps creation, the modal run and the
 * result.
 */
#include "picture_editor/ui/graph_setup_win.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/auto_workspace.h"
#include "pictures/item_dialog_rules.h"
#include "picture_editor/pic_edit_settings.h"
#include "pictures/ui/dialog_text_values.h"
#include "foundation/ui/edit_up_down.h"
#include "platform/ui/form_conventions.h"

namespace {

// The caption is decoded as UTF-8 because the literals are Cyrillic. The colour swatch is not set
// here: the constructor adds it once the colours have been read.
QPushButton* SetupColorButton(QWidget* owner, const char* name, const char* text) {
  auto* button = Named(new QPushButton(QString::fromUtf8(text), owner), name);
  return button;
}

QGroupBox* SetupGroup(QWidget* owner, const char* name, const char* title) {
  return Named(new QGroupBox(QString::fromUtf8(title), owner), name);
}

}  // namespace

// Works in a fixed order: widgets and layouts, then signal connections, then FinishConstruction,
// and the initial values last. The setup is held by reference and must outlive the dialog.
TGraphSetupWin::TGraphSetupWin(QWidget* owner, TPicEditSetup& editor, TGraphContainer* picture,
                               int32_t undoCapacity, std::function<void(int32_t)> setUndoCapacity)
    : TPictureDialog(owner, "GraphSetupWin", "Настройка параметров", "m_PicEditSetup"),
      editor_(editor),
      picture_(picture),
      undoCapacity_(undoCapacity),
      setUndoCapacity_(std::move(setUndoCapacity)) {
  PageControl1 = MakePages();
  Tab_Workspace = AddPage(PageControl1, "Tab_Workspace", "Рабочее поле и разметка");
  Tab_Undo = AddPage(PageControl1, "Tab_Undo", "Отмена операций");

  QGroupBox* grid = SetupGroup(Tab_Workspace, "GB_Grid", " Сетка ");
  Edit1 = Named(new QLineEdit(grid), "Edit1");
  UpDown1 = Named(new QSpinBox(grid), "UpDown1");
  // The range has to be set before the value: a QSpinBox starts with 0 to 99, so a grid step of
  // 500 would otherwise be cut to 99.
  UpDown1->setRange(kPicEditGridStepMin, kPicEditGridStepMax);
  Edit2 = Named(new QLineEdit(grid), "Edit2");
  UpDown2 = Named(new QSpinBox(grid), "UpDown2");
  UpDown2->setRange(kPicEditGridStepMin, kPicEditGridStepMax);
  BitBtn1 = SetupColorButton(grid, "BitBtn1", "Цвет сетки");
  CB_ShowGrid = Named(new QCheckBox(QStringLiteral("Показывать сетку"), grid), "CB_ShowGrid");
  CB_SnapToGrid =
      Named(new QCheckBox(QStringLiteral("Привязывать к сетке"), grid), "CB_SnapToGrid");
  // Columns 0 to 2 hold caption, edit and up-down, and column 4 the colour button and check boxes.
  // Column 3 is left free for the unit labels, which are added further down.
  auto* gridLayout = new QGridLayout(grid);
  gridLayout->addWidget(new QLabel(QStringLiteral("По горизонтали"), grid), 0, 0);
  gridLayout->addWidget(Edit1, 0, 1);
  gridLayout->addWidget(UpDown1, 0, 2);
  gridLayout->addWidget(new QLabel(QStringLiteral("По вертикали"), grid), 1, 0);
  gridLayout->addWidget(Edit2, 1, 1);
  gridLayout->addWidget(UpDown2, 1, 2);
  gridLayout->addWidget(BitBtn1, 0, 4);
  gridLayout->addWidget(CB_ShowGrid, 1, 4);
  gridLayout->addWidget(CB_SnapToGrid, 2, 4);

  QGroupBox* axes = SetupGroup(Tab_Workspace, "GB_Axes", " Координатные оси ");
  BitBtn3 = SetupColorButton(axes, "BitBtn3", "Цвет осей");
  CB_ShowAxes = Named(new QCheckBox(QStringLiteral("Показывать оси"), axes), "CB_ShowAxes");
  auto* axesLayout = new QVBoxLayout(axes);
  axesLayout->addWidget(BitBtn3);
  axesLayout->addWidget(CB_ShowAxes);

  QGroupBox* centers = SetupGroup(Tab_Workspace, "GB_Centers", " Центры ");
  BitBtn4 = SetupColorButton(centers, "BitBtn4", "Цвет центров");
  CB_ShowCenters =
      Named(new QCheckBox(QStringLiteral("Показывать центры"), centers), "CB_ShowCenters");
  auto* centersLayout = new QVBoxLayout(centers);
  centersLayout->addWidget(BitBtn4);
  centersLayout->addWidget(CB_ShowCenters);

  QGroupBox* area = SetupGroup(Tab_Workspace, "GB_Workspace", " Рабочее поле ");
  Edit3 = Named(new QLineEdit(area), "Edit3");
  Edit4 = Named(new QLineEdit(area), "Edit4");
  B_WorkspaceAuto = Named(new QPushButton(QStringLiteral("Авто"), area), "B_WorkspaceAuto");
  BitBtn2 = SetupColorButton(area, "BitBtn2", "Фон");
  L_pixels = Named(new QLabel(QStringLiteral("точек"), area), "L_pixels");
  // Label3 and Label9 belong to the grid group although they are created among the work-area
  // widgets; they go into the column kept free in gridLayout.
  Label3 = Named(new QLabel(QStringLiteral("точек"), grid), "Label3");
  Label9 = Named(new QLabel(QStringLiteral("точек"), grid), "Label9");
  Label12 = Named(new QLabel(QStringLiteral("точек"), area), "Label12");
  gridLayout->addWidget(Label3, 0, 3);
  gridLayout->addWidget(Label9, 1, 3);
  auto* areaLayout = new QGridLayout(area);
  areaLayout->addWidget(new QLabel(QStringLiteral("Ширина"), area), 0, 0);
  areaLayout->addWidget(Edit3, 0, 1);
  areaLayout->addWidget(L_pixels, 0, 2);
  areaLayout->addWidget(new QLabel(QStringLiteral("Высота"), area), 1, 0);
  areaLayout->addWidget(Edit4, 1, 1);
  areaLayout->addWidget(Label12, 1, 2);
  areaLayout->addWidget(B_WorkspaceAuto, 0, 3);
  areaLayout->addWidget(BitBtn2, 1, 3);

  auto* workspace = new QGridLayout(Tab_Workspace);
  workspace->addWidget(grid, 0, 0, 1, 2);
  workspace->addWidget(axes, 1, 0);
  workspace->addWidget(centers, 1, 1);
  workspace->addWidget(area, 2, 0, 1, 2);

  L_UndoLevels = Named(new QLabel(QStringLiteral("Число уровней отмены:"), Tab_Undo),
                       "L_UndoLevels");
  Edit5 = Named(new QLineEdit(Tab_Undo), "Edit5");
  UpDown3 = Named(new QSpinBox(Tab_Undo), "UpDown3");
  // Here 0 is allowed, unlike for the grid steps, and the upper bound is the one Load checks
  // UndoBufferSize against.
  UpDown3->setRange(0, kPicEditUndoCapacityMax);
  auto* undo = new QHBoxLayout(Tab_Undo);
  undo->addWidget(L_UndoLevels);
  undo->addWidget(Edit5);
  undo->addWidget(UpDown3);
  undo->addStretch();

  // One colour dialog serves all four colour buttons; each click handler passes its own button and
  // pending colour.
  ColorDialog1 = Named(new QColorDialog(this), "ColorDialog1");
  QBoxLayout* buttons = ButtonRow();
  auto* form = new QVBoxLayout(this);
  form->addWidget(PageControl1);
  form->addLayout(buttons);

  // Pairs each edit with its up-down. Edit3 and Edit4 have no up-down, so the work-area size is
  // not held to a range in this dialog.
  LinkEditUpDown(Edit1, UpDown1);
  LinkEditUpDown(Edit2, UpDown2);
  LinkEditUpDown(Edit5, UpDown3);
  // editingFinished comes on Return or when the field loses focus, so a text is tidied after
  // typing and not at each keystroke.
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
  connect(Edit2, &QLineEdit::editingFinished, this, [this] { Edit2Exit(); });
  connect(Edit3, &QLineEdit::editingFinished, this, [this] { Edit3Exit(); });
  connect(Edit4, &QLineEdit::editingFinished, this, [this] { Edit4Exit(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(B_WorkspaceAuto, &QPushButton::clicked, this, [this] { B_WorkspaceAutoClick(); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  // Done after FinishConstruction so that the three labels take the text L_pixels has by then, and
  // all four unit labels read the same.
  for (QLabel* twin : {Label3, Label9, Label12}) twin->setText(L_pixels->text());

  // The edit is filled from the up-down and not from the setup, so it shows the value after the
  // range was applied: a GridDx of 5000 appears as 1000 in both.
  UpDown1->setValue(editor.GridDx);
  Edit1->setText(QString::number(UpDown1->value()));
  UpDown2->setValue(editor.GridDy);
  Edit2->setText(QString::number(UpDown2->value()));
  CB_ShowGrid->setChecked(editor.ShowGrid);
  CB_SnapToGrid->setChecked(editor.SnapToGrid);
  CB_ShowAxes->setChecked(editor.ShowAxes);
  CB_ShowCenters->setChecked(editor.ShowCenters);
  Edit3->setText(QString::number(editor.AreaWidth));
  Edit4->setText(QString::number(editor.AreaHeight));
  UpDown3->setValue(undoCapacity);
  Edit5->setText(QString::number(UpDown3->value()));
  // Working copies of the colours. The click handlers change these, so closing the dialog without
  // Button2Click leaves the setup's colours alone.
  GridColorSel = editor.GridColor;
  AxesColorSel = editor.AxesColor;
  CenterColorSel = editor.CenterColor;
  BackColorSel = editor.BackgroundColor;
  SetColorButtonGlyph(BitBtn1, 30, 12, GridColorSel);
  SetColorButtonGlyph(BitBtn3, 30, 12, AxesColorSel);
  SetColorButtonGlyph(BitBtn4, 30, 12, CenterColorSel);
  SetColorButtonGlyph(BitBtn2, 30, 12, BackColorSel);
  PageControl1->setCurrentWidget(Tab_Workspace);
}

void TGraphSetupWin::Edit1Exit() { Edit1->setText(CleanSizeText(Edit1->text())); }
void TGraphSetupWin::Edit2Exit() { Edit2->setText(CleanSizeText(Edit2->text())); }
// The two area fields go through a different cleaning helper than the grid steps, which use
// CleanSizeText.
void TGraphSetupWin::Edit3Exit() { CleanUnsignedField(Edit3); }
void TGraphSetupWin::Edit4Exit() { CleanUnsignedField(Edit4); }

// Only proposes a size: the result goes into the two fields and reaches the setup through
// Button2Click. The halves start at 0 and not at the size now in the fields.
void TGraphSetupWin::B_WorkspaceAutoClick() {
  int32_t halfWidth = 0;
  int32_t halfHeight = 0;
  ComputeAutoWorkspace(picture_, halfWidth, halfHeight, 10);
  // Doubled in 64 bits, so a large half size cannot overflow int32 before it becomes text.
  Edit3->setText(QString::number(int64_t(halfWidth) * 2));
  Edit4->setText(QString::number(int64_t(halfHeight) * 2));
}

// Transfers the whole dialog to the setup. The four exit handlers run first, so the texts are
// cleaned before they are read even if a field has not yet reported the end of its editing.
void TGraphSetupWin::Button2Click() {
  Edit1Exit();
  Edit2Exit();
  Edit3Exit();
  Edit4Exit();
  // Held to the up-downs' range, as the settings file's steps are.
  editor_.GridDx = SyncUpDownFromEdit(Edit1, UpDown1);
  editor_.GridDy = SyncUpDownFromEdit(Edit2, UpDown2);
  editor_.ShowGrid = CB_ShowGrid->isChecked();
  editor_.SnapToGrid = CB_SnapToGrid->isChecked();
  editor_.GridColor = GridColorSel;
  editor_.ShowAxes = CB_ShowAxes->isChecked();
  editor_.AxesColor = AxesColorSel;
  editor_.ShowCenters = CB_ShowCenters->isChecked();
  editor_.CenterColor = CenterColorSel;
  // Taken from the text without a range check here; TPicEditView::SetAreaSize clamps the sizes it
  // is given to 1 to MaxAreaUnits.
  editor_.AreaWidth = DialogTextToInt(Edit3->text());
  editor_.AreaHeight = DialogTextToInt(Edit4->text());
  editor_.BackgroundColor = BackColorSel;
  const int32_t levels = SyncUpDownFromEdit(Edit5, UpDown3);
  // Compared with the capacity the dialog was opened with, so an unchanged number triggers no
  // call. The second test allows an empty callback, which would throw std::bad_function_call if
  // called.
  if (levels != undoCapacity_ && setUndoCapacity_) setUndoCapacity_(levels);
}

void TGraphSetupWin::BitBtn1Click() { ExecColorDialogForButton(ColorDialog1, BitBtn1, GridColorSel); }
void TGraphSetupWin::BitBtn2Click() { ExecColorDialogForButton(ColorDialog1, BitBtn2, BackColorSel); }
void TGraphSetupWin::BitBtn3Click() { ExecColorDialogForButton(ColorDialog1, BitBtn3, AxesColorSel); }
void TGraphSetupWin::BitBtn4Click() {
  ExecColorDialogForButton(ColorDialog1, BitBtn4, CenterColorSel);
}



// Returns true only when the modal run ends with 1. The setup is changed in place, so the caller
// should read it, not wait for a copy.
bool ShowPicEditSetupDialog(QWidget* owner, TPicEditSetup& setup, TGraphContainer* picture,
                            int32_t undoCapacity,
                            const std::function<void(int32_t)>& setUndoCapacity) {
  // The unique_ptr destroys the dialog on return and does not leave it to the owner widget. Qt
  // removes a destroyed child from its parent, so it is not deleted twice.
  auto dialog =
      std::make_unique<TGraphSetupWin>(owner, setup, picture, undoCapacity, setUndoCapacity);
  return ShowModalForm(dialog.get()) == 1;
}
