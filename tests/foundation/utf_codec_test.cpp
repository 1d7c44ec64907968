/*
 * Checks the conversions between UTF-8 and UTF-16 from single characters up to whole texts, with
 * byte-order marks and substrings at the end. Tables pin down the single-character steps first;
 * reference converters built from those steps then judge the whole-text functions on random mixes
 * of valid and broken input. Broken input does not fail: each bad piece becomes "_" and decoding
 * goes on behind it. Functions that return a buffer hand it to the caller, who releases it with
 * FreeCodecBuffer, while the string forms end at the first decoded zero.
 */
#include "foundation/utf_codec.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace {

// The bytes are taken as unsigned char, since a negative char would give a negative index into the
// digit table.
std::string Hex(const std::string& s) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

// Copies by size and not up to a terminator, so a zero unit inside the string would show up in a
// comparison.
std::u16string Units(const QString& s) {
  return std::u16string(UStrChars(s), static_cast<size_t>(s.size()));
}

// Conversions built only from the single-character steps: what the whole-text
// conversions must give for any input.
std::u16string ReferenceUtf8ToUtf16(const std::string& text) {
  std::u16string out;
  // Each step uses at least one byte and never counts the terminator as part of a broken sequence,
  // so the loop ends exactly there. An overlong C0 80 adds a zero unit and the loop goes on.
  for (const char* p = text.c_str(); *p;) {
    TCodePoint c;
    p += DecodeUtf8Char(&c, p);
    char16_t buf[2];
    out.append(buf, static_cast<size_t>(EncodeUtf16Char(buf, c)));
  }
  return out;
}

std::string ReferenceUtf16ToUtf8(const std::u16string& text) {
  std::string out;
  for (const char16_t* p = text.c_str(); *p;) {
    TCodePoint c;
    p += DecodeUtf16Char(&c, p);
    char buf[4];
    out.append(buf, static_cast<size_t>(EncodeUtf8Char(buf, c)));
  }
  return out;
}

// Without a zero, find gives npos and substr returns the whole text.
std::u16string UpToFirstZero(const std::u16string& s) { return s.substr(0, s.find(u'\0')); }

// Counts the requests made by a conversion. The members are static because the allocator is passed
// as a plain function and has no object to write to; call Reset before each measurement.
struct AllocLog {
  static inline int calls = 0;
  static inline size_t count = 0;
  static inline size_t unit = 0;
  static void* Alloc(size_t n, size_t unitSize) {
    ++calls;
    count = n;
    unit = unitSize;
    // The buffers made here are released with FreeCodecBuffer, so the kind of allocation has to
    // match what that function frees.
    return ::operator new[](n * unitSize);
  }
  static void Reset() { calls = 0, count = 0, unit = 0; }
};

// Reports failure by a null result instead of throwing; the conversions have to turn that into
// std::bad_alloc.
void* FailingAlloc(size_t, size_t) { return nullptr; }

}  // namespace

// A broken sequence gives "_" and uses only the bytes that fitted so far, at least one. For E2 82
// x that is 2, and x is then decoded by itself. A valid E2 82 AC gives 2<<12 | 2<<6 | 2C, which is
// 20AC.
TEST(UtfCodec, DecodeUtf8CharFollowsTheTable) {
  struct Case {
    std::string bytes;
    TCodePoint cp;
    int used;
  } cases[] = {
      {"A", 0x41, 1},
      {"\xC3\xA9", 0xE9, 2},
      {"\xC3" "A", '_', 1},
      {"\xC3", '_', 1},  // the terminator is never a continuation byte
      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xE2\x82x", '_', 2},
      {"\xE2x", '_', 1},
      {"\xE2\x82", '_', 2},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xF0\x9F\x98x", '_', 3},
      {"\xF0\x9Fx", '_', 2},
      {"\xF0x", '_', 1},
      {"\x80", '_', 1},
      {"\xBF\xBF", '_', 1},
      {"\xF8\x80\x80\x80", '_', 1},
      {"\xFF", '_', 1},
      {std::string("\xC0\x80", 2), 0, 2},   // overlong forms are not rejected
      {"\xED\xA0\x80", 0xD800, 3},           // nor surrogate values
      {"\xF4\x90\x80\x80", 0x110000, 4},     // nor values above U+10FFFF
      {"\xF7\xBF\xBF\xBF", 0x1FFFFF, 4},
  };
  for (const auto& c : cases) {
    TCodePoint cp = 0;
    EXPECT_EQ(DecodeUtf8Char(&cp, c.bytes.c_str()), c.used) << Hex(c.bytes);
    EXPECT_EQ(cp, c.cp) << Hex(c.bytes);
  }
}

// A surrogate without its partner gives "_" and uses one unit, so the B after D800 is not lost. A
// pair is joined as 10000 + (3D<<10) + 200 = 1F600 for D83D DE00.
TEST(UtfCodec, DecodeUtf16CharFollowsTheRules) {
  struct Case {
    std::u16string units;
    TCodePoint cp;
    int used;
  } cases[] = {
      {u"A", 0x41, 1},
      {u"\xFFFF", 0xFFFF, 1},
      {u"\xE000", 0xE000, 1},
      {std::u16string{char16_t(0xDC00), u'x'}, '_', 1},
      {std::u16string{char16_t(0xD800), u'B'}, '_', 1},
      {std::u16string{char16_t(0xD800)}, '_', 1},
      {std::u16string{char16_t(0xD800), char16_t(0xD800)}, '_', 1},
      {std::u16string{char16_t(0xD83D), char16_t(0xDE00)}, 0x1F600, 2},
      {std::u16string{char16_t(0xDBFF), char16_t(0xDFFF)}, 0x10FFFF, 2},
  };
  for (const auto& c : cases) {
    TCodePoint cp = 0;
    EXPECT_EQ(DecodeUtf16Char(&cp, c.units.c_str()), c.used) << int(c.units[0]);
    EXPECT_EQ(cp, c.cp) << int(c.units[0]);
  }
}

// For 110000 the pair is computed without a range check: 110000 - 10000 = 100000, whose upper part
// 400 added to D800 gives DC00, so the first unit is no longer a high surrogate.
TEST(UtfCodec, EncodeSteps) {
  struct Case {
    TCodePoint cp;
    const char* utf8;
    std::u16string utf16;
  } cases[] = {
      {0x41, "41", u"A"},
      {0x7F, "7F", u"\x7F"},
      {0x80, "C2 80", u"\x80"},
      {0x7FF, "DF BF", u"\x7FF"},
      {0x800, "E0 A0 80", u"\x800"},
      {0xFFFF, "EF BF BF", u"\xFFFF"},
      {0x10000, "F0 90 80 80", std::u16string{char16_t(0xD800), char16_t(0xDC00)}},
      {0x10FFFF, "F4 8F BF BF", std::u16string{char16_t(0xDBFF), char16_t(0xDFFF)}},
      // Beyond Unicode: UTF-8 gives "_", UTF-16 writes the unchecked pair.
      {0x110000, "5F", std::u16string{char16_t(0xDC00), char16_t(0xDC00)}},
      {0x1FFFFF, "5F", std::u16string{char16_t(0xDFBF), char16_t(0xDFFF)}},
  };
  for (const auto& c : cases) {
    char buf[4];
    const int n = EncodeUtf8Char(buf, c.cp);
    // The encoders write no terminator, so the string is built from the returned length.
    EXPECT_EQ(Hex(std::string(buf, static_cast<size_t>(n))), c.utf8) << c.cp;
    // The length functions have to agree with the encoders for each value, or a buffer sized with
    // them would be too short or too long. For 110000 both count the single byte of "_".
    EXPECT_EQ(Utf8CharLength(c.cp), n) << c.cp;
    char16_t w[2];
    const int m = EncodeUtf16Char(w, c.cp);
    EXPECT_EQ(std::u16string(w, static_cast<size_t>(m)), c.utf16) << c.cp;
    EXPECT_EQ(Utf16CharLength(c.cp), m) << c.cp;
  }
}

// Unlike DecodeUtf8Char, a broken or incomplete sequence returns 0 here, with "_" stored, so a
// caller's loop has to move on by itself. Success with code point 0 is still different: C0 80
// returns 2.
TEST(UtfCodec, DecodeUtf8CharBounded) {
  struct Case {
    std::string bytes;
    size_t available;
    int result;
    TCodePoint cp;
  } cases[] = {
      {"", 0, 0, '_'},
      {"A", 1, 1, 'A'},
      {"\xE2\x82", 2, 0, '_'},
      {"\xE2\x82\xAC", 3, 3, 0x20AC},
      {"\xE2\x82\xAC", 2, 0, '_'},  // complete, but not within the bytes given
      {"\xC3\xA9", 1, 0, '_'},
      {"\xC3\xA9", 2, 2, 0xE9},
      {"\x80\x80", 2, 0, '_'},
      {"\xF8\x80\x80\x80", 4, 0, '_'},
      {"\xF0\x9F\x98x", 4, 0, '_'},
      {"\xF0\x9F\x98\x80", 4, 4, 0x1F600},
      {std::string("\xC0\x80", 2), 2, 2, 0},
  };
  for (const auto& c : cases) {
    // No case expects this value, so it would show if a failing call left the output unset.
    TCodePoint cp = 12345;
    EXPECT_EQ(DecodeUtf8CharBounded(&cp, c.bytes.data(), c.available), c.result) << Hex(c.bytes);
    EXPECT_EQ(cp, c.cp) << Hex(c.bytes);
    // The output pointer may be null when only the length is wanted.
    EXPECT_EQ(DecodeUtf8CharBounded(nullptr, c.bytes.data(), c.available), c.result);
  }
}

TEST(UtfCodec, Utf16ToUtf8Cases) {
  // The first sample is written as two literals because a hex escape takes all hex digits that
  // follow, and B is one.
  struct Case {
    std::u16string in;
    const char* hex;
  } cases[] = {
      {u"A\xD800" u"B", "41 5F 42"},
      {std::u16string(1, char16_t(0xDC00)), "5F"},
      {u"x\xD800", "78 5F"},
      {std::u16string{char16_t(0xD83D), char16_t(0xDE00)}, "F0 9F 98 80"},
      {u"\x0416", "D0 96"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(WideToUtf8(c.in.c_str())), c.hex);
    char* buf = WideToUtf8Alloc(c.in.c_str());
    EXPECT_EQ(Hex(buf), c.hex);
    FreeCodecBuffer(buf);
  }
}

// String results end at the first zero, whether it is a real one as in "ab\0cd" or decoded from C0
// 80, so C0 80 x gives an empty string.
TEST(UtfCodec, Utf8ToUtf16Cases) {
  struct Case {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"\xE2\x82x", u"_x"},
      {"\xFF", u"_"},
      {"\xC3", u"_"},
      {std::string("\xC0\x80x", 3), u""},
      {std::string("ab\xC0\x80x", 5), u"ab"},
      {"\xF0\x9F\x98\x80", std::u16string{char16_t(0xD83D), char16_t(0xDE00)}},
      {"\xF7\xBF\xBF\xBF", std::u16string{char16_t(0xDFBF), char16_t(0xDFFF)}},
      {std::string("ab\0cd", 5), u"ab"},
      {"Блок 1", u"Блок 1"},
      {"B12", u"B12"},  // short plain ASCII, widened byte by byte
      {"\x7F" "abcdefghijklmn", u"\x7F" "abcdefghijklmn"},
      {"x\xD0\x96", u"xЖ"},  // short, not ASCII
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Units(Utf8StrToUnicode(c.in)), c.out) << Hex(c.in);
    EXPECT_EQ(Units(Utf8CStrToUStr(c.in.c_str())), c.out) << Hex(c.in);
  }
}

TEST(UtfCodec, BufferKeepsWhatFollowsAnOverlongZero) {
  // The buffer form converts the whole text; only a string made from it ends
  // at the decoded 0.
  char16_t* w = Utf8ToWideAlloc("a\xC0\x80" "b");
  // The second unit is the decoded zero and the fourth the real terminator. Code that looks for
  // the first zero in this buffer sees only "a".
  EXPECT_EQ(w[0], u'a');
  EXPECT_EQ(w[1], 0);
  EXPECT_EQ(w[2], u'b');
  EXPECT_EQ(w[3], 0);
  FreeCodecBuffer(w);
}

TEST(UtfCodec, NullAndEmptyInputs) {
  // A null input gives a null buffer, while an empty text gives an allocated one with just the
  // terminator, which still has to be freed. The string forms return an empty string in both
  // cases.
  EXPECT_EQ(WideToUtf8Alloc(nullptr), nullptr);
  char16_t* w = Utf8ToWideAlloc("");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w[0], 0);
  FreeCodecBuffer(w);
  char* u = WideToUtf8Alloc(u"");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u[0], 0);
  FreeCodecBuffer(u);
  EXPECT_TRUE(WideToUtf8(nullptr).empty());
  EXPECT_TRUE(Utf8CStrToUStr(nullptr).isEmpty());
  EXPECT_TRUE(Utf8BufToUnicode("").isEmpty());
  EXPECT_TRUE(UStrToUtf8(QString()).empty());
  EXPECT_TRUE(Utf8ToUStr(std::string()).isEmpty());
}

TEST(UtfCodec, QStringWithNulConvertsUpToIt) {
  // The explicit size puts the zero inside the string; UStrToUtf8 stops there although the string
  // goes on.
  const QString s = QString::fromUtf16(u"ab\0cd", 5);
  ASSERT_EQ(s.size(), 5);
  EXPECT_EQ(UStrToUtf8(s), "ab");
}

// Converting never writes to the string it reads: a literal's or a raw
// string's data stays where it is, so threads may convert one shared string.
TEST(UtfCodec, Utf16StringIsOnlyRead) {
  const QString literal = QStringLiteral("Блок 1");
  static const char16_t raw[] = u"abcdef";
  // fromRawData makes no copy, and the unit after the third is "d", not a zero. A conversion that
  // only looked for a terminator would give "abcdef".
  const QString rawPart = QString::fromRawData(reinterpret_cast<const QChar*>(raw), 3);
  for (const QString* s : {&literal, &rawPart}) {
    // constData is used since data() could itself make the string copy its text and so move the
    // pointer.
    const QChar* before = s->constData();
    const std::string utf8 = UStrToUtf8(*s);
    EXPECT_EQ(s->constData(), before) << utf8;
  }
  EXPECT_EQ(UStrToUtf8(literal), "Блок 1");
  EXPECT_EQ(UStrToUtf8(rawPart), "abc");  // the raw string's size, not its buffer's end
}

TEST(UtfCodec, OneExactlySizedAllocationPerConversion) {
  const std::string utf8 = "Ж\xF0\x9F\x98\x80" "x\xFF";  // 1 + 2 + 1 + 1 units
  AllocLog::Reset();
  char16_t* w = Utf8ToWideAlloc(utf8.c_str(), &AllocLog::Alloc);
  // One call means that the length is known before the buffer is requested, with no growing or
  // copying afterwards.
  EXPECT_EQ(AllocLog::calls, 1);
  EXPECT_EQ(AllocLog::count, 6u);
  EXPECT_EQ(AllocLog::unit, 2u);
  EXPECT_EQ(w[5], 0);
  AllocLog::Reset();
  char* u = WideToUtf8Alloc(w, &AllocLog::Alloc);
  EXPECT_EQ(AllocLog::calls, 1);
  // Ж takes 2 bytes, the emoji 4, x 1 and the terminator 1. The remaining byte is the "_" that
  // replaced FF in the first conversion.
  EXPECT_EQ(AllocLog::count, 2u + 4u + 1u + 1u + 1u);
  EXPECT_EQ(AllocLog::unit, 1u);
  EXPECT_EQ(std::string(u), "Ж\xF0\x9F\x98\x80x_");
  FreeCodecBuffer(w);
  FreeCodecBuffer(u);

  AllocLog::Reset();
  FreeCodecBuffer(Utf8ToWideAlloc("", &AllocLog::Alloc));
  EXPECT_EQ(AllocLog::count, 1u);  // the terminator alone

  // The string forms are exactly sized too.
  const QString q = Utf8ToUStr(std::string(5000, 'a') + "Ж");
  // 5002 bytes become 5001 units, so a capacity taken from the byte count would fail here.
  EXPECT_EQ(q.capacity(), q.size());
}

TEST(UtfCodec, AllocatorFailureGivesNoResult) {
  // Failure is thrown because a null result already stands for a null input.
  EXPECT_THROW(Utf8ToWideAlloc("abc", &FailingAlloc), std::bad_alloc);
  EXPECT_THROW(WideToUtf8Alloc(u"abc", &FailingAlloc), std::bad_alloc);
}

// The whole-text conversions take fast paths over blocks of ASCII and
// two-byte characters; on any mix of valid and broken input, at any offset,
// they must give what the single-character steps give.
TEST(UtfCodec, WholeTextMatchesCharacterSteps) {
  // The fixed seed repeats the same texts in each run, so a failing round can be reproduced.
  std::mt19937 rng(20240611);
  // Joining fragments makes sequences that none of them holds alone: C3 followed by 80 is a valid
  // two-byte character. The longer runs of ASCII and Cyrillic are there to reach the block paths
  // at shifting offsets.
  const std::vector<std::string> fragments8 = {
      "a", "Z", " ", "\r\n", "0123456789abcdef", "Ж", "ё", "Щука", "\xC3\xA9", "€",
      "\xF0\x9F\x98\x80", "\x80", "\xBF", "\xC0\x80", "\xC1\xBF", "\xC3", "\xE2\x82",
      "\xF0\x9F\x98", "\xF8", "\xFF", "\xED\xA0\x80", "\xF7\xBF\xBF\xBF", "\xE0\x80\x80",
      "ПодсистемаSys12", std::string(20, 'x'), "юююююююю"};
  // Here too the joins matter: D800 followed by DC00 becomes a valid pair instead of two "_".
  const std::vector<std::u16string> fragments16 = {
      u"a", u" ", u"Block", u"Ж", u"ёлка", u"€", u"\x7FF", u"\x800", u"\xFFFF",
      std::u16string{char16_t(0xD83D), char16_t(0xDE00)}, std::u16string{char16_t(0xD800)},
      std::u16string{char16_t(0xDC00)}, std::u16string(17, u'q'), u"ЩУКА щука"};
  for (int round = 0; round < 3000; ++round) {
    std::string s8;
    std::u16string s16;
    const int n = static_cast<int>(rng() % 40);
    for (int i = 0; i < n; ++i) {
      s8 += fragments8[rng() % fragments8.size()];
      s16 += fragments16[rng() % fragments16.size()];
    }
    const std::u16string want16 = ReferenceUtf8ToUtf16(s8);
    char16_t* w = Utf8ToWideAlloc(s8.c_str());
    // One unit more than the text is compared, to cover the terminator. The size comes from the
    // reference because the buffer may hold zeros from C0 80.
    EXPECT_EQ(std::u16string(w, want16.size() + 1), want16 + u'\0') << Hex(s8);
    FreeCodecBuffer(w);
    EXPECT_EQ(Units(Utf8ToUStr(s8)), UpToFirstZero(want16)) << Hex(s8);

    const std::string want8 = ReferenceUtf16ToUtf8(s16);
    char* u = WideToUtf8Alloc(s16.c_str());
    EXPECT_EQ(std::string(u), want8);
    FreeCodecBuffer(u);
    EXPECT_EQ(WideToUtf8(s16.c_str()), want8);
    EXPECT_EQ(UStrToUtf8(QString::fromUtf16(s16.data(), qsizetype(s16.size()))), want8);
    // Stops at the first failing round, so one defect does not print thousands of messages.
    if (HasFailure()) break;
  }
}

TEST(UtfCodec, ValidTextRoundTripsAndMatchesQt) {
  std::u16string all;
  // Starts at 1 because a zero would end the conversion. Each code point below 800 is taken, then
  // every seventh, which still reaches the three-byte and four-byte forms.
  for (char32_t c = 1; c < 0x30000; c += (c < 0x800 ? 1 : 7)) {
    // Lone surrogates are left out: they turn into "_" here, so they would neither survive the
    // round trip nor match Qt.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    char16_t buf[2];
    all.append(buf, static_cast<size_t>(EncodeUtf16Char(buf, c)));
  }
  const QString q = QString::fromUtf16(all.data(), qsizetype(all.size()));
  const std::string utf8 = UStrToUtf8(q);
  EXPECT_EQ(utf8, q.toUtf8().toStdString());
  EXPECT_EQ(Utf8ToUStr(utf8), q);
}

TEST(UtfCodec, SkipUtf8Bom) {
  bool had = false;
  const char* t = "\xEF\xBB\xBF" "a";
  EXPECT_EQ(SkipUtf8Bom(t, &had), t + 3);
  EXPECT_TRUE(had);
  EXPECT_EQ(SkipUtf8Bom(t, nullptr), t + 3);
  for (const char* text : {"ab", "\xEF\xBB", "\xEF", "", "\xEF\xBB\xBE"}) {
    // Set to true first, so the check proves that the call writes false for a missing or partial
    // mark and does not just leave the flag alone.
    had = true;
    EXPECT_EQ(SkipUtf8Bom(text, &had), text);
    EXPECT_FALSE(had);
  }
  had = true;
  EXPECT_EQ(SkipUtf8Bom(nullptr, &had), nullptr);
  EXPECT_FALSE(had);
}

TEST(UtfCodec, WriteUtf8Bom) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(WriteUtf8Bom(f));
  std::fflush(f);
  // C streams need a flush or a reposition between writing and reading.
  std::rewind(f);
  unsigned char buf[4] = {};
  // Four bytes are requested and three must arrive, which shows that nothing follows the mark.
  EXPECT_EQ(std::fread(buf, 1, 4, f), 3u);
  EXPECT_EQ(buf[0], 0xEF);
  EXPECT_EQ(buf[1], 0xBB);
  EXPECT_EQ(buf[2], 0xBF);
  EXPECT_TRUE(WriteUtf8Bom(fileno(f)));
  std::fclose(f);

  const int ro = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(ro, 0);
  // The descriptor is valid but open for reading only, so this is a failing write and not a bad
  // argument.
  EXPECT_FALSE(WriteUtf8Bom(ro));
  ::close(ro);
  EXPECT_FALSE(WriteUtf8Bom(-1));
  EXPECT_FALSE(WriteUtf8Bom(static_cast<std::FILE*>(nullptr)));
}

// Positions count from 1, and a start below 1 is moved to 1 without shortening the count: start -7
// with count 2 gives "ab". A count past the end is cut, and a negative one gives an empty string.
// Since bytes are counted, a character can be split, as with the lone D0 of Ж.
TEST(UtfCodec, Utf8SubStr) {
  struct Case {
    const char* s;
    int start, count;
    const char* want;
  } cases[] = {
      {"abcdef", 0, 3, "abc"},  {"abcdef", 5, 10, "ef"}, {"abc", 4, 1, ""},
      {"abc", 1, 0, ""},        {"abc", -7, 2, "ab"},    {"abc", 3, 1, "c"},
      {"abc", 2, -1, ""},       {"", 1, 1, ""},          {"Жx", 1, 1, "\xD0"},  // bytes, not characters
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8SubStr(c.s, c.start, c.count), c.want) << c.s << " " << c.start << " " << c.count;
}

// QString::fromUtf16 treats a leading FEFF or FFFE as a byte-order mark, dropping it and swapping
// the rest for FFFE. UStrFromChars has to keep that first unit as text.
TEST(UtfCodec, UStrFromCharsKeepsEveryUnit) {
  const char16_t bom[] = {0xFEFF, u'a', 0};
  const char16_t swapped[] = {0xFFFE, u'a', 0};
  for (const char16_t* text : {bom, swapped}) {
    const QString s = UStrFromChars(text);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s.at(0).unicode(), text[0]);
    EXPECT_EQ(s.at(1), QLatin1Char('a'));
  }
  EXPECT_EQ(UStrFromChars(u"abc", 2), QStringLiteral("ab"));
  EXPECT_TRUE(UStrFromChars(nullptr).isEmpty());
}

TEST(UtfCodec, UStrCharsOnlyReadsALiteral) {
  const QString literal = QStringLiteral("Блок");
  const QChar* before = literal.constData();
  const char16_t* chars = UStrChars(literal);
  // The same address shows that no copy was made, so the pointer is good only as long as the
  // string itself is alive and unchanged.
  EXPECT_EQ(static_cast<const void*>(chars), static_cast<const void*>(before));
  EXPECT_EQ(chars[4], 0);
}
