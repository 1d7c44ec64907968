/*
 * Stores BMP and PNG pictures inside larger binary streams, reads them back, and writes them as
 * hex text. Reading first cuts exactly one image file out of the stream, using the BMP size field
 * or the PNG chunk lengths, and only then decodes it, so the stream is left at the first byte
 * after the picture. For a bitmap the transparency settings follow there. The read functions
 * change the caller's picture only after every step has succeeded, but do not move the stream back
 * on failure.
 */
#include "foundation/picture_streams.h"

#include <QByteArray>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/hex_data.h"
#include "foundation/image_decoding.h"
#include "foundation/io_stream.h"
#include "foundation/local_mem_io.h"

namespace {

constexpr int32_t kBmpFileHeader = 14;
constexpr int32_t kSmallestBmp = kBmpFileHeader + 12;  // file header and core header
constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

// Appends `count` bytes from the stream, checked first against what the
// stream still holds.
bool ReadMore(TBaseIO* io, QByteArray& bytes, int64_t count) {
  if (count < 0) return false;
  // A negative value means the length is unknown; the comparison is then skipped and the loop
  // limits how much is allocated ahead of the data.
  const int64_t left = IOBytesLeft(io);
  if (left >= 0 && count > left) return false;
  if (int64_t(bytes.size()) + count > std::numeric_limits<int32_t>::max()) return false;
  // Without a known length, grow with the data that really comes.
  while (count > 0) {
    // With an unknown length a piece is at most 1048576 bytes: a count of 3000000 is read as two
    // such pieces and one of 902848.
    const int32_t piece = int32_t(left >= 0 ? count : std::min<int64_t>(count, 1 << 20));
    const qsizetype at = bytes.size();
    bytes.resize(at + piece);
    if (!io->Read(bytes.data() + at, piece)) return false;
    count -= piece;
  }
  return true;
}

uint32_t LittleEndian32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

uint32_t BigEndian32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
}

bool ReadBmpFile(TBaseIO* io, QByteArray& bytes) {
  if (!ReadMore(io, bytes, kBmpFileHeader)) return false;
  if (bytes[0] != 'B' || bytes[1] != 'M') return false;
  const uint32_t size = LittleEndian32(bytes.constData() + 2);
  // The size field counts the whole file, including the 14 bytes already read. A size of 1078
  // therefore leaves 1064 to read, and the lower limit keeps that remainder from being negative.
  if (size < uint32_t(kSmallestBmp) || size > uint32_t(std::numeric_limits<int32_t>::max()))
    return false;
  return ReadMore(io, bytes, int64_t(size) - kBmpFileHeader);
}

uint16_t LittleEndian16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint16_t(b[0] | (b[1] << 8));
}

// An uncompressed bitmap must hold every row its header declares: a short one
// would make a small file stand for a large picture whose missing rows were
// never stored. Compressed rows and unknown headers are left to the decoder.
bool BmpRowsPresent(const QByteArray& bytes) {
  constexpr int32_t kCoreHeader = 12;
  constexpr int32_t kInfoHeader = 40;
  if (bytes.size() < kBmpFileHeader + 4) return true;
  const char* p = bytes.constData();
  const uint32_t headerSize = LittleEndian32(p + kBmpFileHeader);
  int64_t width, height;
  uint32_t bitCount, compression = 0;
  if (headerSize == uint32_t(kCoreHeader) && bytes.size() >= kSmallestBmp) {
    width = LittleEndian16(p + 18);
    height = LittleEndian16(p + 20);
    bitCount = LittleEndian16(p + 24);
  } else if (headerSize >= uint32_t(kInfoHeader) && bytes.size() >= kBmpFileHeader + kInfoHeader) {
    width = int32_t(LittleEndian32(p + 18));
    // The height is signed, negative for rows stored top-down, so its absolute value is the row
    // count used below.
    height = int32_t(LittleEndian32(p + 22));
    bitCount = LittleEndian16(p + 28);
    compression = LittleEndian32(p + 30);
  } else {
    return true;
  }
  constexpr uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
  if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields)
    return true;
  // Rows are padded to multiples of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, so 12 bytes.
  const int64_t rowBytes = (std::abs(width) * int64_t(bitCount) + 31) / 32 * 4;
  // An offset field pointing into the headers is raised to their end, so header bytes never count
  // as pixel data.
  const int64_t pixelsAt =
      std::max<int64_t>(LittleEndian32(p + 10), int64_t(kBmpFileHeader) + headerSize);
  const int64_t rows = std::abs(height);
  if (rowBytes == 0 || rows == 0) return true;  // the decoder refuses an empty picture
  const int64_t room = int64_t(bytes.size()) - pixelsAt;
  // Dividing the room, rather than multiplying the rows, keeps large header values from
  // overflowing.
  return room >= 0 && rows <= room / rowBytes;
}

bool ReadPngFile(TBaseIO* io, QByteArray& bytes) {
  if (!ReadMore(io, bytes, 8) || std::memcmp(bytes.constData(), kPngSignature, 8) != 0)
    return false;
  for (;;) {
    const qsizetype at = bytes.size();
    if (!ReadMore(io, bytes, 8)) return false;
    const uint32_t length = BigEndian32(bytes.constData() + at);
    if (length > 0x7FFFFFFFu) return false;
    // The type follows the 4 length bytes. IEND closes a PNG, but its own data and CRC must still
    // be consumed before stopping.
    const bool last = std::memcmp(bytes.constData() + at + 4, "IEND", 4) == 0;
    // The length covers the data alone; 4 more bytes are the CRC. An IEND chunk of length 0 thus
    // still reads 4 bytes here.
    if (!ReadMore(io, bytes, int64_t(length) + 4)) return false;  // data and CRC
    if (last) return true;
  }
}

bool SaveImage(TBaseIO* io, const QImage& image, const char* format) {
  if (io == nullptr || image.isNull()) return false;
  const int32_t before = io->GetPosition();
  TIOStream device(io);
  if (!image.save(&device, format)) return false;
  // A save that reports success without advancing the stream counts as failure.
  return io->GetPosition() != before;
}

}  // namespace

uint32_t TBitmapPicture::CurrentTransparentColor() const {
  if (FixedTransparentColor || Image.isNull()) return TransparentColor;
  // Without a fixed colour the bottom-left pixel decides. The result is packed with red in the low
  // byte, the reverse of QRgb, which is why AsDrawn unpacks it again.
  const QRgb pixel = Image.pixel(0, Image.height() - 1);
  return uint32_t(qRed(pixel)) | (uint32_t(qGreen(pixel)) << 8) | (uint32_t(qBlue(pixel)) << 16);
}

QImage TBitmapPicture::AsDrawn() const {
  const TBitmapPicture& bitmap = *this;
  const QImage& image = bitmap.Image;
  if (!bitmap.Transparent || image.isNull()) return image;
  const uint32_t colour = bitmap.CurrentTransparentColor();
  const QRgb key = qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  // Alpha is masked out of the comparison, so a pixel matches by colour alone; a match becomes 0,
  // fully transparent. The work is done on a converted image, leaving the stored one as it was.
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((row[x] & 0xFFFFFF) == (key & 0xFFFFFF)) row[x] = 0;
  }
  return out;
}

bool WriteBitmapToStream(TBaseIO* io, const TBitmapPicture& bitmap) {
  // The two flags and the colour follow the image in the order ReadBitmapFromStream expects.
  return SaveImage(io, bitmap.Image, "BMP") && IOWriteBool(io, bitmap.Transparent) &&
         IOWriteBool(io, bitmap.FixedTransparentColor) &&
         IOWriteDWord(io, bitmap.TransparentColor);
}

bool ReadBitmapFromStream(TBaseIO* io, TBitmapPicture& bitmap) {
  if (io == nullptr) return false;
  QByteArray bytes;
  if (!ReadBmpFile(io, bytes) || !BmpRowsPresent(bytes)) return false;
  QImage image;
  if (!DecodeImageBytes(bytes, "BMP", image)) return false;
  bool transparent, fixed;
  uint32_t color;
  if (!IOReadBool(io, transparent) || !IOReadBool(io, fixed) || !IOReadDWord(io, color))
    return false;
  // Assigned only now, so a truncated trailer leaves the caller's bitmap untouched.
  bitmap.Image = std::move(image);
  bitmap.FixedTransparentColor = fixed;
  bitmap.TransparentColor = color;
  bitmap.Transparent = transparent;
  return true;
}

bool WritePngToStream(TBaseIO* io, const QImage& png) { return SaveImage(io, png, "PNG"); }

bool ReadPngFromStream(TBaseIO* io, QImage& png) {
  if (io == nullptr) return false;
  QByteArray bytes;
  if (!ReadPngFile(io, bytes)) return false;
  QImage image;
  if (!DecodeImageBytes(bytes, "PNG", image)) return false;
  png = std::move(image);
  return true;
}

bool PictureToHexText(TBaseIO* stream, const TBitmapPicture* bitmap, const QImage* png,
                      const std::string& first, int32_t indentation, int32_t extra) {
  if (bitmap == nullptr && png == nullptr) return false;
  // When both pictures are given, the bitmap is written and the PNG ignored.
  auto writePicture = [&](TBaseIO* io) {
    return bitmap ? WriteBitmapToStream(io, *bitmap) : WritePngToStream(io, *png);
  };
  // The first pass only measures: the position reached is the byte count, needed both for the
  // buffer size and for the number written before the data.
  TEmptyIO counter;
  if (!writePicture(&counter) || counter.GetPosition() <= 0) return false;
  const int32_t count = counter.GetPosition();
  std::string bytes(static_cast<size_t>(count), '\0');
  TLocalMemIO memory;
  memory.Attach(bytes.data(), count);
  // The second pass must fill the buffer exactly, otherwise the announced count would not match
  // the hex data.
  if (!writePicture(&memory) || memory.GetPosition() != count) return false;
  // With `first` as "data " and 120 bytes the head is "data 120 ".
  const std::string head = first + std::to_string(count) + " ";
  if (indentation > 0)
    return WriteHexDataIndented(bytes.data(), count, stream, indentation, head, extra);
  return WriteHexData(bytes.data(), count, stream, head);
}
