#pragma once
// TGraphStarWin ("Расчет правильного многоугольника"): computes a regular
// convex polygon or a regular star, shows it in a preview and, on OK,
// appends it to the edited picture as the only selected item.

#include "pictures/ui/picture_dialog.h"

#include <cstdint>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QFrame;
class TGraphContainer;
class TGraphPoly;
class TDialogPaintBox;

class TGraphStarWin : public TPictureDialog {
 public:
  TGraphStarWin(QWidget* owner, TGraphContainer* target);

  QRadioButton* RB_Convex;
  QRadioButton* RB_Star;
  QLabel* L_OuterDiameter;
  QLineEdit* Edit1;
  QSpinBox* UpDown2;
  QLabel* L_InnerDiameter;
  QLineEdit* Edit2;
  QSpinBox* UpDown3;
  QLabel* L_Vertices;
  QLineEdit* Edit3;
  QSpinBox* UpDown1;
  QLabel* L_FirstPoint;
  QLineEdit* Edit4;
  QSpinBox* UpDown4;
  QLabel* L_Degrees;
  QFrame* Panel1;
  TDialogPaintBox* PaintBox1;

  void UpdateControls();
  // The figure of the fields with the given diameters, appended to
  // `container` (null: a free polygon).
  TGraphPoly* BuildPolygon(TGraphContainer* container, double inner, double outer);
  void RB_ConvexClick();
  void Edit1Exit();
  void Edit2Exit();
  void Edit3Exit();
  void Edit4Exit();
  void PaintBox1Paint(QPainter& painter);
  void Button2Click() override;

 private:
  TGraphContainer* target_;
  QString verticesCaption_;
  QString raysCaption_;
};

// What the editor's "Правильный многоугольник" command calls; true on OK
// (the new polygon is then the last item of `picture`).
bool ShowRegularPolygonDialog(QWidget* owner, TGraphContainer* picture);
