/*
 * Shows a rectangle item in the dialog and writes it back on OK, with one more page when the item
 * is a rounded rectangle. Most fields belong to four helper groups, LineFill, Coords, Scale and
 * FillLink, which are filled through Show and saved through Apply. The item's kind is tested once,
 * in the constructor, and the Rounded pointer set there later decides whether the corner sizes are
 * saved. Changes in the frame and fill group come back through a callback to UpdateEnabling.
 */
#include "pictures/ui/box_properties.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "pictures/graph_box.h"
#include "pictures/item_dialog_rules.h"
#include "platform/ui/form_conventions.h"

TBoxProperties::TBoxProperties(QWidget* owner, TBlock* varSource, TGraphBox* item)
    : TItemPropDialog(owner, varSource, "BoxProperties", "Прямоугольник", "m_GraphBoxProp"),
      Item(item) {
  PageControl1 = MakePages();
  Tab_Position = AddPage(PageControl1, "Tab_Position", "Внешний вид и координаты");
  Tab_Corners = AddPage(PageControl1, "Tab_Corners", "Углы");
  Tab_Links = AddPage(PageControl1, "Tab_Links", "Связи");

  LineFill = std::make_unique<TLineFillGroup>(this, Tab_Position, "ComboBox1", "Edit5");
  Coords = std::make_unique<TRectGroups>(this, Tab_Position, false);
  auto* position = new QGridLayout(Tab_Position);
  position->addWidget(LineFill->GB_Frame, 0, 0, 2, 1);
  position->addWidget(LineFill->GB_Fill, 0, 1);
  position->addWidget(Coords->GB_LeftTop, 1, 1);
  position->addWidget(Coords->GB_Size, 2, 1);

  auto* corners = Named(new QGroupBox(QStringLiteral(" Угловые эллипсы "), Tab_Corners),
                        "GB_CornerOvals");
  Edit6 = Named(new QLineEdit(corners), "Edit6");
  Edit7 = Named(new QLineEdit(corners), "Edit7");
  auto* label23 = Named(new QLabel(QStringLiteral("точек"), corners), "Label23");
  auto* label24 = Named(new QLabel(QStringLiteral("точек"), corners), "Label24");
  auto* cornerGrid = new QGridLayout(corners);
  cornerGrid->addWidget(new QLabel(QStringLiteral("Ширина"), corners), 0, 0);
  cornerGrid->addWidget(Edit6, 0, 1);
  cornerGrid->addWidget(label23, 0, 2);
  cornerGrid->addWidget(new QLabel(QStringLiteral("Высота"), corners), 1, 0);
  cornerGrid->addWidget(Edit7, 1, 1);
  cornerGrid->addWidget(label24, 1, 2);
  (new QVBoxLayout(Tab_Corners))->addWidget(corners);
  // The corner sizes are the dialog's own fields and not part of a group, so their cleaning is
  // wired here.
  OnExit(Edit6, [this] { CleanSizeEdit(Edit6); });
  OnExit(Edit7, [this] { CleanSizeEdit(Edit7); });

  auto* mouseLabel = MouseIdLabel(Tab_Links);
  Scale = std::make_unique<TSizeBindingGroups>(this, Tab_Links, "ComboBox2", "ComboBox4",
                                               "Label14", "Label15");
  FillLink = std::make_unique<TFillColorLinkGroup>(this, Tab_Links, "ComboBox6", "ComboBox7");
  auto* links = new QGridLayout(Tab_Links);
  links->addWidget(mouseLabel, 0, 0);
  links->addWidget(E_MouseConst, 0, 1);
  links->addWidget(Scale->GB_HorzScale, 1, 0);
  links->addWidget(Scale->GB_VertScale, 1, 1);
  links->addWidget(FillLink->GB_FillColorLink, 2, 0, 1, 2);

  LayOutWithButtons(PageControl1);

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  // Captions are copied only after FinishConstruction has run with the interface texts. The corner
  // labels then take the unit word from Coords, so all of them read the same.
  Coords->CopyCaptions();
  label23->setText(Coords->L_pixels->text());
  label24->setText(Coords->L_pixels->text());
  Scale->CopyCaptions();

  // The kind test is what makes the static_cast valid; for a plain rectangle Rounded stays null.
  if (item->GetKind() == gkRoundRect) {
    Rounded = static_cast<TGraphRoundRect*>(item);
    setWindowTitle(Utf8ToUStr(
        InterfaceText(holder, QStringLiteral("TBoxProperties_Rounded"), kTextOther,
                      u"Скругленный прямоугольник")));
    SetHelpTopic("m_GraphRRectProp");
    Edit6->setText(QString::number(Rounded->CornerWidth));
    Edit7->setText(QString::number(Rounded->CornerHeight));
  } else {
    // removeTab takes the page out without deleting it. Giving it to the dialog and hiding it
    // keeps Edit6 and Edit7 alive but out of sight.
    PageControl1->removeTab(PageControl1->indexOf(Tab_Corners));
    Tab_Corners->setParent(this);
    Tab_Corners->hide();
  }
  Coords->Show(item->Rect);
  E_MouseConst->setText(QString::number(item->ObjectId));
  LineFill->Show(item->Pen, item->Fill);
  FillLink->Show(item->ColorBinding.get());
  Scale->Show(item->SizeBinding.get());
  // The callback is a plain function with a context pointer, so the lambda captures nothing and
  // gets the dialog as self. It is set after the Show calls, and the explicit UpdateEnabling below
  // sets the first state.
  LineFill->SetOnChange([](void* self) { static_cast<TBoxProperties*>(self)->UpdateEnabling(); },
                        this);
  PageControl1->setCurrentWidget(Tab_Position);
  UpdateEnabling();
  FitClientSize(516, 309);
}

void TBoxProperties::UpdateEnabling() {
  // Has to run first: it settles whether BitBtn2 is enabled, and the next line passes that state
  // to the fill colour link.
  LineFill->UpdateEnabling();
  FillLink->UpdateEnabling(LineFill->BitBtn2->isEnabled());
}

void TBoxProperties::Button2Click() {
  if (!Item) return;
  Coords->Apply(Item->Rect);
  Item->ObjectId = static_cast<uint32_t>(DialogTextToInt(E_MouseConst->text()));
  LineFill->Apply(Item->Pen, Item->Fill);
  // Null for a plain rectangle, which has no corner sizes to write.
  if (Rounded) {
    Rounded->CornerWidth = DialogTextToInt(Edit6->text());
    Rounded->CornerHeight = DialogTextToInt(Edit7->text());
  }
  // Show read the binding through get(), which is null for an item without one; Apply is handed
  // the owning pointer itself.
  Scale->Apply(Item->SizeBinding);
  // The fill check box goes along, so the colour link is saved with knowledge of whether the item
  // is filled.
  FillLink->Apply(Item->ColorBinding, LineFill->CB_Fill->isChecked());
}

bool ShowBoxPropertiesDialog(TGraphItem* item, QWidget* owner) {
  return RunItemPropDialog<TBoxProperties, TGraphBox>(item, owner);
}
