/*
 * Checks the font record in its forms: the text line, the binary record, and the Qt font or
 * painter it is applied to. Text goes through a memory stream and a line reader, as it would when
 * a file is loaded, and the round trips compare both the fields and the written bytes. Heights are
 * negative in the record but positive in text. Colours keep red in the lowest byte, the opposite
 * order to the usual RGB notation.
 */
#include "foundation/font_params.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <string>

#include "foundation/font_faces.h"
#include "foundation/font_heights.h"
#include "foundation/local_mem_io.h"
#include "foundation/shell_services.h"
#include "foundation/text_file_stack.h"

namespace {

// Reads a whole line of words into a font as a text reader of a format
// does: each word that is not a font keyword stops the reading.
bool ReadFontLine(const std::string& line, TFontParams* font, std::string* lastWord = nullptr) {
  // A local copy that outlives the stream and the reader, both of which work on it in this
  // function.
  std::string text = line;
  TLocalMemIO io;
  io.Attach(text.data(), int32_t(text.size()));
  TTextFileStack reader;
  reader.OpenStream(&io, QStringLiteral("font.txt"), false);
  if (!reader.NextLine(true)) return false;
  const char* cursor = nullptr;
  // The cursor is null until the first word has been read, so the test looks at the start of the
  // line then. Later it looks at where the last word ended, and the zero byte ends the loop.
  while (*(cursor ? cursor : reader.LineChars()) != 0) {
    std::string word = reader.ReadWord(cursor);
    bool wasFont = false;
    // Two outcomes are kept apart: false means that a keyword had a bad value, while wasFont left
    // false means that the word is not a font keyword, which ends the loop but still counts as
    // success.
    if (!ReadFontKeyword(reader, cursor, word, &wasFont, font)) return false;
    if (lastWord) *lastWord = word;
    if (!wasFont) break;
  }
  return true;
}

std::string SavedFontBytes(const TFontParams& font) {
  TLocalMemIO io;
  io.Create(0, 0);
  EXPECT_TRUE(font.Save(&io));
  // The position after saving is the number of bytes written; the buffer itself may be larger.
  return std::string(io.Buffer(), size_t(io.GetPosition()));
}

}  // namespace

TEST(FontParams, TextForms) {
  TFontParams font;
  // A new record is Tahoma with height -17 and colour 0, and the sign is dropped in text. The
  // first argument asks for the colour, the second for the size in place of the height.
  EXPECT_EQ(font.ToText(true, false), "font \"Tahoma\" height 17 color 0");
  EXPECT_EQ(font.ToText(false, true), "font \"Tahoma\" height 17");  // no size: the height
  font.Size = 10;
  EXPECT_EQ(font.ToText(false, true), "font \"Tahoma\" size 10");
  EXPECT_EQ(font.ToText(false, false), "font \"Tahoma\" height 17");

  struct {
    uint8_t Style;
    uint8_t Charset;
    const char* Tail;
  } cases[] = {
      {fsBold | fsStrikeOut, 1, " bold strikeout color 5"},
      {fsItalic | fsUnderline, 204, " italic underline color 5 charset rus"},
      {0, 0, " color 5 charset ansi"},
      {0, 2, " color 5 charset symbol"},
      {0, 255, " color 5 charset oem"},
      {0, 186, " color 5 charset 186"},
  };
  // Charset 1 is left out of the text, known charsets are written by name and others, such as 186,
  // as a number.
  for (const auto& c : cases) {
    TFontParams f;
    f.Style = c.Style;
    f.Charset = c.Charset;
    f.Color = 5;
    EXPECT_EQ(f.ToText(true, false), std::string("font \"Tahoma\" height 17") + c.Tail);
  }
}

TEST(FontParams, ReadsItsKeywords) {
  TFontParams font;
  font.Size = 12;
  ASSERT_TRUE(ReadFontLine("font \"Arial\" height 17 bold italic color rgb 1 2 3 charset RUS",
                           &font));
  EXPECT_EQ(font.Name, QStringLiteral("Arial"));
  EXPECT_EQ(font.Height, -17);
  // Reading a height clears the size of 12 set above, so that an old size cannot compete with the
  // new height.
  EXPECT_EQ(font.Size, 0);
  EXPECT_EQ(font.Style, fsBold | fsItalic);
  // Red 1, green 2 and blue 3 give 1 + 2 * 256 + 3 * 65536, which is 0x030201.
  EXPECT_EQ(font.Color, 0x030201u);
  EXPECT_EQ(font.Charset, 204);

  struct {
    const char* Value;
    uint8_t Charset;
  } charsets[] = {{"ansi", 0}, {"oem", 255}, {"Symbol", 2}, {"1000", 232}, {"77x", 77},
                  {"none", 0}};
  // Numbers are cut to one byte: 1000 - 3 * 256 = 232. In "77x" the leading digits count, and a
  // word without digits gives 0. The word comes back in lower case.
  for (const auto& c : charsets) {
    TFontParams f;
    std::string word;
    ASSERT_TRUE(ReadFontLine(std::string("charset ") + c.Value, &f, &word));
    EXPECT_EQ(f.Charset, c.Charset) << c.Value;
    EXPECT_EQ(QString::fromStdString(word), QString::fromLatin1(c.Value).toLower());
  }

  TFontParams sized;
  ASSERT_TRUE(ReadFontLine("size 10", &sized));
  EXPECT_EQ(sized.Size, 10);
  // A size sets the height as well, so code that looks at the height alone still gets the right
  // one.
  EXPECT_EQ(sized.Height, FontHeightFromPoints(10));
}

TEST(FontParams, KeywordFailuresAndOtherWords) {
  TFontParams font;
  EXPECT_FALSE(ReadFontLine("height x", &font));
  EXPECT_FALSE(ReadFontLine("size", &font));
  EXPECT_FALSE(ReadFontLine("color blue", &font));
  // The failed "height x" must not have stored anything, so the default height is still there.
  EXPECT_EQ(font.Height, -17);

  // Another word is not marked and leaves the font alone; without a font the
  // values are still read past.
  std::string last;
  EXPECT_TRUE(ReadFontLine("width 3", &font, &last));
  EXPECT_EQ(last, "width");
  EXPECT_TRUE(font.Equals(TFontParams()));
  EXPECT_TRUE(ReadFontLine("height 12 bold", nullptr));
}

TEST(FontParams, TextFormRoundTripsByteForByte) {
  TFontParams font;
  // Quotes, a backslash and a letter outside Latin-1 are the characters that the quoting and the
  // encoding have to carry through.
  font.Name = QStringLiteral("My \"odd\" face\\ Ж");
  font.Height = -23;
  font.Style = fsBold | fsItalic | fsUnderline | fsStrikeOut;
  // The largest 32-bit value, which would not fit if the colour were read as a signed number.
  font.Color = 4294967295u;
  font.Charset = 204;
  for (const bool withColor : {true, false}) {
    const std::string text = font.ToText(withColor, false);
    TFontParams back;
    // Without the colour in the text the reader cannot restore it, so it is set beforehand to let
    // Equals succeed.
    back.Color = withColor ? 0 : font.Color;
    ASSERT_TRUE(ReadFontLine(text, &back)) << text;
    EXPECT_EQ(back.Name, font.Name);
    EXPECT_TRUE(back.Equals(font)) << text;
    EXPECT_EQ(back.ToText(withColor, false), text);
  }
}

TEST(FontParams, BinaryFormKeepsTheSizeAndRoundTrips) {
  TFontParams font;
  font.Name = QStringLiteral("Шрифт");
  font.Size = 12;
  font.Height = -15;
  font.Color = 0x123456;
  font.Style = fsItalic | fsStrikeOut;
  font.Charset = 2;
  const std::string bytes = SavedFontBytes(font);
  // count, UTF-8 face, height, colour, four style bytes, charset
  EXPECT_EQ(bytes.size(), 4u + 10u + 4u + 4u + 4u + 1u);
  // The style bytes start at 4 + 10 + 4 + 4 = 22, the face being five letters of two bytes. They
  // stand for bold, italic, underline and strikeout, followed by charset 2. The explicit length
  // keeps the zero bytes in the string.
  EXPECT_EQ(bytes.substr(22, 5), std::string("\x00\x01\x00\x01\x02", 5));

  std::string copy = bytes;
  TLocalMemIO io;
  io.Attach(copy.data(), int32_t(copy.size()));
  TFontParams back;
  back.Size = 30;
  ASSERT_TRUE(back.Load(&io));
  EXPECT_EQ(back.Size, 30);  // the size is not stored
  EXPECT_TRUE(back.Equals(font));
  EXPECT_EQ(SavedFontBytes(back), bytes);

  // Style bytes other than 1 read as not set; a short record fails.
  copy = bytes;
  // Bold is switched on, and the italic byte changes from 1 to 2, which no longer counts as set.
  // The strikeout byte is untouched, so bold and strikeout remain.
  copy[22] = 1;
  copy[23] = 2;
  io.Attach(copy.data(), int32_t(copy.size()));
  ASSERT_TRUE(back.Load(&io));
  EXPECT_EQ(back.Style, fsBold | fsStrikeOut);
  // Drops the last byte, the charset, so the load fails at the very end of the record.
  copy = bytes.substr(0, bytes.size() - 1);
  io.Attach(copy.data(), int32_t(copy.size()));
  EXPECT_FALSE(back.Load(&io));
}

TEST(FontParams, EqualsIgnoresOnlyTheSize) {
  TFontParams a, b;
  b.Size = 44;
  EXPECT_TRUE(a.Equals(b));
  b.Name = QStringLiteral("tahoma");
  EXPECT_FALSE(a.Equals(b));  // face names compare with case
  b = a;
  b.Charset = 0;
  EXPECT_FALSE(a.Equals(b));
}

TEST(FontParams, SymbolFaceNames) {
  EXPECT_TRUE(IsSymbolFontName(QStringLiteral("symbol")));
  EXPECT_TRUE(IsSymbolFontName(QStringLiteral("SyMbOl")));
  EXPECT_FALSE(IsSymbolFontName(QStringLiteral("Symbol MT")));
}

TEST(FontParams, QtFontsKeepTheStoredFace) {
  TFontParams params;
  params.Style = fsBold | fsUnderline;
  // Red, because the lowest byte holds it; the QColor below confirms the order.
  params.Color = 0x0000FF;
  QFont font;
  QColor color;
  ApplyFontParams(&font, params, false, &color);
  EXPECT_EQ(FontFaceOf(font), QStringLiteral("Tahoma"));
  EXPECT_EQ(font.pixelSize(), 17);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.underline());
  EXPECT_EQ(color, QColor(255, 0, 0));
  // Drawn with an installed face.
  EXPECT_EQ(QFontInfo(font).family(), InstalledFontFace(QStringLiteral("Tahoma")));

  TFontParams back;
  GetFontParams(font, color, &back, false);
  EXPECT_TRUE(back.Equals(params));
  EXPECT_EQ(back.Size, 0);

  params.Size = 9;
  ApplyFontParams(&font, params, true);
  // With the flag set, the size of 9 points decides and the height of -17 is passed over.
  EXPECT_EQ(font.pixelSize(), -FontHeightFromPoints(9));
  GetFontParams(font, color, &back, true);
  EXPECT_EQ(back.Size, 9);
}

TEST(FontParams, CanvasHeightFollowsTheZoom) {
  QImage image(20, 20, QImage::Format_RGB32);
  QPainter painter(&image);
  TFontParams params;
  params.Color = 0x00FF00;
  bool nonZero = false;
  ApplyFontParamsToCanvas(&painter, params, &nonZero, false, 1.5);
  EXPECT_TRUE(nonZero);
  EXPECT_EQ(painter.font().pixelSize(), 25);  // 17 × 1.5 truncated
  EXPECT_EQ(painter.pen().color(), QColor(0, 255, 0));
  EXPECT_EQ(painter.backgroundMode(), Qt::TransparentMode);
  // 17 * 0.05 is 0.85, which truncates to 0. The flag tells the caller that there is no height
  // left to draw with.
  ApplyFontParamsToCanvas(&painter, params, &nonZero, false, 0.05);
  EXPECT_FALSE(nonZero);
  params.Size = 20;
  ApplyFontParamsToCanvas(&painter, params, &nonZero, true, 0.5);
  // The zoom applies to the points before they become pixels: 20 * 0.5 = 10.
  EXPECT_EQ(painter.font().pixelSize(), -FontHeightFromPoints(10));
}
