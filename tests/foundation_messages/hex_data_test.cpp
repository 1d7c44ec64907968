/*
 * Checks the conversion of bytes to hex text and back, the counted "data" blocks that text files
 * carry, and the storing of pictures as such blocks or in plain streams. The writers produce text
 * in memory, the HexBlock fixture puts a reader just behind the keyword, and the block readers
 * take over at the byte count from there. Failing input is checked as closely as good input: the
 * result is null, the count becomes 0, and an error is either listed once or, with the quiet
 * reader, not at all. Blocks come back as malloc storage that the caller releases with std::free.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "foundation/base_io.h"
#include "foundation/hex_data.h"
#include "foundation/local_mem_io.h"
#include "foundation/picture_streams.h"
#include "foundation/text_file_stack.h"
#include "interface_texts/message_boxes.h"
#include "written_text.h"

#include <sys/resource.h>
#include <unistd.h>

#include "tests/common/sanitizer_build.h"

namespace {

// Walks from one CR LF to the next, so that start ends just behind the last one. Text left over
// after it is reported as a failure and is not among the returned lines; an empty text gives no
// lines and no failure.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  EXPECT_EQ(start, text.size()) << "text must end with CR LF";
  return lines;
}

// A repeatable pattern: Bytes(3) gives 0B 30 55. Since 37 is odd, 256 neighbouring bytes all
// differ, so a byte lost, doubled or swapped at a line break changes the result.
std::vector<uint8_t> Bytes(int n) {
  std::vector<uint8_t> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[size_t(i)] = uint8_t(i * 37 + 11);
  return v;
}

// A text whose first line starts with the keyword "data"; the reader stands
// after it, at the block's count.
class HexBlock : public ::testing::Test {
 protected:
  // Keeps the text in a member because io_ is attached to its characters and reader_ reads through
  // io_; a temporary argument would be gone by the time the block is read. Calling it again starts
  // over with a new text on the same reader. The ASSERT lines leave only this function, so a test
  // goes on after a failed Open.
  void Open(const std::string& text) {
    text_ = text;
    io_.Attach(text_.data(), int32_t(text_.size()));
    reader_.OpenStream(&io_, QStringLiteral("blocks.txt"), false);
    ASSERT_TRUE(reader_.NextLine(true));
    cursor_ = nullptr;
    ASSERT_EQ(reader_.ReadValue(cursor_), "data");
  }
  // A reader without an error list and one with an empty list both give an empty vector.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    if (reader_.ErrorList())
      for (const QString& s : *reader_.ErrorList()) out.push_back(s.toStdString());
    return out;
  }
  // Declared before io_ and reader_, so it is destroyed after them.
  std::string text_;
  TLocalMemIO io_;
  TTextFileStack reader_;
  // Place in the current line, handed from ReadValue to the block readers. It belongs to one
  // opened text, which is why Open resets it to null first.
  const char* cursor_ = nullptr;
};

}  // namespace

TEST(HexData, QuotedText) {
  const uint8_t three[] = {0x01, 0xAB, 0xFF};
  EXPECT_EQ(DataToHexText(three, 3, 0, 0), "\"01ABFF\"");
  EXPECT_EQ(DataToHexText(three, 3, 9, 0), "\"01ABFF\"");  // 8 characters: shorter than 9
  EXPECT_EQ(DataToHexText(three, 0, 0, 0), "");
  const std::vector<uint8_t> ten = Bytes(10);
  const std::string digits = [&] {
    std::string d;
    for (uint8_t b : ten) d += ByteToHex(b);
    return d;
  }();
  // The width of 10 includes the two quotes, which leaves 8 digits, or 4 bytes, for each piece.
  // Ten bytes therefore split into 8, 8 and 4 digits, and the indentation of 2 stands before each
  // continuing plus sign.
  EXPECT_EQ(DataToHexText(ten.data(), 10, 10, 2),
            "\"" + digits.substr(0, 8) + "\"+\n  +\"" + digits.substr(8, 8) + "\"+\n  +\"" +
                digits.substr(16) + "\"");
  EXPECT_EQ(ByteToHex(0x0A), "0A");
  // The third character is the terminator from the initialiser, which the string comparison below
  // relies on.
  char two[3] = "..";
  ByteToHexChars(0xF3, two);
  EXPECT_STREQ(two, "F3");
}

TEST(HexData, IndentedBlockLines) {
  const std::vector<uint8_t> bytes = Bytes(200);
  const std::string first = "0123456789";  // 10 characters
  const auto lines = SplitCrLf(stream_test::Written([&](TBaseIO* io) {
    return WriteHexDataIndented(bytes.data(), 200, io, 4, first, 2);
  }));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 101u);  // 4 + 10 + 86 digits, then "+"
  EXPECT_EQ(lines[0].substr(0, 14), "    0123456789");
  EXPECT_EQ(lines[0].back(), '+');
  EXPECT_EQ(lines[1].substr(0, 7), "      +");  // the extra indentation from here on
  EXPECT_LE(lines[1].size(), 101u);
  EXPECT_EQ(lines[2].substr(0, 7), "      +");
  // Counting digits without regard to the layout shows that no digit is lost or repeated where a
  // line breaks.
  size_t digitCount = 0;
  for (const std::string& line : lines)
    for (char c : line) digitCount += HexDigitValue(c) >= 0 ? 1 : 0;
  EXPECT_EQ(digitCount, 400u + 10u);  // the first text is digits too
}

TEST(HexData, PlainBlockLines) {
  const std::vector<uint8_t> bytes = Bytes(1000);
  const auto lines = SplitCrLf(stream_test::Written([&](TBaseIO* io) {
    return WriteHexData(bytes.data(), 1000, io, "data 1000 ");
  }));
  ASSERT_EQ(lines.size(), 3u);
  // The leading text is not part of the line width: 10 characters, then 998 digits for 499 bytes,
  // then the plus sign. The second line takes another 499 bytes, so bytes 998 and 999 are left for
  // the third.
  EXPECT_EQ(lines[0].size(), 10u + 998u + 1u);
  EXPECT_EQ(lines[0].back(), '+');
  EXPECT_EQ(lines[1].size(), 1u + 998u + 1u);
  EXPECT_EQ(lines[1].front(), '+');
  EXPECT_EQ(lines[2], "+" + ByteToHex(bytes[998]) + ByteToHex(bytes[999]));
  // A refusing stream stops the writer.
  char small[50];
  TLocalMemIO io;
  // Fifty bytes cannot hold even the first line, which needs 1009 characters and its CR LF.
  io.Attach(small, 50);
  EXPECT_FALSE(WriteHexData(bytes.data(), 1000, &io, "data 1000 "));
}

TEST_F(HexBlock, RoundTripsBothWriters) {
  // 777 bytes make 1554 digits, more than one line in either layout; the plain writer splits them
  // into 998 and 556.
  const std::vector<uint8_t> bytes = Bytes(777);
  for (int indented = 0; indented < 2; ++indented) {
    const std::string text = stream_test::Written([&](TBaseIO* io) {
      return indented ? WriteHexDataIndented(bytes.data(), 777, io, 3, "data 777 ", 1)
                      : WriteHexData(bytes.data(), 777, io, "data 777 ");
    }) + "next line\r\n";
    Open(text);
    int32_t count = 0;
    char* block = ReadHexDataBlock(&reader_, cursor_, "test", &count);
    ASSERT_NE(block, nullptr) << indented;
    EXPECT_EQ(count, 777);
    EXPECT_EQ(std::vector<uint8_t>(block, block + 777), bytes);
    // The block belongs to the caller. It comes from the C heap, so delete would be the wrong way
    // to release it.
    std::free(block);
    EXPECT_TRUE(Errors().empty());
    ASSERT_TRUE(reader_.NextLine(true));
    EXPECT_EQ(reader_.Line(), "next line");  // the reader stands behind the block
  }
}

TEST_F(HexBlock, LowerCaseBlanksAndSplitPairs) {
  // The block continues when a line ends in a plus sign and the next one begins with one. Blanks
  // between digits and the case of the letters do not matter.
  Open("data 4 0a 0B +\r\n+ 0c0d\r\n");
  int32_t count = 0;
  char* block = ReadHexDataBlock(&reader_, cursor_, "test", &count);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::string(block, 4), "\x0A\x0B\x0C\x0D");
  std::free(block);

  // Digits are paired across the values, with quotes and blanks left out: a, b0 and c join to
  // ab0c, which is AB 0C.
  Open("data 2 a \"b0\" c");  // a digit pair split between two values
  block = ReadHexDataBlock(&reader_, cursor_, "test", &count);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::string(block, 2), "\xAB\x0C");
  std::free(block);
}

TEST_F(HexBlock, ReportsBadBlocks) {
  // The error is the complete text of the only report expected. Digits quoted in it appear in
  // lower case, as the case with 0A0G shows, and a count without any digits behind it is a syntax
  // error rather than a short block.
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"data 4 0a0b0c", "test: длина набора данных менее заявленной"},
      {"data 2000000000 0a0b", "test: длина набора данных менее заявленной"},
      {"data 0 0a", "test: неверно указана длина набора данных: \"0\""},
      {"data abc 0a", "test: неверно указана длина набора данных: \"abc\""},
      {"data -5 0a", "test: неверно указана длина набора данных: \"-5\""},
      {"data 2 0a 0g", "test: недопустимый символ в наборе данных: \"0g\""},
      {"data 2 0A0G", "test: недопустимый символ в наборе данных: \"0a0g\""},
      {"data 2", "test: ошибка синтаксиса: \"data 2\""},
  };
  for (const Case& c : cases) {
    Open(c.text);
    // Starts at a value no case yields, so the 0 checked below must have been written by the
    // reader.
    int32_t count = 99;
    EXPECT_EQ(ReadHexDataBlock(&reader_, cursor_, "test", &count), nullptr) << c.text;
    EXPECT_EQ(count, 0) << c.text;
    // One reader serves all the cases, so comparing the whole list also checks that opening a new
    // text drops the errors of the one before.
    EXPECT_EQ(Errors(), std::vector<std::string>{c.error}) << c.text;
  }
}

TEST_F(HexBlock, QuietReaderReportsNothing) {
  // Covers a count that is zero, not a number, negative or beyond 32 bits, as well as too few
  // digits, wrong digits and none.
  const char* bad[] = {"data 0 0a", "data x 0a", "data -1 0a", "data 3 0a0b", "data 1 zz",
                       "data 1", "data 99999999999 0a"};
  for (const char* text : bad) {
    Open(text);
    int32_t count = 99;
    EXPECT_EQ(ReadHexDataBlockQuiet(&reader_, cursor_, &count), nullptr) << text;
    EXPECT_EQ(count, 0) << text;
    EXPECT_TRUE(Errors().empty()) << text;
  }
  // The same reader must still deliver a good block after all the failures above.
  Open("data 2 ABcd");
  int32_t count = 0;
  char* block = ReadHexDataBlockQuiet(&reader_, cursor_, &count);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::string(block, 2), "\xAB\xCD");
  std::free(block);
}

namespace {
// Counts message boxes in the child process; a refused block must not show an out-of-memory
// message on its way.
int gHexMemMessages = 0;
int CountingHexPresenter(const QString&, const QString&, int) {
  ++gHexMemMessages;
  return 1;
}
}  // namespace

// A declared count of nearly 2 GB in front of two bytes of digits is a load
// error; reserving the count first would fail here, where the address space
// leaves no room for it (run in a child process with a limited one).
TEST(HexDataDeathTest, DeclaredCountIsNotReservedBeforeTheDigits) {
  if (kSanitizerOwnsTheHeap) GTEST_SKIP() << "the sanitizer needs more address space than the limit leaves";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child's exit code names the step that went wrong: 2 if its size cannot be read, 3 if the
  // limit has no effect, 4 if the reader does not reach the count, 5 if memory ran out, 1 for a
  // wrong result. Only 0 passes.
  EXPECT_EXIT(
      {
        SetMessageBoxPresenter(&CountingHexPresenter);
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
          // The first number in statm is the size of the whole address space in pages, the
          // quantity that RLIMIT_AS limits.
          if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
          std::fclose(statm);
        }
        if (pages <= 0) std::_Exit(2);
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
        setrlimit(RLIMIT_AS, &limit);
        void* probe = std::malloc(size_t(2000000000));
        if (probe != nullptr) std::_Exit(3);  // the limit does not bind: nothing shown

        std::string text = "data 2000000000 0a0b\r\n";
        TLocalMemIO io;
        io.Attach(text.data(), int32_t(text.size()));
        TTextFileStack reader;
        reader.OpenStream(&io, QStringLiteral("blocks.txt"), false);
        const char* cursor = nullptr;
        if (!reader.NextLine(true) || reader.ReadValue(cursor) != "data") std::_Exit(4);
        int32_t count = 99;
        char* block = nullptr;
        try {
          block = ReadHexDataBlock(&reader, cursor, "test", &count);
        } catch (const std::bad_alloc&) {
          std::_Exit(5);
        }
        const bool reported = reader.ErrorList() != nullptr && reader.ErrorList()->size() == 1 &&
                              reader.ErrorList()->at(0) ==
                                  QString::fromUtf8("test: длина набора данных менее заявленной");
        std::_Exit(block == nullptr && count == 0 && reported && gHexMemMessages == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(HexData, TextConversions) {
  // Conversion goes pair by pair and stops at the first of three ends: a full buffer, a character
  // that is no digit, or a last digit without a partner. So 0a0B0 gives two bytes, or one where
  // there is room for one, and 0aG1 gives one.
  uint8_t out[8] = {};
  EXPECT_EQ(HexTextToBytes("0a0B0", out, 8), 2);
  EXPECT_EQ(out[0], 0x0A);
  EXPECT_EQ(out[1], 0x0B);
  EXPECT_EQ(HexTextToBytes("0a0B0", out, 1), 1);
  EXPECT_EQ(HexTextToBytes("0aG1", out, 8), 1);
  EXPECT_EQ(HexTextToBytes(nullptr, out, 8), 0);

  bool ok = false;
  // The first pair is the lowest byte: 0A000000 stands for the bytes 0A 00 00 00 and gives 10, not
  // 0x0A000000. A failure also returns 0, so only the flag tells it from a real zero.
  EXPECT_EQ(HexTextToInt32("FFFFFFFF", &ok), -1);
  EXPECT_TRUE(ok);
  EXPECT_EQ(HexTextToInt32("0A000000", &ok), 10);
  EXPECT_TRUE(ok);
  EXPECT_EQ(HexTextToInt32("123", &ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(HexCTextToInt32(nullptr, &ok), 0);
  EXPECT_FALSE(ok);

  int32_t count = 5;
  EXPECT_EQ(HexTextToNewBuffer("a", &count), nullptr);
  EXPECT_EQ(count, 0);
  // Seven digits make three bytes and the last digit is dropped. The single digit above makes no
  // whole byte, so it gives null and a count of 0 instead of an empty buffer.
  char* buffer = HexTextToNewBuffer("c0ffee1", &count);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(std::string(buffer, 3), "\xC0\xFF\xEE");
  std::free(buffer);

  EXPECT_EQ(LowerHexDigitValue('f'), 15);
  EXPECT_EQ(LowerHexDigitValue('F'), -1);
  EXPECT_EQ(HexDigitValue('F'), 15);
  EXPECT_EQ(HexDigitValue('g'), -1);
}

namespace {

// The odd pixel sits off centre, so a mirrored picture would show it at (6, 1) or (2, 2) instead
// of (2, 1). Its red and blue differ, which reveals swapped channels.
QImage TestImage() {
  QImage image(9, 4, QImage::Format_RGB32);
  image.fill(QColor(20, 40, 60));
  image.setPixel(2, 1, qRgb(250, 0, 5));
  return image;
}

// The counted block of a picture's binary form, as the picture writers make it.
template <typename TWrite>
std::string PictureBlock(const char* keyword, TWrite write) {
  // The picture is written twice: first into a stream that serves only to measure the length, then
  // into a buffer of exactly that size. The callback must therefore produce the same bytes on both
  // calls.
  TEmptyIO sink;
  EXPECT_TRUE(write(&sink));
  std::string bytes(size_t(sink.GetPosition()), '\0');
  TLocalMemIO io;
  io.Attach(bytes.data(), int32_t(bytes.size()));
  EXPECT_TRUE(write(&io));
  return stream_test::Written([&](TBaseIO* out) {
    return WriteHexDataIndented(bytes.data(), int32_t(bytes.size()), out, 2,
                                std::string(keyword) + " " + std::to_string(bytes.size()) + " ", 1);
  });
}

}  // namespace

TEST_F(HexBlock, BitmapAndPngRoundTrip) {
  TBitmapPicture bitmap;
  bitmap.Image = TestImage();
  bitmap.Transparent = true;
  bitmap.FixedTransparentColor = true;
  bitmap.TransparentColor = 0x00FF00FF;
  Open(PictureBlock("data", [&](TBaseIO* io) { return WriteBitmapToStream(io, bitmap); }));
  std::unique_ptr<TBitmapPicture> back = HexDataBlockToBitmap(&reader_, cursor_, "bmp");
  ASSERT_NE(back, nullptr);
  // Images of different pixel formats never compare equal, so the result is first brought to the
  // format of the source.
  EXPECT_EQ(back->Image.convertToFormat(QImage::Format_RGB32), bitmap.Image);
  EXPECT_TRUE(back->Transparent);
  EXPECT_TRUE(back->FixedTransparentColor);
  EXPECT_EQ(back->TransparentColor, 0x00FF00FFu);
  EXPECT_TRUE(Errors().empty());

  QImage png(5, 6, QImage::Format_ARGB32);
  // A low alpha with small colour values exposes a detour through premultiplied colours: red 1 at
  // alpha 100 would be rounded to 0 and lost.
  png.fill(qRgba(1, 2, 3, 100));
  Open(PictureBlock("data", [&](TBaseIO* io) { return WritePngToStream(io, png); }));
  std::unique_ptr<QImage> pngBack = HexDataBlockToPng(&reader_, cursor_, "png");
  ASSERT_NE(pngBack, nullptr);
  EXPECT_EQ(pngBack->convertToFormat(QImage::Format_ARGB32), png);

  std::unique_ptr<TBitmapPicture> clone = CloneBitmap(&bitmap);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Image.convertToFormat(QImage::Format_RGB32), bitmap.Image);
  EXPECT_EQ(clone->TransparentColor, bitmap.TransparentColor);
  EXPECT_EQ(CloneBitmap(nullptr), nullptr);
}

TEST_F(HexBlock, BytesThatAreNoPicture) {
  // The hex digits are valid and complete, so the block itself is read and the one error comes
  // from the picture step.
  Open("data 4 0102030A");
  EXPECT_EQ(HexDataBlockToBitmap(&reader_, cursor_, "bmp"), nullptr);
  EXPECT_EQ(Errors(), std::vector<std::string>{"bmp: набор данных не является растровым рисунком"});
  // A BMP header that claims more bytes than the block holds.
  Open("data 16 424D FFFFFF7F 00000000 36000000 0000");
  // The size field FFFFFF7F has its lowest byte first and so claims 2147483647 bytes, while the
  // block holds 16.
  EXPECT_EQ(HexDataBlockToBitmap(&reader_, cursor_, "bmp"), nullptr);
  Open("data 8 89504E470D0A1A0A");  // a PNG signature and nothing more
  EXPECT_EQ(HexDataBlockToPng(&reader_, cursor_, "png"), nullptr);
  EXPECT_EQ(Errors().size(), 1u);
}

TEST(PictureStreams, BitmapMissingDeclaredRowsIsRefused) {
  // A bitmap of 9 x 4 pixels as the writer stores it, then its header edited:
  // an uncompressed bitmap must hold every row it declares, or a few bytes
  // would stand for a picture of many megabytes.
  TBitmapPicture bitmap;
  bitmap.Image = TestImage();
  TLocalMemIO io;
  io.Create(0, 0);
  ASSERT_TRUE(WriteBitmapToStream(&io, bitmap));
  const std::string written(io.Buffer(), size_t(io.GetPosition()));
  ASSERT_EQ(written.substr(0, 2), "BM");
  // Stores a number with its lowest byte first, as BMP headers do.
  const auto put32 = [](std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
  };
  uint32_t fileSize = 0;
  std::memcpy(&fileSize, written.data() + 2, 4);
  struct Case {
    const char* name;
    int32_t width, height, cut;
    bool read;
  } cases[] = {{"as written", 9, 4, 0, true},
               {"one row more", 9, 5, 0, false},
               {"last byte missing", 9, 4, 1, false},
               {"wider rows", 12, 4, 0, false},
               {"a large picture in a small file", 8192, 2049, 0, false}};
  for (const Case& c : cases) {
    std::string bytes = written;
    // In a BMP header the file size stands at offset 2, the width at 18 and the height at 22. The
    // pixel data stays as written, so a larger width or height declares rows that are not there.
    put32(bytes, 18, uint32_t(c.width));
    put32(bytes, 22, uint32_t(c.height));
    if (c.cut > 0) {
      // The cut is counted from the size in the header, and that size is lowered to match. Header
      // and length then agree, and only the incomplete last row is left as a reason to refuse.
      bytes.erase(fileSize - size_t(c.cut), size_t(c.cut));
      put32(bytes, 2, fileSize - uint32_t(c.cut));
    }
    TLocalMemIO in;
    in.Attach(bytes.data(), int32_t(bytes.size()));
    TBitmapPicture back;
    EXPECT_EQ(ReadBitmapFromStream(&in, back), c.read) << c.name;
    EXPECT_EQ(back.Image.isNull(), !c.read) << c.name;
  }
}

TEST(PictureStreams, StreamStandsBehindTheImage) {
  TBitmapPicture bitmap;
  bitmap.Image = TestImage();
  QImage png = TestImage();
  TLocalMemIO io;
  io.Create(0, 0);
  ASSERT_TRUE(WriteBitmapToStream(&io, bitmap));
  ASSERT_TRUE(WritePngToStream(&io, png));
  // Each reader must stop exactly at the end of its own picture; one byte too many or too few
  // would spoil the next read or these four letters.
  ASSERT_TRUE(io.Write("TAIL", 4));
  EXPECT_FALSE(WriteBitmapToStream(&io, TBitmapPicture()));  // an empty image writes nothing
  const int32_t end = io.GetPosition();

  TLocalMemIO in;
  in.Attach(io.Buffer(), end);
  TBitmapPicture bitmapBack;
  QImage pngBack;
  ASSERT_TRUE(ReadBitmapFromStream(&in, bitmapBack));
  ASSERT_TRUE(ReadPngFromStream(&in, pngBack));
  char tail[4];
  ASSERT_TRUE(in.Read(tail, 4));
  EXPECT_EQ(std::string(tail, 4), "TAIL");
  EXPECT_EQ(pngBack.convertToFormat(QImage::Format_RGB32), png);

  // Cut anywhere, a picture fails and leaves the destination as it was.
  for (int32_t cut : {1, 13, 20, 60}) {
    // Lengths 1 and 13 end inside the 14-byte file header, and 20 ends inside the header that
    // follows it.
    TLocalMemIO part;
    part.Attach(io.Buffer(), cut);
    TBitmapPicture untouched;
    // Any value other than the default would do; it shows whether a failed read has touched the
    // destination.
    untouched.TransparentColor = 7;
    EXPECT_FALSE(ReadBitmapFromStream(&part, untouched)) << cut;
    EXPECT_EQ(untouched.TransparentColor, 7u);
    EXPECT_TRUE(untouched.Image.isNull());
  }
}
