/*
 * Edits one bevel item in a dialog of three pages. The constructor builds the widgets, connects
 * them and only then loads the item's values; Button2Click writes them back. Until then the item
 * is untouched, because chosen colours wait in the dialog's own members and the rest in the
 * widgets. The item is held by pointer and must outlive the dialog.
 */
#include "pictures/ui/bevel_properties.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "interface_texts/interface_group_holder.h"
#include "pictures/graph_bevel.h"
#include "pictures/item_dialog_rules.h"
#include "platform/ui/form_conventions.h"

// The dark colour has no field of its own in the item: it is the pen's colour, while the light one
// is stored separately.
TBevelProperties::TBevelProperties(QWidget* owner, TGraphBevel* item)
    : TItemPropDialog(owner, nullptr, "BevelProperties", "Рельеф", "m_GraphBevelProp"),
      Item(item),
      LightColor(item->LightColor),
      DarkColor(item->Pen.Color),
      FillColor(item->Fill.Color) {
  PageControl1 = MakePages();
  Tab_Appearance = AddPage(PageControl1, "Tab_Appearance", "Внешний вид");
  Tab_Coords = AddPage(PageControl1, "Tab_Coords", "Координаты");
  Tab_Links = AddPage(PageControl1, "Tab_Links", "Связи");

  GB_Frame = Named(new QGroupBox(QStringLiteral(" Обрамление "), Tab_Appearance), "GB_Frame");
  Edit5 = Named(new QLineEdit(GB_Frame), "Edit5");
  UpDown1 = Named(new QSpinBox(GB_Frame), "UpDown1");
  // The range limits the arrows only; a typed thickness goes through CleanSizeEdit instead.
  UpDown1->setRange(1, 1000);
  UpDown1->setFixedWidth(18);
  CB_Scaled = Named(new QCheckBox(QStringLiteral("Масштаб"), GB_Frame), "CB_Scaled");
  BitBtn1 = MakeColorButton(GB_Frame, "BitBtn1", LightColor);
  BitBtn3 = MakeColorButton(GB_Frame, "BitBtn3", DarkColor);
  // Qt makes radio buttons with the same parent exclude each other, so checking one clears the
  // other and Button2Click need read only RB_Raised.
  RB_Raised = Named(new QRadioButton(QStringLiteral("Выступ"), GB_Frame), "RB_Raised");
  RB_Lowered = Named(new QRadioButton(QStringLiteral("Впадина"), GB_Frame), "RB_Lowered");
  auto* frame = new QGridLayout(GB_Frame);
  frame->addWidget(Named(new QLabel(QStringLiteral("Толщина"), GB_Frame), "L_Thickness"), 0, 0);
  frame->addWidget(Edit5, 0, 1);
  frame->addWidget(UpDown1, 0, 2);
  frame->addWidget(CB_Scaled, 1, 1, 1, 2);
  frame->addWidget(Named(new QLabel(QStringLiteral("Светлый цвет"), GB_Frame), "L_LightColor"),
                   2, 0);
  frame->addWidget(BitBtn1, 2, 1, 1, 2);
  frame->addWidget(Named(new QLabel(QStringLiteral("Темный цвет"), GB_Frame), "L_DarkColor"), 3,
                   0);
  frame->addWidget(BitBtn3, 3, 1, 1, 2);
  frame->addWidget(RB_Raised, 4, 0);
  frame->addWidget(RB_Lowered, 4, 1, 1, 2);
  GB_Fill = Named(new QGroupBox(QStringLiteral(" Заполнение "), Tab_Appearance), "GB_Fill");
  CB_Fill = Named(new QCheckBox(QStringLiteral("Заполнение:"), GB_Fill), "CB_Fill");
  BitBtn2 = MakeColorButton(GB_Fill, "BitBtn2", FillColor);
  auto* fill = new QHBoxLayout(GB_Fill);
  fill->addWidget(CB_Fill);
  fill->addWidget(BitBtn2);
  auto* appearance = new QVBoxLayout(Tab_Appearance);
  appearance->addWidget(GB_Frame);
  appearance->addWidget(GB_Fill);

  Coords = std::make_unique<TRectGroups>(this, Tab_Coords, false);
  auto* coords = new QVBoxLayout(Tab_Coords);
  coords->addWidget(Coords->GB_LeftTop);
  coords->addWidget(Coords->GB_Size);

  auto* links = new QGridLayout(Tab_Links);
  links->addWidget(MouseIdLabel(Tab_Links), 0, 0);
  links->addWidget(E_MouseConst, 0, 1);
  links->setRowStretch(1, 1);

  LayOutWithButtons(PageControl1);

  OnExit(Edit5, [this] { CleanSizeEdit(Edit5); });
  // The link runs one way, from the arrows to the text; Edit5 holds the thickness that gets
  // stored.
  connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int value) { Edit5->setText(QString::number(value)); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { ChooseColor(BitBtn1, LightColor); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { ChooseColor(BitBtn2, FillColor); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { ChooseColor(BitBtn3, DarkColor); });
  // Qt sends clicked for the user's action but not for setChecked, so the constructor sets the
  // button's state itself after loading CB_Fill.
  connect(CB_Fill, &QCheckBox::clicked, this, [this] { BitBtn2->setEnabled(CB_Fill->isChecked()); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  Coords->CopyCaptions();

  Coords->Show(item->Rect);
  E_MouseConst->setText(QString::number(item->ObjectId));
  {
    // Keeps the loading of the spin box from writing to Edit5 through the connection above. The
    // text is set from the item afterwards: a width of 0 shows as 0, although the range holds the
    // spin box at 1.
    const QSignalBlocker quiet(UpDown1);
    UpDown1->setValue(item->Pen.Width);
  }
  Edit5->setText(QString::number(item->Pen.Width));
  CB_Scaled->setChecked(item->Pen.ScaleWidth);
  // Only a NoFill of exactly 1 counts as unfilled; storing writes back 0 or 1.
  CB_Fill->setChecked(item->Fill.NoFill != 1);
  (item->Raised ? RB_Raised : RB_Lowered)->setChecked(true);
  BitBtn2->setEnabled(CB_Fill->isChecked());
  PageControl1->setCurrentWidget(Tab_Appearance);
  FitClientSize(296, 320);
}

void TBevelProperties::Button2Click() {
  Coords->Apply(Item->Rect);
  // Repeated here because the edit may still have the focus when the dialog is accepted, with its
  // exit handler not yet run. The conversion below then reads the cleaned text.
  CleanSizeEdit(Edit5);
  Item->Pen.Width = DialogTextToInt(Edit5->text());
  Item->Pen.Color = DarkColor;
  Item->LightColor = LightColor;
  Item->Pen.ScaleWidth = CB_Scaled->isChecked();
  // The colour is stored even with the fill switched off, so it is there again when the fill is
  // turned on later.
  Item->Fill.Color = FillColor;
  Item->Fill.NoFill = CB_Fill->isChecked() ? 0 : 1;
  Item->Raised = RB_Raised->isChecked();
  Item->ObjectId = static_cast<uint32_t>(DialogTextToInt(E_MouseConst->text()));
}

bool ShowBevelPropertiesDialog(TGraphItem* item, QWidget* owner) {
  // The item must be a TGraphBevel, which holds as long as this function is registered for gkBevel
  // alone.
  return RunItemPropDialog<TBevelProperties, TGraphBevel>(item, owner);
}
