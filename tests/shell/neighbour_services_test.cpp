// The shell relies on these services of lower layers bit for bit.
#include <gtest/gtest.h>

#include <QRect>

#include "foundation/binary_values.h"
#include "foundation/block_names.h"
#include "foundation/file_listing.h"
#include "foundation/hex_data.h"
#include "foundation/int_interval_table.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_keywords.h"
#include "interface_texts/ui/form_utilities.h"

namespace {

// Takes the current position as the number of bytes written, so call it straight after the last
// write and before any seek.
QByteArray WrittenBytes(TLocalMemIO& io) {
  const int32_t length = io.GetPosition();
  QByteArray bytes(length, '\0');
  io.Seek(0);
  io.Read(bytes.data(), length);
  return bytes;
}

TEST(NeighbourServicesTest, BinaryValuesLayout) {
  TLocalMemIO io;
  io.Create(0, 0);
  ASSERT_TRUE(IOWriteBool(&io, true));
  ASSERT_TRUE(IOWriteInt(&io, 7));
  ASSERT_TRUE(IOWriteUtf8(&io, "ab"));
  // A bool takes one byte, an integer four with the low byte first, and a text its byte count
  // before its bytes: 1 + 4 + 4 + 2 = 11. The length is given because of the zero bytes, and the
  // literal is split because "ab" would otherwise be read as part of the last hex escape.
  EXPECT_EQ(WrittenBytes(io), QByteArray("\x01\x07\x00\x00\x00\x02\x00\x00\x00" "ab", 11));

  TLocalMemIO negative;
  negative.Create(0, 0);
  IOWriteInt(&negative, -2);
  IOWriteInt(&negative, 0);
  negative.Seek(0);
  QString text;
  EXPECT_FALSE(IOReadUnicode(&negative, text));
}

TEST(NeighbourServicesTest, TrailingNumbersAndFreeNumbers) {
  const struct {
    const char* Name;
    const char* Stem;
    int32_t Number;
  } cases[] = {{"Sys12", "Sys", 12}, {"Sys", "Sys", -1}, {"123", "", 123}};
  // A number of -1 means that the name has no trailing digits; a name of digits only leaves an
  // empty stem.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string stem;
    EXPECT_EQ(SplitTrailingNumber(c.Name, stem), c.Number);
    EXPECT_EQ(stem, c.Stem);
  }
  TIntIntervalTable table;
  EXPECT_EQ(table.FirstFree(false), 1u);
  for (uint32_t value : {1u, 2u, 4u}) table.Include(value);
  // 1, 2 and 4 are taken, so 3 is the first gap. The empty table above starts at 1, not at 0.
  EXPECT_EQ(table.FirstFree(false), 3u);
}

TEST(NeighbourServicesTest, EscapedTextValues) {
  EXPECT_EQ(EscapeTextValue("a\"b\\c\n", true), "\"a\\\"b\\\\c\\n\"");
  EXPECT_EQ(UnescapeTextValue("a\\\"b\\\\c\\n"), "a\"b\\c\n");
  // An unknown escape loses its backslash and keeps its letter.
  EXPECT_EQ(UnescapeTextValue("\\q"), "q");
}

TEST(NeighbourServicesTest, ShortenedPathsAndHexTexts) {
  // Native paths: the root stands where the original has its drive.
  EXPECT_EQ(ShortenPathForDisplay(QStringLiteral("/a/b/c/f.zpx")), QStringLiteral("/.../c/f.zpx"));
  // Too few folders to drop any, so the path comes back unchanged.
  EXPECT_EQ(ShortenPathForDisplay(QStringLiteral("/a/f.zpx")), QStringLiteral("/a/f.zpx"));
  uint8_t bytes[4] = {0, 0, 0, 0};
  EXPECT_EQ(HexTextToBytes("0a0B", bytes, 4), 2);
  EXPECT_EQ(bytes[0], 0x0A);
  EXPECT_EQ(bytes[1], 0x0B);
  // Two digits make one byte, and a digit left over at the end is not counted: 0a0 gives one byte.
  EXPECT_EQ(HexTextToBytes("0a0", bytes, 4), 1);
  const uint8_t word[] = {0x78, 0x56, 0x34, 0x12};
  // Bytes are written in memory order, not as the number 0x12345678 they form on a little-endian
  // machine.
  EXPECT_EQ(BytesToHexText(word, 4), "78563412");
}

TEST(NeighbourServicesTest, FormsKeptOnTheDesktop) {
  const QRect desktop(0, 0, 1920, 1080);
  // A strip of 15 pixels has to stay on the desktop: at the right edge x becomes 1920 - 15 = 1905,
  // at the left edge -300 + 15 = -285. A form that lies inside is not moved.
  EXPECT_EQ(KeptOnDesktopPosition(desktop, QRect(1918, 100, 300, 200)).x(), 1905);
  EXPECT_EQ(KeptOnDesktopPosition(desktop, QRect(-297, 100, 300, 200)).x(), 0 - 300 + 15);
  EXPECT_EQ(KeptOnDesktopPosition(desktop, QRect(100, 100, 300, 200)), QPoint(100, 100));
}

}  // namespace
