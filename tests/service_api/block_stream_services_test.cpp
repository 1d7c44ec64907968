// Private data of blocks written and read by models: raw bytes, BLOBs and
// the words of the scheme text format.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "execution/model_data_channels.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/block_state.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"

namespace {

// The text save channel open for the test's writes.
struct TTextSaveChannel {
  TTextSaveChannel() {
    ModelDataChannels().Text.clear();
    ModelDataChannels().Blobs.clear();
    ModelDataChannels().TextWriteAllowed = true;
  }
  ~TTextSaveChannel() {
    ModelDataChannels().TextWriteAllowed = false;
    ModelDataChannels().Text.clear();
    ModelDataChannels().Blobs.clear();
  }
  const std::string& Text() const { return ModelDataChannels().Text; }
};

struct TWordCase {
  const char* what;
  std::function<void()> write;
  const char* text;
};

}  // namespace

TEST(BlockStreamServices, TextWordsAreWrittenWithOneLeadingBlankEach) {
  const TWordCase cases[] = {
      {"rgb colour", [] { zpxWriteColorTextA(nullptr, 255, 1); }, " color rgb 255 0 0"},
      {"plain colour", [] { zpxWriteColorTextA(nullptr, 255, 0); }, " color 255"},
      {"own word, W", [] { zpxWriteColorTextW(u"fill", 0x010203, 1); }, " fill rgb 3 2 1"},
      {"empty word", [] { zpxWriteColorTextA("", 7, 0); }, " 7"},
      {"no line, not always", [] { zpxWriteLineStyleText(5, 0); }, ""},
      {"no line, always", [] { zpxWriteLineStyleText(5, 1); }, " empty"},
      {"unknown style", [] { zpxWriteLineStyleText(9, 0); }, " solid"},
      {"dash-dot", [] { zpxWriteLineStyleText(3, 0); }, " dashdot"},
      {"font mask 0",
       [] { zpxWriteFontTextA(0, "Arial", 12, 0, 204, 0, 1, 0, 0, 0); },
       " font \"Arial\" height -12 bold esc 0 charset rus color 0"},
      {"font size only", [] { zpxWriteFontTextW(0x20, u"X", 9, 0, 0, 0, 0, 0, 0, 0); }, " size 9"},
      {"font odd charset", [] { zpxWriteFontTextA(0x80, nullptr, 0, 0, 77, 0, 0, 0, 0, 0); },
       " charset 77"},
      {"value", [] { zpxWriteWordValueTextA("n", -3); }, " n -3"},
      {"value without word", [] { zpxWriteWordValueTextA(nullptr, 4); }, " 4"},
      {"string escaped", [] { zpxWriteWordStringTextA("s", "a\"b\n"); }, " s \"a\\\"b\\n\""},
      {"null string", [] { zpxWriteWordStringTextW(u"s", nullptr); }, " s \"\""},
      {"double", [] { zpxWriteWordDoubleTextA("d", 2.5); }, " d \"2.5\""},
      {"text on a new line", [] { zpxWriteBlockDataTextA("abc", 1); }, "\nabc"},
      {"text after a blank", [] { zpxWriteBlockDataTextW(u"\u00e9", 0); }, " \xc3\xa9"},
      {"null text, new line", [] { zpxWriteBlockDataTextA(nullptr, 1); }, "\n"},
      {"null text", [] { zpxWriteBlockDataTextA(nullptr, 0); }, ""},
      {"hex", [] { const uint8_t b[] = {0xAB, 0x01}; zpxWriteHexText(b, 2, 0); }, " \"AB01\""},
  };
  for (const TWordCase& c : cases) {
    TTextSaveChannel channel;
    c.write();
    EXPECT_EQ(channel.Text(), c.text) << c.what;
  }
}

TEST(BlockStreamServices, NothingIsWrittenOutsideATextSave) {
  ModelDataChannels().Text.clear();
  zpxWriteBlockDataTextA("abc", 1);
  zpxWriteColorTextA(nullptr, 1, 0);
  zpxBLOBStartWrite(1, 2, 0);
  EXPECT_EQ(zpxBLOBWrite("x", 1), 0);
  EXPECT_EQ(ModelDataChannels().Text, "");
  EXPECT_TRUE(ModelDataChannels().Blobs.empty());
  const char byte = 1;
  EXPECT_EQ(zpxWriteBlockData(&byte, 1), 0);
  char back = 0;
  EXPECT_EQ(zpxReadBlockData(&back, 1), 0);
}

TEST(BlockStreamServices, BinaryDataGoesToTheSaveStreamOrTheStateStream) {
  TLocalMemIO out;
  out.Create(0, TLocalMemIO::AdaptiveStep);
  ModelDataChannels().BinaryOut = &out;
  EXPECT_EQ(zpxWriteBlockData("abc", 3), 1);
  EXPECT_EQ(zpxWriteBlockData(nullptr, 2), 0);
  ModelDataChannels().BinaryOut = nullptr;
  EXPECT_EQ(out.GetPosition(), 3);

  // Without a save stream the writes of a state save land in its stream.
  TLocalMemIO state;
  state.Create(0, TLocalMemIO::AdaptiveStep);
  SetStateSaveStream(&state);
  EXPECT_EQ(zpxWriteBlockData("xy", 2), 1);
  SetStateSaveStream(nullptr);
  EXPECT_EQ(state.GetPosition(), 2);

  // Reads stop at the end of what the stream holds.
  TLocalMemIO in;
  in.Attach(const_cast<char*>("12"), 2);
  ModelDataChannels().BinaryIn = &in;
  char two[2] = {};
  EXPECT_EQ(zpxReadBlockData(two, 2), 1);
  EXPECT_EQ(std::string(two, 2), "12");
  EXPECT_EQ(zpxReadBlockData(two, 1), 0);
  ModelDataChannels().BinaryIn = nullptr;
}

TEST(BlockStreamServices, BlobsAreWrittenInPiecesAndReadBackWithinTheirSize) {
  {
    TTextSaveChannel channel;
    zpxBLOBStartWrite(1, 2, 0);
    EXPECT_EQ(zpxBLOBWrite("ab", 2), 1);
    zpxBLOBStartWrite(3, 4, 1);  // ends the first
    EXPECT_EQ(zpxBLOBWrite("z", 1), 1);
    zpxBLOBEndWrite();
    EXPECT_EQ(zpxBLOBWrite("q", 1), 0);
    zpxBLOBStartWrite(1, 2, 0);  // the same keys start that BLOB again
    EXPECT_EQ(zpxBLOBWrite("cde", 3), 1);
    zpxBLOBEndWrite();
    const auto& blobs = ModelDataChannels().Blobs;
    ASSERT_EQ(blobs.size(), 2u);
    EXPECT_EQ(std::string(blobs[0].Bytes.begin(), blobs[0].Bytes.end()), "cde");
    EXPECT_FALSE(blobs[1].InMemory);
  }
  std::vector<TBlockDataBlob> given(1);
  given[0].Key1 = 7;
  given[0].Key2 = 8;
  given[0].Bytes = {'h', 'i'};
  EXPECT_EQ(zpxBLOBStartRead(7, 8), 0);  // no text load runs
  ModelDataChannels().BlobsIn = &given;
  char buffer[4] = {};
  EXPECT_EQ(zpxBLOBRead(buffer, 1), 0);  // nothing started
  EXPECT_EQ(zpxBLOBStartRead(7, 9), 0);
  ASSERT_EQ(zpxBLOBStartRead(7, 8), 1);
  EXPECT_EQ(zpxBLOBRead(buffer, 1), 1);
  EXPECT_EQ(zpxBLOBRead(buffer + 1, 2), 0);  // one byte left
  EXPECT_EQ(zpxBLOBRead(buffer + 1, 1), 1);
  EXPECT_EQ(std::string(buffer), "hi");
  zpxBLOBEndRead();
  EXPECT_EQ(zpxBLOBRead(buffer, 1), 0);
  ModelDataChannels().BlobsIn = nullptr;
}

TEST(BlockStreamServices, WordReadersMoveThePositionAndStopAtLineEnds) {
  const char* text = "rgb 1 2 dash\nnext";
  int32_t pos = 0;
  EXPECT_EQ(zpxReadColorText(text, &pos), 513u);
  EXPECT_EQ(zpxReadLineStyleText(text, &pos), 1);
  // At the line end: 5, and the position stays.
  const int32_t atEnd = pos;
  EXPECT_EQ(zpxReadLineStyleText(text, &pos), 5);
  EXPECT_EQ(pos, atEnd);
  EXPECT_EQ(zpxReadColorText(text, &pos), 0u);
  EXPECT_EQ(pos, atEnd);
  char kind = 0;
  EXPECT_STREQ(zpxGetTextWordA(text, &pos, &kind, 0), "\n");
  EXPECT_EQ(kind, '\n');
  EXPECT_EQ(std::u16string(zpxGetTextWordW(text, &pos, &kind, 0)), u"next");
  EXPECT_EQ(zpxReadLineStyleText("bogus", &(pos = 0)), 0);
  // rgb cut by the line end: the missing parts count as 0.
  pos = 0;
  EXPECT_EQ(zpxReadColorText("rgb 9\n3", &pos), 9u);
  pos = 0;
  EXPECT_EQ(zpxReadColorText("-1", &pos), 0xFFFFFFFFu);
  // A position outside the text reads nothing.
  pos = 99;
  EXPECT_EQ(zpxGetTextWordA("ab", &pos, &kind, 0), nullptr);

  uint8_t bytes[4] = {};
  pos = 0;
  EXPECT_EQ(zpxReadHexText("\"0aFF10\" x", &pos, bytes, 2), 2);
  EXPECT_EQ(bytes[0], 0x0A);
  EXPECT_EQ(bytes[1], 0xFF);
  EXPECT_EQ(bytes[2], 0);
  pos = 0;
  EXPECT_EQ(zpxReadHexText("\n12", &pos, bytes, 2), 0);
  EXPECT_EQ(pos, 0);
}

TEST(BlockStreamServices, DynamicWordsAreCopiesAndSeparatorsSplitThem) {
  int32_t pos = 0;
  char kind = 0;
  char* word = zpxGetTextWordDynA("  \"a b\" c", &pos, &kind, nullptr);
  ASSERT_NE(word, nullptr);
  EXPECT_STREQ(word, "a b");
  EXPECT_EQ(kind, '"');
  zpxFree(word);
  pos = 0;
  ZPX_WCHAR* wide = zpxGetTextWordDynW(";;ab;cd", &pos, &kind, ";");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(wide), u"ab");
  zpxFree(wide);
  EXPECT_EQ(pos, 4);
  pos = 0;
  EXPECT_EQ(zpxGetTextWordDynA("   ", &pos, &kind, nullptr), nullptr);
}

TEST(BlockStreamServices, FontWordsAreReadUntilAnotherWord) {
  const char* text = "font \"Times New\" bold color rgb 1 0 0 charset symbol other";
  int32_t pos = 0;
  char name[6];
  int32_t height = 111, charset = 5, esc = 9, bold = 7, italic = 7, underline = 7, strike = 7;
  uint32_t color = 0;
  EXPECT_EQ(zpxReadFontTextA(text, &pos, name, sizeof name, &height, &color, &charset, &esc,
                             &bold, &italic, &underline, &strike),
            1);
  EXPECT_STREQ(name, "Times");  // cut to the buffer
  EXPECT_EQ(bold, 1);
  EXPECT_EQ(italic, 0);
  EXPECT_EQ(color, 1u);
  EXPECT_EQ(charset, 2);
  EXPECT_EQ(height, 111);  // no size word: kept
  EXPECT_EQ(esc, 9);
  EXPECT_STREQ(text + pos, "other");

  ZPX_SERVFONTPARAMS font{};
  font.servSize = sizeof font;
  pos = 0;
  ASSERT_EQ(zpxFontTextToStruct("font \"F\" height -13 italic\nrest", &pos, &font), 1);
  EXPECT_STREQ(font.NameA, "F");
  EXPECT_EQ(std::u16string(font.NameW), u"F");
  EXPECT_EQ(font.Height, 13);
  EXPECT_EQ(font.SizePriority, 0);
  EXPECT_EQ(font.Italic, 1);
  pos = 0;
  ASSERT_EQ(zpxFontTextToStruct("size 10", &pos, &font), 1);
  EXPECT_EQ(font.Size, 10);
  EXPECT_EQ(font.SizePriority, 1);
  EXPECT_GT(font.Height, 0);
  font.servSize = 863;
  EXPECT_EQ(zpxFontTextToStruct("size 10", &(pos = 0), &font), 0);
}

TEST(BlockStreamServices, FontRecordsBecomeTheirWords) {
  ZPX_SERVFONTPARAMS font{};
  font.servSize = sizeof font;
  std::strcpy(font.NameA, "Arial");
  font.NameW[0] = u'W';
  font.Height = 15;
  font.Size = 11;
  font.CharSet = 0;
  font.Color = 5;
  font.Underline = 1;
  int32_t length = -1;
  char* text = zpxStructToFontTextA(&font, &length);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, " font \"Arial\" height -15 underline charset ansi color 5");
  EXPECT_EQ(length, static_cast<int32_t>(std::strlen(text)));
  zpxFree(text);
  font.SizePriority = 1;
  ZPX_WCHAR* wide = zpxStructToFontTextW(&font, &length);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(wide), u" font \"W\" size 11 underline charset ansi color 5");
  zpxFree(wide);
  font.servSize = 100;
  EXPECT_EQ(zpxStructToFontTextA(&font, &length), nullptr);
  EXPECT_EQ(length, 0);
}

TEST(BlockStreamServices, ColoursAreUnsignedAndReadBackAsWritten) {
  struct Case {
    const char* text;
    uint32_t color;
  } cases[] = {{"4294967284", 4294967284u},  // above the signed range, as written
               {"-12", 4294967284u},         // a signed value keeps its 32 bits
               {"99999999999", 0xFFFFFFFFu}, {"0x80000000", 0x80000000u}, {"7", 7u}};
  for (const Case& c : cases) {
    int32_t pos = 0;
    EXPECT_EQ(zpxReadColorText(c.text, &pos), c.color) << c.text;
    ZPX_SERVFONTPARAMS font{};
    font.servSize = sizeof font;
    const std::string fontText = std::string("font \"F\" color ") + c.text;
    ASSERT_EQ(zpxFontTextToStruct(fontText.c_str(), &(pos = 0), &font), 1) << c.text;
    EXPECT_EQ(font.Color, c.color) << c.text;
    // The font's text reads back to the same colour.
    int32_t length = 0;
    char* written = zpxStructToFontTextA(&font, &length);
    ASSERT_NE(written, nullptr);
    ZPX_SERVFONTPARAMS back{};
    back.servSize = sizeof back;
    ASSERT_EQ(zpxFontTextToStruct(written, &(pos = 0), &back), 1) << written;
    EXPECT_EQ(back.Color, c.color) << written;
    zpxFree(written);
  }
}

TEST(BlockStreamServices, LoadErrorsNameTheCallingBlockDuringATextLoad) {
  TMacroBlock root(nullptr, "", false);
  TMacroBlock* s = new TMacroBlock(&root, "S", false);
  TBlock* a = NewServiceTestBlock(s, "A", {});
  TTextFileStack errors;
  zpxReportTextLoadErrorA("lost");  // no load runs
  EXPECT_FALSE(errors.HasErrors());
  ModelDataChannels().LoadErrors = &errors;
  zpxReportTextLoadErrorA("no caller");
  {
    TServiceCallerScope caller(a);
    zpxReportTextLoadErrorW(u"bad table");
  }
  ModelDataChannels().LoadErrors = nullptr;
  ASSERT_NE(errors.ErrorList(), nullptr);
  EXPECT_EQ(*errors.ErrorList(), QStringList{QStringLiteral(":S:A : bad table")});
}
