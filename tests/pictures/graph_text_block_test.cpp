// Text blocks: alignment words, the binary body, line breaking and its
// cache, clipping, mirroring and translation.

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "foundation/gdi_canvas.h"
#include "pictures/graph_container.h"
#include "pictures/graph_text_block.h"
#include "pictures/graph_text_font.h"
#include "scheme/translation_table.h"
#include "tests/pictures/picture_form_support.h"
#include "tests/pictures/picture_test_items.h"
#include "tests/scheme/scheme_test_support.h"

namespace {

TEST(GraphTextBlockForm, AlignmentOfNewAndOfReadBlocks) {
  TGraphContainer picture;
  auto* block = new TGraphTextBlock(&picture);
  block->Rect = TERect(1, 2, 30, 40);
  block->Text = QStringLiteral("a\r\nb");
  // A new block writes "left up", while a line without alignment words reads back as 0x22 in the
  // cases below, so the words cannot be left out for a new block. The line break is written as
  // escapes to keep the item on one line.
  EXPECT_EQ(PictureLineOf(*block),
            "textblock from 1 2 size 30 40 text \"a\\r\\nb\" font \"Tahoma\" height 17 color 0 "
            "left up");
  // The alignment has one hex digit per axis: "left up" gives 0x11, "right down" 0x33 and no words
  // 0x22. The third case puts the words ahead of the text, so their order is free.
  const struct {
    const char* line;
    int32_t align;
    uint32_t color;
    int errors;
  } cases[] = {
      {"textblock from 0 0 size 9 9 text \"t\"", 0x22, 0, 0},
      {"textblock from 0 0 size 9 9 text \"t\" right down color 255", 0x33, 255, 0},
      {"textblock from 0 0 size 9 9 left up text \"t\" height 20", 0x11, 0, 0},
      {"textblock from 0 0 size 9 9 text \"t\" nonsense height 30", 0x22, 0, 1},
  };
  for (const auto& c : cases) {
    TGraphContainer read;
    // Starts at -1, which is no possible count, so that a helper that leaves it unset cannot pass
    // for one that found no errors.
    int errors = -1;
    auto* item = ReadOnePictureItem<TGraphTextBlock>(read, c.line, &errors);
    ASSERT_NE(item, nullptr) << c.line;
    EXPECT_EQ(item->Align, c.align) << c.line;
    EXPECT_EQ(item->Font.Color, c.color) << c.line;
    EXPECT_EQ(errors, c.errors) << c.line;
    // These hold for the faulty line as well: what stood before the unknown word is kept.
    EXPECT_TRUE(item->Rect.Equals(TERect(0, 0, 9, 9))) << c.line;
    EXPECT_EQ(item->Font.Name, QStringLiteral("Tahoma")) << c.line;
  }
  // The font words after a fault are read but not applied.
  TGraphContainer faulty;
  // The line asks for height 30, but the block keeps its starting font. Text shows the height
  // without its sign, so "height 17" belongs to a Font.Height of -17.
  EXPECT_EQ(ReadOnePictureItem<TGraphTextBlock>(
                faulty, "textblock from 0 0 size 9 9 text \"t\" nonsense height 30")
                ->Font.Height,
            -17);
}

TEST(GraphTextBlockForm, BinaryBodyHoldsTheIdTwiceAndComesBack) {
  TGraphContainer picture;
  auto* block = new TGraphTextBlock(&picture);
  block->Rect = TERect(-5, 6, 70, 80);
  block->Text = QStringLiteral("строка\r\nдве");
  // Four different bytes make the byte order visible: the body holds them lowest first, as 04 03
  // 02 01.
  block->ObjectId = 0x01020304;
  block->Align = 0x32;
  block->TranslId = 9;
  block->Var.Name = "v";
  const std::string body = PictureBinOf(*block);
  // Rect (16), id (4), then the text: the id stands at 16 and again after
  // the text and the font.
  ASSERT_GE(body.size(), 24u);
  EXPECT_EQ(body.substr(16, 4), std::string("\x04\x03\x02\x01", 4));
  // The search starts at 20, just behind the first copy at 16 to 19, so it cannot find that one
  // again.
  const size_t second = body.find(std::string("\x04\x03\x02\x01", 4), 20);
  EXPECT_NE(second, std::string::npos);

  // Both forms are taken from the same picture. The id, alignment, translation id and variable
  // differ from a plain block's, so a form that dropped one would come back unequal, as far as
  // SameAs compares it.
  TGraphContainer fromBin;
  ASSERT_TRUE(ReadPictureBin(PictureBinOf(picture), fromBin));
  EXPECT_TRUE(fromBin.SameAs(&picture));
  TGraphContainer fromText;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureText(PictureTextOf(picture), fromText, reader));
  EXPECT_TRUE(fromText.SameAs(&picture));
  EXPECT_EQ(ErrorCount(reader), 0);
}

TEST(GraphTextBlockForm, PicturesDifferingInTheShownVariableAreNotEqual) {
  TGraphContainer a, b;
  auto* x = new TGraphTextBlock(&a);
  auto* y = new TGraphTextBlock(&b);
  x->Rect = y->Rect = TERect(0, 0, 10, 10);
  x->Var.Name = "speed";
  y->Var.Name = "level";
  EXPECT_FALSE(a.SameAs(&b));
  // With the names equal again the pictures match, which shows that the variable alone made the
  // difference above.
  y->Var.Name = "speed";
  EXPECT_TRUE(a.SameAs(&b));
}

TEST(GraphTextBlockLayout, LinesBreakAlignAndAreReused) {
  TGraphTextBlock block;
  block.Font.Height = -12;
  TCanvas& canvas = GraphMeasureCanvas();
  // The font has to be on the canvas before anything is measured, because TextExtent answers for
  // the font selected at that moment.
  ASSERT_TRUE(block.SetFontOnCanvas(canvas, 1));
  const int32_t word = canvas.TextExtent(QStringLiteral("word")).width();
  // Room for "word word " but not for a third word: the line breaks after
  // the last blank that fits.
  const int32_t width = canvas.TextExtent(QStringLiteral("word word ")).width() + 1;
  // Right and bottom alignment tie the positions to the far edges, so X and Y can be worked out
  // from the width and the height of 100.
  block.Align = tbAlignRight | tbAlignBottom;
  ASSERT_TRUE(block.Layout(canvas, width, 100, "word word word\r\n\r\nend", 1));
  // The text makes four lines: "word word", the third "word", an empty one and "end". The blank at
  // the break is not part of the first line.
  ASSERT_EQ(block.Lines.size(), 4u);
  EXPECT_EQ(block.Lines[0].Text, QStringLiteral("word word"));
  EXPECT_EQ(block.Lines[1].Text, QStringLiteral("word"));
  EXPECT_EQ(block.Lines[2].Text, QString());
  const int32_t lineHeight = block.Lines[1].Y - block.Lines[0].Y;
  // The empty line is as high as the line above it.
  EXPECT_EQ(block.Lines[2].Y - block.Lines[1].Y, lineHeight);
  // A right-aligned line starts at the width less its own extent; the last line ends exactly on
  // the bottom edge at 100.
  EXPECT_EQ(block.Lines[1].X, width - word);
  EXPECT_EQ(block.Lines[3].Y + lineHeight, 100);
  // The same factor and text reuse the lines; a new factor makes new ones.
  block.Lines[0].X = -99;
  // The -99 is a mark that a fresh right-aligned layout would not produce. It survives here, so
  // the lines were reused; with the factor 1.5 it is gone, so they were built anew.
  ASSERT_TRUE(block.Layout(canvas, width, 100, "word word word\r\n\r\nend", 1));
  EXPECT_EQ(block.Lines[0].X, -99);
  ASSERT_TRUE(block.Layout(canvas, width, 100, "word word word\r\n\r\nend", 1.5));
  EXPECT_NE(block.Lines[0].X, -99);
  // A word wider than the rectangle is cut between characters.
  ASSERT_TRUE(block.Layout(canvas, word / 2 + 1, 100, "word", 1));
  // Half the word's width plus one pixel cannot hold "word". Where the cut falls depends on the
  // font, so the number of pieces is given as a minimum.
  EXPECT_GE(block.Lines.size(), 2u);
  // Nothing to draw: an empty text or a font too small.
  EXPECT_FALSE(block.Layout(canvas, width, 100, "", 2));
  EXPECT_FALSE(block.Layout(canvas, width, 100, "x", 0.01));
  // A layout that fails leaves the factor at -1, which matches no real factor, so stale lines are
  // not taken for current ones.
  EXPECT_EQ(block.LayoutFactor, -1.0);
}

TEST(GraphTextBlockDraw, TextStaysInsideTheRectangleAndUpright) {
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  TGraphContainer picture;
  auto* block = new TGraphTextBlock(&picture);
  // Five lines of a 16-pixel font need about 80 pixels and the rectangle is 30 high, so the lower
  // lines have to be clipped.
  block->Rect = TERect(0, 0, 60, 30);
  block->Font.Height = -16;
  block->Text = QStringLiteral("AAAA\r\nBBBB\r\nCCCC\r\nDDDD\r\nEEEE");
  TERect drawn;
  {
    TCanvas canvas(&image);
    TGraphView view;
    // The block's corner is the picture's (0,0), which any turn leaves on the origin, so it is
    // drawn at (40,100).
    view.Origin = TPoint{40, 100};
    view.Angle = M_PI / 2;
    block->Draw(canvas, view, &drawn);
  }
  // Turned by π/2 the corner moves with the picture, but the rectangle
  // keeps its width and height and the text stays inside it.
  EXPECT_TRUE(drawn.Equals(TERect(40, 100, 60, 30)));
  // DarkPixelsIn takes edges, not sizes: 40 + 60 = 100 and 100 + 30 = 130. Some ink must lie
  // inside, and the areas below, to the right and above have to stay white.
  EXPECT_GT(DarkPixelsIn(image, 40, 100, 100, 130), 10);
  EXPECT_EQ(DarkPixelsIn(image, 0, 130, 200, 200), 0);
  EXPECT_EQ(DarkPixelsIn(image, 100, 0, 200, 200), 0);
  EXPECT_EQ(DarkPixelsIn(image, 0, 0, 200, 100), 0);
}

TEST(GraphTextBlockEdit, FlipsSwapTheAlignmentAndValidity) {
  TGraphTextBlock block;
  block.Rect = TERect(2, 3, 10, 20);
  block.Align = tbAlignRight | tbAlignTop;
  // Pretends that a layout exists, so that its being dropped by the flip can be seen as -1.
  block.LayoutFactor = 1;
  block.FlipHorizontal(nullptr);
  // Mirrored about zero, the old right edge becomes the new left: -(2 + 10) = -12. In the same way
  // the top becomes -(3 + 20) = -23 below.
  EXPECT_EQ(block.Rect.Left, -12);
  EXPECT_EQ(block.Align, tbAlignLeft | tbAlignTop);
  EXPECT_EQ(block.LayoutFactor, -1.0);
  block.FlipVertical(nullptr);
  EXPECT_EQ(block.Rect.Top, -23);
  EXPECT_EQ(block.Align, tbAlignLeft | tbAlignBottom);
  // Centred text has no side to swap, so both flips leave its alignment alone.
  block.Align = tbAlignHCenter | tbAlignVCenter;
  block.FlipHorizontal(nullptr);
  block.FlipVertical(nullptr);
  EXPECT_EQ(block.Align, tbAlignHCenter | tbAlignVCenter);

  // A block just started has no usable size yet. MakeValid keeps its corner and gives it 2 by 2.
  block.StartAt(5, 5);
  EXPECT_FALSE(block.IsValid());
  block.MakeValid();
  EXPECT_TRUE(block.IsValid());
  EXPECT_TRUE(block.Rect.Equals(TERect(5, 5, 2, 2)));
}

// A table that translates every text to the same multi-line text with
// bare LF breaks and remembers what it was asked.
class TFixedTranslations : public TTranslTextList {
 public:
  void CollectText(bool multiLine, const std::string& text, const TLongUID*, int32_t kind,
                   const std::string& ownerData) override {
    Collected.push_back({multiLine, text, kind, ownerData});
  }
  bool TranslateText(bool, const std::string&, const TLongUID*, int32_t,
                     const std::string&, std::string& translation, int32_t& row) override {
    // The same answer is given for whatever text is asked, so texts that must stay unchanged prove
    // that they were skipped.
    translation = Translation;
    row = -1;
    return true;
  }
  struct TEntry {
    bool MultiLine;
    std::string Text;
    int32_t Kind;
    std::string Key;
  };
  std::vector<TEntry> Collected;
  // Mixes a bare LF with a CR LF: storing has to add the missing CR without doubling the one that
  // is there.
  std::string Translation = "one\ntwo\r\nthree";
};

TEST(GraphTextTranslation, CollectGivesIdsAndApplyStoresCrLf) {
  TFakeSchemeProgramServices program;
  TBlock owner{nullptr, "B"};
  TGraphContainer picture;
  auto* block = new TGraphTextBlock(&picture);
  block->Rect = TERect(0, 0, 10, 10);
  block->Text = QStringLiteral("Hello\r\nworld");
  auto* number = new TGraphTextBlock(&picture);
  // A text that reads as a number is not offered for translation, though its Translate flag is
  // left as it was.
  number->Text = QStringLiteral("1.5e3");
  auto* untranslated = new TGraphTextBlock(&picture);
  untranslated->Text = QStringLiteral("Keep");
  untranslated->Translate = false;
  TFixedTranslations table;
  bool changed = false;
  // True collects and false, further down, applies. The collecting pass reports a change because
  // the block is given its translation id here.
  picture.CollectTexts(&owner, &table, true, nullptr, changed);
  EXPECT_TRUE(changed);
  // Of the three blocks one is collected: the number and the block with Translate off are passed
  // over.
  ASSERT_EQ(table.Collected.size(), 1u);
  EXPECT_TRUE(table.Collected[0].MultiLine);
  EXPECT_EQ(table.Collected[0].Kind, -3);
  EXPECT_EQ(table.Collected[0].Key, "0_1");
  EXPECT_EQ(block->TranslId, 1u);

  // Cleared by hand so that the result below belongs to the second pass.
  changed = false;
  block->LayoutFactor = 1;
  picture.CollectTexts(&owner, &table, false, nullptr, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(block->Text, QStringLiteral("one\r\ntwo\r\nthree"));
  // The new text needs new lines, so the old layout is given up together with the old text.
  EXPECT_EQ(block->LayoutFactor, -1.0);
  EXPECT_EQ(untranslated->Text, QStringLiteral("Keep"));
  EXPECT_EQ(number->Text, QStringLiteral("1.5e3"));
}

}  // namespace
