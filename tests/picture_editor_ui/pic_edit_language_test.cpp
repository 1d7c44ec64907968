// The picture editor under another interface language.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "foundation/font_options.h"
#include "interface_texts/interface_group_holder.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item_texts.h"
#include "pictures/graph_line.h"
#include "pictures/graph_poly.h"
#include "pictures/graph_item_dialogs.h"
#include "pictures/ui/point_range_form.h"
#include "pictures/ui/shape_item_dialogs.h"
#include "picture_editor/ui/pic_edit.h"
#include "picture_editor/ui/pic_edit_draw_area.h"
#include "picture_editor/ui/pic_edit_look_hooks.h"
#include "tests/interface_texts/language_fixture.h"

namespace {

// Drives the picture editor with a language file in force and checks that its words reach the
// status bar, the menus, the tool tips and a question form. The order matters: the file is
// written, the language is chosen, and only then is the editor built, because it takes its texts
// while opening. Where EditPicture runs the editor modally, a timer queued beforehand does the
// clicking, copies the texts out and closes the window; the last test builds TPicEdit directly and
// needs no timer.
class PicEditLanguage : public TLanguageFixture {
 protected:
  void TearDown() override {
    // The item texts are kept outside the fixture, so without this reset the translated words
    // would still be there for later tests.
    ResetGraphItemTexts();
    TLanguageFixture::TearDown();
  }
};

void PicEditClick(QWidget* widget, QPoint at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // As in Qt's own events, the release still names the left button as the one that changed but
    // no longer lists it as held.
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

}  // namespace

TEST_F(PicEditLanguage, TheItemsStatusAndMenuTextsAreTranslatedWhenTheEditorOpens) {
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"TGraphItem", "BoxFullStatusText", kTextCaption, "Rectangle"},
                     {"TGraphItem", "LineMenu_MakeBezier", kTextCaption, "Make a curve"}});
  UseLanguage("English");
  TGraphContainer picture;
  auto* box = new TGraphBox(&picture);
  box->Rect = TERect(0, 0, 20, 20);
  auto* line = new TGraphLine(&picture);
  line->Points[0] = TPoint{40, 40};
  line->Points[3] = TPoint{80, 80};

  QString boxStatus, lineEntry;
  bool lineEntryShown = false;
  // The block dialogs open the editor modally; it is driven once it shows.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* editor = dynamic_cast<TPicEdit*>(w); editor && editor->isVisible()) {
        // At the opening zoom of 100% one picture unit is one pixel, so a picture point is simply
        // the origin plus its coordinates.
        const QPoint origin(editor->Core->View.OriginX, editor->Core->View.OriginY);
        PicEditClick(editor->DrawArea, origin + QPoint(5, 5));
        // The texts are copied out here because the test has no pointer to the window once
        // EditPicture returns.
        boxStatus = editor->StatusPanels[3]->text();
        // The point 60,60 is the middle of the line from 40,40 to 80,80 and lies outside the box,
        // so the click picks the line.
        PicEditClick(editor->DrawArea, origin + QPoint(60, 60));
        lineEntry = editor->SpecOp1x[1]->text();
        lineEntryShown = editor->SpecOp1x[1]->isVisible();
        // Ends the modal loop; without it EditPicture would not return and the test would hang.
        editor->done(0);
      }
  });
  TPicEditLookHooks().EditPicture(&picture, nullptr, "Picture");
  EXPECT_EQ(boxStatus, QStringLiteral("Rectangle"));
  EXPECT_EQ(lineEntry, QStringLiteral("Make a curve"));
  EXPECT_TRUE(lineEntryShown);
  // A text the file does not hold keeps its default.
  EXPECT_EQ(GraphItemText(gitEllipseFullStatusText), QStringLiteral("Эллипс: центр %COORD"));
}

// The polygon's question for a range of points to delete, asked from the
// item menu, takes its texts from the language's group for that question.
TEST_F(PicEditLanguage, TheDeletePointsQuestionIsTranslated) {
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"TGraphItem_DelPointsPoly", "Window", kTextCaption, "Deleting points"},
                     {"TGraphItem_DelPointsPoly", "StartPoint", kTextCaption, "First point"},
                     {"TGraphItem_DelPointsPoly", "EndPoint", kTextCaption, "Last point"}});
  UseLanguage("English");
  RegisterShapeItemDialogs();  // as the program does at start
  struct TForgetDialogs {
    // Registrations are global. Undoing them in a destructor clears them on every way out of the
    // test, so that later tests start without these dialogs.
    ~TForgetDialogs() {
      for (uint8_t kind : {gkBitmap, gkLine, gkPolygon, gkPolyline}) RegisterGraphItemDialog(kind, nullptr);
      RegisterPointRangeQuestion(nullptr);
    }
  } forgetDialogs;
  TGraphContainer picture;
  auto* polygon = new TGraphPoly(&picture, false);
  polygon->Points = {TPoint{10, 10}, TPoint{60, 10}, TPoint{60, 60}, TPoint{10, 60}};

  QString caption, first, last;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* editor = dynamic_cast<TPicEdit*>(w); editor && editor->isVisible()) {
        const QPoint origin(editor->Core->View.OriginX, editor->Core->View.OriginY);
        // 30,30 lies inside the square that spans 10 to 60 both ways.
        PicEditClick(editor->DrawArea, origin + QPoint(30, 30));
        // Queued before the command is triggered, because trigger() does not return while the
        // question is open; this timer fires inside the question's own event loop.
        QTimer::singleShot(0, [&] {
          if (auto* form = dynamic_cast<TPointRangeForm*>(QApplication::activeModalWidget())) {
            caption = form->windowTitle();
            first = form->Label1->text();
            last = form->Label2->text();
            // Rejecting the question deletes nothing, which is why the polygon still has its four
            // points at the end.
            form->reject();
          }
        });
        editor->SpecOp1x[4]->trigger();
        // Reached only after the question has closed and trigger() has returned.
        editor->done(0);
      }
  });
  TPicEditLookHooks().EditPicture(&picture, nullptr, "Picture");
  EXPECT_EQ(caption, QStringLiteral("Deleting points"));
  // The "(1...4):" is added to the translated word and gives the range of point numbers, here for
  // a polygon of four points.
  EXPECT_EQ(first, QStringLiteral("First point (1...4):"));
  EXPECT_EQ(last, QStringLiteral("Last point (1...4):"));
  EXPECT_EQ(polygon->Count(), 4);
}

TEST_F(PicEditLanguage, TranslatedHintsNameTheEntriesThatRepeatThem) {
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"TPicEdit", "B_Line", kTextHint, "Line"},
                     {"TPicEdit", "B_Cut", kTextHint, "Cut"},
                     {"TPicEdit", "B_Delete", kTextHint, "Delete"},
                     {"TPicEdit", "CB_Zoom", kTextHint, "Zoom"},
                     {"TPicEdit", "M_Settings", kTextCaption, "Setup"},
                     {"TPicEdit", "M_BackStep", kTextCaption, "Step back"}});
  UseLanguage("English");
  // Both font settings are globals and are put back at the end of the test.
  const bool savedQualityOn = GlobalFontQualityOn;
  const uint8_t savedQuality = GlobalFontQuality;
  // Set before the editor is built, since the check on CB_Zoom looks at the font the window gave
  // its controls while it was being set up.
  GlobalFontQualityOn = true;
  GlobalFontQuality = fqNonAntialiased;
  TGraphContainer* picture = new TGraphContainer();
  {
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    // The one hint written for B_Line serves twice, as the button's tool tip and as the text of
    // the matching menu entry.
    EXPECT_EQ(editor.ToolButtons[TPicEditCore::toolLine]->toolTip(), QStringLiteral("Line"));
    EXPECT_EQ(editor.ToolEntries[TPicEditCore::toolLine]->text(), QStringLiteral("Line"));
    struct TRepeated {
      QAction* Entry;
      const char* Text;
    };
    // B_Cut sits on the tool bar and is checked by its tool tip, the others are menu entries
    // checked by their text. Setup1 and M_BackStep2 repeat a caption, from M_Settings and
    // M_BackStep, where the rest repeat a hint.
    for (const TRepeated& r : {TRepeated{editor.B_Cut, "Cut"}, {editor.EditCut1, "Cut"},
                               {editor.EditCut2, "Cut"}, {editor.Delete1, "Delete"},
                               {editor.Del1, "Delete"}, {editor.Setup1, "Setup"},
                               {editor.M_BackStep2, "Step back"}})
      EXPECT_EQ(editor.B_Cut == r.Entry ? r.Entry->toolTip() : r.Entry->text(),
                QString::fromUtf8(r.Text))
          << r.Entry->objectName().toStdString();
    // Both zoom menus take their title from the hint of the zoom box CB_Zoom.
    EXPECT_EQ(editor.M_Zoom->title(), QStringLiteral("Zoom"));
    EXPECT_EQ(editor.M_Zoom1->title(), QStringLiteral("Zoom"));
    // The stored font settings reach the window's controls.
    EXPECT_TRUE(editor.CB_Zoom->font().styleStrategy() & QFont::NoAntialias);
    editor.done(0);
  }
  GlobalFontQualityOn = savedQualityOn;
  GlobalFontQuality = savedQuality;
  delete picture;
}
