// Rectangles and rounded rectangles: their lines, bindings, flips and
// drawing.

#include <gtest/gtest.h>

#include <QImage>

#include "foundation/gdi_canvas.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "tests/pictures/picture_form_support.h"
#include "tests/pictures/picture_test_items.h"
#include "scheme_files/picture_text_reader.h"
#include "tests/scheme/scheme_test_support.h"

namespace {

// The first item of a picture made of one item line; `errors` gets the
// number of load errors.
template <class T>
T* ReadOneItem(TGraphContainer& picture, const std::string& line, int* errors = nullptr) {
  TTextFileStack reader;
  // Adds the indent and the CR LF that an item line has inside a picture, so callers pass the bare
  // words.
  EXPECT_TRUE(ReadPictureText(PictureOfLines("  " + line + "\r\n"), picture, reader));
  if (errors) *errors = ErrorCount(reader);
  // Null if the item read is of another class or there is none. The item belongs to `picture`,
  // which must outlive the pointer.
  return dynamic_cast<T*>(picture.First);
}

std::string LineOf(TGraphItem& item) {
  std::string text = PictureTextOf(item);
  // Drops the closing CR LF, so the result can be compared with the line that was read.
  return text.substr(0, text.size() - 2);
}

TEST(GraphBoxText, NewBoxLineAndPresetsOfReading) {
  TGraphContainer picture;
  auto* box = new TGraphBox(&picture);
  box->Rect = TERect(0, 0, 10, 10);
  EXPECT_EQ(LineOf(*box), "rect from 0 0 size 10 10 solid color 0");

  TGraphContainer read;
  int errors = -1;
  auto* plain = ReadOneItem<TGraphBox>(read, "rect from 1 2 size 3 4", &errors);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(plain->Rect.Equals(TERect(1, 2, 3, 4)));
  // Style 5 is what a line without pen words leaves behind, and such a box is written back without
  // pen words. A box made in code is written as `solid color 0` instead. `NormalizeParams` turns 5
  // into 0.
  EXPECT_EQ(plain->Pen.Style, 5);
  EXPECT_EQ(plain->Fill.NoFill, 1);
  plain->NormalizeParams();
  EXPECT_EQ(plain->Pen.Style, 0);
}

struct TBoxLineCase {
  const char* line;
  const char* written;  // null: the same
  int errors;
};

TEST(GraphBoxText, LinesReadAndWriteBack) {
  // The doubled blanks are part of the expected text, since the comparison is exact. After an
  // error the words already taken stay: `corner 7` keeps the 7, and the missing second number
  // stays at 20. With `rect center` the error comes before the size, so the rectangle stays all
  // zero.
  const TBoxLineCase cases[] = {
      {"rect from 0 0 size 10 10 dash width 3 scalewidth color 255 fill 65280 mouse 7", nullptr, 0},
      {"roundrect from -1 -2 size 30 40 dot color 1 corner 5 6", nullptr, 0},
      {"rect from 0 0 size 10 10 solid color 0 mouse 2  xvar \"w\" hcenter yvar \"h\" down", nullptr, 0},
      {"rect from 0 0 size 10 10 solid color 0 fill 0  colorvar \"c\" altcolvar \"a\" equ 2 altcol 255",
       nullptr, 0},
      {"rect from 0 0 size 10 10  altcolvar \"a\" false altcol 16711680", nullptr, 0},
      // An operand variable whose name is not one word stays whole.
      {"rect from 0 0 size 10 10  altcolvar \"a\" neq \"x y\" altcol 255", nullptr, 0},
      // Anchor words without a name make no binding.
      {"rect from 0 0 size 10 10 right down", "rect from 0 0 size 10 10", 0},
      // After an error the shape words are no longer read.
      {"rect center 5 5 size 10 10", "rect from 0 0 size 0 0", 1},
      {"rect from 0 0 size 10 10 bogus fill 255", "rect from 0 0 size 10 10", 1},
      {"roundrect from 0 0 size 10 10 corner 7", "roundrect from 0 0 size 10 10 corner 7 20", 1},
      {"rect from 0 0 size 10 10 mouse", "rect from 0 0 size 10 10", 1},
      {"rect", "rect from 0 0 size 0 0", 1},
  };
  for (const TBoxLineCase& c : cases) {
    TGraphContainer picture;
    int errors = -1;
    auto* box = ReadOneItem<TGraphBox>(picture, c.line, &errors);
    ASSERT_NE(box, nullptr) << c.line;
    EXPECT_EQ(errors, c.errors) << c.line;
    // Without a separate expected text the input itself must come back, so these rows check
    // reading and writing together.
    EXPECT_EQ(LineOf(*box), c.written ? c.written : c.line);
  }
}

TEST(GraphBoxBinary, BindingsRoundTripAndAZeroFlagDropsThem) {
  TGraphContainer picture;
  auto* box = new TGraphRoundRect(&picture);
  box->Rect = TERect(0, 0, 10, 10);
  // The bindings are optional parts of a box; this call creates the one that the next lines use
  // through its pointer.
  box->EnsureSizeBinding();
  box->SizeBinding->XVar.Name = "w";
  // An anchor without a variable name. The binary form has to carry it too, as the comparison of
  // `back` with `box` shows.
  box->SizeBinding->YAnchor = 4;
  box->EnsureColorBinding();
  box->ColorBinding->ColorVar.Name = "c";
  const std::string bytes = PictureBinOf(*box);
  TGraphRoundRect back;
  std::string copy = bytes;
  TLocalMemIO in;
  // The stream works on the memory of `copy`, so the string must stay alive and unchanged while it
  // is read. That is why `Attach` is called again after `copy` gets new contents.
  in.Attach(copy.data(), int32_t(copy.size()));
  ASSERT_TRUE(TPictureBinaryReader(&in).ReadItem(back));
  EXPECT_TRUE(back.SameAs(box));
  EXPECT_EQ(PictureBinOf(back), bytes);
  // A binding that has been read but not applied yet counts as changed, even without a block, so a
  // first drawing is due.
  EXPECT_TRUE(back.SizeBinding->VarsChanged(nullptr));

  TGraphRoundRect plain;
  plain.Rect = TERect(0, 0, 10, 10);
  const std::string none = PictureBinOf(plain);
  copy = none;
  in.Attach(copy.data(), int32_t(copy.size()));
  // Reads into the same object on purpose: it still holds both bindings from the first record, and
  // a record without them must remove them.
  ASSERT_TRUE(TPictureBinaryReader(&in).ReadItem(back));
  EXPECT_EQ(back.SizeBinding, nullptr);
  EXPECT_EQ(back.ColorBinding, nullptr);
}

struct TAnchorCase {
  uint8_t anchor;
  double left, right;
};

TEST(GraphBoxBinding, SizeFactorKeepsTheAnchor) {
  TFakeSchemeProgramServices program;
  TBlock block{nullptr, "B"};
  AddPictureTestVars(block, {{"f", 'D'}});
  SetPictureTestValue(block, "f", "2");
  // A factor of 2 turns the width 10 into 20, and the anchor decides which point stays put. Anchor
  // 1 keeps the middle, 5 ± 10, giving -5 and 15; 2 keeps the right edge at 10; 0 keeps the left
  // edge at 0.
  const TAnchorCase cases[] = {{1, -5, 15}, {2, -10, 10}, {0, 0, 20}};
  for (const TAnchorCase& c : cases) {
    TGraphBoxConnection binding;
    binding.XVar.Name = "f";
    binding.XAnchor = c.anchor;
    binding.Bind(&block);
    double left = 0, right = 10, top = 0, bottom = 10;
    binding.Apply(&block, left, right, top, bottom, true);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 10);
    // `Apply` remembers the value it used, so a change is reported only when the variable differs
    // from it.
    EXPECT_FALSE(binding.VarsChanged(&block));
    SetPictureTestValue(block, "f", "3");
    EXPECT_TRUE(binding.VarsChanged(&block));
    // Puts the factor back, since the next case again expects 2.
    SetPictureTestValue(block, "f", "2");
  }
}

TEST(GraphBoxBinding, FlipsMirrorTheRectangleAndBoundAnchors) {
  TGraphBox box;
  box.Rect = TERect(2, 3, 5, 6);
  box.EnsureSizeBinding();
  box.SizeBinding->XVar.Name = "w";
  box.SizeBinding->XAnchor = 2;
  box.SizeBinding->YAnchor = 5;  // no vertical name: stays
  box.FlipHorizontal(nullptr);
  box.FlipVertical(nullptr);
  // The far edges, negated, become the new corner: -(2 + 5) = -7 and -(3 + 6) = -9. The size
  // stays.
  EXPECT_TRUE(box.Rect.Equals(TERect(-7, -9, 5, 6)));
  // A mirrored right anchor becomes a left one, 2 to 0, while the middle anchor 1, tried below, is
  // its own mirror image.
  EXPECT_EQ(box.SizeBinding->XAnchor, 0);
  EXPECT_EQ(box.SizeBinding->YAnchor, 5);
  box.SizeBinding->XAnchor = 1;
  box.FlipHorizontal(nullptr);
  EXPECT_EQ(box.SizeBinding->XAnchor, 1);
}

TEST(GraphBoxDraw, UprightBoxIncludesItsRightAndBottomEdges) {
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  TGraphBox box;
  box.Rect = TERect(0, 0, 10, 10);
  TERect drawn;
  {
    TCanvas canvas(&image);
    box.Draw(canvas, PlainGraphView(), &drawn);
  }
  EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(10, 0), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(11, 11), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
  // The drawn area is one pixel larger than the rectangle each way, because the outline also
  // covers column and row 10. `GetRect` still answers 10 by 10.
  EXPECT_TRUE(drawn.Equals(TERect(0, 0, 11, 11)));
  EXPECT_TRUE(box.GetRect(PlainGraphView()).Equals(TERect(0, 0, 10, 10)));
  EXPECT_TRUE(box.IsValid());
  box.Rect.Width = 1;
  EXPECT_FALSE(box.IsValid());
}

TEST(GraphBoxDraw, TurnedRoundRectIsAPolygonAndFillsByItsColourBinding) {
  TFakeSchemeProgramServices program;
  TBlock block{nullptr, "B"};
  AddPictureTestVars(block, {{"c", 'I'}});
  SetPictureTestValue(block, "c", "255");
  TGraphContainer picture;
  auto* box = new TGraphRoundRect(&picture);
  // Centred on zero, so the middle of the box falls on the view's origin, 20,20, at any angle. The
  // fill can be checked there without knowing where the corners went.
  box->Rect = TERect(-5, -5, 10, 10);
  box->Fill.NoFill = 0;
  box->EnsureColorBinding();
  box->ColorBinding->ColorVar.Name = "c";
  // Binding through the container reaches the box's colour variable; `UseVars` in the view then
  // lets the drawing use it. The value 255 has only its low byte set, which is red.
  picture.BindVariables(&block);
  EXPECT_TRUE(box->HasVarBindings());
  EXPECT_TRUE(box->VarsChanged());
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  TGraphView view;
  view.Origin = TPoint{20, 20};
  view.Angle = 0.3;
  view.UseVars = true;
  {
    TCanvas canvas(&image);
    box->Draw(canvas, view, nullptr);
  }
  EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
  // Drawing stored the colour it used, so the binding no longer reports a change.
  EXPECT_FALSE(box->VarsChanged());
  // The corners are those of the turned rectangle.
  const TERect r = box->GetRect(view);
  // Upright, the box would start at 20 - 5 = 15 and be 10 wide. Turned corners reach further out
  // on both sides.
  EXPECT_LT(r.Left, 15);
  EXPECT_GT(r.Width, 10);
}

}  // namespace

// An item whose class is not that of the kind it answers is no record the
// readers know: the binary reader refuses it and the text reader passes its
// line over, leaving it as it was, instead of filling it as a rectangle.
TEST(GraphBoxForms, AnItemOfAnotherClassAnsweringTheKindIsNotReadAsIt) {
  TGraphBox box;
  box.Rect = TERect(1, 2, 30, 40);
  std::string bytes = PictureBinOf(box);
  TTestBoxItem other(nullptr, 5, 6, 7, 8);
  // The test rests on this: the kind matches, so only the class of the item can make the readers
  // refuse it.
  ASSERT_EQ(other.GetKind(), gkBox);
  TLocalMemIO in;
  in.Attach(bytes.data(), int32_t(bytes.size()));
  EXPECT_FALSE(TPictureBinaryReader(&in).ReadItem(other));

  std::string line = "rect from 1 2 size 30 40\r\n";
  TTextFileStack reader;
  reader.OpenBuffer(line.data(), int32_t(line.size()), QStringLiteral("t"), false);
  ASSERT_TRUE(reader.NextLine(true));
  const char* cursor = reader.LineChars();
  // Takes the leading `rect`, so the cursor stands behind the kind word when `ReadItem` is called.
  reader.ReadWordView(cursor);
  // Unlike the binary reader, this one returns true for an item it does not fill; that nothing was
  // read shows only in the unchanged rectangle.
  EXPECT_TRUE(TPictureTextReader(reader).ReadItem(other, cursor, "P"));
  EXPECT_TRUE(other.Box.Equals(TERect(5, 6, 7, 8)));
}
