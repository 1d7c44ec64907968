// The picture editor window driven with real mouse and key events.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

#include "foundation/message_services.h"
#include "foundation/shell_services.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item_dialogs.h"
#include "pictures/graph_line.h"
#include "pictures/picture_library_hooks.h"
#include "pictures/ui/graph_star_win.h"
#include "picture_editor/ui/pic_edit.h"
#include "picture_editor/ui/pic_edit_draw_area.h"
#include "picture_editor/ui/pic_edit_look_hooks.h"
#include "scheme_files/scheme_file_reader.h"

namespace {

// Exercises the whole editor window: events are sent to the draw area, tool bars and status
// panels, and the results are read from the picture, the core and the controls. The helpers below
// build those events, and PicEditPixel turns a picture point into the pixel to click. A picture is
// handed over by the address of its pointer, because undo replaces the object; item pointers taken
// before an undo are stale afterwards. Commands that open a modal window block, so a timer queued
// earlier has to answer them.
void PicEditMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // Follows Qt's convention: a press and a move list the button as held, a release does not, and a
  // move names no button as the one that changed.
  const Qt::MouseButtons buttons =
      type == QEvent::MouseButtonPress || type == QEvent::MouseMove ? Qt::MouseButtons(button)
                                                                     : Qt::NoButton;
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : button, buttons, mods);
  QApplication::sendEvent(widget, &event);
}

// The stop halfway lets the editor see a drag under way before the pointer reaches its end, as
// with a real mouse.
void PicEditDrag(QWidget* widget, QPoint from, QPoint to) {
  PicEditMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
  PicEditMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
  PicEditMouse(widget, QEvent::MouseMove, to, Qt::LeftButton);
  PicEditMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton);
}

// The events go straight to the widget, so it needs no focus, but menu shortcuts are passed by;
// the shortcut test uses QTest::keyClick for that reason.
void PicEditKey(QWidget* widget, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(widget, &release);
}

// Clicks the tool-bar button of an action.
void PicEditButton(QToolBar* bar, QAction* action) {
  QWidget* button = bar->widgetForAction(action);
  // A failed ASSERT leaves only this helper and the calling test runs on, so callers check the
  // effect of the click themselves. The pointer is null when the action is not on the given bar.
  ASSERT_NE(button, nullptr);
  const QPoint at(button->width() / 2, button->height() / 2);
  PicEditMouse(button, QEvent::MouseButtonPress, at, Qt::LeftButton);
  PicEditMouse(button, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

// A work-area pixel of a picture point.
QPoint PicEditPixel(TPicEdit& editor, int x, int y) {
  // Holds at 100% zoom only, where a picture unit is one pixel; at other zooms x and y would have
  // to be scaled first.
  return QPoint(editor.Core->View.OriginX + x, editor.Core->View.OriginY + y);
}

}  // namespace

TEST(PicEditWindow, APictureDrawnChangedUndoneAndSavedReadsBackEqual) {
  InstallPictureLibraryHooks();
  TGraphContainer* picture = new TGraphContainer();
  TPicEdit editor(nullptr, &picture, 0, "Картинка: блок B1", picture, nullptr, nullptr);
  editor.show();
  EXPECT_EQ(editor.windowTitle(), QStringLiteral("Картинка: блок B1"));
  QWidget* area = editor.DrawArea;

  PicEditButton(editor.ToolBar1, editor.ToolButtons[TPicEditCore::toolRect]);
  ASSERT_EQ(editor.Core->Tool, TPicEditCore::toolRect);
  PicEditDrag(area, PicEditPixel(editor, 10, 10), PicEditPixel(editor, 60, 40));
  PicEditButton(editor.ToolBar1, editor.ToolButtons[TPicEditCore::toolLine]);
  PicEditDrag(area, PicEditPixel(editor, 0, 50), PicEditPixel(editor, 80, 90));
  ASSERT_EQ(picture->ItemCount(), 2);
  // A finished drawing leaves the select tool in force, so the clicks that follow pick items
  // instead of drawing new ones.
  EXPECT_EQ(editor.Core->Tool, TPicEditCore::toolSelect);
  EXPECT_TRUE(editor.ToolButtons[0]->isChecked());
  auto* box = static_cast<TGraphBox*>(picture->First);
  EXPECT_EQ(box->Rect.Left, 10);
  // The drag ran from 10 to 60 across, hence a width of 50.
  EXPECT_EQ(box->Rect.Width, 50);

  // Change: select the rectangle, move it by the arrow keys and with the mouse.
  PicEditMouse(area, QEvent::MouseButtonPress, PicEditPixel(editor, 30, 20), Qt::LeftButton);
  PicEditMouse(area, QEvent::MouseButtonRelease, PicEditPixel(editor, 30, 20), Qt::LeftButton);
  PicEditKey(area, Qt::Key_Right);
  // One arrow key press moves the selection by 10 units, from 10 to 20.
  EXPECT_EQ(box->Rect.Left, 20);
  EXPECT_EQ(editor.StatusPanels[1]->text(), QStringLiteral("20,10"));
  // The box now spans 20 to 70 across and 10 to 40 down, so 30,20 grabs it, and pulling 30 units
  // down takes its top from 10 to 40.
  PicEditDrag(area, PicEditPixel(editor, 30, 20), PicEditPixel(editor, 35, 50));
  EXPECT_EQ(box->Rect.Top, 40);
  EXPECT_TRUE(editor.B_Undo->isEnabled());
  EXPECT_FALSE(editor.B_Redo->isEnabled());

  // Undo the mouse move; the picture object is replaced.
  PicEditButton(editor.ToolBar2, editor.B_Undo);
  ASSERT_EQ(picture->ItemCount(), 2);
  // The editor has updated `picture` through its address, while `box` still points at an item from
  // before the undo and has to be fetched again.
  box = static_cast<TGraphBox*>(picture->First);
  // One undo takes back one step: the top returns from 40 to 10, but the arrow key's move to 20
  // stays.
  EXPECT_EQ(box->Rect.Left, 20);
  EXPECT_EQ(box->Rect.Top, 10);
  EXPECT_TRUE(editor.B_Redo->isEnabled());
  // The selection is not carried over an undo, so anything that needs one must select again.
  EXPECT_EQ(editor.Core->SelectedCount(), 0);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("drawn.gr"));
  ASSERT_TRUE(editor.SavePictureFile(path));
  std::unique_ptr<TGraphContainer> back(LoadPictureFile(path, nullptr, std::string()));
  ASSERT_TRUE(back);
  // Compares the picture read from the file with the one in the editor, so a loss in either
  // writing or reading shows up here.
  EXPECT_TRUE(back->SameAs(picture));
  editor.done(1);
  EXPECT_TRUE(editor.Core->Modified);
  delete picture;
}

TEST(PicEditWindow, ADragRepaintsOnlyTheDamagedArea) {
  TGraphContainer* picture = new TGraphContainer();
  auto* box = new TGraphBox(picture);
  box->Rect = TERect(0, 0, 20, 20);
  {
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    editor.resize(700, 600);
    editor.show();
    QApplication::processEvents();
    TPicEditDrawArea* area = editor.DrawArea;
    const QRect visible = editor.ScrollBox1->viewport()->rect();
    // Makes sure a repaint of the whole view would exceed the limit of 120 used below; in a small
    // window the test would prove nothing.
    ASSERT_GT(visible.width(), 300);
    // 100,100 lies clear of the box, which ends at 20, so the drag does not take hold of it.
    const QPoint start = PicEditPixel(editor, 100, 100);
    PicEditMouse(area, QEvent::MouseButtonPress, start, Qt::LeftButton);
    PicEditMouse(area, QEvent::MouseMove, start + QPoint(20, 20), Qt::LeftButton);
    // Lets the repaint of the first move finish before the count is read, so that what is measured
    // belongs to the second move alone.
    QApplication::processEvents();
    const int paints = area->PaintCount;
    PicEditMouse(area, QEvent::MouseMove, start + QPoint(30, 25), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_GT(area->PaintCount, paints);
    EXPECT_LT(area->LastPaintRect.width(), 120);
    EXPECT_LT(area->LastPaintRect.height(), 120);
    // A small repaint is not enough: it also has to cover the place the pointer has reached.
    EXPECT_TRUE(area->LastPaintRect.contains(start + QPoint(30, 25)));
    PicEditMouse(area, QEvent::MouseButtonRelease, start + QPoint(30, 25), Qt::LeftButton);
  }
  delete picture;
}

TEST(PicEditWindow, KeysZoomAndTheZoomBoxRestoresItsText) {
  TGraphContainer* picture = new TGraphContainer();
  {
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    editor.show();
    PicEditKey(editor.DrawArea, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(editor.CB_Zoom->currentText(), QStringLiteral("150%"));
    // The work area is 1600 units wide, so 150% makes it 2400 pixels, and 1000% further down makes
    // it 16000.
    EXPECT_EQ(editor.DrawArea->width(), 2400);
    PicEditKey(editor.DrawArea, Qt::Key_Minus, Qt::KeypadModifier);
    // The first press goes from 150% back to 100%, the second to 75%, the next lower step in the
    // list.
    PicEditKey(editor.DrawArea, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(editor.CB_Zoom->currentText(), QStringLiteral("75%"));
    editor.MainZoomEntries[0]->trigger();  // "1000%"
    EXPECT_EQ(editor.DrawArea->width(), 16000);
    // 1000% is the largest zoom, so there is no step left for the button to offer.
    EXPECT_FALSE(editor.B_Zoom->isEnabled());
    editor.CB_Zoom->setFocus();
    // Text that holds no number is refused on Enter, and the box goes back to showing the zoom in
    // force.
    editor.CB_Zoom->setEditText(QStringLiteral("abc"));
    PicEditKey(editor.CB_Zoom->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(editor.CB_Zoom->currentText(), QStringLiteral("1000%"));
  }
  delete picture;
}

TEST(PicEditWindow, CopyAndPasteGoThroughTheClipboard) {
  TGraphContainer* picture = new TGraphContainer();
  auto* box = new TGraphBox(picture);
  box->Rect = TERect(0, 0, 20, 20);
  {
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    editor.show();
    // The clipboard is shared by the whole session; whatever was in it before could otherwise
    // enable Paste.
    QApplication::clipboard()->clear();
    // Brings the button states up to date with the emptied clipboard before they are looked at.
    editor.UpdateControls();
    EXPECT_FALSE(editor.B_Paste->isEnabled());
    PicEditMouse(editor.DrawArea, QEvent::MouseButtonPress, PicEditPixel(editor, 5, 5), Qt::LeftButton);
    PicEditMouse(editor.DrawArea, QEvent::MouseButtonRelease, PicEditPixel(editor, 5, 5), Qt::LeftButton);
    PicEditButton(editor.ToolBar2, editor.B_Copy);
    EXPECT_TRUE(editor.B_Paste->isEnabled());
    PicEditButton(editor.ToolBar2, editor.B_Paste);
    ASSERT_EQ(picture->ItemCount(), 2);
    // The pasted box goes to the end of the list and is shifted by 10, from 0 to 10, so that it
    // does not hide the original.
    EXPECT_EQ(static_cast<TGraphBox*>(picture->Last)->Rect.Left, 10);
    // The pop-up menu offers what fits the selection.
    editor.ContextPopup1Popup();
    EXPECT_TRUE(editor.EditPaste2->isVisible());
    EXPECT_TRUE(editor.Properties1->isVisible());
    EXPECT_FALSE(editor.Setup1->isVisible());
    EXPECT_FALSE(editor.AlignItem2->isVisible());
    EXPECT_EQ(editor.ContextPopup1->defaultAction(), editor.Properties1);
    // With an item selected the menu offers its properties, with none the editor's setup. The
    // menu's contents are worked out as it pops up, so the call has to be repeated after the
    // selection changes.
    editor.M_RemoveSel->trigger();
    editor.ContextPopup1Popup();
    EXPECT_TRUE(editor.Setup1->isVisible());
    EXPECT_FALSE(editor.Properties1->isVisible());
  }
  delete picture;
}

TEST(PicEditWindow, ANestedEditorNamesItsLevelAndInheritsTheView) {
  TGraphContainer* picture = new TGraphContainer();
  auto* nested = new TGraphContainer(picture);
  auto* inner = new TGraphContainer(nested);
  {
    TPicEdit top(nullptr, &picture, 0, "Картинка", picture, nullptr, nullptr);
    // Set before the nested editors are built: each takes the settings of the editor above it at
    // that moment, which is how 25 reaches level 2 by way of level 1.
    top.Core->Settings.GridDx = 25;
    TGraphContainer* ref1 = nested;
    TPicEdit level1(&top, &ref1, 1, top.CaptionText, nested, &top, nullptr);
    TGraphContainer* ref2 = inner;
    TPicEdit level2(&level1, &ref2, 2, top.CaptionText, inner, &level1, nullptr);
    EXPECT_TRUE(level2.windowTitle().endsWith(QStringLiteral("(система координат: уровень 2)")));
    EXPECT_EQ(level2.Core->Settings.GridDx, 25);
    EXPECT_TRUE(level2.B_GoParent->isEnabled());
    EXPECT_FALSE(top.B_GoParent->isEnabled());
    level2.Core->Settings.GridDx = 5;
    // The inner editor closes first. Each level hands its settings to the one above, so the 5
    // climbs from level 2 through level 1 to the top; the other order would break the chain.
    level2.done(1);
    level1.done(1);
    EXPECT_EQ(top.Core->Settings.GridDx, 5);
  }
  delete picture;
}

TEST(PicEditWindow, TheBlockDialogsEditACopyAndGetTheChangesBack) {
  TGraphContainer picture;
  auto* box = new TGraphBox(&picture);
  box->Rect = TERect(0, 0, 20, 20);
  picture.MainX = 7;
  TPicEditLookHooks hooks;
  // The modal editor is driven once it shows: the box is moved, then OK.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* editor = dynamic_cast<TPicEdit*>(w); editor && editor->isVisible()) {
        editor->Core->SelectAll();
        // Moves the box down by one step of 10 units, which gives the top of 10 expected after the
        // call.
        PicEditKey(editor->DrawArea, Qt::Key_Down);
        editor->done(1);
      }
  });
  // Blocks until the timer's code calls done(1); only then does the changed copy come back into
  // `picture`.
  hooks.EditPicture(&picture, nullptr, "Картинка: блок B");
  ASSERT_EQ(picture.ItemCount(), 1);
  // The box is read from the list again, because the editor worked on a copy and `box` need not be
  // an item of the picture any more.
  EXPECT_EQ(static_cast<TGraphBox*>(picture.First)->Rect.Top, 10);
  EXPECT_EQ(picture.MainX, 7);
  // Everything was selected inside the editor, and that mark must not come back with the picture.
  EXPECT_EQ(picture.SelectedCount(), 0);
  TGraphContainer* fresh = hooks.NewPicture();
  EXPECT_TRUE(hooks.PictureEmpty(fresh));
  delete fresh;
  // A scale of 0 from a dialog's empty field is not taken.
  hooks.SetPictureScale(&picture, 2.5);
  hooks.SetPictureScale(&picture, 0);
  EXPECT_EQ(hooks.PictureScale(&picture), 2.5);
}

namespace {
int gStatusBarDialogs = 0;
// Takes the place of the box's properties dialog: it counts the call and returns false without
// touching the item, so no window opens and the test cannot block.
bool PicEditStatusBarDialog(TGraphItem*, QWidget*) {
  ++gStatusBarDialogs;
  return false;
}
}  // namespace

TEST(PicEditWindow, TheStatusBarScrollsToTheSelectionAndADoubleClickOpensItsProperties) {
  TGraphContainer* picture = new TGraphContainer();
  auto* box = new TGraphBox(picture);
  box->Rect = TERect(500, 400, 20, 20);
  {
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    editor.resize(500, 400);
    editor.show();
    QApplication::processEvents();
    editor.Core->SelectAll();
    // Both bars are set to 0 after the selection is made, so the value checked later can only come
    // from the click on the panel.
    editor.ScrollBox1->horizontalScrollBar()->setValue(0);
    editor.ScrollBox1->verticalScrollBar()->setValue(0);
    QWidget* panel = editor.StatusPanels[3];
    PicEditMouse(panel, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
    PicEditMouse(panel, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton);
    const int viewWidth = editor.ScrollBox1->viewport()->width();
    // SelRect is in work-area pixels, like the scroll bars. The expected value is therefore the
    // middle of the selection less half the width of the view.
    const TERect sel = editor.Core->SelRect;
    EXPECT_EQ(editor.ScrollBox1->horizontalScrollBar()->value(),
              sel.Left + sel.Width / 2 - viewWidth / 2);
    gStatusBarDialogs = 0;
    RegisterGraphItemDialog(gkBox, PicEditStatusBarDialog);
    PicEditMouse(panel, QEvent::MouseButtonDblClick, QPoint(2, 2), Qt::LeftButton);
    EXPECT_EQ(gStatusBarDialogs, 1);
    // The registration is global, so it is taken back before other tests open a box's properties.
    RegisterGraphItemDialog(gkBox, nullptr);
  }
  delete picture;
}

// OK in the regular polygon dialog leaves the new polygon alone selected,
// and the selection frame the grips are drawn from is its frame.
TEST(PicEditWindow, ARegularPolygonTakesTheSelectionFrameFromTheOldSelection) {
  TGraphContainer* picture = new TGraphContainer();
  auto* box = new TGraphBox(picture);
  box->Rect = TERect(200, 200, 20, 20);
  {
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    editor.resize(500, 400);
    editor.show();
    QApplication::processEvents();
    // Hits the middle of the box, which spans 200 to 220 both ways.
    QTest::mouseClick(editor.DrawArea, Qt::LeftButton, Qt::NoModifier,
                      PicEditPixel(editor, 210, 210));
    ASSERT_EQ(editor.Core->SelectedCount(), 1);
    // A copy of the old frame, kept to show later that the frame really changed.
    const TERect boxFrame = editor.Core->SelRect;
    bool answered = false;
    // Queued before the command, because trigger() returns only after the dialog has closed; the
    // timer fires while the dialog is the active modal window.
    QTimer::singleShot(0, [&answered] {
      if (auto* star = dynamic_cast<TGraphStarWin*>(QApplication::activeModalWidget())) {
        QTest::mouseClick(star->Button2, Qt::LeftButton);
        answered = true;
      }
    });
    editor.M_RegularPoly->trigger();
    // Still false if no regular polygon dialog was open when the timer fired, in which case the
    // checks below would have nothing to look at.
    ASSERT_TRUE(answered);
    ASSERT_EQ(picture->ItemCount(), 2);
    EXPECT_FALSE(box->Selected);
    ASSERT_TRUE(picture->Last->Selected);
    const TERect frame = editor.Core->SelRect;
    const TERect polygon = picture->Last->GetRect(editor.Core->View.EditorView());
    // It is enough that one of the four numbers differs; a frame left over from the box would
    // match in all of them.
    EXPECT_FALSE(frame.Left == boxFrame.Left && frame.Top == boxFrame.Top &&
                 frame.Width == boxFrame.Width && frame.Height == boxFrame.Height);
    EXPECT_EQ(frame.Left, polygon.Left);
    EXPECT_EQ(frame.Top, polygon.Top);
    EXPECT_EQ(frame.Width, polygon.Width);
    EXPECT_EQ(frame.Height, polygon.Height);
    editor.done(1);
  }
  delete picture;
}

TEST(PicEditWindow, TheMenuShortcutsReachTheirCommandsFromTheKeyboard) {
  TGraphContainer* picture = new TGraphContainer();
  auto* back = new TGraphBox(picture);
  back->Rect = TERect(0, 0, 20, 20);
  auto* front = new TGraphBox(picture);
  front->Rect = TERect(40, 0, 20, 20);
  {
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    editor.show();
    editor.activateWindow();
    // Qt delivers shortcuts only to the active window, and activation may take a while, so the
    // test waits for it instead of assuming it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.DrawArea->setFocus();
    const auto type = [&](int key, Qt::KeyboardModifiers mods) {
      // keyClick offers the key to the shortcuts before the widget gets it, which a key event sent
      // directly would not do.
      QTest::keyClick(editor.DrawArea, Qt::Key(key), mods);
    };
    // The counts follow the two boxes: both selected, duplicated to 4, undone to 2, brought back
    // to 4 by Ctrl+R and undone again to 2.
    type(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor.Core->SelectedCount(), 2);
    type(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(picture->ItemCount(), 4);
    type(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(picture->ItemCount(), 2);
    type(Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(picture->ItemCount(), 4);
    type(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(picture->ItemCount(), 2);
    // Picks the box that spans 40 to 60 by its middle. It works by position, not through `front`,
    // because the undo steps have replaced the items and cleared the selection. The ASSERT inside
    // leaves only the lambda.
    const auto selectFront = [&] {
      QTest::mouseClick(editor.DrawArea, Qt::LeftButton, Qt::NoModifier,
                        PicEditPixel(editor, 50, 10));
      ASSERT_EQ(editor.Core->SelectedCount(), 1);
    };
    selectFront();
    type(Qt::Key_Delete, Qt::NoModifier);
    ASSERT_EQ(picture->ItemCount(), 1);
    type(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(picture->ItemCount(), 2);
    // Order: the box at 40 is selected alone and sent back, then forward.
    selectFront();
    type(Qt::Key_PageDown, Qt::ControlModifier);
    // First is the item drawn first, and so the one farthest back. With two boxes a single step
    // and a move all the way end alike, so the Ctrl and Shift pairs show that the keys reach a
    // command of the right direction.
    EXPECT_EQ(static_cast<TGraphBox*>(picture->First)->Rect.Left, 40);
    type(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(static_cast<TGraphBox*>(picture->Last)->Rect.Left, 40);
    type(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(static_cast<TGraphBox*>(picture->First)->Rect.Left, 40);
    type(Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(static_cast<TGraphBox*>(picture->Last)->Rect.Left, 40);
    type(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(editor.CB_Zoom->currentText(), QStringLiteral("150%"));
    type(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(editor.CB_Zoom->currentText(), QStringLiteral("100%"));
    editor.done(1);
  }
  delete picture;
}

// A nested picture's own command is the pop-up menu's default entry, in
// bold; the same command in the "Редактирование" menu is a plain entry.
TEST(PicEditWindow, OnlyThePopUpShowsTheItemsDefaultCommandInBold) {
  TGraphContainer* picture = new TGraphContainer();
  auto* nested = new TGraphContainer(picture);
  (new TGraphBox(nested))->Rect = TERect(0, 0, 40, 30);
  {
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    editor.Core->SelectAll();
    ASSERT_EQ(editor.Core->SelectedCount(), 1);
    // Twice: the item marks its entry anew whenever the menus are updated.
    for (int round = 0; round < 2; ++round) {
      editor.UpdateControls();
      ASSERT_TRUE(editor.SpecOp1x[0]->isVisible());
      // SpecOp1x[0] is the entry in the editing menu and SpecOp[0] its twin in the pop-up. The
      // twin's bold font must not spread to this one.
      EXPECT_FALSE(editor.SpecOp1x[0]->font().bold()) << round;
      editor.ContextPopup1Popup();
      EXPECT_TRUE(editor.SpecOp[0]->font().bold()) << round;
      EXPECT_EQ(editor.ContextPopup1->defaultAction(), editor.SpecOp[0]) << round;
      // Although the fonts differ, both entries carry the same text, as they stand for one
      // command.
      EXPECT_EQ(editor.SpecOp1x[0]->text(), editor.SpecOp[0]->text()) << round;
    }
    editor.done(0);
  }
  delete picture;
}

// "?" and F1 are there only while the program has its help file.
TEST(PicEditWindow, TheHelpMenuAndF1AreThereOnlyWithAHelpFile) {
  // Replaces the program's message boxes: it notes the key of each message and answers 1 at once,
  // so no window waits for a click.
  class TMessages : public TMessageServices {
   public:
    int MessageBox(const char*, const char* key, const char16_t*, const char16_t*, int,
                   const char* const*) override {
      Keys.push_back(key);
      return 1;
    }
    std::vector<std::string> Keys;
  } messages;
  const uint8_t saved = HelpTopicAvailable;
  const TDualString savedFile = HelpTopicFile;
  // Names a file that does not exist, so that opening the help topic ends in a message the test
  // can catch.
  HelpTopicFile.SetUtf8("no such help file.ui");
  TGraphContainer* picture = new TGraphContainer();
  for (const uint8_t available : {uint8_t(0), uint8_t(1)}) {
    // The flag is set before each editor is built, and a new editor is made for either value.
    HelpTopicAvailable = available;
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    EXPECT_EQ(editor.M_HelpMenu->menuAction()->isVisible(), available != 0) << int(available);
    EXPECT_EQ(editor.M_Help->isEnabled(), available != 0) << int(available);
    editor.done(0);
  }
  // Once the help file is known, the entry opens its topic, and a file
  // missing since is named.
  HelpTopicAvailable = 1;
  {
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    // Installed for the one command only. The earlier services are put back straight after it,
    // before `messages` goes out of scope.
    TMessageServices* previous = InstallMessageServices(&messages);
    editor.M_Help->trigger();
    InstallMessageServices(previous);
    editor.done(0);
  }
  // Demands exactly one message, so a second complaint about the same file would fail too.
  EXPECT_EQ(messages.Keys, (std::vector<std::string>{"FileNotFound"}));
  HelpTopicAvailable = saved;
  HelpTopicFile = savedFile;
  delete picture;
}

// The position panel shows the position mark in its left 16 pixels and the
// text beside it, and nothing while no item is selected.
TEST(PicEditWindow, ThePositionPanelDrawsItsMarkBeforeTheSelectionsPosition) {
  InstallPictureLibraryHooks();
  TGraphContainer* picture = new TGraphContainer();
  TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
  editor.show();
  QWidget* area = editor.DrawArea;
  PicEditButton(editor.ToolBar1, editor.ToolButtons[TPicEditCore::toolRect]);
  PicEditDrag(area, PicEditPixel(editor, 10, 10), PicEditPixel(editor, 60, 40));
  PicEditMouse(area, QEvent::MouseButtonPress, PicEditPixel(editor, 30, 20), Qt::LeftButton);
  PicEditMouse(area, QEvent::MouseButtonRelease, PicEditPixel(editor, 30, 20), Qt::LeftButton);
  ASSERT_EQ(editor.Core->SelectedCount(), 1);
  QLabel* panel = editor.StatusPanels[1];
  ASSERT_FALSE(panel->text().isEmpty());
  // Counts the pixels in columns fromX up to, but not including, toX that differ from the panel's
  // ground. Colours are compared without their alpha byte, and fully transparent pixels are not
  // counted.
  const auto inkIn = [panel](int fromX, int toX) {
    const QImage image = panel->grab().toImage();
    const QRgb ground = panel->palette().color(QPalette::Window).rgb();
    int ink = 0;
    // The range may reach past the panel when the text is wide, so it is cut at the image's width;
    // pixel() must not be called outside the image.
    for (int x = fromX; x < std::min(toX, image.width()); ++x)
      for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(x, y) & 0xffffff) != (ground & 0xffffff) && qAlpha(image.pixel(x, y)) > 0)
          ++ink;
    return ink;
  };
  EXPECT_GT(inkIn(0, 16), 0) << "the position mark";
  // Starts at column 17, beyond the mark's 16 pixels, so ink from the mark cannot pass for text.
  EXPECT_GT(inkIn(17, 17 + panel->fontMetrics().horizontalAdvance(panel->text())), 0)
      << "the position text beside the mark";

  // Clicking beside the items clears the selection and the panel.
  PicEditMouse(area, QEvent::MouseButtonPress, PicEditPixel(editor, 200, 200), Qt::LeftButton);
  PicEditMouse(area, QEvent::MouseButtonRelease, PicEditPixel(editor, 200, 200), Qt::LeftButton);
  EXPECT_EQ(editor.Core->SelectedCount(), 0);
  EXPECT_TRUE(panel->text().isEmpty());
  // An empty panel shrinks to nothing, so the mark disappears along with the text.
  EXPECT_EQ(panel->width(), 0);
  editor.done(1);
  delete picture;
}
