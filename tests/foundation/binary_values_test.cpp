/*
 * Pins down the binary format of single values and how its readers behave on damaged input.
 * WriteRecord and kRecordHex describe the same record from both sides, and the tests run that
 * record through memory, chained, fixed-block and file streams and a sink that only counts. The
 * other tests feed hand-written hex through Fixture, or bytes through pipes, and check the result,
 * the destination and the stream position after each read. A change to the format has to be made
 * in WriteRecord, kRecordHex and the read order of RecordReadsBack together.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "foundation/binary_values.h"
#include "foundation/file_io.h"
#include "foundation/global_mem_io.h"
#include "foundation/local_mem_io.h"
#include "foundation/seq_buf_io.h"
#include "foundation/shell_services.h"

namespace {

std::string Hex(const char* data, size_t n) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    // Without the unsigned cast a byte from 0x80 up could be negative, and the shift below would
    // index before the digit table.
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (!out.empty()) out += ' ';
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

std::string Bytes(const std::string& hex) {
  std::string out;
  // Each byte takes two digits and a space, hence the step of three. "41 FE" has 5 characters, so
  // i is 0 and 3 and two bytes come out; an empty text gives none.
  for (size_t i = 0; i + 1 < hex.size() + 1; i += 3)
    out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// Everything written into a growable buffer, as hex.
std::string Written(const std::function<bool(TBaseIO*)>& write) {
  TLocalMemIO io;
  io.Create(0, 0);
  EXPECT_TRUE(write(&io));
  // The position after the last write is the length of the output.
  return Hex(io.Buffer(), size_t(io.GetPosition()));
}

// One record with every value type.
bool WriteRecord(TBaseIO* io) {
  TDualString dual;
  // The text is set as Unicode but is written as UTF-8, like every other string in the record.
  dual.SetUnicode(QStringLiteral(u"Ж"));
  return IOWriteChar(io, 'A') && IOWriteByte(io, 0xFE) && IOWriteBool(io, true) &&
         IOWriteBool(io, false) && IOWriteInt(io, -2) && IOWriteDWord(io, 0x01020304u) &&
         IOWriteDouble(io, 1.0) && IOWriteDouble(io, -0.5) && IOWriteUtf8(io, "") &&
         IOWriteUtf8(io, "Ок") && IOWriteUtf8Chars(io, nullptr) && IOWriteUtf8Chars(io, "hi") &&
         IOWriteEmptyString(io) && IOWriteUnicode(io, QStringLiteral(u"Я")) &&
         IOWriteDualString(io, dual) && IOWriteCheckedUtf8(io, "ab") &&
         IOWriteCheckedUtf8(io, "");
}

// Numbers are stored low byte first. A string is a 4-byte count of its UTF-8 bytes, then the bytes
// without a terminator: "Ок" has the count 4, not 2. A checked string stores its count twice. Null
// and empty strings both become a zero count.
const char* const kRecordHex =
    "41 FE 01 00 "                                          // char, byte, bools
    "FE FF FF FF 04 03 02 01 "                              // int -2, dword
    "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 E0 BF "      // 1.0, -0.5
    "00 00 00 00 04 00 00 00 D0 9E D0 BA "                  // "", "Ок"
    "00 00 00 00 02 00 00 00 68 69 00 00 00 00 "            // null, "hi", empty
    "02 00 00 00 D0 AF 02 00 00 00 D0 96 "                  // "Я", dual "Ж"
    "02 00 00 00 02 00 00 00 61 62 00 00 00 00 00 00 00 00";  // checked "ab", ""

// A stream over fixed bytes.
struct Fixture {
  // The stream works on the memory of bytes itself, so bytes is declared first, outlives io and
  // must not change while io is in use.
  explicit Fixture(const std::string& hex) : bytes(Bytes(hex)) { io.Attach(bytes.data(), int32_t(bytes.size())); }
  std::string bytes;
  TLocalMemIO io;
};

}  // namespace

TEST(BinaryValues, RecordLayoutByteForByte) {
  EXPECT_EQ(Written(WriteRecord), kRecordHex);
}

TEST(BinaryValues, RecordReadsBack) {
  Fixture f(kRecordHex);
  TBaseIO* io = &f.io;
  char c = 0;
  uint8_t b = 0;
  // Each start value differs from the expected one, so a reader that leaves its destination alone
  // is noticed.
  bool t = false, fl = true;
  int32_t i = 0;
  uint32_t d = 0;
  double one = 0, half = 0;
  std::string empty = "x", ok, null = "x", hi, emptyToo = "x", checked, checkedEmpty = "x";
  QString ya;
  TDualString dual;
  // The reads must follow the order of WriteRecord, since the stream carries no type marks. The
  // null and empty strings are read back with the plain string reader.
  ASSERT_TRUE(IOReadChar(io, c) && IOReadByte(io, b) && IOReadBool(io, t) && IOReadBool(io, fl) &&
              IOReadInt(io, i) && IOReadDWord(io, d) && IOReadDouble(io, one) &&
              IOReadDouble(io, half) && IOReadUtf8(io, empty) && IOReadUtf8(io, ok) &&
              IOReadUtf8(io, null) && IOReadUtf8(io, hi) && IOReadUtf8(io, emptyToo) &&
              IOReadUnicode(io, ya) && IOReadDualString(io, dual) &&
              IOReadCheckedUtf8(io, checked) && IOReadCheckedUtf8(io, checkedEmpty));
  EXPECT_EQ(c, 'A');
  EXPECT_EQ(b, 0xFE);
  EXPECT_TRUE(t);
  EXPECT_FALSE(fl);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(d, 0x01020304u);
  EXPECT_EQ(one, 1.0);
  EXPECT_EQ(half, -0.5);
  EXPECT_EQ(empty, "");
  EXPECT_EQ(ok, "Ок");
  EXPECT_EQ(null, "");
  EXPECT_EQ(hi, "hi");
  EXPECT_EQ(emptyToo, "");
  EXPECT_EQ(ya, QStringLiteral(u"Я"));
  EXPECT_EQ(dual.State(), TDualString::StateUtf8);
  EXPECT_EQ(dual.GetUtf8(), "Ж");
  EXPECT_EQ(checked, "ab");
  EXPECT_EQ(checkedEmpty, "");
  // The readers took exactly the bytes that were written. The next read fails and leaves c as it
  // was.
  EXPECT_EQ(f.io.GetPosition(), int32_t(f.bytes.size()));
  EXPECT_FALSE(IOReadChar(io, c));  // at the end
  EXPECT_EQ(c, 'A');
}

TEST(BinaryValues, SameSizeOnEveryStreamKind) {
  // A sized section is measured on the counting sink first.
  TEmptyIO sink;
  ASSERT_TRUE(WriteRecord(&sink));
  const int32_t measured = sink.GetPosition();
  EXPECT_EQ(measured, int32_t(Bytes(kRecordHex).size()));

  TLocalMemSeqBufIO chain;
  // Seven does not fit the record's layout: the int at offsets 4 to 7 crosses the end of the first
  // block, so values split between blocks are covered.
  chain.SetBlockSize(7);
  ASSERT_TRUE(WriteRecord(&chain));
  EXPECT_EQ(chain.GetPosition(), measured);
  std::string copy(size_t(measured), '\0');
  ASSERT_TRUE(chain.CopyData(copy.data(), measured));
  EXPECT_EQ(Hex(copy.data(), copy.size()), kRecordHex);

  QByteArray block(measured, '\0');
  TGlobalMemIO global;
  global.Attach(&block);
  ASSERT_TRUE(WriteRecord(&global));
  EXPECT_EQ(Hex(block.constData(), size_t(block.size())), kRecordHex);
  EXPECT_FALSE(IOWriteBool(&global, true));  // the block is exactly full

  QTemporaryDir dir;
  {
    // The inner scope ends the writing stream before the file is opened again for reading.
    TFileIO file(dir.filePath("record.bin"), TFileIO::ModeCreate);
    ASSERT_TRUE(WriteRecord(&file));
    EXPECT_EQ(file.GetPosition(), measured);
  }
  TFileIO file(dir.filePath("record.bin"), TFileIO::ModeRead);
  std::string onDisk(size_t(file.GetSize()), '\0');
  ASSERT_TRUE(file.Read(onDisk.data(), int32_t(onDisk.size())));
  EXPECT_EQ(Hex(onDisk.data(), onDisk.size()), kRecordHex);
}

TEST(BinaryValues, WritersStopAtTheFirstRefusal) {
  char data[6];
  TLocalMemIO io;
  io.Attach(data, 6);
  EXPECT_FALSE(IOWriteUtf8(&io, "abcdef"));  // the count fits, the bytes do not
  // The count stays written and none of the text follows: a refused write takes no part of its
  // bytes, and the earlier ones are not undone.
  EXPECT_EQ(io.GetPosition(), 4);
  io.Seek(0);
  EXPECT_FALSE(IOWriteCheckedUtf8(&io, "a"));  // the second count does not fit
  EXPECT_EQ(io.GetPosition(), 4);
  io.Seek(3);
  // Only 3 bytes are left and a double needs 8.
  EXPECT_FALSE(IOWriteDouble(&io, 2.0));
  EXPECT_FALSE(IOWriteInt(nullptr, 1));
}

TEST(BinaryValues, BoolReadsTrueOnlyFromOne) {
  struct Case {
    const char* hex;
    bool result, value;
  } cases[] = {{"01", true, true}, {"00", true, false}, {"02", true, false}, {"FF", true, false}};
  for (const Case& c : cases) {
    Fixture f(c.hex);
    // Starts as the opposite of the expected value, so the reader has to set it. A byte such as 02
    // is still a successful read, but gives false.
    bool value = !c.value;
    EXPECT_EQ(IOReadBool(&f.io, value), c.result) << c.hex;
    EXPECT_EQ(value, c.value) << c.hex;
  }
  TLocalMemIO nothing;
  bool value = true;
  EXPECT_FALSE(IOReadBool(&nothing, value));
  EXPECT_TRUE(value);
}

// A negative count fails and empties the plain reader's destination, while a count beyond the data
// fails and keeps it. With 03 00 00 00 61 00 62 all three bytes are consumed, so the position is
// 7, but the value ends at the zero byte and is "a". The checked reader keeps its destination on
// each failure here and refuses differing counts, such as 3 and 4, before the text, at position 8.
TEST(BinaryValues, StringReadersOnHostileInput) {
  enum Reader { Plain, Checked };
  struct Case {
    Reader reader;
    const char* hex;
    bool result;
    const char* value;  // the destination afterwards ("keep" = unchanged)
    int32_t position;   // where the stream stands afterwards
  } cases[] = {
      {Plain, "FF FF FF FF", false, "", 4},
      {Plain, "05 00 00 00 61 62 63", false, "keep", 4},
      {Plain, "03 00 00 00 61 00 62", true, "a", 7},
      {Plain, "00 00 00 00", true, "", 4},
      {Plain, "FF FF FF 7F 61 62 63", false, "keep", 4},
      {Plain, "00 00 00 80", false, "", 4},
      {Plain, "02 00 00", false, "keep", 3},
      {Checked, "03 00 00 00 04 00 00 00 61 62 63", false, "keep", 8},
      {Checked, "00 00 00 00 00 00 00 00", true, "", 8},
      {Checked, "FF FF FF FF FF FF FF FF", false, "keep", 8},
      {Checked, "FF FF FF 7F FF FF FF 7F 61", false, "keep", 8},
      {Checked, "02 00 00 00 02 00 00 00 61 62", true, "ab", 10},
      {Checked, "02 00 00 00 02 00 00 00 61", false, "keep", 8},
      {Checked, "02 00 00 00", false, "keep", 4},
  };
  for (const Case& c : cases) {
    Fixture f(c.hex);
    std::string value = "keep";
    const bool result =
        c.reader == Plain ? IOReadUtf8(&f.io, value) : IOReadCheckedUtf8(&f.io, value);
    EXPECT_EQ(result, c.result) << c.hex;
    EXPECT_EQ(value, c.value) << c.hex;
    EXPECT_EQ(f.io.GetPosition(), c.position) << c.hex;
  }
}

// Strings are UTF-8; bytes that are not are text of the legacy code page,
// by every string reader, short or long.
TEST(BinaryValues, StringsThatAreNotUtf8AreReadInTheLegacyCodePage) {
  // The code page is a global setting, so it is kept here and put back at the end.
  const int32_t keptPage = LegacySchemesCodePage;
  const std::string longTail(300, 'x');
  // Whether a text is converted depends on the whole of it being valid UTF-8. D0 followed by x is
  // no valid sequence, so under page 1251 that byte is read as the letter Р.
  struct Case {
    int32_t codePage;
    std::string stored;
    std::string read;
  } cases[] = {
      {1251, "Pump", "Pump"},
      {1251, "\xD0\x9D\xD0\xB0\xD1\x81", "\xD0\x9D\xD0\xB0\xD1\x81"},  // UTF-8 "Нас" stays
      {1251, "\xCD\xE0\xF1\xEE\xF1", "Насос"},
      {1252, "\xC0 1", "\xC3\x80 1"},                                   // "À 1"
      {1251, "\xD0" + longTail, "Р" + longTail},                         // a lone lead byte
      {1251, "\xCD\xE0\xF1\xEE\xF1" + longTail, "Насос" + longTail},  // the long path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.read.substr(0, 12));
    LegacySchemesCodePage = c.codePage;
    for (int checked = 0; checked < 2; ++checked) {
      TLocalMemIO io;
      io.Create(0, 0);
      ASSERT_TRUE(checked ? IOWriteCheckedUtf8(&io, c.stored) : IOWriteUtf8(&io, c.stored));
      io.Seek(0);
      std::string value;
      ASSERT_TRUE(checked ? IOReadCheckedUtf8(&io, value) : IOReadUtf8(&io, value));
      EXPECT_EQ(value, c.read) << "checked " << checked;
    }
  }
  LegacySchemesCodePage = keptPage;
}

// A text is read as it was written, a leading U+FEFF included (a font or
// file name typed or pasted with one), so a file read and saved again keeps
// its bytes.
TEST(BinaryValues, TextsKeepALeadingByteOrderMark) {
  // A decoder that drops a leading mark would return the second text empty and the third with one
  // mark too few.
  for (const QString& text : {QStringLiteral(u"\uFEFFoma"), QStringLiteral(u"\uFEFF"),
                              QStringLiteral(u"\uFEFF\uFEFFЖ")}) {
    SCOPED_TRACE(text.toStdString());
    TLocalMemIO io;
    io.Create(0, 0);
    ASSERT_TRUE(IOWriteUnicode(&io, text));
    io.Seek(0);
    QString back;
    ASSERT_TRUE(IOReadUnicode(&io, back));
    EXPECT_EQ(back, text);
  }
}

TEST(BinaryValues, ConvertingReadersSetOnlyOnSuccess) {
  Fixture bad("05 00 00 00 61");
  QString text = QStringLiteral("keep");
  EXPECT_FALSE(IOReadUnicode(&bad.io, text));
  EXPECT_EQ(text, QStringLiteral("keep"));

  // A new stream is needed because the failed read has already moved the first one past its count.
  Fixture bad2("05 00 00 00 61");
  TDualString dual;
  dual.SetUtf8("keep");
  EXPECT_FALSE(IOReadDualString(&bad2.io, dual));
  EXPECT_EQ(dual.GetUtf8(), "keep");

  Fixture empty("00 00 00 00");
  EXPECT_TRUE(IOReadDualString(&empty.io, dual));
  // A zero count replaces the old "keep" and leaves the empty state, not a UTF-8 state with no
  // text.
  EXPECT_EQ(dual.State(), TDualString::StateEmpty);
}

TEST(BinaryValues, AllocCharsCases) {
  {
    Fixture f("00 00 00 00");
    // The address 1 is never followed. It only shows that the reader itself sets the pointer to
    // null for an empty string.
    char* buffer = reinterpret_cast<char*>(1);
    int32_t length = 99;
    EXPECT_TRUE(IOReadAllocChars(&f.io, &buffer, &length));
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(length, 0);
  }
  {
    Fixture f("03 00 00 00 61 62 63");
    char* buffer = nullptr;
    int32_t length = 0;
    ASSERT_TRUE(IOReadAllocChars(&f.io, &buffer, &length));
    // The stored text has no terminator, so this comparison relies on the reader adding one after
    // the three bytes.
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(length, 3);
    // The caller owns the buffer and releases it with std::free.
    std::free(buffer);
  }
  {
    Fixture f("03 00 00 00 61 62 63");
    char* buffer = nullptr;
    ASSERT_TRUE(IOReadAllocChars(&f.io, &buffer, nullptr));  // the length is optional
    EXPECT_STREQ(buffer, "abc");
    std::free(buffer);
  }
  // In order: a negative count, a huge count, a text one byte short and a count that is cut off.
  const char* failing[] = {"FF FF FF FF", "FF FF FF 7F 61", "03 00 00 00 61 62", "01 00"};
  for (const char* hex : failing) {
    Fixture f(hex);
    char* buffer = reinterpret_cast<char*>(1);
    int32_t length = 99;
    EXPECT_FALSE(IOReadAllocChars(&f.io, &buffer, &length)) << hex;
    // On failure both outputs are reset, unlike the string readers, which mostly keep the old
    // value. A caller can therefore free the pointer after either result.
    EXPECT_EQ(buffer, nullptr) << hex;
    EXPECT_EQ(length, 0) << hex;
  }
  Fixture f("00 00 00 00");
  EXPECT_FALSE(IOReadAllocChars(&f.io, nullptr, nullptr));
  // Without a place for the buffer the call is refused before the count is read.
  EXPECT_EQ(f.io.GetPosition(), 0);
}

TEST(BinaryValues, ForgedCountsOnEveryInputKind) {
  // A count far beyond the data is a failed read on each kind, including an
  // input that cannot tell its length.
  const std::string forged = Bytes("F0 FF FF 7F 61 62 63 64");
  QTemporaryDir dir;
  {
    TFileIO out(dir.filePath("forged.bin"), TFileIO::ModeCreate);
    ASSERT_TRUE(out.Write(forged.data(), int32_t(forged.size())));
  }
  TFileIO file(dir.filePath("forged.bin"), TFileIO::ModeRead);
  std::string value = "keep";
  EXPECT_FALSE(IOReadUtf8(&file, value));
  EXPECT_EQ(file.GetPosition(), 4);  // refused without reading further

  TLocalMemSeqBufIO chain;
  ASSERT_TRUE(chain.Write(forged.data(), int32_t(forged.size())));
  // Writing left the position at the end, so the chain is rewound before reading.
  chain.Seek(0);
  EXPECT_FALSE(IOReadUtf8(&chain, value));

  for (int reader = 0; reader < 2; ++reader) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Eight bytes fit into the pipe, so no reader is needed yet. The writing end is closed next,
    // which lets the reader meet the end of the data instead of waiting for more.
    ASSERT_EQ(::write(fds[1], forged.data(), forged.size()), ssize_t(forged.size()));
    ::close(fds[1]);
    THandleInput input(fds[0]);
    if (reader == 0) {
      EXPECT_FALSE(IOReadUtf8(&input, value));
    } else {
      char* buffer = nullptr;
      EXPECT_FALSE(IOReadAllocChars(&input, &buffer, nullptr));
      EXPECT_EQ(buffer, nullptr);
    }
    // A pipe has no known length, so the shortage is found only by reading to the end: the
    // position is 8, where the file stopped at 4.
    EXPECT_EQ(input.GetPosition(), int32_t(forged.size()));
    ::close(fds[0]);
  }
  EXPECT_EQ(value, "keep");

  // A long string through an input without a length still arrives whole.
  const std::string big(3 << 20, 'q');
  TLocalMemIO encoded;
  encoded.Create(0, 0);
  ASSERT_TRUE(IOWriteUtf8(&encoded, big));
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string got;
  bool ok = false;
  std::thread reader([&] {
    THandleInput input(fds[0]);
    ok = IOReadUtf8(&input, got);
  });
  const char* p = encoded.Buffer();
  int64_t left = encoded.GetPosition();
  // A write to a pipe may take only part of the bytes, so the loop goes on from where the last one
  // stopped.
  while (left > 0) {
    const ssize_t w = ::write(fds[1], p, size_t(left));
    ASSERT_GT(w, 0);
    p += w;
    left -= w;
  }
  ::close(fds[1]);
  // ok and got belong to the reader thread until it is joined, so they are checked only
  // afterwards.
  reader.join();
  ::close(fds[0]);
  EXPECT_TRUE(ok);
  EXPECT_EQ(got.size(), big.size());
  EXPECT_EQ(got, big);
}

TEST(BinaryValues, RandomBytesNeverBreakTheReaders) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(12345);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes(size_t(random() % 40), '\0');
    // A quarter of the bytes are FF and the rest 0 to 7, which makes negative, zero and small
    // counts far more frequent than evenly spread bytes would.
    for (char& ch : bytes) ch = char(random() % 4 == 0 ? 0xFF : random() % 8);
    TLocalMemIO io;
    io.Attach(bytes.data(), int32_t(bytes.size()));
    std::string s;
    QString u;
    int32_t i;
    double d;
    char* buffer = nullptr;
    while (io.GetPosition() < int32_t(bytes.size())) {
      const int32_t before = io.GetPosition();
      bool ok = false;
      switch (random() % 5) {
        case 0: ok = IOReadUtf8(&io, s); break;
        case 1: ok = IOReadCheckedUtf8(&io, s); break;
        case 2: ok = IOReadUnicode(&io, u); break;
        case 3: ok = IOReadInt(&io, i) && IOReadDouble(&io, d); break;
        case 4:
          ok = IOReadAllocChars(&io, &buffer, nullptr);
          // Freed after failures too: the reader has then set the pointer to null, and freeing
          // null does nothing.
          std::free(buffer);
          break;
      }
      ASSERT_LE(io.GetPosition(), int32_t(bytes.size()));
      // A failed read, or one that did not move the stream, ends the round, so the loop cannot run
      // forever.
      if (!ok || io.GetPosition() == before) break;
    }
  }
}
