#include "foundation/utf_codec.h"

#include <string>

#include <unistd.h>

#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Whole-text conversions run in two passes (count, then convert into one
// buffer of exactly the counted size). Both passes take blocks of ASCII and
// two-byte characters sixteen bytes at a time; everything else goes through
// the same single-character rules as the public steps, so the results are
// those of a plain character-by-character loop.

namespace {

using uchar = unsigned char;


inline bool IsContinuation(uchar b) { return (b & 0xC0) == 0x80; }

// One character of a NUL-terminated UTF-8 text (the decoding table of the
// codec; a NUL is never a continuation byte, so this stops at the end).
inline int DecodeUtf8At(const uchar* b, TCodePoint& cp) {
  const uchar b0 = b[0];
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  if (b0 < 0xC0 || b0 > 0xF7) {
    cp = kUtfReplacementChar;
    return 1;
  }
  if (!IsContinuation(b[1])) {
    cp = kUtfReplacementChar;
    return 1;
  }
  if (b0 < 0xE0) {
    cp = (TCodePoint(b0 & 0x1F) << 6) | (b[1] & 0x3F);
    return 2;
  }
  if (!IsContinuation(b[2])) {
    cp = kUtfReplacementChar;
    return 2;
  }
  if (b0 < 0xF0) {
    cp = (TCodePoint(b0 & 0x0F) << 12) | (TCodePoint(b[1] & 0x3F) << 6) | (b[2] & 0x3F);
    return 3;
  }
  if (!IsContinuation(b[3])) {
    cp = kUtfReplacementChar;
    return 3;
  }
  cp = (TCodePoint(b0 & 0x07) << 18) | (TCodePoint(b[1] & 0x3F) << 12) |
       (TCodePoint(b[2] & 0x3F) << 6) | (b[3] & 0x3F);
  return 4;
}

inline int DecodeUtf16At(const char16_t* p, TCodePoint& cp) {
  const char16_t u = p[0];
  if (u < 0xD800 || u > 0xDFFF) {
    cp = u;
    return 1;
  }
  if (u < 0xDC00) {
    const char16_t v = p[1];
    if (v >= 0xDC00 && v <= 0xDFFF) {
      cp = 0x10000 + ((TCodePoint(u) & 0x3FF) << 10) + (TCodePoint(v) & 0x3FF);
      return 2;
    }
  }
  cp = kUtfReplacementChar;
  return 1;
}

// Set bits of a 16-bit movemask (without relying on a popcount instruction).
inline int BitCount16(uint32_t m) {
  m = m - ((m >> 1) & 0x5555u);
  m = (m & 0x3333u) + ((m >> 2) & 0x3333u);
  m = (m + (m >> 4)) & 0x0F0Fu;
  return static_cast<int>((m + (m >> 8)) & 0x1Fu);
}

inline int Utf8Length(TCodePoint c) {
  if (c < 0x80 || c >= 0x110000) return 1;
  if (c < 0x800) return 2;
  if (c <= 0xFFFF) return 3;
  return 4;
}

inline int EncodeUtf8At(uchar* o, TCodePoint c) {
  if (c >= 0x110000) {
    o[0] = kUtfReplacementChar;
    return 1;
  }
  if (c < 0x80) {
    o[0] = static_cast<uchar>(c);
    return 1;
  }
  if (c < 0x800) {
    o[0] = static_cast<uchar>(0xC0 | ((c >> 6) & 0x1F));
    o[1] = static_cast<uchar>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c <= 0xFFFF) {
    o[0] = static_cast<uchar>(0xE0 | ((c >> 12) & 0x0F));
    o[1] = static_cast<uchar>(0x80 | ((c >> 6) & 0x3F));
    o[2] = static_cast<uchar>(0x80 | (c & 0x3F));
    return 3;
  }
  o[0] = static_cast<uchar>(0xF0 | ((c >> 18) & 0x07));
  o[1] = static_cast<uchar>(0x80 | ((c >> 12) & 0x3F));
  o[2] = static_cast<uchar>(0x80 | ((c >> 6) & 0x3F));
  o[3] = static_cast<uchar>(0x80 | (c & 0x3F));
  return 4;
}

inline int EncodeUtf16At(char16_t* out, TCodePoint c) {
  if (c < 0x10000) {
    out[0] = static_cast<char16_t>(c);
    return 1;
  }
  out[0] = static_cast<char16_t>(0xD800 | ((c - 0x10000) >> 10));
  out[1] = static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  return 2;
}

// --- Blocks of plain text ----------------------------------------------------
// A block is 16 bytes of UTF-8 or 8 units of UTF-16 that hold only ASCII and
// complete two-byte characters (U+0080..U+07FF); such blocks are counted and
// converted without a branch per character. Any other block (three- and
// four-byte characters, surrogates, malformed or overlong sequences, a 0)
// goes through the character-by-character rules.

struct TUtf8Block {
  int Bytes = 0;  // 15 or 16 when the block qualifies (a lead byte at the end waits)
  int Units = 0;  // UTF-16 units of those bytes
  bool Ascii = false;
};

#if defined(__SSE2__)
inline TUtf8Block ClassifyUtf8Block(const uchar* p) {
  TUtf8Block r;
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(v));
  if (!high) {
    r.Bytes = r.Units = 16;
    r.Ascii = true;
    return r;
  }
  // Signed bytes: 0x80..0xBF are below -64; the leads 0xC2..0xDF lie above
  // -63 and below -32.
  const uint32_t cont =
      static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(-64))));
  const uint32_t lead =
      high & static_cast<uint32_t>(_mm_movemask_epi8(_mm_and_si128(
                 _mm_cmpgt_epi8(v, _mm_set1_epi8(-63)), _mm_cmplt_epi8(v, _mm_set1_epi8(-32)))));
  if ((high & ~cont & ~lead) || cont != ((lead << 1) & 0xFFFF)) return r;
  r.Bytes = (lead & 0x8000) ? 15 : 16;
  r.Units = r.Bytes - BitCount16(cont);
  return r;
}

struct TUtf16Block {
  bool Plain = false;  // no 0 and no surrogate
  int Bytes = 0;       // UTF-8 bytes of the 8 units
  bool Ascii = false;  // all units below 0x80
  bool Two = false;    // all units below 0x800
};

inline TUtf16Block ClassifyUtf16Block(const char16_t* p) {
  TUtf16Block r;
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i zero = _mm_setzero_si128();
  const __m128i top5 = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xF800)));
  const uint32_t isZero = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, zero)));
  const uint32_t isSurrogate = static_cast<uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi16(top5, _mm_set1_epi16(static_cast<short>(0xD800)))));
  if (isZero | isSurrogate) return r;
  const uint32_t below80 = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(
      _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80))), zero)));
  const uint32_t below800 = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(top5, zero)));
  r.Plain = true;
  r.Ascii = below80 == 0xFFFF;
  r.Two = below800 == 0xFFFF;
  r.Bytes = 8 + (16 - BitCount16(below80)) / 2 + (16 - BitCount16(below800)) / 2;
  return r;
}

inline void WidenAscii16(const uchar* p, char16_t* o) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(v, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(v, zero));
}

inline void NarrowAscii8(const char16_t* p, uchar* o) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(v, v));
}
constexpr bool kHaveBlocks = true;
#else
inline TUtf8Block ClassifyUtf8Block(const uchar*) { return {}; }
struct TUtf16Block {
  bool Plain = false;
  int Bytes = 0;
  bool Ascii = false;
  bool Two = false;
};
inline TUtf16Block ClassifyUtf16Block(const char16_t*) { return {}; }
inline void WidenAscii16(const uchar*, char16_t*) {}
inline void NarrowAscii8(const char16_t*, uchar*) {}
constexpr bool kHaveBlocks = false;
#endif

// --- UTF-8 to UTF-16 -------------------------------------------------------
// The input runs from p to end, where *end is the terminating NUL.

// One character by the decoding rules; *total grows by its units. Returns
// the bytes used, or 0 for a decoded 0 when stopAtZero.
inline int CountOneUtf8(const uchar* p, bool stopAtZero, size_t* total) {
  TCodePoint c;
  const int used = DecodeUtf8At(p, c);
  if (c == 0 && stopAtZero) return 0;
  *total += c > 0xFFFF ? 2 : 1;
  return used;
}

// Units the text takes in UTF-16. With stopAtZero the count ends before the
// first decoded code point 0 (an overlong form such as C0 80), because a
// string made from the converted text ends there; *stop receives where the
// counted input ends.
size_t CountUtf16Units(const uchar* p, const uchar* end, bool stopAtZero, const uchar** stop) {
  size_t total = 0;
  while (p < end) {
    if (kHaveBlocks && end - p >= 16) {
      const TUtf8Block b = ClassifyUtf8Block(p);
      if (b.Bytes) {
        p += b.Bytes;
        total += static_cast<size_t>(b.Units);
        continue;
      }
    }
    const int used = CountOneUtf8(p, stopAtZero, &total);
    if (!used) break;
    p += used;
  }
  *stop = p;
  return total;
}

// Converts at most `total` units; returns the number written.
size_t ConvertUtf8ToUtf16(const uchar* p, const uchar* end, char16_t* out, size_t total) {
  char16_t* o = out;
  char16_t* const oend = out + total;
  while (p < end && o < oend) {
    // A block writes one scratch unit behind its last one, so it needs room
    // for 17; that unit is overwritten by what follows.
    if (kHaveBlocks && end - p >= 16 && oend - o >= 17) {
      const TUtf8Block b = ClassifyUtf8Block(p);
      if (b.Ascii) {
        WidenAscii16(p, o);
        p += 16;
        o += 16;
        continue;
      }
      if (b.Bytes) {
        int k = 0;
        for (int i = 0; i < b.Bytes; ++i) {
          // Arithmetic selection: a branch here would be mispredicted at
          // every change between ASCII and two-byte characters.
          const uint32_t c = p[i];
          const uint32_t two = ((c & 0x1F) << 6) | (p[i + 1] & 0x3Fu);
          const uint32_t isLead = 0u - (c >> 7);  // all ones for a lead byte
          o[k] = static_cast<char16_t>((c & ~isLead) | (two & isLead));
          k += static_cast<int>(((c >> 6) ^ 2u) != 0);  // not a continuation byte
        }
        p += b.Bytes;
        o += k;
        continue;
      }
    }
    TCodePoint c;
    const int used = DecodeUtf8At(p, c);
    if (c > 0xFFFF && oend - o < 2) break;
    p += used;
    o += EncodeUtf16At(o, c);
  }
  return static_cast<size_t>(o - out);
}

// --- UTF-16 to UTF-8 -------------------------------------------------------
// The input runs from p until its first 0 unit or `limit`, where *limit is 0.

size_t CountUtf8Bytes(const char16_t* p, const char16_t* limit, const char16_t** stop) {
  size_t total = 0;
  while (p < limit) {
    if (kHaveBlocks && limit - p >= 8) {
      const TUtf16Block b = ClassifyUtf16Block(p);
      if (b.Plain) {
        p += 8;
        total += static_cast<size_t>(b.Bytes);
        continue;
      }
    }
    if (*p == 0) break;
    TCodePoint c;
    p += DecodeUtf16At(p, c);
    total += static_cast<size_t>(Utf8Length(c));
  }
  *stop = p;
  return total;
}

size_t ConvertUtf16ToUtf8(const char16_t* p, const char16_t* end, uchar* out, size_t total) {
  uchar* o = out;
  uchar* const oend = out + total;
  while (p < end && o < oend) {
    // A block stores four bytes per character, so it needs room for 28; the
    // bytes behind its last character are overwritten by what follows.
    if (kHaveBlocks && end - p >= 8 && oend - o >= 28) {
      const TUtf16Block b = ClassifyUtf16Block(p);
      if (b.Ascii) {
        NarrowAscii8(p, o);
        p += 8;
        o += 8;
        continue;
      }
      if (b.Two) {
        for (int i = 0; i < 8; ++i) {
          const uint32_t u = p[i];
          const uint32_t ge80 = 0u - static_cast<uint32_t>(u >= 0x80);
          const uint32_t two = (0xC0 | (u >> 6)) | ((0x80 | (u & 0x3F)) << 8);
          const uint32_t bytes = (u & ~ge80) | (two & ge80);
          const uchar le[2] = {static_cast<uchar>(bytes), static_cast<uchar>(bytes >> 8)};
          std::memcpy(o, le, 2);
          o += 1 + (ge80 & 1);
        }
        p += 8;
        continue;
      }
      if (b.Plain) {
        for (int i = 0; i < 8; ++i) {
          const uint32_t u = p[i];
          const uint32_t one = u;
          const uint32_t two = (0xC0 | (u >> 6)) | ((0x80 | (u & 0x3F)) << 8);
          const uint32_t three = (0xE0 | (u >> 12)) | ((0x80 | ((u >> 6) & 0x3F)) << 8) |
                                 ((0x80 | (u & 0x3F)) << 16);
          const uint32_t ge80 = 0u - static_cast<uint32_t>(u >= 0x80);
          const uint32_t ge800 = 0u - static_cast<uint32_t>(u >= 0x800);
          const uint32_t bytes = (one & ~ge80) | (two & ge80 & ~ge800) | (three & ge800);
          const uchar le[4] = {static_cast<uchar>(bytes), static_cast<uchar>(bytes >> 8),
                               static_cast<uchar>(bytes >> 16), 0};
          std::memcpy(o, le, 4);
          o += 1 + (ge80 & 1) + (ge800 & 1);
        }
        p += 8;
        continue;
      }
    }
    TCodePoint c;
    const int used = DecodeUtf16At(p, c);
    if (oend - o < Utf8Length(c)) break;
    p += used;
    o += EncodeUtf8At(o, c);
  }
  return static_cast<size_t>(o - out);
}

const char16_t* Utf16End(const char16_t* text) {
  return text + std::char_traits<char16_t>::length(text);
}

void* DefaultAlloc(size_t count, size_t unitSize) { return ::operator new[](count * unitSize); }

void* Allocate(TCodecAlloc alloc, size_t count, size_t unitSize) {
  void* p = (alloc ? alloc : DefaultAlloc)(count, unitSize);
  if (!p) throw std::bad_alloc();  // an allocator that reports failure by null
  return p;
}

}  // namespace

int DecodeUtf16Char(TCodePoint* out, const char16_t* p) { return DecodeUtf16At(p, *out); }

int Utf8CharLength(TCodePoint c) { return Utf8Length(c); }

int EncodeUtf8Char(char* out, TCodePoint c) {
  return EncodeUtf8At(reinterpret_cast<uchar*>(out), c);
}

int DecodeUtf8Char(TCodePoint* out, const char* p) {
  return DecodeUtf8At(reinterpret_cast<const uchar*>(p), *out);
}

int DecodeUtf8CharBounded(TCodePoint* out, const char* p, size_t available) {
  if (out) *out = kUtfReplacementChar;
  if (available == 0) return 0;
  const auto* b = reinterpret_cast<const uchar*>(p);
  const uchar b0 = b[0];
  if (b0 < 0x80) {
    if (out) *out = b0;
    return 1;
  }
  if (available < 2) return 0;
  int need;
  TCodePoint cp;
  if (b0 >= 0xC0 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF7) {
    need = 3;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (available < static_cast<size_t>(need) + 1) return 0;
  for (int i = 1; i <= need; ++i) {
    if (!IsContinuation(b[i])) return 0;
    cp = (cp << 6) | (b[i] & 0x3F);
  }
  if (out) *out = cp;
  return need + 1;
}

int Utf16CharLength(TCodePoint c) { return c > 0xFFFF ? 2 : 1; }

int EncodeUtf16Char(char16_t* out, TCodePoint c) { return EncodeUtf16At(out, c); }

char* WideToUtf8Alloc(const char16_t* text, TCodecAlloc alloc) {
  if (!text) return nullptr;
  const char16_t* end;
  const size_t total = CountUtf8Bytes(text, Utf16End(text), &end);
  auto* out = static_cast<uchar*>(Allocate(alloc, total + 1, 1));
  out[ConvertUtf16ToUtf8(text, end, out, total)] = 0;
  return reinterpret_cast<char*>(out);
}

char16_t* Utf8ToWideAlloc(const char* text, TCodecAlloc alloc) {
  if (!text) text = "";  // callers must pass a text; null reads as empty
  const auto* p = reinterpret_cast<const uchar*>(text);
  const uchar* end = p + std::strlen(text);
  const size_t total = CountUtf16Units(p, end, false, &end);
  auto* out = static_cast<char16_t*>(Allocate(alloc, total + 1, 2));
  out[ConvertUtf8ToUtf16(p, end, out, total)] = 0;
  return out;
}

void FreeCodecBuffer(void* buffer) { ::operator delete[](buffer); }

namespace {

// The string-level conversions write straight into the result string: one
// allocation of exactly the counted size, as with the buffer forms.
std::string Utf16ToUtf8String(const char16_t* text, const char16_t* limit) {
  const char16_t* end;
  const size_t total = CountUtf8Bytes(text, limit, &end);
  if (total == 0) return {};
  std::string result(total, '\0');
  const size_t written =
      ConvertUtf16ToUtf8(text, end, reinterpret_cast<uchar*>(result.data()), total);
  if (written != total) result.resize(written);
  return result;
}

QString Utf8ToUtf16String(const char* text, size_t length) {
  const auto* p = reinterpret_cast<const uchar*>(text);
  if (length < 16) {
    // Short names and words, mostly plain ASCII: one test per byte, then
    // widened, where the block tests would not apply.
    size_t i = 0;
    while (i < length && p[i] - 1u < 0x7Fu) ++i;  // 1..7F
    if (i == length) {
      if (length == 0) return {};
      QString result(static_cast<qsizetype>(length), Qt::Uninitialized);
      auto* out = reinterpret_cast<char16_t*>(result.data());
      for (size_t k = 0; k < length; ++k) out[k] = p[k];
      return result;
    }
  }
  const uchar* end;
  const size_t total = CountUtf16Units(p, p + length, true, &end);
  if (total == 0) return {};
  QString result(static_cast<qsizetype>(total), Qt::Uninitialized);
  auto* out = reinterpret_cast<char16_t*>(result.data());
  const size_t written = ConvertUtf8ToUtf16(p, end, out, total);
  if (written != total) result.resize(static_cast<qsizetype>(written));
  return result;
}

}  // namespace

std::string WideToUtf8(const char16_t* text) {
  if (!text || !*text) return {};
  return Utf16ToUtf8String(text, Utf16End(text));
}

std::string UnicodeStrToUtf8(const QString& text) {
  if (text.isEmpty()) return {};
  // utf16() terminates a literal's or a raw string's data by reallocating it
  // inside the object it is called on. A local copy (a reference count) takes
  // that change, so the caller's string is never written and threads may
  // convert one shared string at once.
  QString local = text;
  const char16_t* p = UStrChars(local);
  return Utf16ToUtf8String(p, p + local.size());
}

QString Utf8BufToUnicode(const char* text) {
  if (!text || !*text) return {};
  return Utf8ToUtf16String(text, std::strlen(text));
}

QString Utf8StrToUnicode(const std::string& text) {
  if (text.empty()) return {};
  const void* nul = std::memchr(text.data(), 0, text.size());
  const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text.data())
                            : text.size();
  return Utf8ToUtf16String(text.data(), length);
}

const char* SkipUtf8Bom(const char* text, bool* hadBom) {
  if (hadBom) *hadBom = false;
  if (!text) return nullptr;
  const auto* b = reinterpret_cast<const uchar*>(text);
  if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    if (hadBom) *hadBom = true;
    return text + 3;
  }
  return text;
}

bool WriteUtf8Bom(std::FILE* file) {
  static const uchar kBom[3] = {0xEF, 0xBB, 0xBF};
  return file && std::fwrite(kBom, 1, 3, file) == 3;
}

bool WriteUtf8Bom(int fd) {
  static const uchar kBom[3] = {0xEF, 0xBB, 0xBF};
  return fd >= 0 && ::write(fd, kBom, 3) == 3;
}

std::string Utf8SubStr(const std::string& s, int start, int count) {
  if (start < 1) start = 1;
  if (count < 1 || static_cast<size_t>(start) > s.size()) return {};
  return s.substr(static_cast<size_t>(start) - 1, static_cast<size_t>(count));
}

QString UStrFromChars(const char16_t* text, qsizetype length) {
  if (!text) return {};
  if (length < 0) length = static_cast<qsizetype>(std::char_traits<char16_t>::length(text));
  return QString(reinterpret_cast<const QChar*>(text), length);
}
