// The picture editor driven without its window: mouse editing, keys,
// commands, undo, clipboard block, picture files and settings.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

#include "foundation/app_ini_file.h"
#include "foundation/binary_values.h"
#include "foundation/gdi_canvas.h"
#include "foundation/local_mem_io.h"
#include "foundation/selection_frames.h"
#include "pic_edit_test_host.h"
#include "pictures/graph_item_dialogs.h"
#include "pictures/graph_line.h"
#include "pictures/graph_poly.h"
#include "pictures/graph_text.h"
#include "pictures/picture_library_hooks.h"
#include "scheme/block_geometry_limits.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/picture_binary_writer.h"

namespace {

constexpr Qt::KeyboardModifiers kNoMods = Qt::NoModifier;

// An editor on its own picture; (800, 800) is the picture's main point.
struct PicEditFixture : testing::Test {
  // The fixture shares one host, one picture and one editor. Tests set up the picture and its
  // selection flags first and call Open afterwards, because the editor takes over the picture's
  // state at that moment.
  TPicEditTestHost host;
  TGraphContainer* picture = new TGraphContainer();
  std::unique_ptr<TPicEditCore> core;

  // The editor gets both the picture and the address of the fixture's pointer. Undo and redo
  // replace the picture object, and the editor writes the new address through that pointer, so
  // tests can go on using picture. An item pointer taken before an undo must not be used after it.
  void Open(int32_t undoCapacity = 20) {
    TPicEditSettings settings;
    settings.UndoCapacity = undoCapacity;
    core = std::make_unique<TPicEditCore>(&host, &picture, picture, 0, nullptr, nullptr, settings);
  }
  // The editor goes first, while the picture it works on still exists. The delete then frees
  // whatever object picture points to now, which after an undo is not the one created with the
  // fixture.
  void TearDown() override {
    core.reset();
    delete picture;
  }
  // Coordinates are pixels of the work area. At 100% one pixel is one picture unit and the main
  // point lies at 800, so Drag(800, 800, 830, 820) goes from 0,0 to 30,20 in the picture. The move
  // to the halfway point makes the editor pass through an intermediate state before the end is
  // reached.
  void Drag(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
            Qt::KeyboardModifiers mods = Qt::NoModifier) {
    core->MouseDown(Qt::LeftButton, mods, x1, y1);
    core->MouseMove(mods, (x1 + x2) / 2, (y1 + y2) / 2);
    core->MouseMove(mods, x2, y2);
    core->MouseUp(Qt::LeftButton, mods, x2, y2);
  }
  // Press and release at the same point with no move between them, which the drawing tools treat
  // differently from a drag.
  void Click(int32_t x, int32_t y, Qt::KeyboardModifiers mods = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton) {
    core->MouseDown(button, mods, x, y);
    core->MouseUp(button, mods, x, y);
  }
  // The item is looked up in the current picture on each call, so the result is right after an
  // undo too. The cast is unchecked: use it only where the item at that index is a box. An index
  // past the end throws from at().
  TGraphBox* Box(int i) { return static_cast<TGraphBox*>(PictureItems(picture).at(size_t(i))); }
};

}  // namespace

TEST_F(PicEditFixture, TheTransformIsEditedNeutralAndComesBackAfterUndoAndRedo) {
  picture->MainX = 100;
  picture->MainY = 50;
  picture->RotAngle = 0.5;
  picture->ScaleFactor = 2;
  Open();
  // While the editor is open the picture works with a main point of 0, no rotation and scale 1, so
  // mouse positions map to items without the picture's own transform.
  EXPECT_EQ(picture->MainX, 0);
  EXPECT_EQ(picture->RotAngle, 0);
  EXPECT_EQ(picture->ScaleFactor, 1);
  core->SelectTool(TPicEditCore::toolRect);
  Drag(800, 800, 830, 820);
  ASSERT_EQ(picture->ItemCount(), 1);
  TGraphContainer* before = picture;
  EXPECT_TRUE(core->UndoStep());
  EXPECT_NE(picture, before);  // the caller's pointer follows the new object
  EXPECT_EQ(picture, core->Picture);
  EXPECT_EQ(picture->ItemCount(), 0);
  EXPECT_TRUE(core->RedoStep());
  EXPECT_EQ(picture->ItemCount(), 1);
  // Close puts the four saved values back on the object that is current now. That is the one made
  // by the redo, not the one the editor was opened with, so the values cannot be kept in the
  // picture object alone.
  core->Close();
  EXPECT_EQ(picture->MainX, 100);
  EXPECT_EQ(picture->MainY, 50);
  EXPECT_EQ(picture->RotAngle, 0.5);
  EXPECT_EQ(picture->ScaleFactor, 2);
  EXPECT_EQ(picture->SelectedCount(), 0);
}

TEST_F(PicEditFixture, ARectangleNeedsADragAndOnePixelMakesTwoByTwo) {
  Open();
  core->SelectTool(TPicEditCore::toolRect);
  // A press without movement leaves no item and no undo step, yet it still uses up the tool. That
  // is why the rectangle tool has to be chosen again before the next attempt.
  Click(810, 810);
  EXPECT_EQ(picture->ItemCount(), 0);
  EXPECT_FALSE(core->Undo.CanUndo());
  EXPECT_EQ(core->Tool, TPicEditCore::toolSelect);
  core->SelectTool(TPicEditCore::toolRect);
  core->MouseDown(Qt::LeftButton, kNoMods, 810, 810);
  // One pixel sideways and none down. The left edge is 810 - 800 = 10, and both sides come out as
  // 2, including the height, for which the mouse did not move at all.
  core->MouseMove(kNoMods, 811, 810);
  core->MouseUp(Qt::LeftButton, kNoMods, 811, 810);
  ASSERT_EQ(picture->ItemCount(), 1);
  EXPECT_EQ(Box(0)->Rect.Left, 10);
  EXPECT_EQ(Box(0)->Rect.Width, 2);
  EXPECT_EQ(Box(0)->Rect.Height, 2);
  EXPECT_TRUE(core->Undo.CanUndo());
  EXPECT_TRUE(core->Modified);
  EXPECT_EQ(core->Tool, TPicEditCore::toolSelect);
  // The right button only gives the select tool back.
  core->SelectTool(TPicEditCore::toolEllipse);
  Click(900, 900, kNoMods, Qt::RightButton);
  EXPECT_EQ(picture->ItemCount(), 1);
  EXPECT_EQ(core->Tool, TPicEditCore::toolSelect);
}

TEST_F(PicEditFixture, RubberBandSelectsEnclosedItemsInBothDirectionsAndShiftToggles) {
  AddTestBox(picture, 0, 0, 10, 10);
  AddTestBox(picture, 20, 0, 10, 10);
  AddTestBox(picture, 100, 0, 10, 10);
  Open();
  // The boxes cover 800 to 810, 820 to 830 and 900 to 910 across. The band from 790 to 840
  // encloses the first two and stops short of the third.
  Drag(790, 790, 840, 820);
  EXPECT_EQ(core->SelectedCount(), 2);
  EXPECT_TRUE(Box(0)->Selected && Box(1)->Selected);
  EXPECT_EQ(host.WholeRepaints, 0);  // the band repaints only where it was
  core->ClearSelection();
  Drag(840, 820, 790, 790);
  EXPECT_EQ(core->SelectedCount(), 2);
  // SelRect is kept in work area pixels, not picture units: the left edge 0 of the first box
  // appears as 800.
  EXPECT_EQ(core->SelRect.Left, 800);
  // With Shift the enclosed items toggle and the others stay.
  Drag(940, 820, 815, 775, Qt::ShiftModifier);  // clear of the frame's grips
  // The band ran from 815 to 940. Box 0 starts at 800, so it is outside and stays selected; box 1
  // was selected and goes off; box 2 was not and comes on.
  EXPECT_TRUE(Box(0)->Selected);
  EXPECT_FALSE(Box(1)->Selected);
  EXPECT_TRUE(Box(2)->Selected);
  // The widest band here is 125 pixels, so an invalidated rectangle of 400 or more would mean that
  // far too much is repainted.
  for (const TERect& r : host.Invalidated) EXPECT_LT(r.Width, 400);
}

TEST_F(PicEditFixture, ClicksSelectAddAndRightClickKeepsTheSelection) {
  AddTestBox(picture, 0, 0, 10, 10);
  AddTestBox(picture, 50, 0, 10, 10);
  Open();
  Click(805, 805);
  EXPECT_EQ(core->CurrentItem, Box(0));
  Click(855, 805, Qt::ShiftModifier);
  EXPECT_EQ(core->SelectedCount(), 2);
  EXPECT_EQ(core->CurrentItem, Box(1));
  Click(805, 805, kNoMods, Qt::RightButton);  // inside the selection: kept
  EXPECT_EQ(core->SelectedCount(), 2);
  Click(855, 805, Qt::ShiftModifier);  // toggled off
  EXPECT_EQ(core->SelectedCount(), 1);
  // The current item was Box(1), which has just left the selection. Box(0) is still selected but
  // does not take over as the current item.
  EXPECT_EQ(core->CurrentItem, nullptr);
  Click(855, 805, kNoMods, Qt::RightButton);  // unselected item: alone
  EXPECT_EQ(core->SelectedCount(), 1);
  EXPECT_TRUE(Box(1)->Selected);
  Click(1200, 1200, kNoMods, Qt::RightButton);  // empty space
  EXPECT_EQ(core->SelectedCount(), 0);
}

TEST_F(PicEditFixture, DraggingMovesFromTheStartAndSnapsToTheGrid) {
  AddTestBox(picture, 3, 4, 10, 10);
  AddTestBox(picture, 33, 4, 10, 10);
  AddTestBox(picture, 13, 24, 10, 10);
  Open();
  core->Settings.SnapToGrid = true;
  Drag(805, 806, 828, 813);  // one item: its main point onto the grid
  EXPECT_EQ(Box(0)->Rect.Left, 30);
  EXPECT_EQ(Box(0)->Rect.Top, 10);
  EXPECT_TRUE(core->Undo.CanUndo());
  core->SelectAll();
  // The press at 15,15 of the picture hits none of the boxes. It lies inside their common frame,
  // 13 to 43 across and 4 to 34 down, and that is enough to move the whole selection.
  Drag(815, 815, 837, 819);  // three items: the group's corner onto the grid
  const TERect r = picture->SelectedRect(PlainGraphView());
  EXPECT_EQ(r.Left % 10, 0);
  EXPECT_EQ(r.Top % 10, 0);
  // The group moves by one common offset. Rounding each box by itself would change the distances,
  // which started as 33 - 13 = 20 across and 24 - 4 = 20 down.
  EXPECT_EQ(Box(1)->Rect.Left - Box(2)->Rect.Left, 20);
  EXPECT_EQ(Box(2)->Rect.Top - Box(1)->Rect.Top, 20);
}

TEST_F(PicEditFixture, GripResizesEveryItemRelativeToTheFrame) {
  AddTestBox(picture, 0, 0, 40, 20);
  AddTestBox(picture, 60, 30, 40, 20);
  Open();
  core->SelectAll();
  ASSERT_EQ(core->SelRect.Width, 100);
  // The corner list gives the top left of each grip square, so 5 pixels are added to press inside
  // it. The index in this list is not the number GripAt gives: entry 4 answers as grip 6.
  const TPoint grip = ResizeHandleCorners(core->SelRect, TPicEditCore::GripSize)[4];
  const int32_t gx = grip.x + 5;
  const int32_t gy = grip.y + 5;
  ASSERT_EQ(core->GripAt(gx, gy), 6);
  // The frame is 100 by 50 and grows by the same amount, so both directions double. Sizes and
  // distances from the frame's corner scale together: 40 by 20 becomes 80 by 40, and the second
  // box goes from 60,30 to 120,60.
  Drag(gx, gy, gx + 100, gy + 50);
  EXPECT_EQ(Box(0)->Rect.Width, 80);
  EXPECT_EQ(Box(0)->Rect.Height, 40);
  EXPECT_EQ(Box(1)->Rect.Left, 120);
  EXPECT_EQ(Box(1)->Rect.Top, 60);
}

TEST_F(PicEditFixture, ArrowKeysMoveByTheGridOrByOneWithCtrl) {
  AddTestBox(picture, 0, 0, 10, 10);
  Open();
  core->Settings.GridDx = 0;  // no step: 10
  core->Settings.GridDy = 5;
  // The key counts as handled even when there is nothing to move, so true here does not mean that
  // something changed.
  EXPECT_TRUE(core->KeyDown(Qt::Key_Right, kNoMods));  // nothing selected: nothing moves
  EXPECT_EQ(Box(0)->Rect.Left, 0);
  core->SelectAll();
  // The rows build on each other because the box is not put back between them. Each one is
  // therefore measured against the position just before its key press. Ctrl gives one unit
  // whatever the grid step is.
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    int32_t dx, dy;
  } cases[] = {{Qt::Key_Right, kNoMods, 10, 0},
               {Qt::Key_Down, kNoMods, 0, 5},
               {Qt::Key_Left, Qt::ControlModifier, -1, 0},
               {Qt::Key_Up, Qt::ControlModifier, 0, -1}};
  for (const Case& c : cases) {
    const TERect before = Box(0)->Rect;
    EXPECT_TRUE(core->KeyDown(c.key, c.mods));
    EXPECT_EQ(Box(0)->Rect.Left - before.Left, c.dx);
    EXPECT_EQ(Box(0)->Rect.Top - before.Top, c.dy);
  }
  EXPECT_TRUE(core->Undo.CanUndo());
  // Backspace closes only a nested editor.
  core->KeyDown(Qt::Key_Backspace, kNoMods);
  EXPECT_EQ(host.Closed, 0);
}

TEST_F(PicEditFixture, PolygonsAreDrawnPointByPoint) {
  Open();
  core->SelectTool(TPicEditCore::toolPolygon);
  Click(800, 800);
  // A move between clicks only drags the loose end along. Three different click positions give
  // three points, although there are two moves and one repeated click as well.
  core->MouseMove(kNoMods, 830, 800);
  Click(850, 800);
  Click(850, 800);  // the last point again: no new point
  core->MouseMove(kNoMods, 850, 830);
  Click(850, 850);
  auto* poly = static_cast<TGraphPoly*>(picture->First);
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(poly->Points.size(), 3u);
  // Releasing the button does not end the polygon. It stays open across clicks until a double
  // click or the right button finishes it.
  EXPECT_TRUE(core->PolygonDrawing);
  core->DoubleClick();
  EXPECT_FALSE(core->PolygonDrawing);
  EXPECT_EQ(core->Tool, TPicEditCore::toolSelect);
  EXPECT_EQ(picture->ItemCount(), 1);
  EXPECT_TRUE(core->Undo.CanUndo());
  // The undo replaces the picture object, so poly is not looked at again below this line.
  core->UndoStep();
  EXPECT_EQ(picture->ItemCount(), 0);  // one step for the whole polygon
  // Two points and a right click: not valid, deleted.
  core->SelectTool(TPicEditCore::toolPolygon);
  Click(800, 800);
  Click(850, 800, kNoMods, Qt::RightButton);
  EXPECT_FALSE(core->PolygonDrawing);
  EXPECT_EQ(picture->ItemCount(), 0);
}

TEST_F(PicEditFixture, ClipboardBlockHoldsTheSourceIdAndThePicture) {
  AddTestBox(picture, 0, 0, 10, 10)->Selected = true;
  Open();
  const QByteArray block = core->CopyBlock();
  // The size and the offsets below pin the binary layout: a 4-byte length, 17 characters of id,
  // then the picture. A changed field in the picture writer shows up here as a different size or a
  // shifted offset.
  ASSERT_EQ(block.size(), 154);
  int32_t idLength = 0;
  std::memcpy(&idLength, block.constData(), 4);
  EXPECT_EQ(idLength, 17);
  const QString id = QString::fromLatin1(block.mid(4, 17));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}_[0-9A-F]{8}$")).match(id).hasMatch());
  // The picture begins at 4 + 17 = 21 with its item count as a 4-byte number.
  int32_t count = 0;
  std::memcpy(&count, block.constData() + 21, 4);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(uint8_t(block.at(116)), gkBox);
}

TEST_F(PicEditFixture, PastesShiftByTheGridAndCountAgain) {
  AddTestBox(picture, 0, 0, 10, 10)->Selected = true;
  Open();
  core->Copy();
  core->Paste();
  ASSERT_EQ(picture->ItemCount(), 2);
  EXPECT_TRUE(Box(1)->Selected);
  EXPECT_FALSE(Box(0)->Selected);
  // The first paste is shifted by one grid step and the second by two, both measured from the
  // copied box at 0, so repeated pastes do not cover each other.
  EXPECT_EQ(Box(1)->Rect.Left, 10);
  core->Paste();
  EXPECT_EQ(Box(2)->Rect.Left, 20);
  // The last pasted box is the only one selected, so this copies the box at 20. One step from
  // there gives 30.
  core->Copy();  // a new copy starts counting again
  core->Paste();
  EXPECT_EQ(Box(3)->Rect.Left, 30);  // the copied item lay at 20
  // Data from another running program: no offset the first time.
  QByteArray foreign = host.Clipboard;
  // This overwrites the first eight characters of the id, which follow the 4-byte length. The
  // block keeps its size, so only its origin changes and the picture in it stays readable.
  foreign.replace(4, 8, "0000ABCD");
  host.Clipboard = foreign;
  core->Paste();
  EXPECT_EQ(Box(4)->Rect.Left, 20);  // the copied item as it was
  core->Paste();
  EXPECT_EQ(Box(5)->Rect.Left, 30);
  // A damaged block changes nothing.
  host.Clipboard = QByteArray("\x02\0\0\0ab", 6);
  EXPECT_FALSE(core->PasteFromClipboard());
  // Six are the original box and the five pastes above.
  EXPECT_EQ(picture->ItemCount(), 6);
}

namespace {

// A clipboard block as another program may have written it: boxes at the
// given left edges.
QByteArray ClipboardBlockOfBoxesAt(std::initializer_list<int32_t> lefts) {
  TGraphContainer copies;
  for (int32_t left : lefts) AddTestBox(&copies, left, 0, 10, 10);
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(IOWriteUtf8(&out, "0000ABCD_00000000"));
  EXPECT_TRUE(TPictureBinaryWriter(&out).WritePicture(copies));
  // The position after writing is the number of bytes in use. The bytes are copied into the
  // result, since the memory stream ends with this function.
  return QByteArray(out.Buffer(), qsizetype(out.GetPosition()));
}

}  // namespace

TEST_F(PicEditFixture, PastedBoxesBeyondTheBlockRangeAreRefused) {
  AddTestBox(picture, 0, 0, 10, 10);
  Open();
  // Each edge fits into 32 bits by itself, but the common width would be 4000000010, beyond the
  // largest value 2147483647. The block is refused as a whole, so neither box is added.
  host.Clipboard = ClipboardBlockOfBoxesAt({-2000000000, 2000000000});
  EXPECT_FALSE(core->PasteFromClipboard());
  EXPECT_EQ(picture->ItemCount(), 1);
  // At the ends of the range the boxes come in, and their common rectangle
  // is measured whole.
  host.Clipboard = ClipboardBlockOfBoxesAt({-kMaxBlockCoordinate, kMaxBlockCoordinate - 10});
  core->Paste();
  ASSERT_EQ(picture->ItemCount(), 3);
  const TERect selected = picture->SelectedRect(PlainGraphView());
  EXPECT_EQ(selected.Left, -kMaxBlockCoordinate);
  EXPECT_EQ(selected.Right(), kMaxBlockCoordinate);
}

TEST_F(PicEditFixture, APlainImageIsPastedAsOneBitmapAtTheMainPoint) {
  Open();
  host.Image = QImage(4, 3, QImage::Format_RGB32);
  host.Image.fill(Qt::red);
  core->Paste();
  ASSERT_EQ(picture->ItemCount(), 1);
  EXPECT_EQ(picture->First->GetKind(), gkBitmap);
  EXPECT_EQ(picture->First->GetMainPoint(), (TPoint{0, 0}));
  EXPECT_TRUE(picture->First->Selected);
}

TEST_F(PicEditFixture, PasteAtThePopupPointSnapsInPictureUnits) {
  AddTestBox(picture, 0, 0, 10, 10)->Selected = true;
  Open();
  core->Copy();
  core->View.AreaWidth = 1830;  // the origin is no multiple of 10 pixels
  // The origin is worked out when the zoom is set, so the new width takes effect only with this
  // call: 1830 / 2 = 915.
  core->SetZoom(100, -1, -1);
  ASSERT_EQ(core->View.OriginX, 915);
  core->Settings.SnapToGrid = true;
  // The point is 47,22 in the picture and rounds to 50,20. Rounding the pixel position instead
  // would turn 962 into 960, which is 45 in the picture and on no grid line.
  core->LastX = 915 + 47;
  core->LastY = 800 + 22;
  core->PasteAtPopupPoint();
  EXPECT_EQ(Box(1)->Rect.Left, 50);
  EXPECT_EQ(Box(1)->Rect.Top, 20);
}

TEST_F(PicEditFixture, DuplicateAndDeleteKeepTheAlignReferenceHonest) {
  AddTestBox(picture, 0, 0, 10, 10);
  Open();
  Click(805, 805);
  ASSERT_EQ(core->CurrentItem, Box(0));
  // A grid step of 0 counts as 10 here too, so the copy still lands beside its original and not on
  // top of it.
  core->Settings.GridDx = 0;
  core->Duplicate();
  ASSERT_EQ(picture->ItemCount(), 2);
  EXPECT_EQ(Box(1)->Rect.Left, 10);
  EXPECT_EQ(Box(1)->Rect.Top, 10);
  EXPECT_TRUE(Box(1)->Selected);
  EXPECT_FALSE(Box(0)->Selected);
  core->ClearSelection();
  Click(805, 805);
  core->DeleteSelected();
  // The deleted box was the current item. The reference has to be cleared with it, or a later
  // alignment would use a freed object.
  EXPECT_EQ(core->CurrentItem, nullptr);
  Click(815, 815);
  ASSERT_NE(core->CurrentItem, nullptr);
  core->UndoStep();  // the picture object is replaced: no stale reference
  EXPECT_EQ(core->CurrentItem, nullptr);
  EXPECT_EQ(core->SelectedCount(), 0);
  EXPECT_TRUE(core->SelRect.IsEmpty());
}

TEST_F(PicEditFixture, ItemsGoIntoANestedPictureAndComeBack) {
  AddTestBox(picture, 80, 30, 10, 10)->Selected = true;
  AddTestBox(picture, 110, 40, 10, 10)->Selected = true;
  Open();
  // The items were marked as selected directly, without the editor, so its frame is brought up to
  // date before the command.
  core->UpdateSelRect();
  core->ToContainer();
  ASSERT_EQ(picture->ItemCount(), 1);
  auto* nested = static_cast<TGraphContainer*>(picture->First);
  ASSERT_EQ(nested->GetKind(), gkContainer);
  // The new main point is the middle of the common frame, which runs from 80 to 120 and from 30 to
  // 50. Relative to 100,40 the first box then starts at -20,-10, and extracting adds the main
  // point back to give 80,30.
  EXPECT_EQ(nested->MainX, 100);
  EXPECT_EQ(nested->MainY, 40);
  EXPECT_TRUE(nested->Selected);
  const TERect r = nested->GetRect(PlainGraphView());
  EXPECT_EQ(r.Left, 80);
  EXPECT_EQ(r.Top, 30);
  EXPECT_TRUE(core->CommandState().CanExtract);
  core->FromContainer();
  ASSERT_EQ(picture->ItemCount(), 2);
  EXPECT_EQ(Box(0)->Rect.Left, 80);
  EXPECT_EQ(Box(1)->Rect.Left, 110);
  EXPECT_EQ(Box(1)->Rect.Top, 40);
}

TEST_F(PicEditFixture, ATurnedNestedPictureIsExtractedOnlyAfterYes) {
  // Creating an item with a parent also puts it at the end of the parent's list, so no separate
  // add call is needed.
  auto* nested = new TGraphContainer(picture);
  AddTestBox(nested, 0, 0, 10, 10);
  nested->RotAngle = 0.3;
  nested->Selected = true;
  Open();
  core->FromContainer();
  ASSERT_EQ(host.Questions.size(), 1u);
  EXPECT_EQ(host.Questions[0], "GraphContainerRotated_Extract");
  // After No the nested picture is still the same object, and no undo step was recorded for the
  // attempt.
  EXPECT_EQ(picture->First, nested);
  EXPECT_FALSE(core->Undo.CanUndo());
  host.YesAnswer = true;
  core->FromContainer();
  EXPECT_EQ(picture->First->GetKind(), gkBox);
}

TEST_F(PicEditFixture, CommandStatesFollowTheSelection) {
  auto* nested = new TGraphContainer(picture);
  AddTestBox(nested, 0, 0, 10, 10);
  AddTestBox(picture, 40, 0, 10, 10);
  Open();
  // The state is a snapshot. It has to be fetched again after each change of selection, clipboard
  // or zoom.
  TPicEditCommandState s = core->CommandState();
  EXPECT_FALSE(s.HasSelection);
  EXPECT_FALSE(s.CanUndo);
  EXPECT_FALSE(s.CanPaste);
  EXPECT_TRUE(s.CanMirror);
  EXPECT_FALSE(s.GoParent);
  EXPECT_EQ(s.CheckedZoom, 100);
  EXPECT_TRUE(s.ZoomButton);
  nested->Selected = true;
  s = core->CommandState();
  EXPECT_TRUE(s.HasSelection);
  // Aligning needs at least two selected items, while extracting needs a nested picture selected
  // alone. Selecting both items below therefore swaps the two answers.
  EXPECT_FALSE(s.CanAlign);
  EXPECT_TRUE(s.CanExtract);
  core->SelectAll();
  s = core->CommandState();
  EXPECT_TRUE(s.CanAlign);
  EXPECT_FALSE(s.CanExtract);
  // A single byte is enough to enable pasting: the state does not examine the block, and only the
  // paste itself finds out whether it can be read.
  host.Clipboard = "x";
  EXPECT_TRUE(core->CommandState().CanPaste);
  core->SetZoom(500, -1, -1);
  s = core->CommandState();
  EXPECT_FALSE(s.ZoomButton);
  EXPECT_EQ(s.CheckedZoom, 500);
  // Text without a number leaves the zoom alone, and the field goes back to showing the current
  // value. A number that is too small is raised to 1% instead.
  core->ApplyZoomText(QStringLiteral("abc"), -1, -1);
  EXPECT_EQ(core->ZoomText, QStringLiteral("500%"));
  core->ApplyZoomText(QStringLiteral("0.5"), -1, -1);
  EXPECT_EQ(core->ZoomText, QStringLiteral("1%"));
  // 1% is none of the fixed zoom choices, so 0 stands for no checked entry.
  EXPECT_EQ(core->CommandState().CheckedZoom, 0);
  core->WheelZoom(false, 10);
  EXPECT_EQ(core->ZoomText, QStringLiteral("1%"));
}

TEST_F(PicEditFixture, AlignToTheEdgeOrToTheLastClickedItem) {
  AddTestBox(picture, 0, 30, 10, 10);
  AddTestBox(picture, 100, 10, 10, 10);
  AddTestBox(picture, 200, 20, 10, 10);
  Open();
  core->SelectAll();
  // With false at the end the edge of the whole selection counts: the smallest of the tops 30, 10
  // and 20.
  core->AlignSelected(1, 0, -1, false);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Box(i)->Rect.Top, 10);
  // The tops are set apart again so that the next result is unambiguous. 20 is neither the
  // smallest nor the largest, so it can come only from the item clicked last.
  Box(0)->Rect.Top = 30;
  Box(1)->Rect.Top = 10;
  Box(2)->Rect.Top = 20;
  core->ClearSelection();
  Click(805, 835);
  Click(905, 815, Qt::ShiftModifier);
  Click(1005, 825, Qt::ShiftModifier);  // the last one clicked: top 20
  core->AlignSelected(1, 0, -1, true);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Box(i)->Rect.Top, 20);
}

TEST_F(PicEditFixture, UndoInANestedEditorKeepsThePlaceInTheEnclosingList) {
  AddTestBox(picture, 0, 0, 10, 10);
  // The nested picture sits between two boxes on purpose. If the undo put its replacement at
  // either end of the list, the index checked at the end would show it.
  auto* nested = new TGraphContainer(picture);
  AddTestBox(nested, 1, 1, 10, 10);
  AddTestBox(picture, 50, 0, 10, 10);
  Open();
  core->Settings.GridDx = 7;
  // The child editor keeps this pointer up to date. After its undo only ref leads to the nested
  // picture.
  TGraphContainer* ref = nested;
  {
    TPicEditCore child(&host, &ref, nested, 1, core.get(), nullptr, TPicEditSettings());
    // The child was given default settings, but with a parent editor it takes the parent's current
    // ones.
    EXPECT_EQ(child.Settings.GridDx, 7);  // inherited
    child.Settings.GridDx = 9;
    child.SelectAll();
    child.KeyDown(Qt::Key_Right, kNoMods);
    EXPECT_TRUE(child.CommandState().GoParent);
    // The key only notifies the host. The child object lives on and can still undo the move, which
    // took the box from 1 to 10.
    child.KeyDown(Qt::Key_Backspace, kNoMods);
    EXPECT_EQ(host.Closed, 1);
    ASSERT_TRUE(child.UndoStep());
    EXPECT_NE(ref, nested);
    child.Close();
  }
  EXPECT_EQ(core->Settings.GridDx, 9);  // given back
  const std::vector<TGraphItem*> items = PictureItems(picture);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1], ref);
  EXPECT_EQ(static_cast<TGraphBox*>(ref->First)->Rect.Left, 1);
}

// The undo store is sized by the stored number: one beyond the dialog's
// bound is refused (2147483647 would ask for 16 GiB).
TEST(PicEditSettingsTest, UndoCapacityOutOfBoundsTakesTheDefault) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Zpx.ini"));
  // The accepted range is 0 to 100. Both ends are kept as they are, so 0 is a real choice and is
  // not replaced by the default of 20.
  const struct {
    const char* Value;
    int32_t Capacity;
  } cases[] = {{"2147483647", 20}, {"-1", 20}, {"101", 20}, {"100", 100}, {"0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    {
      // The inner block closes the file, so its contents are on disk before the settings file is
      // opened.
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray("[PicEdit]\r\nUndoBufferSize=") + c.Value + "\r\n");
    }
    TAppIniFile ini;
    ASSERT_TRUE(ini.OpenFile(path, false));
    TPicEditSettings s;
    s.Load(ini, 1024, 768);
    EXPECT_EQ(s.UndoCapacity, c.Capacity);
    ini.Close(false);
  }
}

TEST(PicEditSettingsTest, MissingSectionGivesDefaultsAndSavingKeepsTheKeyOrder) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Zpx.ini"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists but has no PicEdit section, which is a different case from single bad values
    // in it.
    file.write("[Other]\r\nA=1\r\n");
  }
  TAppIniFile ini;
  ASSERT_TRUE(ini.OpenFile(path, false));
  TPicEditSettings s;
  s.Load(ini, 1024, 768);
  EXPECT_EQ(s.UndoCapacity, 20);
  EXPECT_TRUE(s.ShowCenters);
  EXPECT_TRUE(s.ShowAxes);
  EXPECT_FALSE(s.ShowGrid);
  EXPECT_EQ(s.GridDx, 10);
  EXPECT_EQ(s.GridDy, 10);
  EXPECT_EQ(s.DefaultBrush.NoFill, 1);
  EXPECT_EQ(s.DefaultPen.Color, 0u);
  EXPECT_EQ(s.DefaultPen.Width, 1);
  EXPECT_EQ(s.DefaultFont.Name, QStringLiteral("Tahoma"));
  TFontParams tenPoints;
  tenPoints.SetSizePoints(10);
  EXPECT_EQ(s.DefaultFont.Height, tenPoints.Height);
  // The width falls back to the first number passed to Load.
  EXPECT_EQ(s.Width, 1024);
  s.GridDx = 7;
  s.Save(ini);
  ASSERT_TRUE(ini.Close(true));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // The font size is stored under FontHeight only.
  EXPECT_FALSE(text.contains(QStringLiteral("FontSize")));
  // Each key is searched from where the previous one was found, so a key that was written too
  // early counts as missing. Entries with a value also check what was saved, such as the changed
  // GridDx=7.
  const char* order[] = {"Left=", "Top=", "Width=", "Height=", "Maximized=0", "UndoBufferSize=20",
                         "Centers=1", "Axes=1", "AxesColor=", "CenterColor=", "DisplayGrid=0",
                         "SnapToGrid=0", "GridDx=7", "GridDy=", "GridColor=", "LineStyle=",
                         "LineWidth=", "LineColor=", "LineScale=1", "FillStyle=1", "FillColor=",
                         "FontName=Tahoma", "FontHeight=", "FontColor=", "FontCharSet=",
                         "FontBold=0", "FontItalic=", "FontUnderline=", "FontStrike=",
                         "WinBackground="};
  int at = 0;
  for (const char* key : order) {
    const int found = text.indexOf(QString::fromUtf8(key), at);
    // This means found is at least at. A missing key gives -1 and fails even while at is still 0.
    EXPECT_GT(found, at - 1) << key;
    // After a missing key the search goes on from the old place, so one fault does not make all
    // later keys fail.
    if (found >= 0) at = found;
  }
}

TEST(PicEditFiles, APictureFileHoldsTheItemsAndReadsBackEqual) {
  InstallPictureLibraryHooks();
  TPicEditTestHost host;
  auto* picture = new TGraphContainer();
  AddTestBox(picture, 0, 0, 30, 20);
  auto* line = new TGraphLine(picture);
  line->StartAt(5, 5);
  line->Points[3] = TPoint{40, 25};
  // The middle points of the curve depend on both ends, so they are set again after the far end,
  // Points[3], has been moved.
  line->ResetControlPoints();
  auto* nested = new TGraphContainer(picture);
  nested->MainX = 60;
  AddTestBox(nested, 0, 0, 5, 5);
  // A text beyond ASCII reads back unchanged (the file says it is UTF-8).
  auto* text = new TGraphTxt(picture);
  text->Text = QStringLiteral("Привет");
  text->X = 5;
  text->Y = 60;
  {
    TPicEditCore core(&host, &picture, picture, 0, nullptr, nullptr, TPicEditSettings());
    // Both layouts have the same lines. With indents each level adds one space: none before
    // content, one before begin and two before the first item.
    for (bool indents : {true, false}) {
      TLocalMemIO out;
      out.Create(0, 0);
      ASSERT_TRUE(core.WritePictureFileText(&out, indents, 0));
      const QString text = QString::fromUtf8(out.Buffer(), out.GetPosition());
      const QStringList lines = text.split(QStringLiteral("\r\n"));
      ASSERT_GT(lines.size(), 6);
      EXPECT_TRUE(lines[0].endsWith(QStringLiteral("EXPPICTXT")));
      EXPECT_TRUE(lines[1].startsWith(QStringLiteral("version 1 rev ")));
      EXPECT_TRUE(lines[2].isEmpty());
      EXPECT_EQ(lines[3], QStringLiteral("content"));
      EXPECT_EQ(lines[4], indents ? QStringLiteral(" begin") : QStringLiteral("begin"));
      EXPECT_TRUE(lines[5].startsWith(indents ? QStringLiteral("  rect") : QStringLiteral("rect")));
      // The section for bitmaps is left out when no item needs one.
      EXPECT_FALSE(text.contains(QStringLiteral("bitmaps")));
      EXPECT_TRUE(text.contains(indents ? QStringLiteral("\r\n end\r\n") : QStringLiteral("\r\nend\r\n")));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.gr"));
    ASSERT_TRUE(core.SaveFile(path, true, 0));
    std::unique_ptr<TGraphContainer> back(LoadPictureFile(path, nullptr, std::string()));
    ASSERT_TRUE(back);
    // The comparison has to come before LoadFile below, which adds to this same picture.
    EXPECT_TRUE(back->SameAs(picture));
    // Loading adds the file's items selected and in front.
    ASSERT_TRUE(core.LoadFile(path));
    // The four top-level items are there twice. The box inside the nested picture does not count.
    EXPECT_EQ(picture->ItemCount(), 8);
    EXPECT_EQ(picture->SelectedCount(), 4);
    EXPECT_FALSE(picture->First->Selected);
    EXPECT_FALSE(core.LoadFile(dir.filePath(QStringLiteral("missing.gr"))));
  }
  // The editor's block has ended by now, and the picture may be a different object from the one
  // created above.
  delete picture;
}

namespace {

// Property dialogs stand-ins: what OK does to the item, or Cancel.
int gPicEditDialogCalls = 0;
bool PicEditBoxDialogMakesItTiny(TGraphItem* item, QWidget*) {
  ++gPicEditDialogCalls;
  static_cast<TGraphBox*>(item)->Rect.Width = 0;  // no longer valid
  return true;
}
bool PicEditTextDialogTypes(TGraphItem* item, QWidget*) {
  ++gPicEditDialogCalls;
  static_cast<TGraphTxt*>(item)->Text = QStringLiteral("T");
  return true;
}
bool PicEditDialogCancels(TGraphItem*, QWidget*) {
  ++gPicEditDialogCalls;
  return false;
}

}  // namespace

TEST_F(PicEditFixture, TheLineToolDrawsFromThePressAndAClickLeavesNoLine) {
  Open();
  core->SelectTool(TPicEditCore::toolLine);
  Click(820, 820);
  EXPECT_EQ(picture->ItemCount(), 0);
  core->SelectTool(TPicEditCore::toolLine);
  Drag(800, 800, 840, 830);
  ASSERT_EQ(picture->ItemCount(), 1);
  auto* line = static_cast<TGraphLine*>(picture->First);
  EXPECT_EQ(line->Points[0], (TPoint{0, 0}));
  EXPECT_EQ(line->Points[3], (TPoint{40, 30}));
  // With the grid on, a dragged end lands on the grid drawn around the main
  // point, also after the work area grew to a width that is no multiple of 20.
  core->View.AreaWidth = 1830;
  core->SetZoom(100, -1, -1);
  ASSERT_EQ(core->View.OriginX, 915);
  core->Settings.SnapToGrid = true;
  core->ClearSelection();
  // This hits the line at 20,15, its middle, well away from both ends, so the click selects it
  // without taking hold of an end.
  Click(915 + 20, 800 + 15);
  ASSERT_TRUE(line->Selected);
  // The far end goes from 40,30 to 56,41 and is rounded to 60,40. Rounding pixels would give 970 -
  // 915 = 55. The start staying at 0,0 shows that only the end was dragged and not the whole line.
  Drag(915 + 40, 800 + 30, 915 + 56, 800 + 41);
  EXPECT_EQ(line->Points[3], (TPoint{60, 40}));
  EXPECT_EQ(line->Points[0], (TPoint{0, 0}));
}

TEST_F(PicEditFixture, NestedPicturesAreDrawnAndEnteredThroughTheChildEditor) {
  Open();
  int childRuns = 0;
  // This takes the place of running a child editor. The result tells the outer editor whether the
  // nested picture was changed.
  host.Nested = [&childRuns](TGraphContainer* nested, TGraphContainer**) {
    ++childRuns;
    if (childRuns == 1) return false;  // left empty: the new picture goes
    AddTestBox(nested, 0, 0, 10, 10);
    return true;
  };
  core->SelectTool(TPicEditCore::toolCoordSystem);
  Click(850, 850);
  EXPECT_EQ(picture->ItemCount(), 0);
  EXPECT_FALSE(core->Undo.CanUndo());
  core->SelectTool(TPicEditCore::toolCoordSystem);
  Click(850, 850);
  ASSERT_EQ(picture->ItemCount(), 1);
  auto* nested = static_cast<TGraphContainer*>(picture->First);
  EXPECT_EQ(nested->MainX, 50);
  EXPECT_TRUE(nested->Selected);
  EXPECT_EQ(core->Tool, TPicEditCore::toolSelect);
  // A double click enters it; a change there is one step here.
  core->Undo.SetCapacity(5);
  core->DoubleClick();
  EXPECT_EQ(childRuns, 3);
  EXPECT_EQ(nested->ItemCount(), 2);
  EXPECT_TRUE(core->Undo.Top == 1);
  core->MouseDown(Qt::LeftButton, kNoMods, 2000, 2000);  // ignored after a double click
  EXPECT_EQ(core->MouseState, TPicEditCore::msAfterDoubleClick);
  // The release that belongs to the double click returns the editor to idle. Without it the editor
  // would go on ignoring presses.
  core->MouseUp(Qt::LeftButton, kNoMods, 2000, 2000);
  EXPECT_EQ(core->MouseState, TPicEditCore::msIdle);
}

TEST_F(PicEditFixture, AltClickAndPropertiesOpenTheItemsDialog) {
  AddTestBox(picture, 0, 0, 20, 20);
  AddTestBox(picture, 100, 0, 20, 20);
  Open();
  gPicEditDialogCalls = 0;
  RegisterGraphItemDialog(gkBox, PicEditDialogCancels);
  Click(805, 805, Qt::AltModifier);
  EXPECT_EQ(gPicEditDialogCalls, 1);
  EXPECT_FALSE(core->Undo.CanUndo());  // cancelled: nothing recorded
  RegisterGraphItemDialog(gkBox, PicEditBoxDialogMakesItTiny);
  // The Alt click also left its box selected, so this command works on that one and the other box
  // survives.
  core->Properties();
  EXPECT_EQ(gPicEditDialogCalls, 2);
  EXPECT_EQ(picture->ItemCount(), 1);  // no longer valid: deleted
  EXPECT_TRUE(core->Undo.CanUndo());
  RegisterGraphItemDialog(gkBox, nullptr);
}

TEST_F(PicEditFixture, TheTextToolKeepsATextOnlyWhenItsDialogGaveOne) {
  Open();
  gPicEditDialogCalls = 0;
  RegisterGraphItemDialog(gkText, PicEditDialogCancels);
  core->SelectTool(TPicEditCore::toolText);
  Click(830, 840);
  EXPECT_EQ(picture->ItemCount(), 0);
  RegisterGraphItemDialog(gkText, PicEditTextDialogTypes);
  core->SelectTool(TPicEditCore::toolText);
  Click(830, 840);
  ASSERT_EQ(picture->ItemCount(), 1);
  EXPECT_EQ(picture->First->GetMainPoint(), (TPoint{30, 40}));
  EXPECT_TRUE(picture->First->Selected);
  EXPECT_TRUE(core->Undo.CanUndo());
  EXPECT_EQ(gPicEditDialogCalls, 2);
  RegisterGraphItemDialog(gkText, nullptr);
}

TEST_F(PicEditFixture, TheZoomToolCentresOnTheClickAndZoomsIn) {
  AddTestBox(picture, 0, 0, 10, 10);
  AddTestBox(picture, 50, 0, 10, 10);
  Open();
  // The client size is needed to centre the clicked point: at 150% it lies at 1500, and half the
  // width of 400 is taken off, which gives a scroll position of 1300.
  core->View.ClientWidth = 400;
  core->View.ClientHeight = 300;
  core->ZoomToolClick();
  EXPECT_EQ(core->Tool, TPicEditCore::toolZoom);
  Click(1000, 900);
  EXPECT_EQ(core->Tool, TPicEditCore::toolSelect);
  EXPECT_EQ(core->ZoomText, QStringLiteral("150%"));
  EXPECT_EQ(core->View.ScrollX, int32_t(1.5 * 1000 - 200));
  // The status bar of several items.
  core->SelectAll();
  const TPicEditStatus status = core->Status();
  EXPECT_EQ(status.Position, QStringLiteral("0,0"));
  // The size is in picture units, 50 + 10 across, and does not follow the zoom, which is still
  // 150% here.
  EXPECT_EQ(status.Size, QStringLiteral("60x10"));
  EXPECT_EQ(status.Text, QStringLiteral("Выделено элементов: 2"));
}

TEST_F(PicEditFixture, TheGridIsThinnedToFivePixelsAndTheAxesCrossTheMainPoint) {
  Open();
  core->Settings.ShowGrid = true;
  core->Settings.ShowAxes = true;
  core->Settings.BackgroundColor = 0xFFFFFF;
  // Colours in the settings have red in the lowest byte, the reverse of the order in qRgb.
  core->Settings.GridColor = 0x0000FF;  // red
  core->Settings.AxesColor = 0xFF0000;  // blue
  // 10 units at 25% are 2.5 pixels, which is closer than 5, so every second grid position is left
  // out. The main point moves from 800 to 200.
  core->SetZoom(25, -1, -1);  // grid step 2.5 pixels: every second column
  ASSERT_EQ(core->View.OriginX, 200);
  QImage image(400, 400, QImage::Format_RGB32);
  {
    // The canvas ends with this block, before the pixels are read.
    TCanvas canvas(&image);
    core->Paint(canvas, QRect(0, 0, 400, 400));
  }
  EXPECT_EQ(image.pixel(205, 105), qRgb(255, 0, 0));
  // A skipped column would stand at 207.5. The pixel shares its row with the red one at 205, so
  // this also shows that the grid consists of dots and not of lines.
  EXPECT_EQ(image.pixel(207, 105), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(210, 110), qRgb(255, 0, 0));
  // This pixel is two to the left of the main point and on no grid column, so its colour can come
  // only from the axis.
  EXPECT_EQ(image.pixel(198, 200), qRgb(0, 0, 255));  // the cross at the main point
  EXPECT_EQ(image.pixel(200, 197), qRgb(0, 0, 255));
}
