// Hexadecimal data as the text formats carry it: counted data blocks over
// several lines (block data, bitmaps and PNG images of pictures), quoted
// hexadecimal texts, 4-byte hexadecimal integers, and the hexadecimal lines
// of BLOBs that a block's saved data hands back to its model. A block read
// must write and read back as the same bytes, in both written forms, and a
// bitmap or PNG image read must write a block that reads back to it; a BLOB
// must give back exactly the bytes its lines decode to.
//
// Input: a mode byte, then the text.

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/block_data_text.h"
#include "foundation/hex_data.h"
#include "foundation/local_mem_io.h"
#include "foundation/picture_streams.h"
#include "foundation/text_file_stack.h"
#include "fuzz_support.h"

namespace {

// The bytes written as a counted block (plainly or indented) and as a quoted
// text read back as the same bytes.
void CheckBlockRoundTrip(const char* bytes, int32_t count, bool indented) {
  TFuzzOutput out;
  const std::string first = "data " + std::to_string(count) + " ";
  FUZZ_CHECK(indented ? WriteHexDataIndented(bytes, count, &out, 2, first, 1)
                      : WriteHexData(bytes, count, &out, first));
  std::string text = out.Bytes();
  text += "\r\nafter\r\n";
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("block"), false);
  FUZZ_CHECK(reader.NextLine(true));
  const char* cursor = nullptr;
  reader.ReadWord(cursor);
  int32_t back = -1;
  char* read = ReadHexDataBlock(&reader, cursor, "check", &back);
  FUZZ_CHECK(back == count);
  FUZZ_CHECK(count == 0 || (read != nullptr && std::memcmp(read, bytes, size_t(count)) == 0));
  std::free(read);
  FUZZ_CHECK(reader.NextLine(true) && reader.Line() == "after");

  const std::string quoted = DataToHexText(bytes, count, 6 + count % 50, 2);
  std::string quotedText = "name " + quoted + "\r\n";
  TTextFileStack quotedReader;
  quotedReader.OpenBuffer(quotedText.data(), static_cast<int32_t>(quotedText.size()),
                          QStringLiteral("quoted"), false);
  FUZZ_CHECK(quotedReader.NextLine(true));
  const char* at = nullptr;
  quotedReader.ReadWord(at);
  const std::string digits = quotedReader.ReadValue(at);
  int32_t decoded = 0;
  char* again = HexTextToNewBuffer(digits.c_str(), &decoded);
  if (count >= 1) {
    FUZZ_CHECK(again != nullptr && decoded == count);
    FUZZ_CHECK(std::memcmp(again, bytes, size_t(count)) == 0);
  }
  std::free(again);
}

// Every hexadecimal line of the text into a BLOB, then read back in pieces.
void CheckBlob(TTextFileStack& reader, bool inMemory, uint8_t piece) {
  TBlockDataTextSave save;
  FUZZ_CHECK(save.BlobStartWrite(1, 2, inMemory));
  std::string expected;
  while (reader.NextLine(true)) {
    const std::string& line = reader.Line();
    FUZZ_CHECK(save.CurrentBlob->WriteHex(line.c_str()));
    std::string decoded(line.size() / 2 + 1, '\0');
    decoded.resize(size_t(HexTextToBytes(line.c_str(), decoded.data(),
                                         static_cast<int32_t>(decoded.size()))));
    expected += decoded;
  }
  save.BlobEndWrite();
  FUZZ_CHECK(save.BlobStartRead(1, 2));
  std::string back;
  const int32_t step = 1 + piece % 64;
  char buffer[64];
  while (back.size() + size_t(step) <= expected.size()) {
    FUZZ_CHECK(save.BlobRead(buffer, step));
    back.append(buffer, size_t(step));
  }
  // Reads never pass the recorded size.
  if (back.size() < expected.size()) FUZZ_CHECK(!save.BlobRead(buffer, step));
  FUZZ_CHECK(expected.compare(0, back.size(), back) == 0);
  save.BlobEndRead();
}

// A picture's counted block as the text formats write it.
std::string PictureHexText(const TBitmapPicture* bitmap, const QImage* png) {
  // A small bitmap may declare a large picture: a buffer that grew exactly
  // to each line written would copy the whole text once per line.
  TFuzzOutput out;
  FUZZ_CHECK(PictureToHexText(&out, bitmap, png, "picture ", 0, 0));
  return out.Bytes();
}

// A bitmap or PNG image read from its block writes a block that reads back
// to a picture writing the same block.
void CheckPictureRoundTrip(const TBitmapPicture* bitmap, const QImage* png) {
  const std::string first = PictureHexText(bitmap, png);
  std::string text = first + "\r\n";
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("picture"),
                    false);
  FUZZ_CHECK(reader.NextLine(true));
  const char* cursor = nullptr;
  reader.ReadWord(cursor);
  if (bitmap) {
    const std::unique_ptr<TBitmapPicture> back = HexDataBlockToBitmap(&reader, cursor, "check");
    FUZZ_CHECK(back != nullptr);
    FuzzCheckRewrite(first, PictureHexText(back.get(), nullptr), "a bitmap block");
  } else {
    const std::unique_ptr<QImage> back = HexDataBlockToPng(&reader, cursor, "check");
    FUZZ_CHECK(back != nullptr);
    FuzzCheckRewrite(first, PictureHexText(nullptr, back.get()), "a PNG block");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  std::string text = in.Rest();

  {
    const std::string line = text.substr(0, text.find('\0'));
    bool ok = false;
    const int32_t value = HexTextToInt32(line, &ok);
    if (!ok) FUZZ_CHECK(value == 0);
    HexCTextToInt32(line.c_str(), &ok);
    int32_t count = 0;
    std::free(HexTextToNewBuffer(line.c_str(), &count));
    FUZZ_CHECK(count >= 0 && size_t(count) <= line.size() / 2);
  }

  std::string copy = text;
  TLocalMemIO io;
  io.Attach(copy.data(), static_cast<int32_t>(copy.size()));
  TTextFileStack reader;
  reader.OpenStream(&io, QStringLiteral("hex.txt"), false);

  if ((mode & 3) == 3) {
    CheckBlob(reader, (mode & 4) == 0, mode >> 3);
    return 0;
  }
  // Each line opens with a keyword, then a counted block.
  int32_t blocks = 0;
  while (reader.NextLine(true) && ++blocks < 1000) {
    const char* cursor = nullptr;
    reader.ReadWord(cursor);
    switch (mode & 3) {
      case 0: {
        int32_t count = -1;
        char* bytes = (mode & 4) ? ReadHexDataBlockQuiet(&reader, cursor, &count)
                                 : ReadHexDataBlock(&reader, cursor, "fuzz", &count);
        if (bytes != nullptr) {
          FUZZ_CHECK(count >= 0);
          CheckBlockRoundTrip(bytes, count, (mode & 8) != 0);
        }
        std::free(bytes);
        break;
      }
      case 1: {
        const std::unique_ptr<TBitmapPicture> bitmap = HexDataBlockToBitmap(&reader, cursor, "fuzz");
        if (bitmap) CheckPictureRoundTrip(bitmap.get(), nullptr);
        break;
      }
      default: {
        const std::unique_ptr<QImage> png = HexDataBlockToPng(&reader, cursor, "fuzz");
        if (png) CheckPictureRoundTrip(nullptr, png.get());
        break;
      }
    }
  }
  return 0;
}
