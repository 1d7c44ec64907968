// The simple text appearance of blocks: frame width and text layout under
// zoom, its line and binary record, comparison and drawing.

#include <gtest/gtest.h>

#include <QImage>

#include "foundation/gdi_canvas.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_text_font.h"
#include "pictures/picture_library_hooks.h"
#include "scheme/block.h"
#include "scheme/load_parameters.h"
#include "tests/pictures/picture_form_support.h"
#include "tests/scheme/scheme_test_support.h"
#include "scheme_files/picture_text_reader.h"
#include "scheme_files/picture_binary_writer.h"
#include "scheme_files/picture_text_writer.h"

namespace {

// Checks a block's text appearance along the whole path of its value: a TSharedTextRectParams is
// filled in, assigned to the look's TextRect, then laid out, written, read back, compared or
// drawn. Small helpers send a look through the text and binary writers and readers in memory, so
// the tests can compare exact lines and bytes. A look without an assigned value is a state of its
// own, and layout, both writers and comparison are each tried with it. The block's name is passed
// separately to readers and writers, because a text equal to it is not stored literally.
TSharedTextRectParams SimpleDispValue(const char* text, int32_t flags = 0x22) {
  TSharedTextRectParams value;
  value.Text = QString::fromUtf8(text);
  value.Flags = flags;
  return value;
}

TEST(SimpleDispLayout, FrameWidthUnderZoom) {
  // Without trScaleWidth a frame gets thinner when zoomed out but not thicker when zoomed in: 3 at
  // zoom 0.5 is 1.5, cut to 1, and at zoom 2 it stays 3. With the flag it becomes 6. The result is
  // at least 1 pixel, even for a width of 0 or −2.
  const struct {
    int32_t width;
    int32_t flags;
    double zoom;
    int32_t pixels;
  } cases[] = {{3, 0, 0.5, 1}, {3, 0, 2, 3},   {3, trScaleWidth, 2, 6},
               {0, 0, 0.1, 1}, {0, 0, 5, 1},   {0, trScaleWidth, 5, 1},
               {4, 0, 1, 4},   {-2, 0, 1, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(SimpleDispPenWidth(c.width, c.flags, c.zoom), c.pixels)
        << c.width << " " << c.flags << " " << c.zoom;
}

TEST(SimpleDispLayout, MarginsAlignmentAndEmptyLines) {
  TBlockSimpleDispParams look;
  look.Width = 200;
  look.Height = 100;
  TSharedTextRectParams value = SimpleDispValue("ab\n\ncd", trAlignLeft | trAlignTop);
  value.LineWidth = 4;
  value.Font.Height = -12;
  look.TextRect.Assign(value);
  // The measuring canvas keeps the font that Layout sets on it, and the extents taken below depend
  // on that.
  TCanvas& canvas = GraphMeasureCanvas();
  bool applied = false, visible = false;
  ASSERT_NE(look.Layout(canvas, 1, applied, visible), nullptr);
  EXPECT_TRUE(applied);
  EXPECT_TRUE(visible);
  ASSERT_EQ(look.LinePos.size(), 3u);
  // Has to follow Layout: measured earlier, the blank and the zero would have the extents of
  // whatever font the canvas held before.
  const int32_t blank = canvas.TextExtent(QStringLiteral(" ")).width();
  const int32_t zero = canvas.TextExtent(QStringLiteral("0")).height();
  // Pen 4: half 2; the text starts 2 + blank / 2 + 1 from the left and 2
  // below the top; the empty middle line is as high as "0".
  EXPECT_EQ(look.LinePos[0].first, 2 + blank / 2 + 1);
  EXPECT_EQ(look.LinePos[0].second, 2);
  EXPECT_EQ(look.LinePos[2].second - look.LinePos[1].second, zero);
  // A second layout at the same zoom comes from the cache: no font set.
  ASSERT_NE(look.Layout(canvas, 1, applied, visible), nullptr);
  EXPECT_FALSE(applied);

  // Pen 3 (half 1): the first line starts at the top edge.
  value.LineWidth = 3;
  look.TextRect.Assign(value);
  // The zoom is the same as that of the cached layout, so the cache is dropped before laying out
  // with the new pen.
  look.Reset();
  look.Layout(canvas, 1, applied, visible);
  EXPECT_EQ(look.LinePos[0].second, 0);
}

// A font height of 13 at zoom 0.07 comes to 0.91, less than one pixel, and the text is hidden. At
// zoom 0.1 it is 1.3 and the text shows.
TEST(SimpleDispLayout, TextShowsOnlyWithAHeight) {
  TBlockSimpleDispParams look;
  TSharedTextRectParams value = SimpleDispValue("x");
  value.Font.Height = -13;
  look.TextRect.Assign(value);
  // Starts as true, so that the first check proves Layout cleared it.
  bool applied = false, visible = true;
  look.Layout(GraphMeasureCanvas(), 0.07, applied, visible);
  EXPECT_FALSE(visible);
  look.Layout(GraphMeasureCanvas(), 0.1, applied, visible);
  EXPECT_TRUE(visible);
  // No value: nothing to lay out.
  TBlockSimpleDispParams none;
  EXPECT_EQ(none.Layout(GraphMeasureCanvas(), 1, applied, visible), nullptr);
}

// Gives the written line without its two line end characters. A look that writes nothing gives an
// empty string, so the length is checked before cutting and the buffer pointer before use.
std::string SimpleDispLine(const TBlockSimpleDispParams& look, const std::string& name) {
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(TPictureTextWriter(&out).WriteSimpleDisp(look, 0, name));
  std::string text(out.Buffer() ? out.Buffer() : "", size_t(out.GetPosition()));
  return text.size() >= 2 ? text.substr(0, text.size() - 2) : text;
}

// Reads one layout line as it would stand in a file and expects no errors, so odd values in the
// cases below are corrected or skipped silently. NextLine must come before the reader, which works
// on the current line.
std::unique_ptr<TBlockSimpleDispParams> ReadSimpleDispLine(const std::string& line,
                                                           const std::string& name) {
  // A deque does not move its strings when another is added, and a static one keeps them until the
  // program ends, so the buffer handed to a reader stays valid.
  static std::deque<std::string> kept;
  std::string& text = kept.emplace_back(line + "\r\n");
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), int32_t(text.size()), "t", false);
  EXPECT_TRUE(reader.NextLine(true));
  auto look = std::make_unique<TBlockSimpleDispParams>();
  TPictureTextReader(reader).ReadSimpleDisp(*look, name);
  EXPECT_EQ(ErrorCount(reader), 0);
  return look;
}

TEST(SimpleDispForm, ReadingTheLayoutLine) {
  // Sizes 0 and −5 are raised to 10, a rect with a single number gives 30 by 30, and a line
  // without rect keeps 20 by 20. A colour word that is not understood leaves the white fill. In
  // rgb the first number is the low byte, so 1 2 3 becomes 0x030201.
  const struct {
    const char* line;
    int32_t width, height;
    int32_t fill;
    int32_t flags;
    const char* text;
  } cases[] = {
      {"layout rect 0 -5 text \"a\"", 10, 10, 0xFFFFFF, 0x22, "a"},
      {"layout text \"a\" rect 7", 30, 30, 0xFFFFFF, 0x22, "a"},
      {"layout fill blue text \"a\"", 20, 20, 0xFFFFFF, 0x22, "a"},
      {"layout fill rgb 1 2 3 name left down", 20, 20, 0x030201, 0x31, "Blk"},
      {"layout rect 40 50 nofill noborder text \"x\\r\\ny\" width 0 scalewidth", 40, 50,
       0xFFFFFF, 0x722, "x\ny"},
  };
  for (const auto& c : cases) {
    auto look = ReadSimpleDispLine(c.line, "Blk");
    const TSharedTextRectParams* p = look->TextRect.Params();
    ASSERT_NE(p, nullptr) << c.line;
    EXPECT_EQ(look->Width, c.width) << c.line;
    EXPECT_EQ(look->Height, c.height) << c.line;
    EXPECT_EQ(p->FillColor, c.fill) << c.line;
    EXPECT_EQ(p->Flags, c.flags) << c.line;
    EXPECT_EQ(p->Text, QString::fromUtf8(c.text)) << c.line;
  }
}

TEST(SimpleDispForm, WritingTheLayoutLine) {
  TBlockSimpleDispParams look;
  look.Width = 40;
  look.Height = 30;
  // This value differs from the default in alignment, so the line gets the words right and up. The
  // flags 0x22 below write no alignment words.
  TSharedTextRectParams value = SimpleDispValue("Blk", trAlignRight | trAlignTop | trScaleWidth);
  value.LineColor = 255;
  look.TextRect.Assign(value);
  look.Translate = false;
  // A text equal to the name is written as "name"; "scalewidth" goes with
  // a width of 0.
  EXPECT_EQ(SimpleDispLine(look, "Blk"),
            "layout rect 40 30 fill 16777215 line 255 name font \"Tahoma\" height 17 right up "
            "notranslate");
  value.Text = QStringLiteral("a\nb");
  value.LineWidth = 2;
  // With these flags the words nofill and noborder stand in place of the two colours, which are
  // then not written at all.
  value.Flags = 0x22 | trNoFill | trNoBorder | trScaleWidth;
  look.TextRect.Assign(value);
  EXPECT_EQ(SimpleDispLine(look, "Blk"),
            "layout rect 40 30 nofill noborder text \"a\\r\\nb\" font \"Tahoma\" height 17 width 2 "
            "scalewidth notranslate");
  // "scalewidth" read with a width of 0 is not written back.
  auto thin = ReadSimpleDispLine("layout text \"t\" width 0 scalewidth", "Blk");
  EXPECT_EQ(thin->TextRect.Params()->Flags & trScaleWidth, trScaleWidth);
  EXPECT_EQ(SimpleDispLine(*thin, "Blk").find("scalewidth"), std::string::npos);
  // The name read back follows the block's current name.
  auto renamed = ReadSimpleDispLine("layout rect 40 30 name", "Other");
  EXPECT_EQ(renamed->TextRect.Params()->Text, QStringLiteral("Other"));
  // Without a value nothing is written.
  TBlockSimpleDispParams none;
  EXPECT_EQ(SimpleDispLine(none, "Blk"), "");
}

// The length comes from the stream position and not from a terminating zero, as a binary record
// may hold zero bytes anywhere.
std::string SimpleDispBin(const TBlockSimpleDispParams& look, const std::string& name) {
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(TPictureBinaryWriter(&out).WriteSimpleDisp(look, name));
  return std::string(out.Buffer() ? out.Buffer() : "", size_t(out.GetPosition()));
}

// The bytes are taken by value, which gives Attach a writable buffer that lives until the read is
// done.
bool ReadSimpleDispBin(std::string bytes, TBlockSimpleDispParams& look, const std::string& name) {
  TLocalMemIO in;
  in.Attach(bytes.data(), int32_t(bytes.size()));
  return TPictureBinaryReader(&in).ReadSimpleDisp(look, name);
}

TEST(SimpleDispForm, BinaryRecord) {
  TBlockSimpleDispParams look;
  look.Width = 33;
  TSharedTextRectParams value = SimpleDispValue("Blk", 0x13);
  value.FillColor = 0x123456;
  look.TextRect.Assign(value);
  const std::string bytes = SimpleDispBin(look, "Blk");
  // The name is stored as an empty text and comes back from the new name.
  EXPECT_EQ(bytes.find("Blk"), std::string::npos);
  TBlockSimpleDispParams back;
  ASSERT_TRUE(ReadSimpleDispBin(bytes, back, "New"));
  EXPECT_EQ(back.Width, 33);
  EXPECT_EQ(back.TextRect.Params()->Text, QStringLiteral("New"));
  EXPECT_EQ(back.TextRect.Params()->FillColor, 0x123456);
  EXPECT_EQ(back.TextRect.Params()->Flags, 0x13);
  // Without a value the record reads back with the default value.
  TBlockSimpleDispParams none, defaults;
  // The text stays empty here although the name B is given, unlike the record above, whose text
  // was replaced by the name.
  ASSERT_TRUE(ReadSimpleDispBin(SimpleDispBin(none, "B"), defaults, "B"));
  ASSERT_NE(defaults.TextRect.Params(), nullptr);
  EXPECT_EQ(defaults.TextRect.Params()->Flags, 0x22);
  EXPECT_EQ(defaults.TextRect.Params()->Text, QString());
  // A short record fails.
  for (size_t cut = 0; cut < bytes.size(); cut += 5) {
    TBlockSimpleDispParams part;
    EXPECT_FALSE(ReadSimpleDispBin(bytes.substr(0, cut), part, "B")) << cut;
  }
}

// Equal values share one handler, so comparing two looks can rest on the handler pointer. Two
// looks without values do not count as the same.
TEST(SimpleDispCompare, SizeTranslateAndPooledValue) {
  TBlockSimpleDispParams a, b;
  EXPECT_FALSE(a.SameAs(&b));  // no values
  a.TextRect.Assign(SimpleDispValue("t"));
  b.TextRect.Assign(SimpleDispValue("t"));
  EXPECT_EQ(a.TextRect.Handler(), b.TextRect.Handler());  // pooled once
  EXPECT_TRUE(a.SameAs(&b));
  b.Translate = false;
  EXPECT_FALSE(a.SameAs(&b));
  // Put back so that the next difference comes from the text alone, which is compared with regard
  // to case.
  b.Translate = true;
  b.TextRect.Assign(SimpleDispValue("T"));
  EXPECT_FALSE(a.SameAs(&b));
  // The caller owns the clone. It takes the same pooled handler instead of a second copy of the
  // value.
  std::unique_ptr<TBlockSimpleDispParams> copy(a.Clone());
  EXPECT_TRUE(copy->SameAs(&a));
  EXPECT_EQ(copy->TextRect.Handler(), a.TextRect.Handler());
}

TEST(SimpleDispDraw, FrameFillAndClippedText) {
  QImage image(120, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  TBlockSimpleDispParams look;
  look.Width = 40;
  look.Height = 20;
  TSharedTextRectParams value = SimpleDispValue("WWWWWWWWWWWW", trAlignLeft | trAlignVCenter);
  value.FillColor = 0x00FF00;  // green
  value.Font.Height = -14;
  look.TextRect.Assign(value);
  TERect drawn;
  {
    // The canvas is closed at the end of this block, before the pixels are read, so that all its
    // painting has reached the image.
    TCanvas canvas(&image);
    look.Draw(canvas, 10, 10, 1, &drawn);
  }
  EXPECT_TRUE(drawn.Equals(TERect(10, 10, 40, 20)));
  // The frame runs along the reported rectangle, from 10 to 50 across and 10 to 30 down. The dark
  // pixel counts therefore look for text from 11 on and for spill from 51 and 31 on.
  EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));      // frame
  EXPECT_EQ(image.pixel(12, 12) & 0xFFFFFF, 0x00FF00u);  // fill (colours are BGR)
  EXPECT_GT(DarkPixelsIn(image, 11, 11, 49, 29), 10);  // text
  // The long text is cut at the frame.
  EXPECT_EQ(DarkPixelsIn(image, 51, 0, 120, 60), 0);
  EXPECT_EQ(DarkPixelsIn(image, 0, 31, 120, 60), 0);
}

TEST(SimpleDispDraw, DragImageTwiceRestoresTheScreen) {
  QImage image(80, 50, QImage::Format_RGB32);
  image.fill(qRgb(200, 100, 50));
  // QImage shares its data until one copy is written to, so this one keeps the pixels from before
  // the drawing.
  const QImage before = image;
  TBlockSimpleDispParams look;
  look.Width = 50;
  look.Height = 30;
  look.TextRect.Assign(SimpleDispValue("ab\ncd"));
  {
    TCanvas canvas(&image);
    // Inverting the same pixels twice gives back the old ones, so both calls need the same
    // position and zoom. That is how a drag image is removed without saving the background.
    look.DrawInverted(canvas, 5, 5, 1);
    EXPECT_NE(image, before);
    look.DrawInverted(canvas, 5, 5, 1);
  }
  EXPECT_EQ(image, before);
}

}  // namespace
