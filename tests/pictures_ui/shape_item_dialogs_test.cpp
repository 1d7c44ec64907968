// The registration of the shape dialogs and the polygon's range question.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <utility>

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

// The captions take a column of 200 points and the values one of 80 right
// after it: the values' column does not stretch to the values' own preferred
// width, nor the captions' to a caption longer than the column (which then
// loses its start, keeping the count in sight).
TEST_F(ShapeItemDialogsTest, TheRangeQuestionsColumnsAre200And80PointsWide) {
  struct Case {
    int32_t count;
    bool captionsWhole;
  } cases[] = {{6, true}, {100000, false}};
  for (const Case& c : cases) {
    TPointRangeForm form(nullptr, c.count, QStringLiteral("1"), QString::number(c.count));
    form.show();
    for (auto [caption, value] : {std::pair{form.Label1, form.Edit1}, {form.Label2, form.Edit2}}) {
      EXPECT_EQ(caption->width(), 200) << c.count;
      EXPECT_EQ(value->width(), 80) << c.count;
      EXPECT_EQ(value->x(), caption->x() + 200) << c.count;
      EXPECT_EQ(caption->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
      EXPECT_EQ(caption->fontMetrics().horizontalAdvance(caption->text()) <=
                    caption->contentsRect().width(),
                c.captionsWhole)
          << c.count;
    }
    EXPECT_EQ(form.width(), form.Edit1->geometry().right() + 1 + form.Label1->x()) << c.count;
  }
}

}  // namespace
