// The flip and turn question of lines and polygons and the mirror dialog,
// driven with real mouse and key events.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "foundation/shell_services.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item_dialogs.h"
#include "pictures/graph_line.h"
#include "pictures/graph_poly.h"
#include "pictures/ui/basic_item_dialogs.h"
#include "pictures/ui/graph_flip_form.h"
#include "pictures/ui/mirror_objects_form.h"
#include "item_dialog_driving.h"

namespace {

// Tests two dialogs: the question that flips or turns a line or polygon, and the one that mirrors
// objects. The flip form gets pointers to a mode and an angle and writes them on Button2; mode 0
// is a horizontal flip, 1 a vertical one and 2 a turn by the angle in degrees. The mirror form is
// asked for its result through GetChoice instead. Menu commands of the items reach the flip form
// through a registered question that runs modally, so there the answer is queued before the call.
TEST(GraphFlipFormTest, OkWaitsForAChoiceAndTheGroupsExcludeEachOther) {
  // Neither -1 is a result expected of this choice, so a value still at -1 was not written by the
  // form.
  int32_t mode = -1;
  double angle = -1;
  TGraphFlipForm form(nullptr, &mode, &angle, "m_GraphFlipRotate");
  DialogOpen(&form);
  EXPECT_FALSE(form.Button2->isEnabled());
  EXPECT_FALSE(form.Edit1->isEnabled());
  DialogClick(form.RB_Vertical);
  EXPECT_TRUE(form.Button2->isEnabled());
  // Qt excludes radio buttons against each other within one parent, so the form itself has to
  // clear the choice in the other group.
  DialogClick(form.RB_180);
  EXPECT_FALSE(form.RB_Vertical->isChecked());
  DialogClick(form.RB_Horizontal);
  EXPECT_FALSE(form.RB_180->isChecked());
  EXPECT_TRUE(form.RB_Horizontal->isChecked());
  DialogPush(form.Button2);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(angle, -1);  // no angle for a flip
}

TEST(GraphFlipFormTest, ChoicesGiveModeAndAngle) {
  struct Case {
    const char* button;
    const char* text;  // typed into Edit1 (null: untouched)
    int32_t mode;
    double angle;
  } cases[] = {
      {"RB_Vertical", nullptr, 1, -1}, {"RB_90", nullptr, 2, 90},
      {"RB_270", nullptr, 2, 270},     {"RB_Custom", "-45", 2, -45},
      {"RB_Custom", "", 2, 0},         {"RB_Custom", "12,5x", 2, 12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    int32_t mode = -1;
    double angle = -1;
    TGraphFlipForm form(nullptr, &mode, &angle, "m_GraphFlipRotateP");
    DialogOpen(&form);
    // The button is found by its object name, so renaming the control in the form breaks this
    // table at run time and not at compile time.
    DialogClick(form.findChild<QRadioButton*>(QLatin1String(c.button)));
    if (c.text) {
      EXPECT_TRUE(form.Edit1->isEnabled());
      DialogType(form.Edit1, QString::fromUtf8(c.text));
    }
    DialogPush(form.Button2);
    EXPECT_EQ(mode, c.mode);
    EXPECT_DOUBLE_EQ(angle, c.angle);
  }
}

TEST(GraphFlipFormTest, CancelAndTheUpDown) {
  int32_t mode = -1;
  double angle = -1;
  TGraphFlipForm form(nullptr, &mode, &angle, std::string());
  DialogOpen(&form);
  DialogClick(form.RB_Custom);
  // One step is 10 degrees, so a single step down gives -10.
  form.UpDown1->stepBy(-1);
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("-10"));
  form.UpDown1->setValue(-360);
  // The range runs from -360 to 360, and a step below its lower end continues at the upper one.
  form.UpDown1->stepBy(-1);  // wraps
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("360"));
  // An angle was already set in the form, yet both variables must keep their -1 after a cancel.
  DialogPush(form.Button1);
  EXPECT_EQ(form.result(), 2);
  EXPECT_EQ(mode, -1);
  EXPECT_EQ(angle, -1);
  // No topic: no help button even while help is available.
  const uint8_t before = HelpTopicAvailable;
  // This is a global switch; the old value is kept in before and put back at the end, so that
  // other tests are not affected.
  HelpTopicAvailable = 1;
  TGraphFlipForm noHelp(nullptr, &mode, &angle, std::string());
  EXPECT_TRUE(noHelp.Button5->isHidden());
  TGraphFlipForm help(nullptr, &mode, &angle, "m_GraphFlipRotate");
  EXPECT_FALSE(help.Button5->isHidden());
  HelpTopicAvailable = before;
}

// The items' flip command asks through the registered question: a line
// with its topic, a polygon and a polyline with theirs.
// The flip group shows a picture right of each flip choice, in its row:
// the horizontal one with its mirror axis upright in the middle, the
// vertical one the same turned over the diagonal.
TEST(GraphFlipFormTest, EachFlipChoiceHasItsPicture) {
  int32_t mode = -1;
  double angle = -1;
  TGraphFlipForm form(nullptr, &mode, &angle, "m_GraphFlipRotate");
  DialogOpen(&form);
  QImage images[2];
  const std::pair<QLabel*, QRadioButton*> rows[2] = {{form.Image1, form.RB_Horizontal},
                                                     {form.Image2, form.RB_Vertical}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto& [label, radio] = rows[i];
    ASSERT_NE(label, nullptr);
    // The label's geometry is relative to its parent. Checking the parent first makes the
    // comparisons with the group and the radio button below meaningful.
    EXPECT_EQ(label->parentWidget(), form.GB_Flip);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(form.GB_Flip->rect().contains(label->geometry()));
    EXPECT_GE(label->x(), radio->geometry().right());
    EXPECT_LT(std::abs(label->geometry().center().y() - radio->geometry().center().y()), 8);
    // Both pictures are brought to one pixel format so that they can be compared and read pixel by
    // pixel.
    images[i] = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(images[i].isNull());
  }
  // This matrix swaps x and y: the pixel at (x, y) moves to (y, x), which is the mirror image over
  // the main diagonal.
  EXPECT_EQ(images[1], images[0].transformed(QTransform(0, 1, 1, 0, 0, 0)));
  // The axis: blue dashes in the middle columns and nowhere else.
  const QImage& horizontal = images[0];
  int axis = 0, shape = 0;
  for (int y = 0; y < horizontal.height(); ++y)
    for (int x = 0; x < horizontal.width(); ++x) {
      const QRgb p = horizontal.pixel(x, y);
      if (p == qRgb(0, 0, 255)) {
        ++axis;
        // The expression is twice the distance of the pixel's centre from the middle, so the limit
        // of 2 allows one pixel. At width 32, columns 15 and 16 give 1 and pass, while column 14
        // gives 3 and fails.
        EXPECT_LE(std::abs(2 * x + 1 - horizontal.width()), 2) << x;
      } else if (qAlpha(p) != 0) {
        ++shape;
      }
    }
  // An empty picture would pass the loop without a single check, so a minimum number of axis and
  // shape pixels is required.
  EXPECT_GT(axis, 10);
  EXPECT_GT(shape, 60);
}

TEST(GraphFlipFormTest, ItemsAskThroughTheRegisteredQuestion) {
  RegisterBasicItemDialogs();
  std::vector<std::string> topics;
  const auto answer = [&topics](const char* button) {
    // The question blocks in its own event loop, so the answer is queued beforehand. The zero
    // timer fires once that loop runs, when the form is the active modal widget.
    QTimer::singleShot(0, [button, &topics] {
      auto* form = dynamic_cast<TGraphFlipForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      topics.push_back(form->HelpTopic());
      // A null button name stands for cancelling the question.
      if (button) {
        DialogClick(form->findChild<QRadioButton*>(QLatin1String(button)));
        DialogPush(form->Button2);
      } else {
        DialogPush(form->Button1);
      }
    });
  };
  int32_t mode = -1;
  double degrees = -1;
  answer("RB_270");
  EXPECT_TRUE(AskFlipRotate(nullptr, mode, degrees, "m_GraphFlipRotate"));
  EXPECT_EQ(mode, 2);
  EXPECT_DOUBLE_EQ(degrees, 270);
  answer(nullptr);
  // Reset after the first answer left 2 here, so the check below can tell that a cancel writes
  // nothing.
  mode = -1;
  EXPECT_FALSE(AskFlipRotate(nullptr, mode, degrees, "m_GraphFlipRotate"));
  EXPECT_EQ(mode, -1);

  TGraphContainer picture;
  auto* line = new TGraphLine(&picture);
  // A line has four points; its ends are the first and the last, 0 and 3.
  line->Points[0] = TPoint{0, 0};
  line->Points[3] = TPoint{100, 50};
  auto* polygon = new TGraphPoly(&picture, false);
  // The second argument makes the difference: true gives an open polyline, false a closed polygon.
  auto* polyline = new TGraphPoly(&picture, true);
  for (TGraphPoly* poly : {polygon, polyline})
    poly->Points = {TPoint{0, 0}, TPoint{100, 0}, TPoint{50, 80}};
  // The two direct questions above have added their topics too; the list must hold just those of
  // the three items.
  topics.clear();
  for (TGraphItem* item : {static_cast<TGraphItem*>(line), static_cast<TGraphItem*>(polygon),
                           static_cast<TGraphItem*>(polyline)}) {
    bool own = false;
    answer("RB_90");
    // Command 2 is the flip command. It opens the question modally, so answer() has to be called
    // before it on each pass.
    EXPECT_TRUE(item->MenuCommand(nullptr, 2, 0, false, 0, 0, nullptr, own));
  }
  EXPECT_EQ(topics, (std::vector<std::string>{"m_GraphFlipRotate", "m_GraphFlipRotateP",
                                              "m_GraphFlipRotateP"}));
}

TEST(MirrorObjectsFormTest, EditorFormIsShorterAndForcesAllWithoutSelection) {
  // The first flag shows the panel with the block pictures option, the second says whether there
  // is a selection.
  TMirrorObjectsForm scheme(nullptr, true, true);
  TMirrorObjectsForm editor(nullptr, false, false);
  // The difference comes from hiding Panel1; the buttons move up to where the panel began.
  EXPECT_EQ(scheme.height() - editor.height(), 38);
  EXPECT_TRUE(editor.Panel1->isHidden());
  EXPECT_FALSE(editor.Button2->isHidden());
  EXPECT_FALSE(editor.Button1->isHidden());
  EXPECT_EQ(editor.Button2->y(), editor.Panel1->y());
  EXPECT_TRUE(scheme.RB_SelectedObjects->isChecked());
  EXPECT_TRUE(scheme.RB_Horizontal->isChecked());
  EXPECT_FALSE(editor.RB_SelectedObjects->isEnabled());
  EXPECT_TRUE(editor.RB_AllObjects->isChecked());
  // Each variable starts at the opposite of the expected answer, so a value that GetChoice did not
  // write fails the test.
  bool horizontal = false, all = false, pictures = true;
  editor.GetChoice(&horizontal, &all, &pictures);
  EXPECT_TRUE(horizontal);
  EXPECT_TRUE(all);
  EXPECT_FALSE(pictures);
}

// Every choice's text is shown whole, inside its group and the form, with
// whatever font stands in for the form's.
TEST(MirrorObjectsFormTest, TheChoicesTextsAreShownWhole) {
  TMirrorObjectsForm form(nullptr, true, true);
  for (QRadioButton* choice : {form.RB_Horizontal, form.RB_Vertical, form.RB_AllObjects,
                               form.RB_SelectedObjects}) {
    SCOPED_TRACE(choice->text().toStdString());
    // sizeHint is what the text needs in the font actually in use, so the check holds without
    // fixed pixel widths.
    EXPECT_GE(choice->width(), choice->sizeHint().width());
    const QWidget* group = choice->parentWidget();
    EXPECT_LE(choice->geometry().right(), group->width());
    EXPECT_LE(group->geometry().right(), form.width());
  }
  EXPECT_LE(form.Button5->geometry().right(), form.width());
}

TEST(MirrorObjectsFormTest, ChoiceFollowsTheControls) {
  TMirrorObjectsForm form(nullptr, true, true);
  DialogOpen(&form);
  DialogClick(form.RB_Vertical);
  DialogClick(form.CB_MirrorBlockPictures);
  bool horizontal = true, all = true, pictures = false;
  form.GetChoice(&horizontal, &all, &pictures);
  EXPECT_FALSE(horizontal);
  // Selected objects is the preset choice when there is a selection, and nothing has changed it so
  // far.
  EXPECT_FALSE(all);
  EXPECT_TRUE(pictures);
  DialogClick(form.RB_AllObjects);
  // Null may be passed for answers the caller does not need.
  form.GetChoice(nullptr, &all, nullptr);
  EXPECT_TRUE(all);
  DialogPush(form.Button2);
  EXPECT_EQ(form.result(), 1);
}

}  // namespace
