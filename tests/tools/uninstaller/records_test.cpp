// The binary items under every record of the uninstaller, their readers of
// memory and files, and the writers.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "tools/uninstaller/byte_buffer.h"
#include "tools/uninstaller/file_read.h"
#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/general_write.h"

namespace uninstaller {
namespace {

// Taking int values lets a test list bytes such as 0xFF next to characters without a narrowing
// error in the braces.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// Lowest byte first: 0x01020304 gives 04 03 02 01. The top byte needs no mask, since the shift
// leaves only 8 bits.
std::string Word(uint32_t v) {
  return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
}

// A checked value is the same word twice; a reader takes it as valid only if both agree.
std::string Checked(uint32_t v) { return Word(v) + Word(v); }

TEST(UninstallerRecords, StringsAreWrittenWithACheckedCount) {
  TBytesWrite w;
  EXPECT_TRUE(w.WriteString(QString()));
  // An empty string is still written as its count, 0 stored twice, which makes 8 bytes.
  EXPECT_EQ(w.Bytes, std::string(8, '\0'));
  w.Bytes.clear();
  EXPECT_TRUE(w.WriteString(QStringLiteral("abc")));
  EXPECT_EQ(w.Bytes, Bytes({3, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c'}));
  w.Bytes.clear();
  // 0xD800 is half of a surrogate pair and has no UTF-8 form, so it is written as one underscore
  // and the count is 2. The final 0 only ends the array for fromUtf16.
  const char16_t lone[] = {u'a', 0xD800, 0};
  EXPECT_TRUE(w.WriteString(QString::fromUtf16(lone)));
  EXPECT_EQ(w.Bytes, Checked(2) + "a_");
}

TEST(UninstallerRecords, StringsReadBack) {
  TBytesWrite w;
  // The Cyrillic text shows that counts are in bytes: its 12 characters take 8 * 2 + 4 = 20 bytes
  // in UTF-8.
  const QString texts[] = {QString(), QStringLiteral("abc"), QStringLiteral("Удаление ZPX")};
  for (const QString& t : texts) w.WriteString(t);
  TBytesRead r(w.Bytes.data(), w.Bytes.size());
  for (const QString& t : texts) {
    QString back = QStringLiteral("junk");
    EXPECT_TRUE(r.ReadString(back));
    EXPECT_EQ(back, t);
  }
  QString after;
  EXPECT_FALSE(r.ReadString(after));  // nothing left
}

// 0xC3 opens a two-byte sequence, but 'b' cannot continue it, so only 0xC3 becomes an underscore
// and 'b' survives. 0xFF cannot occur in UTF-8 at all. The read still succeeds, so bad text does
// not make a record unreadable.
TEST(UninstallerRecords, InvalidUtf8ReadsWithUnderscores) {
  const std::string bytes = Checked(4) + Bytes({'a', 0xC3, 'b', 0xFF});
  TBytesRead r(bytes.data(), bytes.size());
  QString text;
  EXPECT_TRUE(r.ReadString(text));
  EXPECT_EQ(text, QStringLiteral("a_b_"));
}

// The first word reaches the output even when the check fails: 5 followed by 6 returns false with
// value 5, and a lone 7 returns false with value 7. Callers therefore have to look at the result
// before they use the value.
TEST(UninstallerRecords, CheckedValues) {
  struct Case {
    std::string bytes;
    bool ok;
    uint32_t value;
  } cases[] = {{Word(5) + Word(6), false, 5}, {Word(7) + Word(7), true, 7}, {Word(7), false, 7}};
  for (const Case& c : cases) {
    TBytesRead r(c.bytes.data(), c.bytes.size());
    uint32_t value = 0;
    EXPECT_EQ(r.ReadCheckedU32(value), c.ok);
    EXPECT_EQ(value, c.value);
  }
}

TEST(UninstallerRecords, FlagsTakeAnyNonZeroByte) {
  const std::string bytes = Bytes({0, 1, 0x80});
  TBytesRead r(bytes.data(), bytes.size());
  bool flag = true;
  EXPECT_TRUE(r.ReadBool(flag));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(r.ReadBool(flag));
  EXPECT_TRUE(flag);
  // Reset so that the next read has to set the flag itself; otherwise the value left from the byte
  // 1 would hide a failure on 0x80.
  flag = false;
  EXPECT_TRUE(r.ReadBool(flag));
  EXPECT_TRUE(flag);
  EXPECT_FALSE(r.ReadBool(flag));
  EXPECT_TRUE(flag);  // a failed read leaves it
}

// These items carry a single signed count without a check word, so 0xFFFFFFFF reads as -1. The
// refusal also clears the outputs: the old text, buffer and length are gone afterwards.
TEST(UninstallerRecords, PlainLengthsRefuseNegativeCounts) {
  const std::string minusOne = Word(0xFFFFFFFF) + "xyz";
  {
    TBytesRead r(minusOne.data(), minusOne.size());
    std::string text = "before";
    EXPECT_FALSE(r.ReadUtf8Text(text));
    EXPECT_EQ(text, "");
  }
  {
    TBytesRead r(minusOne.data(), minusOne.size());
    std::unique_ptr<char[]> buffer(new char[1]);
    int32_t length = 9;
    EXPECT_FALSE(r.ReadRawBytes(&buffer, &length));
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(length, 0);
  }
  // The first count covers three bytes, two for the Cyrillic letter and one for z. The second
  // count is 0, which is a success that yields a null buffer and length 0.
  const std::string good = Word(3) + "\xD0\x96z" + Word(0);
  TBytesRead r(good.data(), good.size());
  std::string text;
  EXPECT_TRUE(r.ReadUtf8Text(text));
  EXPECT_EQ(text, "\xD0\x96z");  // kept as UTF-8
  std::unique_ptr<char[]> buffer;
  int32_t length = -1;
  EXPECT_TRUE(r.ReadRawBytes(&buffer, &length));
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(length, 0);
}

// Ten bytes are promised and three are there. Unlike a negative count, which empties the text,
// this failure leaves the output as it was.
TEST(UninstallerRecords, ATruncatedTextLeavesTheOldValue) {
  const std::string bytes = Word(10) + "abc";
  TBytesRead r(bytes.data(), bytes.size());
  std::string text = "before";
  EXPECT_FALSE(r.ReadUtf8Text(text));
  EXPECT_EQ(text, "before");
}

// Counts from outside input are checked against the bytes left before
// anything is allocated for them.
TEST(UninstallerRecords, CountsBeyondTheInputFailWithoutAllocating) {
  // The first item announces 4294967295 bytes with a matching check word, so only the comparison
  // with the bytes left can refuse it. The second is the largest positive signed count, which
  // passes a test for negative numbers.
  const std::string items[] = {
      Checked(0xFFFFFFFF),            // string
      Word(0x7FFFFFFF),               // plain text / raw bytes
  };
  {
    TBytesRead r(items[0].data(), items[0].size());
    QString text = QStringLiteral("x");
    EXPECT_FALSE(r.ReadString(text));
    EXPECT_EQ(text, QString());
  }
  {
    TBytesRead r(items[0].data(), items[0].size());
    TByteBuffer block;
    EXPECT_FALSE(r.ReadByteBuffer(block));
    EXPECT_EQ(block.Size(), 0u);
  }
  {
    TBytesRead r(items[0].data(), items[0].size());
    // Starts as a real picture to show that a failed read releases it instead of leaving the old
    // one in place.
    std::unique_ptr<QImage> bitmap = std::make_unique<QImage>(2, 2, QImage::Format_RGB32);
    EXPECT_FALSE(r.ReadBitmap(&bitmap));
    EXPECT_EQ(bitmap, nullptr);
  }
  {
    TBytesRead r(items[1].data(), items[1].size());
    std::string text;
    EXPECT_FALSE(r.ReadUtf8Text(text));
  }
  {
    TBytesRead r(items[1].data(), items[1].size());
    std::unique_ptr<char[]> buffer;
    // The length output is optional, so null is passed for it.
    EXPECT_FALSE(r.ReadRawBytes(&buffer, nullptr));
  }
  {
    const std::string three = "abc";
    TBytesRead r(three.data(), three.size());
    // A skip beyond the end fails without moving, which leaves the three bytes available for the
    // full skip below.
    EXPECT_FALSE(r.Skip(0xFFFFFFFF));
    EXPECT_EQ(r.Position(), 0u);
    EXPECT_TRUE(r.Skip(0));
    EXPECT_TRUE(r.Skip(3));
  }
}

// Builds a white picture of 3 x 2 pixels with one red pixel in the middle of the top row. The
// bottom-left pixel is white, so white is the colour that becomes transparent when the picture is
// read.
std::string BmpBytes() {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(1, 0, qRgb(255, 0, 0));
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return data.toStdString();
}

TEST(UninstallerRecords, Bitmaps) {
  const std::string bmp = BmpBytes();
  // Three items in a row: a valid picture, an empty one and three bytes that are not a picture.
  // They are read in this order from one reader, so each read has to consume exactly its own item.
  const std::string bytes = Checked(static_cast<uint32_t>(bmp.size())) + bmp + Checked(0) +
                            Checked(3) + "xyz";
  TBytesRead r(bytes.data(), bytes.size());
  std::unique_ptr<QImage> bitmap;
  ASSERT_TRUE(r.ReadBitmap(&bitmap));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->size(), QSize(3, 2));
  // Transparent where it has the colour of the bottom-left pixel.
  EXPECT_EQ(qAlpha(bitmap->pixel(0, 0)), 0);
  // Red differs from the bottom-left colour and stays opaque; qRgb sets the alpha to 255.
  EXPECT_EQ(bitmap->pixel(1, 0), qRgb(255, 0, 0));
  // A count of 0 frees the old bitmap and gives none.
  EXPECT_TRUE(r.ReadBitmap(&bitmap));
  EXPECT_EQ(bitmap, nullptr);
  // Bytes that are no bitmap fail.
  bitmap = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
  EXPECT_FALSE(r.ReadBitmap(&bitmap));
  EXPECT_EQ(bitmap, nullptr);
  EXPECT_FALSE(r.ReadBitmap(nullptr));
}

// A header that claims far more pixels than the record can hold is refused
// before anything is decoded: 58 bytes would otherwise become a picture of
// 33 million pixels (hundreds of megabytes and seconds of work).
TEST(UninstallerRecords, ABitmapLargerThanARecordPictureIsRefused) {
  struct TCase {
    int32_t Width, Height;
    bool Read;
  };
  // The refused sizes are large in width, in height or only in their product: 2049 * 2048 is
  // 4196352 pixels, although neither side is extreme. The last row, 60000 pixels, is read.
  for (const TCase& c : {TCase{0x02000000, 1, false}, TCase{2049, 2048, false},
                         TCase{1, 0x01000000, false}, TCase{300, 200, true}}) {
    SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
    std::string bmp = BmpBytes();
    // In a BMP header the width is stored at byte 18 and the height at byte 22, four bytes each.
    // Only the claim changes: the pixel data still belongs to 3 x 2, so the 300 x 200 row also
    // shows that missing pixel data does not fail the read.
    std::memcpy(&bmp[18], &c.Width, 4);
    std::memcpy(&bmp[22], &c.Height, 4);
    const std::string bytes = Checked(static_cast<uint32_t>(bmp.size())) + bmp;
    TBytesRead r(bytes.data(), bytes.size());
    std::unique_ptr<QImage> bitmap;
    EXPECT_EQ(r.ReadBitmap(&bitmap), c.Read);
    EXPECT_EQ(bitmap != nullptr, c.Read);
    if (bitmap) {
      EXPECT_EQ(bitmap->size(), QSize(c.Width, c.Height));
    }
  }
}

TEST(UninstallerRecords, ByteBlocks) {
  const std::string bytes = Checked(3) + "abc" + Checked(0);
  TBytesRead r(bytes.data(), bytes.size());
  TByteBuffer block;
  ASSERT_TRUE(r.ReadByteBuffer(block));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block.Data()), block.Size()), "abc");
  EXPECT_TRUE(r.ReadByteBuffer(block));
  EXPECT_EQ(block.Size(), 0u);
  // An empty block has no storage, so code that takes Data has to expect null.
  EXPECT_EQ(block.Data(), nullptr);

  TByteBuffer b;
  b.SetSize(10, true);
  uint8_t* first = b.Data();
  // Without the second argument set, shrinking changes only the size and keeps the address;
  // pointers into the block stay usable.
  b.SetSize(4, false);  // a larger block is kept
  EXPECT_EQ(b.Data(), first);
  EXPECT_EQ(b.Size(), 4u);
  b.SetSize(4, true);
  EXPECT_EQ(b.Size(), 4u);
  // Size 0 with the flag set releases the storage.
  b.SetSize(0, true);
  EXPECT_EQ(b.Data(), nullptr);
}

// A reader that takes its bytes from another reader. It implements only Read, so the inherited
// item readers such as ReadString run through it and their bytes can be counted. Without a source
// a read fails.
class CountingFilter : public TGeneralRead {
 public:
  bool Read(void* buffer, uint32_t count) override {
    // Adds what was asked for, even if the source then fails to deliver it.
    bytes += count;
    return Source() && Source()->Read(buffer, count);
  }
  uint32_t bytes = 0;
};

// A link has two ends, Source on the consumer and Consumer on the source, and a change at one end
// has to update the other. A stale end would leave a pointer to a reader that has moved on or been
// destroyed.
TEST(UninstallerRecords, LinksAgreeOnBothSides) {
  const std::string data = Checked(1) + "q";
  TBytesRead source(data.data(), data.size());
  auto first = std::make_unique<CountingFilter>();
  CountingFilter second;
  first->SetSource(&source);
  EXPECT_EQ(source.Consumer(), first.get());
  // Taking the source leaves its former consumer without one.
  second.SetSource(&source);
  EXPECT_EQ(first->Source(), nullptr);
  EXPECT_EQ(source.Consumer(), &second);
  QString text;
  EXPECT_TRUE(second.ReadString(text));
  EXPECT_EQ(text, QStringLiteral("q"));
  // The item takes two count words and one letter: 4 + 4 + 1 = 9 bytes.
  EXPECT_EQ(second.bytes, 9u);
  // The filter's counts and bytes left are its source's.
  EXPECT_EQ(second.LastReadCount(), 1u);
  // Starts at 9 so that the 0 has to come from the call.
  uint64_t left = 9;
  EXPECT_TRUE(second.BytesLeft(&left));
  EXPECT_EQ(left, 0u);
  second.SetSource(nullptr);
  EXPECT_EQ(source.Consumer(), nullptr);
  // A destroyed reader leaves its partners unlinked.
  first->SetSource(&source);
  first.reset();
  EXPECT_EQ(source.Consumer(), nullptr);
}

// Gives each test its own temporary folder, which is removed with the fixture.
class FileRecords : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.path() + u'/' + QString::fromUtf8(name); }
  // The file object closes at the end of the helper, so the bytes are on disk before a test opens
  // the file. A failed assertion here leaves only the helper, not the calling test.
  void MakeFile(const char* name, const QByteArray& bytes) {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir dir_;
};

// With six of ten bytes taken, a request for ten finds four. TFileRead reports success and leaves
// the shortage to LastReadCount, while its ReadAll and the handler's own Read fail. Code that
// calls Read on a TFileRead has to check the count itself.
TEST_F(FileRecords, FileReadSucceedsShortHandlerFails) {
  MakeFile("ten", "0123456789");
  char buffer[10];
  TFileRead plain;
  TTwoDWordsSize size;
  ASSERT_TRUE(plain.Open(Path("ten"), &size));
  EXPECT_EQ(size.Value(), 10u);
  ASSERT_TRUE(plain.Read(buffer, 6));
  EXPECT_TRUE(plain.Read(buffer, 10));
  EXPECT_EQ(plain.LastReadCount(), 4u);
  // The items treat a short delivery as a failure.
  TFileRead again;
  ASSERT_TRUE(again.Open(Path("ten")));
  ASSERT_TRUE(again.Read(buffer, 6));
  EXPECT_FALSE(again.ReadAll(buffer, 10));

  TReadFileHandler handler;
  ASSERT_TRUE(handler.Open(Path("ten")));
  ASSERT_TRUE(handler.Read(buffer, 6));
  EXPECT_FALSE(handler.Read(buffer, 10));
  EXPECT_EQ(handler.LastReadCount(), 4u);
}

TEST_F(FileRecords, HandlerSeeksUpToTheSize) {
  MakeFile("ten", "0123456789");
  TReadFileHandler handler;
  EXPECT_FALSE(handler.Seek({}));  // not open
  ASSERT_TRUE(handler.Open(Path("ten")));
  // The end itself is a valid position, one past the last byte. Position 11 is refused and leaves
  // the handler where it was.
  EXPECT_TRUE(handler.Seek(TTwoDWordsSize::From(10)));
  EXPECT_EQ(handler.Position().Value(), 10u);
  EXPECT_FALSE(handler.Seek(TTwoDWordsSize::From(11)));
  EXPECT_EQ(handler.Position().Value(), 10u);
  EXPECT_TRUE(handler.Seek(TTwoDWordsSize::From(7)));
  char buffer[3];
  ASSERT_TRUE(handler.Read(buffer, 3));
  EXPECT_EQ(std::string(buffer, 3), "789");
  handler.Close();
  EXPECT_EQ(handler.Position().Value(), 10u);  // kept after Close
}

TEST_F(FileRecords, OpenFailsForMissingFilesAndFolders) {
  TFileRead plain;
  EXPECT_FALSE(plain.Open(QString()));
  EXPECT_FALSE(plain.Open(Path("none")));
  // A folder exists but is refused like a missing file.
  EXPECT_FALSE(plain.Open(dir_.path()));
  char c;
  EXPECT_FALSE(plain.Read(&c, 1));
  TReadFileHandler handler;
  EXPECT_FALSE(handler.Open(Path("none")));
}

TEST_F(FileRecords, FileWriteMakesFoldersOnlyWhenAsked) {
  TFileWrite w;
  // This has to come before the open that creates the folders, since afterwards a/b would exist
  // and the refusal could not be seen.
  EXPECT_FALSE(w.Open(Path("a/b/c.dat"), false));
  ASSERT_TRUE(w.Open(Path("a/b/c.dat"), true));
  EXPECT_TRUE(w.WriteString(QStringLiteral("abc")));
  EXPECT_TRUE(w.WriteCheckedU32(7));
  EXPECT_TRUE(w.WriteBool(true));
  EXPECT_TRUE(w.Close());
  QFile f(Path("a/b/c.dat"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The items stand side by side without type marks: 8 + 3 bytes for the string, 8 for the checked
  // value and 1 for the flag, 20 in all. A reader has to ask for them in the order they were
  // written.
  EXPECT_EQ(f.readAll().toStdString(), Checked(3) + "abc" + Checked(7) + Bytes({1}));

  // Written back through the file reader.
  TFileRead r;
  ASSERT_TRUE(r.Open(Path("a/b/c.dat")));
  QString text;
  uint32_t value = 0;
  bool flag = false;
  EXPECT_TRUE(r.ReadString(text) && r.ReadCheckedU32(value) && r.ReadBool(flag));
  EXPECT_EQ(text, QStringLiteral("abc"));
  EXPECT_EQ(value, 7u);
  EXPECT_TRUE(flag);
}

TEST_F(FileRecords, AFileWriteReplacesTheOldFileOnlyWhenClosed) {
  MakeFile("keep.dat", "old");
  {
    // The inner scope matters: while the writer lives, the path still shows the old bytes. Its
    // destruction at the closing brace completes the replacement, without an explicit Close.
    TFileWrite w;
    ASSERT_TRUE(w.Open(Path("keep.dat"), false));
    w.WriteU32(1);
    QFile f(Path("keep.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
  }
  QFile f(Path("keep.dat"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().toStdString(), Word(1));
}

// The installation's records (files.dat, shortcuts.dat) are written by the
// uninstaller itself this way: a folder swapped for a user's link, or a
// link in the file's place, never takes the bytes elsewhere.
TEST_F(FileRecords, AFileWriteNeverGoesThroughALink) {
  // Two traps are laid: inst/Install is a link to an outside folder, and inst/files.dat is a link
  // to an outside file. The targets below go through the first, create a folder beneath it, and
  // hit the second directly.
  QDir().mkpath(Path("outside"));
  MakeFile("outside/files.dat", "the user's own");
  QDir().mkpath(Path("inst"));
  ASSERT_TRUE(QFile::link(Path("outside"), Path("inst/Install")));
  ASSERT_TRUE(QFile::link(Path("outside/files.dat"), Path("inst/files.dat")));
  // Links made by root would count as the system's own, so they are handed to another user. lchown
  // changes the link itself, where chown would change what it points to.
  if (::geteuid() == 0) {
    // The administrator's links are followed as the system's own.
    ASSERT_EQ(::lchown(Path("inst/Install").toLocal8Bit().constData(), 65534, 65534), 0);
    ASSERT_EQ(::lchown(Path("inst/files.dat").toLocal8Bit().constData(), 65534, 65534), 0);
  }
  for (const char* target : {"inst/Install/files.dat", "inst/Install/new/files.dat", "inst/files.dat"}) {
    SCOPED_TRACE(target);
    TFileWrite w;
    // A refusal may come at Open or only at Close; the test accepts either, as long as one of them
    // fails.
    if (w.Open(Path(target), true)) {
      w.WriteU32(1);
      EXPECT_FALSE(w.Close());
    }
  }
  QFile f(Path("outside/files.dat"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("the user's own"));
  EXPECT_FALSE(QFileInfo::exists(Path("outside/new")));
  // The link must also survive as a link, not be replaced by a regular file.
  EXPECT_TRUE(QFileInfo(Path("inst/files.dat")).isSymLink());
  // A real folder is written as before.
  TFileWrite w;
  ASSERT_TRUE(w.Open(Path("inst/Data/files.dat"), true));
  w.WriteU32(2);
  EXPECT_TRUE(w.Close());
  QFile written(Path("inst/Data/files.dat"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll().toStdString(), Word(2));
}

TEST(UninstallerRecords, SizeCounterCountsEveryWrite) {
  TWriteCalcSize counter;
  EXPECT_TRUE(counter.WriteString(QStringLiteral("abc")));
  EXPECT_TRUE(counter.WriteBool(false));
  // Two count words, three letters and one flag byte: 4 + 4 + 3 + 1 = 12.
  EXPECT_EQ(counter.Size.Value(), 12u);
  // Puts the low half at its maximum, so two more bytes have to carry into the high half:
  // 0xFFFFFFFF + 2 = 0x100000001.
  counter.Size = TTwoDWordsSize{0, 0xFFFFFFFF};
  // Without a target only the count is used, so the data pointer may be null.
  counter.Write(nullptr, 2);
  EXPECT_EQ(counter.Size.Value(), 0x100000001ull);
  counter.Counting = false;
  counter.Write(nullptr, 5);
  EXPECT_EQ(counter.Size.Value(), 0x100000001ull);
  // With a target the bytes pass on.
  TBytesWrite target;
  counter.SetTarget(&target);
  EXPECT_EQ(target.Feeder(), &counter);
  // Counting is still off here, which shows that it stops the sum but not the passing on of bytes.
  EXPECT_TRUE(counter.WriteU32(0x01020304));
  EXPECT_EQ(target.Bytes, Word(0x01020304));
  // Detaching clears the target's end of the link too, as with the readers.
  counter.DetachTarget();
  EXPECT_EQ(target.Feeder(), nullptr);
}

}  // namespace
}  // namespace uninstaller
