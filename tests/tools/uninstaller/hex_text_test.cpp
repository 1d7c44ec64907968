#include "tools/uninstaller/hex_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace uninstaller {
namespace {

TEST(UninstallerHex, BytesToDigits) {
  const uint8_t bytes[] = {0x00, 0xAB, 0x7F};
  EXPECT_EQ(BytesToHexText(bytes, 3), "00AB7F");
  EXPECT_EQ(BytesToHexText(bytes, 0), "");
  EXPECT_EQ(BytesToHexText(nullptr, 3), "");
  EXPECT_EQ(BytesToHexChars(bytes, 0), nullptr);
  char* chars = BytesToHexChars(bytes, 2);
  EXPECT_STREQ(chars, "00AB");
  delete[] chars;
}

TEST(UninstallerHex, DigitValues) {
  EXPECT_EQ(HexDigitValue('0'), 0);
  EXPECT_EQ(HexDigitValue('9'), 9);
  EXPECT_EQ(HexDigitValue('a'), 10);
  EXPECT_EQ(HexDigitValue('F'), 15);
  EXPECT_EQ(HexDigitValue('g'), -1);
  EXPECT_EQ(HexDigitValue(' '), -1);
}

TEST(UninstallerHex, TextToBytesStopsWhereItShould) {
  struct Case {
    const char* text;
    uint32_t maximum;
    std::vector<uint8_t> bytes;
    size_t stop;  // offset where reading ended
  } cases[] = {
      {"0a 1B\r\n2c", 8, {0x0A, 0x1B, 0x2C}, 9},
      {"0a1", 8, {0x0A}, 3},             // the NUL after the lone digit
      {"0x12", 8, {}, 1},                // at the "x"
      {"\t0102", 8, {0x01, 0x02}, 5},
      {"010203", 2, {0x01, 0x02}, 4},    // just after the pair that filled the maximum
      {"0 1", 8, {}, 1},                 // no blank inside a pair: ends at the blank
      {"ab", 0, {0xAB}, 2},              // the maximum is compared after a store
      {"", 8, {}, 0},
  };
  for (const Case& c : cases) {
    uint8_t out[8] = {};
    const char* stop = nullptr;
    const uint32_t n = HexTextToBytes(c.text, out, c.maximum, &stop);
    EXPECT_EQ(std::vector<uint8_t>(out, out + n), c.bytes) << c.text;
    EXPECT_EQ(static_cast<size_t>(stop - c.text), c.stop) << c.text;
  }
  uint8_t out[1];
  const char* stop = reinterpret_cast<const char*>(1);
  EXPECT_EQ(HexTextToBytes(nullptr, out, 1, &stop), 0u);
}

TEST(UninstallerHex, EightBytes) {
  uint8_t out[8] = {};
  EXPECT_TRUE(HexTextTo8Bytes("0102030405060708", out));
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(HexTextTo8Bytes("01 02 03 04 05 06 07 08", out));
  EXPECT_TRUE(HexTextTo8Bytes("01020304 \r\n 05060708", out));
  EXPECT_FALSE(HexTextTo8Bytes("010203040506070", out));  // 15 digits
  EXPECT_FALSE(HexTextTo8Bytes("010203", out));
  EXPECT_FALSE(HexTextTo8Bytes(nullptr, out));
  EXPECT_TRUE(WideHexTextTo8Bytes(u"F5E4D3C2B1A0D901", out));
  EXPECT_EQ(out[0], 0xF5);
  EXPECT_EQ(out[7], 0x01);
  EXPECT_FALSE(WideHexTextTo8Bytes(static_cast<const char16_t*>(nullptr), out));
  EXPECT_FALSE(WideHexTextTo8Bytes(QStringLiteral("F5E4D3C2B1A0D9ЖЖ"), out));
}

}  // namespace
}  // namespace uninstaller
