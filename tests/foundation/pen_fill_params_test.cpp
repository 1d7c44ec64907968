/*
 * Checks that pen and fill settings survive two stored forms, a line of text keywords and a short
 * binary record. SavedParamBytes and LoadedParams carry the binary form through a memory stream,
 * while ReadPenAndFill passes the output of ToText to ReadShapeKeyword one keyword at a time.
 * Exact text or bytes are compared as well as the values read back, so a changed format shows up
 * even when writing and reading still agree with each other.
 */
#include "foundation/pen_fill_params.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"

namespace {

// Shared by both text tests. The read-back test leaves Text empty, because there the line from
// ToText is itself what must come back.
struct TPenTextCase {
  uint8_t Style;
  int32_t Width;
  bool Scale;
  uint32_t Color;
  const char* Text;
};

template <typename T>
std::string SavedParamBytes(const T& value) {
  TLocalMemIO io;
  io.Create(0, 0);
  EXPECT_TRUE(value.Save(&io));
  // The length comes from the stream position, which after Save stands at the end of the record.
  return std::string(io.Buffer(), size_t(io.GetPosition()));
}

template <typename T>
T LoadedParams(const std::string& bytes, bool* ok) {
  // Attach takes a writable pointer, hence the copy. It is declared before io and so outlives it.
  std::string copy = bytes;
  TLocalMemIO io;
  io.Attach(copy.data(), int32_t(copy.size()));
  T value;
  *ok = value.Load(&io);
  return value;
}

}  // namespace

TEST(PenParams, TextForms) {
  // A width of 1 is left out of the text, while 0 and -2 are written.
  const TPenTextCase cases[] = {
      {5, 7, true, 123, ""},  // no line: nothing, whatever the rest
      {0, 1, false, 255, "solid color 255"},
      {1, 3, true, 255, "dash width 3 scalewidth color 255"},
      {2, 1, false, 0, "dot color 0"},
      {3, 0, false, 1, "dashdot width 0 color 1"},
      {4, -2, false, 2, "dashdotdot width -2 color 2"},
      {9, 1, true, 4294967295u, "solid scalewidth color 4294967295"},  // unknown style: solid
  };
  for (const TPenTextCase& c : cases) {
    TPenParams pen;
    pen.Style = c.Style;
    pen.Width = c.Width;
    pen.ScaleWidth = c.Scale;
    pen.Color = c.Color;
    EXPECT_EQ(pen.ToText(), c.Text) << int(c.Style);
  }
}

TEST(PenParams, ScaledWidths) {
  TPenParams pen;
  pen.Width = 0;
  EXPECT_EQ(pen.ScaledWidth(0.5), 0);  // the stored width without scaling
  // Unlike ScaledWidth, this form raises a width of 0 to 1 even without scaling.
  EXPECT_EQ(pen.ScaledWidthXY(3, 3), 1);
  pen.ScaleWidth = true;
  EXPECT_EQ(pen.ScaledWidth(0.5), 1);
  pen.Width = 5;
  EXPECT_EQ(pen.ScaledWidth(1.5), 7);  // 7.5 truncated
  // Both factors multiply the width: 5 * 1.5 * 2.0 = 15.
  EXPECT_EQ(pen.ScaledWidthXY(1.5, 2.0), 15);
  EXPECT_EQ(pen.ScaledWidth(1e12), 2147483647);  // kept within 32 bits
  pen.ScaleWidth = false;
  EXPECT_EQ(pen.ScaledWidth(10), 5);
}

TEST(PenParams, BinaryFormIsTenBytesAndRoundTrips) {
  TPenParams pen;
  pen.Color = 0x00112233;
  pen.Width = -4;
  pen.Style = 3;
  pen.ScaleWidth = true;
  const std::string bytes = SavedParamBytes(pen);
  // The numbers are little-endian: the color in four bytes, -4 as FC FF FF FF, then the style and
  // the flag. The explicit length keeps the string from ending at the zero byte.
  EXPECT_EQ(bytes, std::string("\x33\x22\x11\x00\xFC\xFF\xFF\xFF\x03\x01", 10));
  bool ok = false;
  const TPenParams back = LoadedParams<TPenParams>(bytes, &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(back.Equals(pen));
  EXPECT_EQ(SavedParamBytes(back), bytes);

  // Only the byte 1 reads as a set scale flag; a short record fails.
  std::string other = bytes;
  // Index 9 is the flag, after four bytes of color, four of width and one of style.
  other[9] = 2;
  EXPECT_FALSE(LoadedParams<TPenParams>(other, &ok).ScaleWidth);
  EXPECT_TRUE(ok);
  LoadedParams<TPenParams>(bytes.substr(0, 9), &ok);
  EXPECT_FALSE(ok);
}

TEST(FillParams, TextAndBinaryForms) {
  TFillParams fill;
  EXPECT_EQ(fill.ToText(), "");  // not filled by default
  fill.NoFill = 0;
  fill.Color = 255;
  EXPECT_EQ(fill.ToText(), "fill 255");
  fill.NoFill = 7;  // any value but 1 fills
  EXPECT_EQ(fill.ToText(), "fill 255");

  // NoFill is still 7 here, so the record must keep the byte itself and not reduce it to 0 or 1.
  const std::string bytes = SavedParamBytes(fill);
  EXPECT_EQ(bytes, std::string("\xFF\x00\x00\x00\x07", 5));
  bool ok = false;
  const TFillParams back = LoadedParams<TFillParams>(bytes, &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(back.Equals(fill));
  EXPECT_EQ(SavedParamBytes(back), bytes);
}

namespace {

// Reads a line of shape keywords back into a pen and a fill, as the scheme
// readers do; false when a keyword's values are missing or one is unknown.
bool ReadPenAndFill(const std::string& line, TPenParams* pen, TFillParams* fill) {
  std::string text = line + "\n";
  TLocalMemIO io;
  io.Attach(text.data(), static_cast<int32_t>(text.size()));
  TTextFileStack reader;
  reader.OpenStream(&io, QStringLiteral("shape.txt"), false);
  // Without a line to read, the result is success just for empty input, which is what no line and
  // no fill produce.
  if (!reader.NextLine(true)) return line.empty();
  const char* cursor = nullptr;
  for (;;) {
    const std::string word = reader.ReadValue(cursor);
    if (word.empty()) return true;
    bool recognised = false;
    if (!ReadShapeKeyword(&recognised, reader, word, cursor, nullptr, fill, pen)) return false;
    if (!recognised) return false;
  }
}

}  // namespace

TEST(PenParams, TextFormsReadBackByteForByte) {
  const TPenTextCase cases[] = {
      {0, 1, false, 0, ""},          {1, 3, true, 255, ""},       {2, 0, false, 0xFFFFFFFF, ""},
      {3, 7, true, 0x123456, ""},    {4, -2, false, 16, ""},
  };
  for (const TPenTextCase& c : cases) {
    TPenParams pen;
    pen.Style = c.Style;
    pen.Width = c.Width;
    pen.ScaleWidth = c.Scale;
    pen.Color = c.Color;
    TFillParams fill;
    fill.NoFill = 0;
    // Gives the fill another color than the pen, 255 becoming 0, so mixed-up colors would show.
    fill.Color = c.Color ^ 0xFF;
    const std::string line = pen.ToText() + " " + fill.ToText();
    TPenParams penBack;
    // Starts as no line, so even the solid style 0 has to come from the text.
    penBack.Style = 5;
    TFillParams fillBack;
    ASSERT_TRUE(ReadPenAndFill(line, &penBack, &fillBack)) << line;
    EXPECT_EQ(penBack.ToText() + " " + fillBack.ToText(), line);
    EXPECT_TRUE(penBack.Equals(pen)) << line;
    EXPECT_TRUE(fillBack.Equals(fill)) << line;
  }
}

TEST(PenParams, NoLineAndNoFillWriteNothingAndReadBackUnchanged) {
  TPenParams pen;
  pen.Style = 5;
  TFillParams fill;
  ASSERT_EQ(pen.ToText() + fill.ToText(), "");
  TPenParams penBack;
  // Matches the saved pen beforehand, since empty text cannot set a style.
  penBack.Style = 5;
  TFillParams fillBack;
  ASSERT_TRUE(ReadPenAndFill("", &penBack, &fillBack));
  EXPECT_TRUE(penBack.Equals(pen));
  EXPECT_TRUE(fillBack.Equals(fill));
}
