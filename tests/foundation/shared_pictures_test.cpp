// Shared pictures in binary streams, pictures as hexadecimal text.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <map>
#include <memory>
#include <string>

#include "foundation/binary_values.h"
#include "foundation/hex_data.h"
#include "foundation/local_mem_io.h"
#include "foundation/picture_streams.h"
#include "foundation/shared_pictures.h"
#include "foundation/text_file_stack.h"

namespace {

// A pool of pictures by identifier and a reference into it, as the scheme
// keeps them.
struct TFakePoolItem {
  // An item holds either a bitmap or a png and the other pointer stays null; SetBitmap and SetPng
  // build a fresh item with one of the two filled.
  std::unique_ptr<TBitmapPicture> bitmap;
  std::unique_ptr<QImage> png;
  int32_t id = 0;
  // The count belongs to the item, not to the reference, so references to the same picture share
  // it. WriteSharedPicture uses it to tell a first write, which needs the data, from a later one,
  // where the identifier is enough.
  int32_t writes = 0;
};

// A null item means "no picture": the getters then answer null or 0 and SetWriteCount does
// nothing. The pool is held by reference, so it must outlive the object, and several references
// can work on one pool.
class TFakePictureRef : public TSharedPictureRef {
 public:
  explicit TFakePictureRef(std::map<int32_t, std::shared_ptr<TFakePoolItem>>& pool)
      : pool_(pool) {}
  std::shared_ptr<TFakePoolItem> item;

  const TBitmapPicture* Bitmap() const override { return item ? item->bitmap.get() : nullptr; }
  const QImage* Png() const override { return item ? item->png.get() : nullptr; }
  int32_t PoolId() const override { return item ? item->id : 0; }
  int32_t WriteCount() const override { return item ? item->writes : 0; }
  void SetWriteCount(int32_t count) override {
    if (item) item->writes = count;
  }
  // Lets go of this reference's share only; an item registered in the pool stays alive there.
  void SetNone() override { item.reset(); }
  void SetBitmap(const TBitmapPicture& bitmap, int32_t id) override {
    // A new item is made instead of changing the held one, because other references may share the
    // old item and must keep their picture. The pool entry for the identifier is replaced.
    item = std::make_shared<TFakePoolItem>();
    item->bitmap = std::make_unique<TBitmapPicture>(bitmap);
    item->id = id;
    pool_[id] = item;
  }
  void SetPng(const QImage& png, int32_t id) override {
    item = std::make_shared<TFakePoolItem>();
    item->png = std::make_unique<QImage>(png);
    item->id = id;
    pool_[id] = item;
  }
  bool BindById(int32_t id) override {
    auto it = pool_.find(id);
    // An unknown identifier leaves the held item as it was, so a failed bind loses nothing.
    if (it == pool_.end()) return false;
    item = it->second;
    return true;
  }

 private:
  std::map<int32_t, std::shared_ptr<TFakePoolItem>>& pool_;
};

// The one red pixel at (1, 1) gives away swapped rows, which would move it to (1, 0), and swapped
// colour channels, which would turn it blue.
QImage SmallImage() {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(QColor(10, 20, 30));
  image.setPixelColor(1, 1, QColor(200, 0, 0));
  return image;
}

// Takes the bytes from the start up to the current position, so it has to be called before any
// Seek back. The explicit length keeps zero bytes inside the text.
std::string Bytes(TLocalMemIO& io) { return std::string(io.Buffer(), size_t(io.GetPosition())); }

class SharedPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    io.Create(0, 0);
    auto item = std::make_shared<TFakePoolItem>();
    item->bitmap = std::make_unique<TBitmapPicture>();
    item->bitmap->Image = SmallImage();
    item->bitmap->Transparent = true;
    item->bitmap->FixedTransparentColor = true;
    // Written as four bytes, lowest first, this value appears in the stream as 00 FF 00 00.
    item->bitmap->TransparentColor = 0x00FF00;
    item->id = 42;
    pool[42] = item;
    ref.item = item;
  }
  std::map<int32_t, std::shared_ptr<TFakePoolItem>> pool;
  // Declared after the pool because it binds to it on construction.
  TFakePictureRef ref{pool};
  TLocalMemIO io;
};

}  // namespace

TEST_F(SharedPictures, DataOnceThenReferenceUnlessAsked) {
  ASSERT_TRUE(WriteSharedPicture(&io, ref, false));
  // Marks where the first record ends and the second begins.
  const int32_t firstSize = io.GetPosition();
  ASSERT_TRUE(WriteSharedPicture(&io, ref, false));
  const std::string bytes = Bytes(io);
  // A record with bitmap data starts with the kind byte 2, then four bytes of identifier, lowest
  // first, then the image from offset 5.
  EXPECT_EQ(bytes[0], 2);
  // The length 4 is needed: without it the text would end at the first zero byte after 0x2A, which
  // is 42.
  EXPECT_EQ(bytes.substr(1, 4), std::string("\x2A\0\0\0", 4));
  EXPECT_EQ(bytes.substr(5, 2), "BM");
  // After the image: transparent, fixed mode and the colour.
  EXPECT_EQ(bytes.substr(size_t(firstSize) - 6, 6), std::string("\x01\x01\x00\xFF\x00\x00", 6));
  // The second record is five bytes long: kind 1 and the identifier 42, with no image.
  EXPECT_EQ(bytes.substr(size_t(firstSize)), std::string("\x01\x2A\0\0\0", 5));
  EXPECT_EQ(ref.WriteCount(), 2);

  // With writeData both writes carry the data.
  TLocalMemIO again;
  again.Create(0, 0);
  ASSERT_TRUE(WriteSharedPicture(&again, ref, true));
  ASSERT_TRUE(WriteSharedPicture(&again, ref, true));
  // The item's count already stands at 2 here, so equal sizes show that writeData overrides the
  // count.
  EXPECT_EQ(again.GetPosition(), 2 * firstSize);

  // Read back into a fresh pool: the data, then the reference to it.
  std::map<int32_t, std::shared_ptr<TFakePoolItem>> readPool;
  // Both references use one pool, because the second record carries just an identifier and finds
  // its picture through the item that the first read registered.
  TFakePictureRef a(readPool), b(readPool);
  io.Seek(0);
  ASSERT_TRUE(ReadSharedPicture(&io, a));
  ASSERT_TRUE(ReadSharedPicture(&io, b));
  // The reads must stop exactly at the end of the records, or whatever follows in a stream would
  // be read from the wrong place.
  EXPECT_EQ(io.GetPosition(), static_cast<int32_t>(bytes.size()));
  ASSERT_NE(a.Bitmap(), nullptr);
  EXPECT_EQ(a.PoolId(), 42);
  EXPECT_EQ(a.Bitmap()->Image.pixelColor(1, 1), QColor(200, 0, 0));
  EXPECT_TRUE(a.Bitmap()->Transparent);
  EXPECT_TRUE(a.Bitmap()->FixedTransparentColor);
  EXPECT_EQ(a.Bitmap()->TransparentColor, 0x00FF00u);
  // Compares the pointers: both references hold the same item, not two equal pictures.
  EXPECT_EQ(b.item, a.item);
}

TEST_F(SharedPictures, PngAndNone) {
  // The item's write count is still 0, so the first write below carries the PNG data.
  ref.item->bitmap.reset();
  ref.item->png = std::make_unique<QImage>(SmallImage());
  ASSERT_TRUE(WriteSharedPicture(&io, ref, false));
  TFakePictureRef none(pool);
  ASSERT_TRUE(WriteSharedPicture(&io, none, false));
  const std::string bytes = Bytes(io);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes.substr(5, 4), "\x89PNG");
  EXPECT_EQ(bytes.back(), 0);  // no picture: the single byte 0

  std::map<int32_t, std::shared_ptr<TFakePoolItem>> readPool;
  TFakePictureRef a(readPool), b(readPool);
  // Starts with a picture so that reading the "no picture" record is seen to clear it.
  b.SetPng(SmallImage(), 7);
  io.Seek(0);
  ASSERT_TRUE(ReadSharedPicture(&io, a));
  ASSERT_NE(a.Png(), nullptr);
  EXPECT_EQ(a.Png()->pixelColor(1, 1), QColor(200, 0, 0));
  ASSERT_TRUE(ReadSharedPicture(&io, b));
  EXPECT_EQ(b.item, nullptr);
}

TEST_F(SharedPictures, BadRecordsFailAndLeaveTheReference) {
  ASSERT_TRUE(WriteSharedPicture(&io, ref, true));
  const std::string good = Bytes(io);
  // Identifier 0x63 is 99, which the empty pool does not hold. Cutting 6 bytes from the good
  // record removes exactly the two flag bytes and the four colour bytes, so the image itself is
  // whole.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty stream", ""},
      {"unknown kind", std::string("\x07", 1)},
      {"kind only", std::string("\x02", 1)},
      {"reference to an unknown id", std::string("\x01\x63\0\0\0", 5)},
      {"truncated image", good.substr(0, good.size() / 2)},
      {"image without its flags", good.substr(0, good.size() - 6)},
      {"huge bitmap size", std::string("\x02\x2A\0\0\0BM\xFF\xFF\xFF\x7F", 11) + std::string(40, 0)},
      {"png without chunks", std::string("\x03\x01\0\0\0\x89PNG\r\n\x1a\n\xFF\xFF\xFF\x7F", 17)},
  };
  for (const auto& c : cases) {
    std::string data = c.bytes;
    TLocalMemIO in;
    // The stream works directly on this copy's characters, so the copy is declared first and
    // outlives the stream.
    in.Attach(data.data(), int32_t(data.size()));
    std::map<int32_t, std::shared_ptr<TFakePoolItem>> readPool;
    TFakePictureRef target(readPool);
    target.SetPng(SmallImage(), 5);
    // Holding the old item keeps its address in use, so a newly made item could not pass for it in
    // the comparison below.
    const auto before = target.item;
    EXPECT_FALSE(ReadSharedPicture(&in, target)) << c.what;
    EXPECT_EQ(target.item, before) << c.what;
  }
}

TEST_F(SharedPictures, EveryCutRecordFails) {
  ASSERT_TRUE(WriteSharedPicture(&io, ref, true));
  ref.item->bitmap.reset();
  ref.item->png = std::make_unique<QImage>(SmallImage());
  // The count is already 1, so without writeData this record would shrink to a bare reference and
  // the PNG path would go untested.
  ASSERT_TRUE(WriteSharedPicture(&io, ref, true));
  const std::string both = Bytes(io);
  std::map<int32_t, std::shared_ptr<TFakePoolItem>> readPool;
  {
    TLocalMemIO whole;
    std::string data = both;
    whole.Attach(data.data(), int32_t(data.size()));
    TFakePictureRef a(readPool), b(readPool);
    ASSERT_TRUE(ReadSharedPicture(&whole, a));
    // The boundary between the records is found by reading the first one through.
    const int32_t firstEnd = whole.GetPosition();
    ASSERT_TRUE(ReadSharedPicture(&whole, b));
    // Each record cut anywhere short of its end is refused.
    for (const auto& [from, to] : {std::pair<int32_t, int32_t>{0, firstEnd},
                                   std::pair<int32_t, int32_t>{firstEnd, int32_t(both.size())}}) {
      // The first cut gives an empty stream and the last one lacks a single byte.
      for (int32_t cut = from; cut < to; ++cut) {
        std::string part = both.substr(size_t(from), size_t(cut - from));
        TLocalMemIO in;
        in.Attach(part.data(), int32_t(part.size()));
        // The pool already holds identifier 42 from the whole reads, and still a cut data record
        // is not answered from it.
        TFakePictureRef target(readPool);
        EXPECT_FALSE(ReadSharedPicture(&in, target)) << cut;
      }
    }
  }
}

TEST(PictureHexText, BytesToHexText) {
  const uint8_t bytes[] = {0x0A, 0xFF};
  EXPECT_EQ(BytesToHexText(bytes, 2), "0AFF");
  EXPECT_EQ(BytesToHexText(bytes, 0), "");
  EXPECT_EQ(BytesToHexText(nullptr, 2), "");
  // Room for the four digits of two bytes; the fifth character is the zero that ends the text.
  char out[5] = "....";
  BytesToHexChars(bytes, 2, out);
  EXPECT_STREQ(out, "0AFF");
  // A count of 0 writes nothing, so the digits of the call before remain.
  BytesToHexChars(bytes, 0, out);
  EXPECT_STREQ(out, "0AFF");
}

TEST(PictureHexText, WrittenBlockReadsBack) {
  TBitmapPicture bitmap;
  bitmap.Image = SmallImage();
  bitmap.Transparent = true;
  for (int32_t indentation : {0, 3}) {
    TLocalMemIO io;
    io.Create(0, 0);
    ASSERT_TRUE(PictureToHexText(&io, &bitmap, nullptr, "bmp ", indentation, 2));
    std::string text = Bytes(io);
    // With indentation 3 the first seven characters are three spaces and "bmp ".
    EXPECT_EQ(text.compare(0, size_t(indentation) + 4, std::string(size_t(indentation), ' ') + "bmp "), 0);
    TLocalMemIO in;
    in.Attach(text.data(), int32_t(text.size()));
    TTextFileStack reader;
    reader.OpenStream(&in, QStringLiteral("pic.txt"), false);
    // The line must be fetched before ReadValue. ReadValue moves the cursor past the word "bmp",
    // and the block reader continues from that cursor.
    ASSERT_TRUE(reader.NextLine(true));
    const char* cursor = nullptr;
    ASSERT_EQ(reader.ReadValue(cursor), "bmp");
    auto back = HexDataBlockToBitmap(&reader, cursor, "test");
    ASSERT_NE(back, nullptr) << indentation;
    EXPECT_EQ(back->Image.pixelColor(1, 1), QColor(200, 0, 0));
    EXPECT_TRUE(back->Transparent);
  }
  TLocalMemIO io;
  io.Create(0, 0);
  // With neither a bitmap nor a PNG there is nothing to write, which counts as failure.
  EXPECT_FALSE(PictureToHexText(&io, nullptr, nullptr, "bmp ", 0, 0));
  const QImage png = SmallImage();
  ASSERT_TRUE(PictureToHexText(&io, nullptr, &png, "datapng ", 0, 0));
}
