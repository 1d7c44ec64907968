// Regular polygons and stars: the figure and the dialog that adds it.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <memory>
#include <vector>

#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_poly.h"
#include "pictures/regular_polygon.h"
#include "pictures/ui/graph_star_win.h"
#include "pictures/ui/dialog_paint_box.h"
#include "tests/pictures_ui/picture_dialog_events.h"

namespace {

// Checks the vertices from BuildRegularPolygon directly, then runs TGraphStarWin through simulated
// input. Button2 puts the figure into the container given to the form, and Button1 leaves that
// container as it was. Each dialog test declares the container before the form, so it is destroyed
// after the form that works on it.
std::vector<TPoint> PointsOf(const TGraphPoly& poly) { return poly.Points; }

TEST(RegularPolygonTest, ConvexAndStarVertices) {
  // Diameter 100 gives radius 50. Angles run counter-clockwise on screen with y pointing down, so
  // 90 degrees is (0, -50).
  std::unique_ptr<TGraphPoly> diamond(BuildRegularPolygon(nullptr, 4, 0, false, 0, 100));
  EXPECT_EQ(PointsOf(*diamond), (std::vector<TPoint>{{50, 0}, {0, -50}, {-50, 0}, {0, 50}}));
  EXPECT_FALSE(diamond->IsPolyline);
  EXPECT_EQ(diamond->Brush.NoFill, 1);

  std::unique_ptr<TGraphPoly> star(BuildRegularPolygon(nullptr, 5, 90, true, 50, 110));
  ASSERT_EQ(star->Count(), 10);
  EXPECT_EQ(star->Points[0], (TPoint{0, -55}));
  // 90 + 36 degrees with radius 25: (25·cos 126°, −25·sin 126°), truncated.
  EXPECT_EQ(star->Points[1], (TPoint{-14, -20}));
  // 90 + 72 degrees with radius 55 gives (-52.3, -16.996); truncation makes that -16, where
  // rounding would give -17.
  EXPECT_EQ(star->Points[2], (TPoint{-52, -16}));

  // The count is capped before it is doubled for the star; 2 · 2000000000 would not fit a 32-bit
  // int.
  std::unique_ptr<TGraphPoly> huge(BuildRegularPolygon(nullptr, 2000000000, 0, true, 1, 2));
  EXPECT_EQ(huge->Count(), 2 * kMaxRegularPolygonVertices);
}

TEST(GraphStarWinTest, FieldsAreCleanedAndTheLabelFollowsTheKind) {
  TGraphContainer picture;
  TGraphStarWin form(nullptr, &picture);
  form.show();
  EXPECT_FALSE(form.Edit2->isEnabled());
  EXPECT_EQ(form.L_Vertices->text(), "Число углов:");
  PicDlgClick(form.RB_Star);
  EXPECT_TRUE(form.Edit2->isEnabled());
  EXPECT_TRUE(form.UpDown3->isEnabled());
  EXPECT_EQ(form.L_Vertices->text(), "Число лучей:");
  const struct {
    const char* typed;
    // Counts below 3, and an empty field, end at 3; a minus sign is dropped.
    const char* count;
  } cases[] = {{"2", "3"}, {"", "3"}, {"2.7", "3"}, {"12", "12"}, {"-8", "8"}};
  for (const auto& c : cases) {
    PicDlgType(form.Edit3, QString::fromUtf8(c.typed));
    EXPECT_EQ(form.Edit3->text().toStdString(), c.count) << c.typed;
  }
  // Unlike the count, the angle keeps its sign; the comma turns into a point and the x is dropped.
  PicDlgType(form.Edit4, "-45,5x");
  EXPECT_EQ(form.Edit4->text(), "-45.5");
  // The up-down steps the outer diameter by ten.
  PicDlgKey(form.UpDown2, Qt::Key_Up);
  EXPECT_EQ(form.Edit1->text(), "120");
}

TEST(GraphStarWinTest, OkAddsTheFigureAsTheOnlySelectedItem) {
  TGraphContainer picture;
  auto* box = new TGraphBox(&picture);
  box->Rect = TERect(0, 0, 5, 5);
  // Selected beforehand, so that the test can see OK clear the old selection.
  box->Selected = true;
  TGraphStarWin form(nullptr, &picture);
  form.show();
  PicDlgClick(form.RB_Star);
  PicDlgType(form.Edit3, "5");
  PicDlgType(form.Edit4, "90");
  PicDlgType(form.Edit2, "50", false);  // OK also takes fields never left
  PicDlgClick(form.Button2);
  EXPECT_EQ(form.result(), 1);
  ASSERT_EQ(picture.ItemCount(), 2);
  EXPECT_FALSE(box->Selected);
  auto* poly = dynamic_cast<TGraphPoly*>(box->Next);
  ASSERT_NE(poly, nullptr);
  EXPECT_TRUE(poly->Selected);
  EXPECT_EQ(poly->Count(), 10);
  // The outer diameter was never typed: its initial 110 gives the radius 55.
  EXPECT_EQ(poly->Points[0], (TPoint{0, -55}));
}

TEST(GraphStarWinTest, CancelLeavesThePictureAndThePreviewFitsTheBox) {
  TGraphContainer picture;
  TGraphStarWin form(nullptr, &picture);
  form.show();
  PicDlgType(form.Edit3, "4");
  PicDlgType(form.Edit1, "1000");
  QImage preview(form.PaintBox1->size(), QImage::Format_RGB32);
  preview.fill(Qt::white);
  form.PaintBox1->render(&preview);
  // A diamond spanning the box less 5 pixels each side around the centre
  // (67, 67): on the middle row it is drawn from about x = 5 to x = 129.
  int left = -1;
  // left keeps the first black pixel and right the last; with none, both stay -1 and the checks
  // fail.
  int right = -1;
  for (int x = 0; x < preview.width(); ++x)
    if (preview.pixel(x, 67) == qRgb(0, 0, 0)) {
      if (left < 0) left = x;
      right = x;
    }
  EXPECT_NEAR(left, 5, 1);
  EXPECT_NEAR(right, 129, 1);
  PicDlgClick(form.Button1);
  // Cancel ends with 2, not with QDialog::Rejected, which is 0.
  EXPECT_EQ(form.result(), 2);
  EXPECT_EQ(picture.ItemCount(), 0);
}

}  // namespace
