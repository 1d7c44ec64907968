// A block's look while the scheme runs (the displacement variables move
// it), its alternative name in the name label, the owned parts of its look
// and the entry the mouse dispatch takes of it.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "recording_model_gate.h"
#include "foundation/color_refs.h"
#include "scheme/block.h"
#include "scheme/block_displacement.h"
#include "scheme/macro_block.h"
#include "scheme/picture_binding_hooks.h"
#include "scheme/picture_hooks.h"
#include "scheme_test_support.h"
#include "tests/common/fake_block_picture_hooks.h"
#include "tests/scheme/fake_picture_bindings.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Font metrics and text painting need a QGuiApplication, so the first test creates one and later
// calls return at the instance check. Qt keeps references to argc and argv, which is why they are
// static. The object is never deleted and lasts until the process ends.
void EnsureLooksGuiApp() {
  if (QGuiApplication::instance()) return;
  static int argc = 1;
  static char name[] = "scheme_tests";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

// The variable kinds are registered before the factory is asked for a variable. The tests hand the
// result to AddVar and do not delete it themselves.
TVar* LooksTestVar(const char* name) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('I', "", nullptr, false);
  var->Name.SetUtf8(name);
  return var;
}

// A block at (10, 20) whose displacement variables hold (7, -3).
void GiveDisplacement(TBlock& block) {
  block.X = 10;
  block.Y = 20;
  block.AddVar(LooksTestVar("dx"));
  block.AddVar(LooksTestVar("dy"));
  // Values are set by path, so the variables must already carry their names and belong to the
  // block. Binding comes last, when both the variables and the names to look for are there.
  block.SetVarValueTextByPath("dx", "7");
  block.SetVarValueTextByPath("dy", "-3");
  block.SetPictureBindings("dx", "dy", "", "", "", true, true, false, false, false);
  block.BindPictureVariables();
}

// The fixture's services and gate are members, so they exist before SetUp creates the root and
// outlast its deletion in TearDown. Tests create child blocks with new and leave them to the root.
class BlockLooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureLooksGuiApp();
    root_ = new TMacroBlock(nullptr, "root", false);
  }
  void TearDown() override { delete root_; }

  TFakeSchemeProgramServices program_;
  TRecordingModelGate gate_;
  TMacroBlock* root_ = nullptr;
};

TEST_F(BlockLooksTest, DisplacementMovesTheBlockOnlyInCalculationMode) {
  // Both kinds of look are tried, one drawn by the model (bmDraw) and one by the program, because
  // the displacement must act the same on each.
  for (const bool modelDrawn : {true, false}) {
    TBlock* b = new TBlock(root_, modelDrawn ? "M" : "D");
    if (modelDrawn) b->ModelFlags |= bmDraw;
    GiveDisplacement(*b);
    // Edit mode gives offset plus position at scale 1: 100 + 10 = 110 and 50 + 20 = 70. The bound
    // 7 and -3 play no part.
    const TERect edit = b->GetDrawRect(100, 50, 1.0, false, false, false);
    EXPECT_EQ(edit.Left, 110);
    EXPECT_EQ(edit.Top, 70);
    EXPECT_EQ(b->Displacement->LastX, 0);  // nothing read in edit mode
    // With the fourth argument true the variables are read and added: 100 + 10 + 7 = 117 and 50 +
    // 20 - 3 = 67. The values read stay in LastX and LastY.
    const TERect calc = b->GetDrawRect(100, 50, 1.0, true, false, false);
    EXPECT_EQ(calc.Left, 117) << modelDrawn;
    EXPECT_EQ(calc.Top, 67) << modelDrawn;
    EXPECT_EQ(calc.Width, 30);
    EXPECT_EQ(b->Displacement->LastX, 7);
    EXPECT_EQ(b->Displacement->LastY, -3);

    // Only the difference of the two rectangles is compared, so the label's size and the font drop
    // out and exactly the displacement (7, -3) is left.
    const TERect nameEdit = b->GetNameRect(100, 50, 1.0, false);
    const TERect nameCalc = b->GetNameRect(100, 50, 1.0, true);
    EXPECT_EQ(nameCalc.Left - nameEdit.Left, 7);
    EXPECT_EQ(nameCalc.Top - nameEdit.Top, -3);
  }
}

TEST_F(BlockLooksTest, DrawingInCalculationModeUsesTheDisplacedPosition) {
  TBlock* m = new TBlock(root_, "M");
  m->ModelFlags |= bmDraw;
  AttachFakeModel(*m);
  GiveDisplacement(*m);
  TDrawnEntry entry;
  m->CallDraw(nullptr, 100, 50, 0.5, true, &entry, 1, 0);
  ASSERT_FALSE(gate_.Calls.empty());
  // This is a reference into the gate's list, so it must not be used after the Calls.clear()
  // below.
  const auto& record = gate_.Calls[0].Record;
  EXPECT_EQ(gate_.Calls[0].Mode, ZPX_BFM_DRAW);
  EXPECT_EQ(ReadRecordSlot<int32_t>(record, 16), 108);  // 100 + trunc(0.5 * 17)
  EXPECT_EQ(ReadRecordSlot<int32_t>(record, 24), 58);   // 50 + trunc(0.5 * 17)
  EXPECT_EQ(entry.PosX, 108);

  // Clearing makes the next call Calls[0] again. Without calculation mode the position is 100 +
  // 0.5 * 10 = 105, with no displacement.
  gate_.Calls.clear();
  m->CallDraw(nullptr, 100, 50, 0.5, false, &entry, 1, 0);
  EXPECT_EQ(ReadRecordSlot<int32_t>(gate_.Calls[0].Record, 16), 105);

  TBlock* d = new TBlock(root_, "D");
  GiveDisplacement(*d);
  // No bmDraw flag and no model here: the block's own drawing path must fill the entry. X gives 10
  // + 7 and Y gives 20 - 3, so both come to 17.
  d->CallDraw(nullptr, 0, 0, 1.0, true, &entry, 1, 0);
  EXPECT_EQ(entry.PosX, 17);
  EXPECT_EQ(entry.PosY, 17);
  EXPECT_EQ(entry.Rect.Left, 17);
  EXPECT_EQ(entry.Rect.Top, 17);
}

// ---------------------------------------------------- alternative names

TEST_F(BlockLooksTest, AlternativeNameIsMeasuredAndDrawnInPlaceOfTheName) {
  TBlock* b = new TBlock(root_, "N");
  b->X = 60;
  b->Y = 40;
  // With no name offset the label point is the block's own position, (60, 40) at scale 1 and
  // offset 0.
  b->NameDx = 0;
  b->NameDy = 0;
  const QFontMetrics metrics(root_->BlockNameFont);
  const TERect plain = b->GetNameRect(0, 0, 1.0, false);
  EXPECT_EQ(plain.Width, metrics.horizontalAdvance(QStringLiteral("N")));

  // Two lines: the width follows the longer one, and the height is twice the font's line height.
  b->SetAltName("ab\nlonger line", 0);
  const TERect alt = b->GetNameRect(0, 0, 1.0, false);
  EXPECT_EQ(alt.Width, metrics.horizontalAdvance(QStringLiteral("longer line")));
  EXPECT_EQ(alt.Height, 2 * metrics.height());
  EXPECT_EQ(alt.Left, 60 - alt.Width / 2);  // centred on the label point
  EXPECT_EQ(alt.Top, 40 - alt.Height / 2);

  QImage image(160, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The painter lives in its own scope so that it has finished with the image before the pixels
    // are read.
    QPainter painter(&image);
    b->DrawName(&painter, 0, 0, 1.0, false, nullptr);
  }
  // A glyph's edge may bleed one pixel past the measured box.
  const TERect margin(alt.Left - 1, alt.Top - 1, alt.Width + 2, alt.Height + 2);
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // Only pixels darker than mid-grey count as ink, so the pale fringe of smoothed glyphs is
      // ignored.
      if (qGray(image.pixel(x, y)) >= 128) continue;
      if (margin.ContainsXY(x, y)) ++inside;
      else ++outside;
    }
  // The bound is low because the exact number of dark pixels depends on the font at hand.
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  // Both lines are drawn: there is ink in the lower half of the label.
  int lowerHalf = 0;
  // Counting starts one row below the middle. Bottom() and Right() are taken as the last row and
  // column inside the box, hence the <= comparisons.
  for (int y = alt.Top + alt.Height / 2 + 1; y <= alt.Bottom(); ++y)
    for (int x = alt.Left; x <= alt.Right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++lowerHalf;
  EXPECT_GT(lowerHalf, 10);
}

// --------------------------------------------------------- owned parts

// Looks over tag pointers: the picture hooks count deletions and clone by
// tag, the binding hooks keep the binding names.
struct TLooksPictureHooks {
  // The corner is negative and differs in x and y, so a swapped axis or a wrong sign shows up in
  // the coordinate test.
  TLooksPictureHooks() { Pictures.PictureRect = TERect(-5, -8, 40, 40); }
  TFakeBlockPictureHooks Pictures;
  TFakePictureBindings Bindings;
  // Declared after Bindings, whose address it installs: members are destroyed in reverse order, so
  // the hooks are taken out before the object goes.
  TInstallScope<TPictureBindingHooks*> pictureBindingHooksInstalled_{InstallPictureBindingHooks,
                                                                    &Bindings};
};

// The result serves only as an identity to compare and must never be dereferenced, since an int
// lies behind it. Separate tags give separate addresses.
template <typename T>
T* LooksTag(int& tag) {
  return reinterpret_cast<T*>(&tag);
}

// Block names are drawn in the block-name colour of their subsystem.
TEST_F(BlockLooksTest, NamesAreDrawnInTheBlockNameColour) {
  TBlock* b = new TBlock(root_, "HHH");
  b->X = 60;
  b->Y = 40;
  b->NameDx = 0;
  b->NameDy = 0;
  // In a color ref the low byte is red and the third byte is blue, so the two passes draw a pure
  // red and a pure blue name.
  for (uint32_t color : {0x000000FFu, 0x00FF0000u}) {
    // The colour is set on the parent and not on the block, which must look it up there when it
    // draws.
    root_->BlockNameColor = color;
    QImage image(160, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      b->DrawName(&painter, 0, 0, 1.0, false, nullptr);
    }
    // Every inked pixel mixes white with the colour alone: its own channel
    // stays full, the other two stay equal (black would lower all three).
    const QColor ink = ColorRefToQColor(color);
    int inked = 0;
    int other = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        // Pure white is background that no glyph touched.
        if (p == qRgb(255, 255, 255)) continue;
        ++inked;
        const bool red = ink.red() == 255;
        // Example for red: a half-covered pixel is about (255, 128, 128), so its own channel is
        // full and green equals blue. Black ink would give (128, 128, 128) and be counted in
        // `other`.
        const int own = red ? qRed(p) : qBlue(p);
        if (own != 255 || qGreen(p) != (red ? qBlue(p) : qRed(p))) ++other;
      }
    EXPECT_GT(inked, 10) << std::hex << color;
    EXPECT_EQ(other, 0) << std::hex << color;
  }
}

TEST_F(BlockLooksTest, PictureTakesTheDisplacementNamesItLacksAndDropsTheSimpleLook) {
  // The hooks are declared before the block, so they are still installed when the block is
  // destroyed.
  TLooksPictureHooks hooks;
  int pictureTag = 0, otherTag = 0, simpleTag = 0, cloneTag = 0;
  TBlock block(nullptr, "B");
  EXPECT_EQ(block.ClonePicture(), nullptr);
  // Before any picture is set, the block itself holds the names "px" and "py" for its
  // displacement.
  block.SetPictureBindings("px", "py", "", "", "", true, true, false, false, false);
  block.SimpleDisp = LooksTag<TBlockSimpleDispParams>(simpleTag);
  // The picture already has a binding for X but none for Y, so SetPicture may fill in only Y from
  // the block's names.
  hooks.Bindings.names[pbX] = "own";
  block.SetPicture(LooksTag<TGraphContainer>(pictureTag));
  EXPECT_EQ(block.Displacement, nullptr);
  EXPECT_EQ(hooks.Bindings.names[pbX], "own");  // the picture's own binding stays
  EXPECT_EQ(hooks.Bindings.names[pbY], "py");
  EXPECT_EQ(block.SimpleDisp, nullptr);
  // A block has either a picture or a simple look. Setting the picture releases the simple look
  // through the hook, once.
  EXPECT_EQ(hooks.Pictures.DeletedSimpleDisps.size(), 1u);
  EXPECT_EQ(hooks.Pictures.DeletedPictures.size(), 0u);

  hooks.Pictures.PictureCopy = [&](TGraphContainer*) { return LooksTag<TGraphContainer>(cloneTag); };
  EXPECT_EQ(block.ClonePicture(), LooksTag<TGraphContainer>(cloneTag));

  block.SetPicture(LooksTag<TGraphContainer>(otherTag));  // the old one goes
  EXPECT_EQ(hooks.Pictures.DeletedPictures.size(), 1u);
  block.SetPicture(LooksTag<TGraphContainer>(otherTag));  // the same one stays
  EXPECT_EQ(hooks.Pictures.DeletedPictures.size(), 1u);

  // The other direction: a simple look drops the picture, which raises the picture deletions from
  // 1 to 2.
  block.SetSimpleDispParams(LooksTag<TBlockSimpleDispParams>(simpleTag));
  EXPECT_EQ(block.Picture, nullptr);
  EXPECT_EQ(hooks.Pictures.DeletedPictures.size(), 2u);
  // Null releases the simple look and puts nothing in its place.
  block.SetSimpleDispParams(nullptr);
  EXPECT_EQ(hooks.Pictures.DeletedSimpleDisps.size(), 2u);
  EXPECT_EQ(block.SimpleDisp, nullptr);

  // There is no picture left at this point, so clearing it again must not report a third deletion.
  block.SetPicture(nullptr);
  EXPECT_EQ(hooks.Pictures.DeletedPictures.size(), 2u);
}

TEST_F(BlockLooksTest, PicturePointsAreRelativeToThePictureCorner) {
  TLooksPictureHooks hooks;
  int pictureTag = 0;
  TBlock block(nullptr, "B");
  EXPECT_EQ(block.ToPictureCoords(TPoint{10, 10}), (TPoint{10, 10}));  // no picture
  // The field is set directly, without SetPicture, so no bindings or deletions are involved.
  block.Picture = LooksTag<TGraphContainer>(pictureTag);
  // The corner (-5, -8) is subtracted: 10 + 5 = 15 and 10 + 8 = 18. FromPictureCoords adds it
  // back.
  EXPECT_EQ(block.ToPictureCoords(TPoint{10, 10}), (TPoint{15, 18}));
  EXPECT_EQ(block.FromPictureCoords(TPoint{15, 18}), (TPoint{10, 10}));
  block.ModelFlags |= bmDraw;  // the model draws it, not the picture
  EXPECT_EQ(block.ToPictureCoords(TPoint{10, 10}), (TPoint{10, 10}));
  // The tag is taken out so that the block is destroyed without a picture.
  block.Picture = nullptr;
}

TEST_F(BlockLooksTest, DrawnEntryWithoutDrawing) {
  // Names are switched on in the parent subsystem. The end of the test switches them off again to
  // show that this alone suppresses the name rectangle.
  root_->EditorFlags |= efBlockNames;
  TBlock* b = new TBlock(root_, "E");
  GiveDisplacement(*b);
  // Offset 10 plus X 10 gives PosX 20, and calculation mode adds 7. The name rectangle is valid
  // only with bit 0x400000 set and boHiddenByModel clear.
  struct TCase {
    bool CalcMode;
    uint32_t Flags;
    uint32_t Options;
    int32_t PosX;
    bool NameMark;
  };
  const TCase cases[] = {
      {false, 0, 0, 20, false},
      {true, 0, 0, 27, false},
      {false, 0x400000, 0, 20, true},
      {false, 0x400000, boHiddenByModel, 20, false},
  };
  for (const TCase& c : cases) {
    // Flags and Options are overwritten as a whole, so nothing carries over from the case before.
    b->BlockData.Flags = c.Flags;
    b->Options = c.Options;
    TDrawnEntry entry;
    b->FillDrawnEntry(10, 5, c.CalcMode, entry, 1.0);
    EXPECT_EQ(entry.Block, b);
    EXPECT_EQ(entry.PosX, c.PosX);
    const TERect rect = b->GetDrawRect(10, 5, 1.0, c.CalcMode, false, false);
    EXPECT_EQ(entry.Rect.Left, rect.Left);
    EXPECT_EQ(entry.NameRectValid, c.NameMark);
    if (c.NameMark) {
      // False can stand for the mode here because the one case with a name rectangle runs in edit
      // mode.
      EXPECT_EQ(entry.NameRect.Left, b->GetNameRect(10, 5, 1.0, false).Left);
    }
  }
  root_->EditorFlags &= ~efBlockNames;
  // A fresh entry is used, so a valid mark cannot be left over from the loop. Flags and options
  // are those of the case that did give a name rectangle.
  TDrawnEntry entry;
  b->BlockData.Flags = 0x400000;
  b->Options = 0;
  b->FillDrawnEntry(0, 0, false, entry, 1.0);
  EXPECT_FALSE(entry.NameRectValid);  // the subsystem shows no names
}

}  // namespace
