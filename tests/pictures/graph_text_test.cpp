// Single-line text items: their turn, the value they show, their lines and
// binary body, mirroring, and how they draw turned.

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "foundation/gdi_canvas.h"
#include "pictures/graph_container.h"
#include "pictures/graph_text.h"
#include "pictures/graph_text_font.h"
#include "tests/pictures/picture_form_support.h"
#include "tests/pictures/picture_test_items.h"
#include "tests/scheme/scheme_test_support.h"

namespace {

// Radians become tenths of a degree, cut off and not rounded: π/6 comes out a hair under 300 in
// floating point and gives 299. Full turns are removed, so 7π/2, or 630 degrees, gives 2700. The
// sign is kept, and an angle that is not a number counts as 0.
TEST(GraphText, EscapementOfTheAngle) {
  const struct {
    double angle;
    int32_t tenths;
  } cases[] = {{M_PI / 2, 900}, {-M_PI / 2, -900}, {7 * M_PI / 2, 2700}, {M_PI / 6, 299},
               {0, 0},          {2 * M_PI, 0},     {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(TextEscapementOfAngle(c.angle), c.tenths) << c.angle;
}

// A block with a double "d", an integer "n" and a text "s", and a picture
// whose text shows one of them.
class GraphTextValue : public ::testing::Test {
 protected:
  void SetUp() override {
    AddPictureTestVars(block, {{"d", 'D'}, {"n", 'I'}});
    text = new TGraphTxt(&picture);
    // This own text is what shows when there is no value, and it is also the box in which a value
    // is aligned.
    text->Text = QStringLiteral("0000.00");
  }
  // The order matters: the connection must exist before it is filled, and the name must be set
  // before BindVariables looks it up in the block. The false at the end asks for the value without
  // noting it as shown.
  std::string Shown(const char* var, int32_t decimals) {
    text->EnsureConnection();
    text->Connection->Var.Name = var;
    text->Connection->Decimals = decimals;
    picture.BindVariables(&block);
    return text->GetShownText(true, false);
  }

  // Members are destroyed in reverse order, so the picture goes before the block whose variables
  // it is bound to, and the services outlive both.
  TFakeSchemeProgramServices program;
  TBlock block{nullptr, "B"};
  TGraphContainer picture;
  TGraphTxt* text = nullptr;
};

TEST_F(GraphTextValue, DecimalsFormatDoublesOnly) {
  SetPictureTestValue(block, "d", "3.14159");
  SetPictureTestValue(block, "n", "42");
  EXPECT_EQ(Shown("d", 2), "3.14");
  EXPECT_EQ(Shown("d", 0), "3");
  // Negative decimals: every digit the double holds.
  EXPECT_EQ(Shown("d", -1).substr(0, 12), "3.1415899999");
  // An integer ignores the decimals, where a double would have become "42.00".
  EXPECT_EQ(Shown("n", 2), "42");
  SetPictureTestValue(block, "d", "?");
  // A value that is no number is shown as it stands and is not formatted.
  EXPECT_EQ(Shown("d", 2), "?");
  // Without variables, or with an unknown name, the own text shows.
  EXPECT_EQ(text->GetShownText(false, false), "0000.00");
  // A name the block does not have leaves the text unbound, so it falls back to its own
  // characters.
  EXPECT_EQ(Shown("nothing", 2), "0000.00");
}

// A value box without decimals rounds to a whole number, the sign of a
// small negative value kept; with one decimal the fraction shows.
TEST_F(GraphTextValue, WithoutDecimalsTheValueIsRounded) {
  // 7.5 tells rounding from cutting off, which would give "7"; -0.3 rounds to zero but still shows
  // its minus sign.
  struct Case {
    const char* value;
    int32_t decimals;
    const char* shown;
  };
  for (const Case& c : {Case{"7.5", 0, "8"}, Case{"-0.3", 0, "-0"}, Case{"7.5", 1, "7.5"},
                        Case{"-0.3", 1, "-0.3"}}) {
    SetPictureTestValue(block, "d", c.value);
    EXPECT_EQ(Shown("d", c.decimals), c.shown) << c.value << " with " << c.decimals;
  }
}

TEST_F(GraphTextValue, ValueIsAlignedInTheTemplate) {
  SetPictureTestValue(block, "d", "1");
  // Called for its effects: it makes the connection and binds it, and the string is not needed.
  Shown("d", 0);
  // With false the box is that of the own text "0000.00", with true that of the shown value "1" as
  // placed inside it.
  const TERect own = text->GetTextRect(false);
  ASSERT_GT(own.Width, 0);
  const TERect left = text->GetTextRect(true);
  // Codes in the connection are 0 for left, 1 for right and 2 for centre, so centre does not lie
  // between the other two.
  text->Connection->Align = 1;
  const TERect right = text->GetTextRect(true);
  text->Connection->Align = 2;
  const TERect centre = text->GetTextRect(true);
  EXPECT_EQ(left.Left, 0);
  EXPECT_EQ(right.Left + right.Width, own.Width);
  EXPECT_EQ(centre.Left, (own.Width - centre.Width) / 2);
  // If the value were as wide as its template, the three positions would coincide and the checks
  // above would prove nothing.
  EXPECT_LT(right.Width, own.Width);
}

TEST_F(GraphTextValue, VarsChangedFollowsTheShownValue) {
  SetPictureTestValue(block, "d", "1");
  // This reads the value without recording it, so there is nothing yet to compare with and the
  // text counts as changed.
  Shown("d", 1);
  EXPECT_TRUE(text->VarsChanged());  // nothing shown yet
  // The second true records what is shown. From here on VarsChanged compares with that.
  text->GetShownText(true, true);
  EXPECT_FALSE(text->VarsChanged());
  SetPictureTestValue(block, "d", "1.01");  // the same at one decimal
  // The comparison is made on the shown text: 1 and 1.01 both give "1.0", so no redraw is called
  // for, while 2 gives "2.0".
  EXPECT_FALSE(text->VarsChanged());
  SetPictureTestValue(block, "d", "2");
  EXPECT_TRUE(text->VarsChanged());
}

TEST(GraphTextForm, LineOfANewTextAndOfAFullOne) {
  TGraphContainer picture;
  auto* text = new TGraphTxt(&picture);
  text->X = 3;
  text->Y = -4;
  text->Text = QStringLiteral("a \"b\"");
  // Words for a translation id, a variable or an object id are left out while those have their
  // starting values. Quotes inside the text get a backslash.
  EXPECT_EQ(PictureLineOf(*text),
            "label pos 3 -4 text \"a \\\"b\\\"\" font \"Tahoma\" height 17 color 0");
  text->TranslId = 7;
  text->Translate = false;
  text->Font.Style = fsBold;
  text->Font.Charset = 204;
  text->EnsureConnection();
  text->Connection->Var.Name = "v";
  text->Connection->Align = 1;
  text->Connection->Decimals = -1;
  text->ObjectId = 9;
  // With the fields set, their words appear in this fixed order: charset 204 is written as "rus",
  // alignment 1 as "right" and the object id as "mouse".
  EXPECT_EQ(PictureLineOf(*text),
            "label pos 3 -4 text \"a \\\"b\\\"\" transid 7 notranslate font \"Tahoma\" height 17 "
            "bold color 0 charset rus var \"v\" right dot -1 mouse 9");
}

TEST(GraphTextForm, TextAndBinaryFormsComeBackTheSame) {
  TGraphContainer picture;
  auto* text = new TGraphTxt(&picture);
  text->X = 10;
  text->Y = 20;
  // The backslash stands last, right before the closing quote. Unless it is written escaped, it
  // would turn that quote into part of the text.
  text->Text = QStringLiteral("Привет\\");
  text->Font.Height = -13;
  text->Font.Color = 255;
  text->Font.Style = fsItalic | fsUnderline;
  text->TranslId = 4;
  text->ObjectId = 2;
  text->EnsureConnection();
  text->Connection->Var.Name = "x.y";
  text->Connection->Align = 2;
  text->Connection->Decimals = 3;
  // The second item has no connection and is not translated, so the round trips cover both shapes
  // of a label.
  auto* plain = new TGraphTxt(&picture);
  plain->Text = QStringLiteral("p");
  plain->Translate = false;

  TGraphContainer fromText;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureText(PictureTextOf(picture), fromText, reader));
  EXPECT_EQ(ErrorCount(reader), 0);
  EXPECT_TRUE(fromText.SameAs(&picture));

  const std::string bytes = PictureBinOf(picture);
  TGraphContainer fromBin;
  ASSERT_TRUE(ReadPictureBin(bytes, fromBin));
  EXPECT_TRUE(fromBin.SameAs(&picture));
  // A body cut anywhere fails without inventing the text.
  for (size_t cut = 95; cut < bytes.size(); cut += 7) {
    // A fresh container takes each attempt. Steps of 7 bytes from offset 95 make the cuts land at
    // varying places inside the fields, and at least one byte is missing each time.
    TGraphContainer part;
    EXPECT_FALSE(ReadPictureBin(bytes.substr(0, cut), part)) << cut;
  }
}

TEST(GraphTextForm, ReadingWordsAndTheirFaults) {
  const struct {
    const char* line;
    int errors;
    bool connection;
    uint8_t align;
    int32_t decimals;
  } cases[] = {
      {"label pos 1 2 text \"t\" var \"v\" center dot 2", 0, true, 2, 2},
      // "right" and "dot" without "var" change nothing.
      {"label pos 1 2 text \"t\" right dot 2", 0, false, 0, 0},
      {"label pos 1 2 text \"t\" blah var \"v\"", 1, true, 0, 0},
      {"label text \"t\" pos 1", 1, false, 0, 0},
      {"label text \"t\" mouse x dot y", 1, false, 0, 0},
  };
  for (const auto& c : cases) {
    TGraphContainer picture;
    int errors = -1;
    // The fault cases count one error even where several words are bad: "mouse x dot y" is
    // reported once.
    auto* text = ReadOnePictureItem<TGraphTxt>(picture, c.line, &errors);
    ASSERT_NE(text, nullptr) << c.line;
    EXPECT_EQ(errors, c.errors) << c.line;
    EXPECT_EQ(text->Text, QStringLiteral("t")) << c.line;
    // The connection is made by "var", also when that word follows a fault. This is asserted
    // because the checks below go through the pointer.
    ASSERT_EQ(bool(text->Connection), c.connection) << c.line;
    if (!c.connection) continue;
    EXPECT_EQ(text->Connection->Align, c.align) << c.line;
    EXPECT_EQ(text->Connection->Decimals, c.decimals) << c.line;
  }
  // A font word met after a fault is not applied.
  TGraphContainer picture;
  auto* text = ReadOnePictureItem<TGraphTxt>(picture, "label text \"t\" what height 30");
  // Here the words behind a fault are treated differently from "var": the height stays at its
  // starting -17.
  EXPECT_EQ(text->Font.Height, -17);
  // An empty text is no item to keep.
  TGraphTxt empty;
  EXPECT_FALSE(empty.IsValid());
}

TEST(GraphTextEdit, FlipsAndResizing) {
  TGraphContainer picture;
  auto* text = new TGraphTxt(&picture);
  text->X = 10;
  text->Y = 5;
  text->Text = QStringLiteral("Mirror");
  // Measured before the flips, as both mirrored positions are worked out from this size.
  const TERect r = text->GetTextRect(false);
  ASSERT_GT(r.Width, 0);
  text->EnsureConnection();
  text->Connection->Var.Name = "v";
  text->Connection->Align = 1;
  text->FlipHorizontal(nullptr);
  // The anchor is the left-top corner, so after mirroring it must be where the right edge was,
  // with the sign turned. The alignment goes from right (1) to left (0) with it, while centre (2)
  // stays.
  EXPECT_EQ(text->X, -(10 + r.Width));
  EXPECT_EQ(text->Connection->Align, 0);
  text->Connection->Align = 2;
  text->FlipHorizontal(nullptr);
  EXPECT_EQ(text->Connection->Align, 2);
  text->FlipVertical(nullptr);
  EXPECT_EQ(text->Y, -(5 + r.Height));

  // A resize keeps the proportions by the width alone.
  auto* before = static_cast<TGraphTxt*>(text->Clone(nullptr));
  text->SetBounds(TERect(0, 0, r.Width * 2, 1), before, PlainGraphView());
  // Twice the width gives twice the font height, -17 to -34. The asked height of 1 has no effect.
  EXPECT_EQ(text->Font.Height, -34);
  // A reference that measures nothing leaves the font alone.
  before->Font.Height = 5;
  text->SetBounds(TERect(1, 1, 50, 50), before, PlainGraphView());
  // With no width to divide by there is no ratio, so the font stays at -34; the new position is
  // still taken.
  EXPECT_EQ(text->Font.Height, -34);
  EXPECT_EQ(text->X, 1);
  delete before;
}

TEST(GraphTextDraw, TurnedTextRunsUpFromItsAnchor) {
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  TGraphContainer picture;
  auto* text = new TGraphTxt(&picture);
  text->Text = QStringLiteral("WWWW");
  text->Font.Height = -20;
  TERect drawn;
  {
    TCanvas canvas(&image);
    TGraphView view;
    view.Origin = TPoint{50, 150};
    view.Angle = M_PI / 2;
    text->Draw(canvas, view, &drawn);
  }
  // Measured without the turn. Turned by π/2, the width runs upward and the height runs to the
  // right, which is why the two swap places in the ranges below.
  const TERect r = text->GetTextRect(false);
  // The cell stands on its left-top corner: it covers x 50 … 50 + height
  // and runs upward from y 150.
  EXPECT_GT(DarkPixelsIn(image, 50, 150 - r.Width, 50 + r.Height, 150), 20);
  // The limits 152 and 48 leave two pixels of slack beyond the anchor at (50,150) for the edges of
  // the letters.
  EXPECT_EQ(DarkPixelsIn(image, 0, 152, 200, 200), 0);
  EXPECT_EQ(DarkPixelsIn(image, 0, 0, 48, 200), 0);
  // The reported area has to reach up to the end of the text yet be no wider than its height and
  // one pixel, so it is the turned box and not the level one.
  EXPECT_TRUE(drawn.ContainsXY(50, 150 - r.Width + 1));
  EXPECT_LE(drawn.Width, r.Height + 1);
}

TEST(GraphTextDraw, TooSmallAFontDrawsNothing) {
  QImage image(50, 50, QImage::Format_RGB32);
  image.fill(Qt::white);
  TGraphContainer picture;
  auto* text = new TGraphTxt(&picture);
  text->Text = QStringLiteral("WW");
  text->Font.Height = -13;
  TERect drawn;
  {
    TCanvas canvas(&image);
    TGraphView view;
    // 13 × 0.07 = 0.91, less than one pixel of font height. Nothing is drawn and the reported area
    // stays empty.
    view.Zoom = 0.07;
    text->Draw(canvas, view, &drawn);
  }
  EXPECT_TRUE(drawn.IsEmpty());
  EXPECT_EQ(DarkPixelsIn(image, 0, 0, 50, 50), 0);
}

}  // namespace
