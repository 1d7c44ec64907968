// The registration of the shape dialogs and the polygon's range question.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "pictures/graph_container.h"
#include "pictures/graph_item_dialogs.h"
#include "pictures/graph_line.h"
#include "pictures/graph_poly.h"
#include "pictures/ui/line_properties.h"
#include "pictures/ui/point_range_form.h"
#include "pictures/ui/shape_item_dialogs.h"

namespace {

// Runs `answer` on the modal dialog once it is shown.
void AnswerModal(std::function<void(QWidget*)> answer) {
  QTimer::singleShot(0, [answer] {
    if (QWidget* modal = QApplication::activeModalWidget()) answer(modal);
  });
}

class ShapeItemDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeItemDialogs(); }
  void TearDown() override {
    for (uint8_t kind : {gkBitmap, gkLine, gkPolygon, gkPolyline})
      RegisterGraphItemDialog(kind, nullptr);
    RegisterPointRangeQuestion(nullptr);
  }
};

TEST_F(ShapeItemDialogsTest, TheLineOpensItsDialog) {
  TGraphContainer picture;
  auto* line = new TGraphLine(&picture);
  line->Points = {TPoint{0, 0}, TPoint{1, 1}, TPoint{2, 2}, TPoint{3, 3}};
  bool seen = false;
  AnswerModal([&seen](QWidget* modal) {
    auto* form = dynamic_cast<TLineProperties*>(modal);
    seen = form != nullptr;
    if (!form) return;
    form->E_MouseConst->setText("5");
    form->Button2->click();
  });
  EXPECT_TRUE(ShowGraphItemDialog(line, nullptr));
  EXPECT_TRUE(seen);
  EXPECT_EQ(line->ObjectId, 5u);
}

TEST_F(ShapeItemDialogsTest, TheRangeQuestionDeletesTheRangeTyped) {
  TGraphContainer picture;
  auto* poly = new TGraphPoly(&picture, false);
  for (int i = 0; i < 6; ++i) poly->Points.push_back(TPoint{i, i});
  QString label;
  AnswerModal([&label](QWidget* modal) {
    auto* form = dynamic_cast<TPointRangeForm*>(modal);
    if (!form) return;
    label = form->Label1->text();
    EXPECT_EQ(form->Edit2->text(), "6");
    form->Edit1->setText("4");
    form->Edit2->setText("2");
    form->Button2->click();
  });
  EXPECT_TRUE(poly->DeleteRangeCommand(nullptr));
  EXPECT_EQ(label, "Начальная точка (1...6):");
  EXPECT_EQ(poly->Points, (std::vector<TPoint>{{0, 0}, {4, 4}, {5, 5}}));

  AnswerModal([](QWidget* modal) {
    if (auto* form = dynamic_cast<TPointRangeForm*>(modal)) form->Button1->click();
  });
  EXPECT_FALSE(poly->DeleteRangeCommand(nullptr));
  EXPECT_EQ(poly->Count(), 3);
}

}  // namespace
