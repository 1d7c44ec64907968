/*
 * Shows an ellipse item in three pages of controls, keeps those controls consistent while the user
 * edits, and writes them back to the item in Button2Click. The item's rectangle holds the top left
 * corner, while the position fields may show either that corner or the centre; OriginIndex records
 * which of the two the text currently means, and ConvertOrigin changes both together. UpdateCircle
 * and UpdateEnabling derive visibility and enabling from the check boxes and radio buttons, so
 * they run after each change and once at the end of the constructor. The small preview reads the
 * shape and angles straight from the controls.
 */
#include "pictures/ui/ellipse_prop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/double_text.h"
#include "foundation/gdi_canvas.h"
#include "foundation/text_helpers.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "pictures/graph_ellipse.h"
#include "pictures/graph_view.h"
#include "pictures/item_dialog_rules.h"
#include "pictures/ui/dialog_paint_box.h"
#include "platform/ui/form_conventions.h"

namespace {

constexpr uint32_t kEllipsePreviewInk = 0xFF000008;  // the window text colour

// Both angle combos are built here so that an index means the same unit in each: 0 is radians, 1
// is degrees.
QComboBox* EllipseUnitCombo(QWidget* parent, const char* name) {
  auto* combo = Named(new QComboBox(parent), name);
  combo->addItem(QStringLiteral("радиан"));
  combo->addItem(QStringLiteral("градусов"));
  return combo;
}

}  // namespace

TEllipseProp::TEllipseProp(QWidget* owner, TBlock* varSource, TGraphEllipse* item)
    : TItemPropDialog(owner, varSource, "EllipseProp", "Эллипс", "m_GraphEllProp"), Item(item) {
  PageControl1 = MakePages();
  Tab_Position = AddPage(PageControl1, "Tab_Position", "Внешний вид и координаты");
  Tab_Shape = AddPage(PageControl1, "Tab_Shape", "Форма");
  Tab_Links = AddPage(PageControl1, "Tab_Links", "Связи");

  // Appearance and coordinates.
  LineFill = std::make_unique<TLineFillGroup>(this, Tab_Position, "ComboBox2", "Edit5");
  GB_Position = Named(new QGroupBox(QStringLiteral(" Координаты "), Tab_Position), "GB_Position");
  CB_Origin = Named(new QComboBox(GB_Position), "CB_Origin");
  CB_Origin->addItem(QStringLiteral("Центр"));
  CB_Origin->addItem(QStringLiteral("Левый верхний угол"));
  // Set before the signal is connected, so showing the starting origin converts nothing.
  CB_Origin->setCurrentIndex(OriginIndex);
  Edit1 = Named(new QLineEdit(GB_Position), "Edit1");
  Edit2 = Named(new QLineEdit(GB_Position), "Edit2");
  auto* position = new QGridLayout(GB_Position);
  position->addWidget(CB_Origin, 0, 0, 1, 2);
  position->addWidget(new QLabel(QStringLiteral("X"), GB_Position), 1, 0);
  position->addWidget(Edit1, 1, 1);
  position->addWidget(new QLabel(QStringLiteral("Y"), GB_Position), 2, 0);
  position->addWidget(Edit2, 2, 1);
  GB_Size = Named(new QGroupBox(QStringLiteral(" Размеры "), Tab_Position), "GB_Size");
  CB_Circle = Named(new QCheckBox(QStringLiteral("Окружность"), GB_Size), "CB_Circle");
  L_Width = Named(new QLabel(QStringLiteral("Ширина"), GB_Size), "L_Width");
  Edit3 = Named(new QLineEdit(GB_Size), "Edit3");
  L_pixels = Named(new QLabel(QStringLiteral("точек"), GB_Size), "L_pixels");
  L_Height = Named(new QLabel(QStringLiteral("Высота"), GB_Size), "L_Height");
  Edit4 = Named(new QLineEdit(GB_Size), "Edit4");
  Label10 = Named(new QLabel(QStringLiteral("точек"), GB_Size), "Label10");
  auto* size = new QGridLayout(GB_Size);
  size->addWidget(CB_Circle, 0, 0, 1, 3);
  size->addWidget(L_Width, 1, 0);
  size->addWidget(Edit3, 1, 1);
  size->addWidget(L_pixels, 1, 2);
  size->addWidget(L_Height, 2, 0);
  size->addWidget(Edit4, 2, 1);
  size->addWidget(Label10, 2, 2);
  auto* positionPage = new QGridLayout(Tab_Position);
  positionPage->addWidget(LineFill->GB_Frame, 0, 0, 2, 1);
  positionPage->addWidget(LineFill->GB_Fill, 0, 1);
  positionPage->addWidget(GB_Position, 1, 1);
  positionPage->addWidget(GB_Size, 2, 1);

  // Shape.
  GB_Shape = Named(new QGroupBox(QStringLiteral(" Форма "), Tab_Shape), "GB_Shape");
  RB_FullEllipse =
      Named(new QRadioButton(QStringLiteral("Эллипс или окружность"), GB_Shape), "RB_FullEllipse");
  RB_Sector = Named(new QRadioButton(QStringLiteral("Сектор"), GB_Shape), "RB_Sector");
  RB_Segment = Named(new QRadioButton(QStringLiteral("Сегмент"), GB_Shape), "RB_Segment");
  RB_Arc = Named(new QRadioButton(QStringLiteral("Дуга"), GB_Shape), "RB_Arc");
  auto* shapes = new QVBoxLayout(GB_Shape);
  for (QRadioButton* radio : {RB_FullEllipse, RB_Sector, RB_Segment, RB_Arc}) {
    shapes->addWidget(radio);
    // The clicked signal is not emitted by setChecked, which is why the constructor calls
    // ShapeClicked itself after ticking the item's shape.
    connect(radio, &QRadioButton::clicked, this, [this, radio] { ShapeClicked(radio); });
  }
  GB_Angles = Named(new QGroupBox(QStringLiteral(" Углы "), Tab_Shape), "GB_Angles");
  Edit6 = Named(new QLineEdit(GB_Angles), "Edit6");
  CB_AngleUnit = EllipseUnitCombo(GB_Angles, "CB_AngleUnit");
  Edit7 = Named(new QLineEdit(GB_Angles), "Edit7");
  ComboBox4 = EllipseUnitCombo(GB_Angles, "ComboBox4");
  auto* angles = new QGridLayout(GB_Angles);
  angles->addWidget(
      Named(new QLabel(QStringLiteral("Ограничивающие углы:"), GB_Angles), "L_LimitAngles"), 0, 0,
      1, 3);
  angles->addWidget(Named(new QLabel(QStringLiteral("От"), GB_Angles), "L_AngleFrom"), 1, 0);
  angles->addWidget(Edit6, 1, 1);
  angles->addWidget(CB_AngleUnit, 1, 2);
  angles->addWidget(Named(new QLabel(QStringLiteral("До"), GB_Angles), "L_AngleTo"), 2, 0);
  angles->addWidget(Edit7, 2, 1);
  angles->addWidget(ComboBox4, 2, 2);
  auto* panel = Named(new QFrame(Tab_Shape), "Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PaintBox1 = Named(new TDialogPaintBox(panel, [this](QPainter& p) { PaintPreview(p); }),
                    "PaintBox1");
  PaintBox1->setFixedSize(63, 63);
  (new QVBoxLayout(panel))->addWidget(PaintBox1);
  auto* shapePage = new QGridLayout(Tab_Shape);
  shapePage->addWidget(GB_Shape, 0, 0);
  shapePage->addWidget(panel, 0, 1);
  shapePage->addWidget(GB_Angles, 1, 0, 1, 2);

  // Links.
  auto* mouseLabel = MouseIdLabel(Tab_Links);
  Scale = std::make_unique<TSizeBindingGroups>(this, Tab_Links, "ComboBox5", "ComboBox7",
                                               "Label17", "Label18");
  FillLink = std::make_unique<TFillColorLinkGroup>(this, Tab_Links, "ComboBox9", "ComboBox10");
  auto* links = new QGridLayout(Tab_Links);
  links->addWidget(mouseLabel, 0, 0);
  links->addWidget(E_MouseConst, 0, 1);
  links->addWidget(Scale->GB_HorzScale, 1, 0);
  links->addWidget(Scale->GB_VertScale, 1, 1);
  links->addWidget(FillLink->GB_FillColorLink, 2, 0, 1, 2);

  LayOutWithButtons(PageControl1);

  OnExit(Edit1, [this] { CleanPositionEdit(Edit1); });
  OnExit(Edit2, [this] { CleanPositionEdit(Edit2); });
  // For a circle the hidden height field follows the diameter as soon as the user leaves the width
  // field.
  OnExit(Edit3, [this] {
    CleanSizeEdit(Edit3);
    if (CB_Circle->isChecked()) Edit4->setText(Edit3->text());
  });
  OnExit(Edit4, [this] { CleanSizeEdit(Edit4); });
  for (QLineEdit* angle : {Edit6, Edit7})
    OnExit(angle, [this, angle] {
      angle->setText(FilterNumericTextW(angle->text(), true, true));
      PaintBox1->update();
    });
  // Unlike clicked, currentIndexChanged also fires when code sets the index; the constructor
  // relies on this to convert the item's corner to the centre.
  connect(CB_Origin, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { ConvertOrigin(); });
  connect(CB_Circle, &QCheckBox::clicked, this, [this] { UpdateCircle(); });
  // Changing the unit rewrites the angle's text through SwitchAngleEditUnits, and each angle has
  // its own unit, so one may be in degrees and the other in radians.
  connect(CB_AngleUnit, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
    SwitchAngleEditUnits(Edit6, CB_AngleUnit);
    PaintBox1->update();
  });
  connect(ComboBox4, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
    SwitchAngleEditUnits(Edit7, ComboBox4);
    PaintBox1->update();
  });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  // Read back after FinishConstruction, so that ShapeClicked and UpdateCircle later restore the
  // captions as that call left them, not the literals above.
  AnglesCaption = GB_Angles->title();
  WidthCaption = L_Width->text();
  DiameterCaption =
      Utf8ToUStr(InterfaceText(holder, QStringLiteral("Diameter"), kTextOther, u"Диаметр"));
  Label10->setText(L_pixels->text());
  Scale->CopyCaptions();
  // The second unit combo takes over the item texts of the first; the loop is bounded by both
  // counts, and changing a text does not move the current index.
  for (int i = 0; i < CB_AngleUnit->count() && i < ComboBox4->count(); ++i)
    ComboBox4->setItemText(i, CB_AngleUnit->itemText(i));

  // The order matters: the fields first get the corner, the sizes and the circle flag, and only
  // then is the origin set. ConvertOrigin computes the centre from BoxWidth and BoxHeight, which
  // read Edit3, Edit4 and CB_Circle, so an earlier switch would use an empty size.
  Edit1->setText(QString::number(item->Rect.Left));
  Edit2->setText(QString::number(item->Rect.Top));
  Edit3->setText(QString::number(item->Rect.Width));
  Edit4->setText(QString::number(item->Rect.Height));
  E_MouseConst->setText(QString::number(item->ObjectId));
  CB_Circle->setChecked(item->Circle);
  CB_Origin->setCurrentIndex(item->CenterOrigin ? 0 : 1);  // converts to the centre
  LineFill->Show(item->Pen, item->Fill);
  // The codes do not follow the order of the buttons: 1 is a sector, 2 an arc and 3 a segment. Any
  // other value is shown as a full ellipse, and OK then stores it as 0.
  const int32_t shape = item->Shape;
  (shape == 1 ? RB_Sector : shape == 3 ? RB_Segment : shape == 2 ? RB_Arc : RB_FullEllipse)
      ->setChecked(true);
  {
    // If setting an angle also changes its combo's index, the handler connected above would
    // convert the text as though the user had switched the unit; the blockers prevent that.
    const QSignalBlocker quietStart(CB_AngleUnit);
    const QSignalBlocker quietEnd(ComboBox4);
    SetAngleEditValue(Edit6, CB_AngleUnit, item->StartAngle);
    SetAngleEditValue(Edit7, ComboBox4, item->EndAngle);
  }
  Scale->Show(item->SizeBinding.get());
  FillLink->Show(item->ColorBinding.get());
  // Registered only after the values are in place, so filling the group does not call back into a
  // half-filled dialog. The callback is a plain function, so the dialog travels as void* and must
  // be cast back to exactly the type passed here.
  LineFill->SetOnChange([](void* self) { static_cast<TEllipseProp*>(self)->UpdateEnabling(); },
                        this);
  PageControl1->setCurrentWidget(Tab_Position);
  if (QRadioButton* checked = RB_Arc->isChecked()       ? RB_Arc
                              : RB_Sector->isChecked()  ? RB_Sector
                              : RB_Segment->isChecked() ? RB_Segment
                                                        : RB_FullEllipse)
    ShapeClicked(checked);
  UpdateCircle();
  UpdateEnabling();
}

int32_t TEllipseProp::BoxWidth() const { return DialogTextToInt(Edit3->text()); }

// A circle takes its height from the width field, so the box is square even if the hidden Edit4
// holds an older number.
int32_t TEllipseProp::BoxHeight() const {
  return DialogTextToInt((CB_Circle->isChecked() ? Edit3 : Edit4)->text());
}

// Rewrites the position so that the same box is described from the other origin.
void TEllipseProp::ConvertOrigin() {
  const int32_t index = CB_Origin->currentIndex();
  // The text is already in this origin; converting it again would move the ellipse by half its
  // size.
  if (index == OriginIndex) return;
  const double x = DialogTextToDouble(Edit1->text());
  const double y = DialogTextToDouble(Edit2->text());
  if (index == 1) {
    Edit1->setText(QString::number(EllipseCornerOfCenter(x, BoxWidth())));
    Edit2->setText(QString::number(EllipseCornerOfCenter(y, BoxHeight())));
  } else {
    Edit1->setText(EllipseCenterText(x, BoxWidth()));
    Edit2->setText(EllipseCenterText(y, BoxHeight()));
  }
  // Updated last and together with the text, because CleanPositionEdit and Button2Click interpret
  // the fields by OriginIndex and not by the combo.
  OriginIndex = index;
}

// A corner is cleaned as an ordinary coordinate, but a centre may lie on a half: a box that starts
// at 10 and is 5 wide has its centre at 12.5.
void TEllipseProp::CleanPositionEdit(QLineEdit* edit) {
  if (OriginIndex == 1)
    CleanCoordEdit(edit);
  else
    edit->setText(SnapHalfText(FilterNumericTextW(edit->text(), true, true)));
}

void TEllipseProp::UpdateCircle() {
  const bool circle = CB_Circle->isChecked();
  L_Width->setText(circle ? DiameterCaption : WidthCaption);
  L_Height->setVisible(!circle);
  Edit4->setVisible(!circle);
  Label10->setVisible(!circle);
  // The former height is overwritten: a 40 by 20 ellipse that is ticked as a circle and then
  // unticked again comes back as 40 by 40.
  if (circle) Edit4->setText(Edit3->text());
}

void TEllipseProp::ShapeClicked(QRadioButton* button) {
  // The angle group is titled with the chosen shape's name, padded to look like the other group
  // titles; a full ellipse gets the original title back.
  GB_Angles->setTitle(button == RB_FullEllipse ? AnglesCaption : PadWithBlanks(button->text()));
  UpdateEnabling();
  PaintBox1->update();
}

void TEllipseProp::UpdateEnabling() {
  const bool arc = RB_Arc->isChecked();
  // An arc encloses no area to fill and is nothing without its line, so the fill is forced off,
  // the frame on, and both boxes are locked. Choosing another shape unlocks them but does not
  // bring back the earlier ticks.
  if (arc) {
    LineFill->CB_Fill->setChecked(false);
    LineFill->CB_Frame->setChecked(true);
  }
  LineFill->CB_Fill->setEnabled(!arc);
  LineFill->CB_Frame->setEnabled(!arc);
  // Called after the ticks are settled, since they may just have been changed; the fill colour
  // label is set again below so that the arc rule has the last word.
  LineFill->UpdateEnabling();
  const bool angles = !RB_FullEllipse->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Edit6, Edit7, CB_AngleUnit, ComboBox4})
    w->setEnabled(angles);
  FillLink->UpdateEnabling(LineFill->CB_Fill->isChecked() && !arc);
  LineFill->L_FillColor->setEnabled(LineFill->CB_Fill->isChecked() && !arc);
}

// Repeats the clean-up of the exit handlers first, because OK can come before the last field has
// reported the end of editing. After that the values are read from the controls alone, so the
// order of the writes to Item does not affect the sizes used.
void TEllipseProp::Button2Click() {
  for (QLineEdit* edit : {Edit1, Edit2}) CleanPositionEdit(edit);
  CleanSizeEdit(Edit3);
  CleanSizeEdit(Edit4);
  for (QLineEdit* angle : {Edit6, Edit7}) angle->setText(FilterNumericTextW(angle->text(), true, true));
  if (CB_Circle->isChecked()) Edit4->setText(Edit3->text());

  Item->ObjectId = static_cast<uint32_t>(DialogTextToInt(E_MouseConst->text()));
  // Rect receives the corner in both cases; CenterOrigin only records how the position is to be
  // shown when the dialog opens again.
  if (OriginIndex == 1) {
    Item->Rect.Left = DialogTextToInt(Edit1->text());
    Item->Rect.Top = DialogTextToInt(Edit2->text());
    Item->CenterOrigin = false;
  } else {
    Item->Rect.Left = EllipseCornerOfCenter(DialogTextToDouble(Edit1->text()), BoxWidth());
    Item->Rect.Top = EllipseCornerOfCenter(DialogTextToDouble(Edit2->text()), BoxHeight());
    Item->CenterOrigin = true;
  }
  Item->Circle = CB_Circle->isChecked();
  Item->Rect.Width = BoxWidth();
  Item->Rect.Height = BoxHeight();
  LineFill->Apply(Item->Pen, Item->Fill);
  // The reverse of the mapping in the constructor; the two must be changed together.
  Item->Shape = RB_FullEllipse->isChecked() ? 0
                : RB_Sector->isChecked()    ? 1
                : RB_Segment->isChecked()   ? 3
                                            : 2;
  // Stored for a full ellipse too, although the fields are disabled then, so the angles survive a
  // change of shape.
  Item->StartAngle = GetAngleEditValue(Edit6, CB_AngleUnit);
  Item->EndAngle = GetAngleEditValue(Edit7, ComboBox4);
  Scale->Apply(Item->SizeBinding);
  FillLink->Apply(Item->ColorBinding, LineFill->CB_Fill->isChecked());
}

// Draws a temporary ellipse with the item class's own Draw, so the preview follows the same
// drawing code as the picture while Item stays untouched until OK.
void TEllipseProp::PaintPreview(QPainter& painter) {
  const int32_t width = PaintBox1->width();
  painter.fillRect(PaintBox1->rect(), PaintBox1->palette().color(PaintBox1->backgroundRole()));
  TGraphEllipse preview;
  // For the 63 pixel box this gives 47 (47.25 cut off) and an offset of (63 - 47) / 2 = 8, which
  // leaves 8 pixels free on each side. The preview is square whatever the item's proportions.
  const int32_t sizePx = static_cast<int32_t>(0.75 * width);
  preview.Rect = TERect((width - sizePx) / 2, (width - sizePx) / 2, sizePx, sizePx);
  preview.Shape = RB_FullEllipse->isChecked() ? 0
                  : RB_Sector->isChecked()    ? 1
                  : RB_Segment->isChecked()   ? 3
                                              : 2;
  // Line and fill are fixed here, so the preview shows only the shape and the angles, not the
  // colours or width chosen on the first page.
  preview.Pen.Style = 0;
  preview.Pen.Width = 1;
  preview.Pen.Color = kEllipsePreviewInk;
  preview.Fill.NoFill = 1;
  preview.StartAngle = GetAngleEditValue(Edit6, CB_AngleUnit);
  preview.EndAngle = GetAngleEditValue(Edit7, ComboBox4);
  TCanvas canvas(&painter);
  TGraphView view;
  preview.Draw(canvas, view, nullptr);
}

bool ShowEllipsePropDialog(TGraphItem* item, QWidget* owner) {
  return RunItemPropDialog<TEllipseProp, TGraphEllipse>(item, owner);
}
