// Text-box appearances: equal values share one pooled handler, references
// count it, the line table splits at LF, and the binary form reads back.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/local_mem_io.h"
#include "scheme/text_rect_pool.h"

namespace {

TSharedTextRectParams SampleTextRect() {
  TSharedTextRectParams p;
  p.Text = QStringLiteral("Усилитель\nk = 2");
  p.LineColor = 0x102030;
  p.FillColor = 0xC0FFEE;
  p.LineWidth = 2;
  p.Flags = trAlignLeft | trAlignBottom | trNoBorder;
  p.Font.Name = QStringLiteral("Arial");
  p.Font.Height = -13;
  return p;
}

class TextRectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { TextRectPool().Clear(); }
  void TearDown() override { TextRectPool().Clear(); }
};

TEST_F(TextRectPoolTest, EqualValuesShareOneHandlerUntilTheLastRelease) {
  TSharedTextRectInstance a, b;
  a.Assign(SampleTextRect());
  b.Assign(SampleTextRect());
  ASSERT_NE(a.Handler(), nullptr);
  EXPECT_EQ(a.Handler(), b.Handler());
  EXPECT_EQ(a.Handler()->RefCount, 2);
  EXPECT_EQ(TextRectPool().Count(), 1);

  {
    TSharedTextRectInstance c(a);  // copy shares
    EXPECT_EQ(c.Handler(), a.Handler());
    EXPECT_EQ(a.Handler()->RefCount, 3);
  }
  a.Release();
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(b.Handler()->RefCount, 1);
  EXPECT_EQ(TextRectPool().Count(), 1);
  b.Release();
  EXPECT_EQ(TextRectPool().Count(), 0);
}

TEST_F(TextRectPoolTest, AnyDifferingFieldGivesAHandlerOfItsOwn) {
  const std::function<void(TSharedTextRectParams&)> changes[] = {
      [](TSharedTextRectParams& p) { p.Text += u'.'; },
      [](TSharedTextRectParams& p) { p.Text = p.Text.toUpper(); },
      [](TSharedTextRectParams& p) { p.LineColor ^= 1; },
      [](TSharedTextRectParams& p) { p.FillColor ^= 1; },
      [](TSharedTextRectParams& p) { p.LineWidth += 1; },
      [](TSharedTextRectParams& p) { p.Flags ^= trScaleWidth; },
      [](TSharedTextRectParams& p) { p.Font.Name = QStringLiteral("Tahoma"); },
      [](TSharedTextRectParams& p) { p.Font.Style = fsBold; },
      [](TSharedTextRectParams& p) { p.Font.Color = 0xFF; },
  };
  TSharedTextRectInstance base;
  base.Assign(SampleTextRect());
  int row = 0;
  for (const auto& change : changes) {
    TSharedTextRectParams p = SampleTextRect();
    change(p);
    TSharedTextRectInstance other;
    other.Assign(p);
    EXPECT_NE(other.Handler(), base.Handler()) << "row " << row;
    EXPECT_EQ(base.Handler()->RefCount, 1) << "row " << row;
    ++row;
  }
  EXPECT_EQ(TextRectPool().Count(), 1);
}

TEST_F(TextRectPoolTest, ReassigningTheOwnValueKeepsItAlive) {
  TSharedTextRectInstance a;
  a.Assign(SampleTextRect());
  a.Assign(*a.Params());  // the only reference gives up the value it copies
  ASSERT_NE(a.Params(), nullptr);
  EXPECT_EQ(a.Params()->Text, SampleTextRect().Text);
  a.AssignFrom(a);
  ASSERT_NE(a.Handler(), nullptr);
  EXPECT_EQ(a.Handler()->RefCount, 1);
  EXPECT_EQ(TextRectPool().Count(), 1);
}

TEST_F(TextRectPoolTest, LinesSplitAtEveryLineFeed) {
  struct Row {
    const char16_t* text;
    std::vector<std::u16string> lines;
  };
  const Row rows[] = {
      {u"", {}},
      {u"one", {u"one"}},
      {u"a\nbc", {u"a", u"bc"}},
      {u"a\n\nb\n", {u"a", u"", u"b", u""}},
  };
  for (const Row& row : rows) {
    TSharedTextRectParams p;
    p.Text = QString::fromStdU16String(row.text);
    p.BuildLines();
    EXPECT_EQ(p.LinesBuilt(), !row.lines.empty());
    ASSERT_EQ(p.LineCount(), static_cast<int32_t>(row.lines.size()));
    for (size_t i = 0; i < row.lines.size(); ++i)
      EXPECT_EQ(p.Line(static_cast<int32_t>(i)).toString().toStdU16String(), row.lines[i]);
    TSharedTextRectParams copy(p);  // copies never carry the table
    EXPECT_FALSE(copy.LinesBuilt());
  }
}

TEST_F(TextRectPoolTest, BinaryFormReadsBackAndRefusesEveryCut) {
  TLocalMemIO out;
  out.CreateAdaptive(256, 0, 0);
  ASSERT_TRUE(SampleTextRect().SaveBin(&out, true));
  std::string bytes(out.Buffer(), static_cast<size_t>(out.GetPosition()));

  TLocalMemIO in;
  in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  TSharedTextRectParams read;
  ASSERT_TRUE(read.LoadBin(&in));
  EXPECT_TRUE(read.Equals(SampleTextRect()));

  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    TLocalMemIO part;
    part.Attach(bytes.data(), static_cast<int32_t>(cut));
    TSharedTextRectParams p;
    EXPECT_FALSE(p.LoadBin(&part)) << "cut at " << cut;
  }

  TLocalMemIO noText;
  noText.CreateAdaptive(256, 0, 0);
  ASSERT_TRUE(SampleTextRect().SaveBin(&noText, false));
  std::string shortBytes(noText.Buffer(), static_cast<size_t>(noText.GetPosition()));
  TLocalMemIO shortIn;
  shortIn.Attach(shortBytes.data(), static_cast<int32_t>(shortBytes.size()));
  ASSERT_TRUE(read.LoadBin(&shortIn));
  EXPECT_TRUE(read.Text.isEmpty());
  EXPECT_EQ(read.FillColor, SampleTextRect().FillColor);
}

}  // namespace
