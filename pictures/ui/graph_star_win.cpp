#include "pictures/ui/graph_star_win.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

#include "foundation/double_text.h"
#include "foundation/gdi_canvas.h"
#include "foundation/help_topics.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/graph_container.h"
#include "pictures/graph_poly.h"
#include "pictures/regular_polygon.h"
#include "pictures/item_dialog_rules.h"
#include "foundation/ui/edit_up_down.h"
#include "pictures/ui/dialog_paint_box.h"
#include "platform/ui/form_conventions.h"

namespace {

// Counts and diameters: unsigned integers, at least 3.
void CleanStarCountField(QLineEdit* edit) {
  const QString text = FilterNumericTextW(edit->text(), false, false);
  edit->setText(DialogTextToInt(text) < 3 ? QStringLiteral("3") : text);
}

double StarFieldDouble(QLineEdit* edit) {
  return CTextToDouble(edit->text().toUtf8().constData());
}

}  // namespace

TGraphStarWin::TGraphStarWin(QWidget* owner, TGraphContainer* target)
    : TPictureDialog(owner, "GraphStarWin", "Расчет правильного многоугольника", "m_GraphStar"), target_(target) {
  RB_Convex = Named(new QRadioButton(QStringLiteral("Выпуклый"), this), "RB_Convex");
  RB_Star = Named(new QRadioButton(QStringLiteral("Звезда"), this), "RB_Star");
  RB_Convex->setChecked(true);
  L_OuterDiameter =
      Named(new QLabel(QStringLiteral("Внешний диаметр:"), this), "L_OuterDiameter");
  Edit1 = Named(new QLineEdit(QStringLiteral("110"), this), "Edit1");
  UpDown2 = Named(new QSpinBox(this), "UpDown2");
  UpDown2->setRange(10, 1000);
  UpDown2->setSingleStep(10);
  L_InnerDiameter =
      Named(new QLabel(QStringLiteral("Внутренний диаметр:"), this), "L_InnerDiameter");
  Edit2 = Named(new QLineEdit(QStringLiteral("50"), this), "Edit2");
  UpDown3 = Named(new QSpinBox(this), "UpDown3");
  UpDown3->setRange(10, 1000);
  UpDown3->setSingleStep(10);
  L_Vertices = Named(new QLabel(QStringLiteral("Число углов:"), this), "L_Vertices");
  Edit3 = Named(new QLineEdit(QStringLiteral("3"), this), "Edit3");
  UpDown1 = Named(new QSpinBox(this), "UpDown1");
  UpDown1->setRange(3, 100);
  L_FirstPoint = Named(new QLabel(QStringLiteral("Первая вершина:"), this), "L_FirstPoint");
  Edit4 = Named(new QLineEdit(QStringLiteral("0"), this), "Edit4");
  UpDown4 = Named(new QSpinBox(this), "UpDown4");
  UpDown4->setRange(-360, 360);
  UpDown4->setSingleStep(10);
  L_Degrees = Named(new QLabel(QStringLiteral("градусов"), this), "L_Degrees");
  Panel1 = Named(new QFrame(this), "Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  PaintBox1 = Named(new TDialogPaintBox(Panel1, [this](QPainter& p) { PaintBox1Paint(p); }),
                    "PaintBox1");
  PaintBox1->setFixedSize(135, 135);
  (new QVBoxLayout(Panel1))->addWidget(PaintBox1);

  auto* fields = new QGridLayout;
  fields->addWidget(RB_Convex, 0, 0);
  fields->addWidget(RB_Star, 0, 1);
  fields->addWidget(L_OuterDiameter, 1, 0);
  fields->addWidget(Edit1, 1, 1);
  fields->addWidget(UpDown2, 1, 2);
  fields->addWidget(L_InnerDiameter, 2, 0);
  fields->addWidget(Edit2, 2, 1);
  fields->addWidget(UpDown3, 2, 2);
  fields->addWidget(L_Vertices, 3, 0);
  fields->addWidget(Edit3, 3, 1);
  fields->addWidget(UpDown1, 3, 2);
  fields->addWidget(L_FirstPoint, 4, 0);
  fields->addWidget(Edit4, 4, 1);
  fields->addWidget(UpDown4, 4, 2);
  fields->addWidget(L_Degrees, 4, 3);
  auto* top = new QHBoxLayout;
  top->addLayout(fields);
  top->addWidget(Panel1);
  QBoxLayout* buttons = ButtonRow();
  auto* form = new QVBoxLayout(this);
  form->addLayout(top);
  form->addLayout(buttons);

  // The up-downs start where their fields do.
  UpDown2->setValue(110);
  UpDown3->setValue(50);
  UpDown1->setValue(3);
  UpDown4->setValue(0);
  LinkEditUpDown(Edit1, UpDown2);
  LinkEditUpDown(Edit2, UpDown3);
  LinkEditUpDown(Edit3, UpDown1);
  LinkEditUpDown(Edit4, UpDown4);
  connect(RB_Convex, &QRadioButton::clicked, this, [this] { RB_ConvexClick(); });
  connect(RB_Star, &QRadioButton::clicked, this, [this] { RB_ConvexClick(); });
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
  connect(Edit2, &QLineEdit::editingFinished, this, [this] { Edit2Exit(); });
  connect(Edit3, &QLineEdit::editingFinished, this, [this] { Edit3Exit(); });
  connect(Edit4, &QLineEdit::editingFinished, this, [this] { Edit4Exit(); });
  connect(UpDown1, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Edit3Exit(); });
  connect(UpDown2, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Edit1Exit(); });
  connect(UpDown3, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Edit2Exit(); });
  connect(UpDown4, qOverload<int>(&QSpinBox::valueChanged), this, [this] { Edit4Exit(); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  verticesCaption_ = L_Vertices->text();
  raysCaption_ = QString::fromStdString(
      InterfaceText(holder, QStringLiteral("L_Rays"), 1, u"Число лучей:"));
  UpdateControls();
}

void TGraphStarWin::UpdateControls() {
  const bool star = RB_Star->isChecked();
  Edit2->setEnabled(star);
  UpDown3->setEnabled(star);
  L_Vertices->setText(star ? raysCaption_ : verticesCaption_);
}

TGraphPoly* TGraphStarWin::BuildPolygon(TGraphContainer* container, double inner,
                                        double outer) {
  return BuildRegularPolygon(container, DialogTextToInt(Edit3->text()),
                             StarFieldDouble(Edit4), RB_Star->isChecked(), inner, outer);
}

void TGraphStarWin::RB_ConvexClick() {
  UpdateControls();
  PaintBox1->update();
}

void TGraphStarWin::Edit1Exit() {
  CleanStarCountField(Edit1);
  PaintBox1->update();
}
void TGraphStarWin::Edit2Exit() {
  CleanStarCountField(Edit2);
  PaintBox1->update();
}
void TGraphStarWin::Edit3Exit() {
  CleanStarCountField(Edit3);
  PaintBox1->update();
}
void TGraphStarWin::Edit4Exit() {
  Edit4->setText(FilterNumericTextW(Edit4->text(), true, true));
  PaintBox1->update();
}

void TGraphStarWin::PaintBox1Paint(QPainter& painter) {
  const int32_t outer = DialogTextToInt(Edit1->text());
  if (outer == 0) return;
  const double width = PaintBox1->width() - 10;
  const double inner = DialogTextToInt(Edit2->text()) * width / outer;
  std::unique_ptr<TGraphPoly> poly(BuildPolygon(nullptr, inner, width));
  TGraphView view;
  view.Origin = TPoint{PaintBox1->width() / 2, PaintBox1->height() / 2};
  TCanvas canvas(&painter);
  poly->Draw(canvas, view, nullptr);
}

void TGraphStarWin::Button2Click() {
  Edit1Exit();
  Edit2Exit();
  Edit3Exit();
  Edit4Exit();
  const double outer = StarFieldDouble(Edit1);
  const double inner = StarFieldDouble(Edit2);
  if (target_) {
    target_->ClearSelection();
    BuildPolygon(target_, inner, outer)->Selected = true;
  }
}



bool ShowRegularPolygonDialog(QWidget* owner, TGraphContainer* picture) {
  auto dialog = std::make_unique<TGraphStarWin>(owner, picture);
  return ShowModalForm(dialog.get()) == 1;
}
