#include "foundation/text_file_stack.h"

#include <cstring>
#include <initializer_list>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/base_io.h"
#include "foundation/double_text.h"
#include "foundation/leading_decimal.h"
#include "foundation/line_breaks.h"
#include "foundation/shell_services.h"
#include "foundation/text_keywords.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/placeholders.h"
#include "platform/legacy_codepage.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kMessageTextKind = 2;

constexpr char16_t kTooManyErrorsDefault[] = u"* Слишком много ошибок";
constexpr char16_t kSyntaxErrorDefault[] = u"Ошибка синтаксиса: \"%TEXT\"";
constexpr char16_t kPrefixedSyntaxErrorDefault[] = u"%PREFIX: ошибка синтаксиса: \"%TEXT\"";

// The translation of a message of group "LoadErrors" when interface texts
// are in use (a language is chosen); false keeps the built-in default.
bool TranslatedLoadErrorText(const char* key, const std::string& defaultText, std::string* text) {
  if (CurrentInterfaceLanguage.IsEmpty() ||
      (CurrentInterfaceLanguage.RawUtf8().empty() && CurrentInterfaceLanguage.RawUnicode().isEmpty()))
    return false;
  *text = LoadInterfaceText("LoadErrors", key, kMessageTextKind, defaultText.c_str());
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p) {
  while (IsBlank(*p)) ++p;
  return p;
}

// Bytes up to U+0020 removed at both ends (what trimming the UTF-16 line
// removes: every such character is one byte in UTF-8).
void TrimRange(const char*& b, const char*& e) {
  while (b < e && static_cast<unsigned char>(*b) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(e[-1]) <= ' ') --e;
}

bool IsAscii(const char* p, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (w & 0x8080808080808080ull) return false;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) & 0x80) return false;
  return true;
}

// True when the bytes are well-formed UTF-8 that the platform conversion to
// UTF-16 and back gives unchanged: no overlong forms, no surrogates, nothing
// above U+10FFFF, and no byte-order mark (which the conversion drops).
bool IsPlainUtf8(const char* text, size_t n) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const auto* end = p + n;
  while (p < end) {
    // A run of ASCII, eight bytes at a time where possible.
    while (end - p >= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      if (w & 0x8080808080808080ull) break;
      p += 8;
    }
    while (p < end && *p < 0x80) ++p;
    // A run of multi-byte characters.
    while (p < end && *p >= 0x80) {
      const unsigned c = *p;
      if (c < 0xC2) return false;
      if (c < 0xE0) {
        if (end - p < 2 || (p[1] & 0xC0) != 0x80) return false;
        p += 2;
        continue;
      }
      if (c < 0xF0) {
        if (end - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return false;
        if (c == 0xE0 && p[1] < 0xA0) return false;                  // overlong
        if (c == 0xED && p[1] >= 0xA0) return false;                 // surrogate
        if (c == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return false;  // byte-order mark
        p += 3;
        continue;
      }
      if (c > 0xF4 || end - p < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 ||
          (p[3] & 0xC0) != 0x80)
        return false;
      if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90)) return false;
      p += 4;
    }
  }
  return true;
}

// What the scan of a line proved about its bytes.
enum TLineBytes : uint8_t {
  kAsciiBytes,     // every byte below 0x80
  kTwoByteUtf8,    // ASCII and well-formed two-byte sequences (C2–DF, 80–BF)
  kUncheckedBytes  // other bytes of 0x80 and above: the full test decides
};

struct TLineScan {
  const char* breakAt;  // the first CR or LF after the line's first byte, or the end
  const char* text;     // the first byte above U+0020 before it, or null
  TLineBytes bytes;
};

// Finds the end of the line that starts at `start` (a CR or LF at `start`
// itself goes into the line and disappears with the trimming) and, in the
// same pass, where its text starts and whether its bytes are plain ASCII or
// well-formed UTF-8 of two-byte characters only. Those need no further test
// before they are taken as they are; most lines of every format, Cyrillic
// names included, are such lines.
TLineScan ScanLine(const char* start, const char* end) {
  TLineScan scan{end, nullptr, kAsciiBytes};
  const char* p = start;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i contEnd = _mm_set1_epi8(static_cast<char>(0xC0));    // signed: 80–BF lie below
  const __m128i leadBelow = _mm_set1_epi8(static_cast<char>(0xC1));  // signed: C2–DF lie between
  const __m128i leadEnd = _mm_set1_epi8(static_cast<char>(0xE0));
  unsigned breakMask = ~1u;  // no break at the line's first byte
  unsigned carry = 0;        // the previous block ended with a two-byte lead
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned breaks = static_cast<unsigned>(_mm_movemask_epi8(
                                _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)))) &
                            breakMask;
    breakMask = ~0u;
    const unsigned inLine = breaks ? (1u << __builtin_ctz(breaks)) - 1 : 0xFFFFu;
    if (!scan.text) {
      const unsigned text = ~static_cast<unsigned>(_mm_movemask_epi8(
                                _mm_cmpeq_epi8(_mm_min_epu8(v, blank), v))) &
                            inLine;
      if (text) scan.text = p + __builtin_ctz(text);
    }
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v)) & inLine;
    if ((high | carry) && scan.bytes != kUncheckedBytes) {
      const unsigned cont =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, contEnd))) & inLine;
      const unsigned lead = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
                                _mm_cmpgt_epi8(v, leadBelow), _mm_cmplt_epi8(v, leadEnd)))) &
                            inLine;
      // Every lead followed by a continuation byte inside the line, and
      // every continuation byte preceded by a lead.
      const unsigned expected = (lead << 1) | carry;
      const bool wellFormed =
          !(high & ~(cont | lead)) && (breaks ? expected == cont : (expected & 0xFFFFu) == cont);
      scan.bytes = wellFormed ? kTwoByteUtf8 : kUncheckedBytes;
      carry = lead >> 15;
    }
    if (breaks) {
      scan.breakAt = p + __builtin_ctz(breaks);
      return scan;
    }
    p += 16;
  }
  if (carry) scan.bytes = kUncheckedBytes;
#endif
  for (; p < end; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if ((c == '\r' || c == '\n') && p != start) {
      scan.breakAt = p;
      break;
    }
    if (!scan.text && c > ' ') scan.text = p;
    if (c & 0x80) scan.bytes = kUncheckedBytes;
  }
  return scan;
}

// The first double quote, backslash or 0 byte from p on. With `padded`, 16
// bytes may be read from every position up to that 0 byte.
const char* FindQuoteOrBackslash(const char* p, bool padded) {
#if defined(__SSE2__)
  if (padded) {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i zero = _mm_setzero_si128();
    for (;; p += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                       _mm_cmpeq_epi8(v, zero))));
      if (hits) return p + __builtin_ctz(hits);
    }
  }
#else
  (void)padded;
#endif
  while (*p && *p != '"' && *p != '\\') ++p;
  return p;
}

// Characters that end an unquoted word.
struct TWordEndTable {
  bool end[256] = {};
  constexpr TWordEndTable() {
    for (unsigned char c : {'\0', ' ', '\t', '\r', '\n', static_cast<char>(KwJoinChar)}) end[c] = true;
  }
};
constexpr TWordEndTable kWordEnd;

// The end of an unquoted word: its first 0 byte, blank, CR, LF or "+".
// With `padded`, as for FindQuoteOrBackslash.
const char* FindWordEnd(const char* p, bool padded) {
#if defined(__SSE2__)
  if (padded) {
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i join = _mm_set1_epi8(KwJoinChar);
    for (;;) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      // Every end byte is at most U+0020 or "+"; other control characters
      // among those are part of the word.
      const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
          _mm_cmpeq_epi8(_mm_min_epu8(v, blank), v), _mm_cmpeq_epi8(v, join))));
      if (!hits) {
        p += 16;
        continue;
      }
      p += __builtin_ctz(hits);
      if (kWordEnd.end[static_cast<unsigned char>(*p)]) return p;
      ++p;
    }
  }
#else
  (void)padded;
#endif
  while (!kWordEnd.end[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

void TrimUtf16(const QString& s, qsizetype& b, qsizetype& e) {
  b = 0;
  e = s.size();
  while (b < e && s[b].unicode() <= 0x20) ++b;
  while (e > b && s[e - 1].unicode() <= 0x20) --e;
}

QByteArray TrimmedUtf8(const QString& s) {
  qsizetype b, e;
  TrimUtf16(s, b, e);
  return s.mid(b, e - b).toUtf8();
}

// Whether the code page reads the bytes 1–127 as the same characters.
bool CodePageKeepsAscii(int32_t codePage) {
  char ascii[127];
  for (int i = 0; i < 127; ++i) ascii[i] = static_cast<char>(i + 1);
  const QString decoded = DecodeLegacyText(ascii, sizeof ascii, codePage);
  if (decoded.size() != 127) return false;
  for (int i = 0; i < 127; ++i)
    if (decoded[i].unicode() != i + 1) return false;
  return true;
}

// The message by key: the translation (made one line) or the default, with
// the placeholders filled.
std::string BuildLoadErrorMessage(const char* key, const char16_t* defaultText,
                                  const char* const* placeholders) {
  std::string text = WideToUtf8(defaultText);
  std::string translated;
  if (key && TranslatedLoadErrorText(key, text, &translated)) text = LinesToOneLine(translated);
  if (placeholders) text = ReplacePlaceholdersUtf8V(text.c_str(), placeholders);
  return text;
}

[[noreturn]] void OutOfMemory() {
  OutOfMemoryMsg(true);
  throw std::bad_alloc();  // not reached: the fatal message ends the program
}

}  // namespace

// ---------------------------------------------------------------------------
// TTextFileReader

TTextFileReader::TTextFileReader(bool allocateChunk) {
  if (allocateChunk) {
    Chunk = new char[ChunkSize];
    OwnsChunk = 1;
    ChunkCapacity = ChunkSize;
  }
}

TTextFileReader::~TTextFileReader() {
  if (OwnsStream) delete Stream;
  if (OwnsChunk) delete[] Chunk;
}

void TTextFileReader::ReadChunk() {
  Offset = 0;
  ChunkLength = 0;
  if (!Stream || !Chunk || ChunkCapacity <= 0) return;
  const int32_t got = Stream->ReadPartial(Chunk, ChunkCapacity);
  ChunkLength = got < 0 ? 0 : (got > ChunkCapacity ? ChunkCapacity : got);
  for (char* p = Chunk; (p = static_cast<char*>(std::memchr(p, 0, Chunk + ChunkLength - p)));)
    *p++ = ' ';
}

// ---------------------------------------------------------------------------
// TTextFileStack

TTextFileStack::TTextFileStack() = default;

TTextFileStack::~TTextFileStack() { Clear(); }

void TTextFileStack::Clear() {
  while (top_) CloseTopSource();
  errors_.reset();
  ansi_ = 0;
  namedSource_ = nullptr;
}

void TTextFileStack::PushSource(TTextFileReader* source) {
  source->Enclosing = top_;
  top_ = source;
}

void TTextFileStack::CloseTopSource() {
  TTextFileReader* source = top_;
  top_ = source->Enclosing;
  if (namedSource_ == source) namedSource_ = nullptr;
  delete source;
}

void TTextFileStack::EnsureErrorList() {
  if (errors_) return;
  try {
    errors_ = std::make_unique<QStringList>();
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
}

void TTextFileStack::OpenStream(TBaseIO* stream, const QString& fileName, bool ansi) {
  Clear();
  try {
    auto* source = new TTextFileReader(true);
    source->Stream = stream;
    source->OwnsStream = 0;
    source->Name = UStrToUtf8(fileName);
    PushSource(source);
    errors_ = std::make_unique<QStringList>();
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
  top_->ReadChunk();
  ansi_ = ansi ? 1 : 0;
  if (top_->ChunkLength >= 3) {
    bool hadBom = false;
    const char* after = SkipUtf8Bom(top_->Chunk, &hadBom);
    if (hadBom) {
      ansi_ = 0;
      top_->Offset = static_cast<int32_t>(after - top_->Chunk);
    }
  }
}

void TTextFileStack::OpenBuffer(char* buffer, int32_t length, const QString& name, bool ansi) {
  Clear();
  if (!buffer || length < 0) length = 0;
  try {
    auto* source = new TTextFileReader(false);
    source->Chunk = buffer;
    source->ChunkCapacity = length;
    source->ChunkLength = length;
    source->OwnsStream = 0;
    source->Name = UStrToUtf8(name);
    PushSource(source);
    errors_ = std::make_unique<QStringList>();
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
  ansi_ = ansi ? 1 : 0;
  for (char* p = buffer; length > 0 && (p = static_cast<char*>(std::memchr(p, 0, buffer + length - p)));)
    *p++ = ' ';
}

void TTextFileStack::ConvertLine(const char* bytes, size_t count, bool ascii) {
  if (ansi_) {
    if (LegacySchemesCodePage != asciiCodePage_ || asciiCodePage_ == 0) {
      asciiCodePage_ = LegacySchemesCodePage;
      asciiSafe_ = CodePageKeepsAscii(asciiCodePage_);
    }
    if (!(asciiSafe_ && (ascii || IsAscii(bytes, count)))) {
      SetLine(TrimmedUtf8(DecodeLegacyText(bytes, count, static_cast<int>(LegacySchemesCodePage))));
      return;
    }
  } else if (!ascii && !IsPlainUtf8(bytes, count)) {
    SetLine(TrimmedUtf8(QString::fromUtf8(bytes, static_cast<qsizetype>(count))));
    return;
  }
  // The conversion to UTF-16 and back would give these bytes unchanged.
  const char* b = bytes;
  const char* e = bytes + count;
  TrimRange(b, e);
  SetLine(b, static_cast<size_t>(e - b));
}

void TTextFileStack::SetLine(const char* bytes, size_t count) {
  if (line_.capacity() < count + kLinePadding) {
    // Every byte of the new buffer is written once, so that the block scans
    // that read past the line's end never read unset memory.
    line_.assign(count + kLinePadding, '\0');
    line_.assign(line_.capacity(), '\0');
  }
  line_.assign(bytes, count);
}

void TTextFileStack::SetLine(const QByteArray& bytes) {
  SetLine(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool TTextFileStack::Padded(const char* p) const {
  const auto offset = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(line_.data());
  return offset <= line_.size() && line_.capacity() - line_.size() >= kLinePadding;
}

void TTextFileStack::TakeSourceName() {
  if (namedSource_ == top_) return;
  namedSource_ = top_;
  sourceName_ = Utf8ToUStr(top_->Name);
}

bool TTextFileStack::ReadLine() {
  raw_.clear();
  if (!top_) {
    line_.clear();
    return false;
  }
  TTextFileReader* src = top_;
  for (;;) {
    const char* chunk = src->Chunk;
    const char* end = chunk + src->ChunkLength;
    const char* start = chunk + src->Offset;
    if (start < end) {
      const TLineScan scan = ScanLine(start, end);
      if (scan.breakAt < end) {
        const char* next = scan.breakAt;
        while (next < end && (*next == '\r' || *next == '\n')) ++next;
        src->Offset = static_cast<int32_t>(next - chunk);
        if (!raw_.empty()) {
          raw_.append(start, static_cast<size_t>(scan.breakAt - start));
          ConvertLine(raw_.data(), raw_.size(), false);
        } else if (!ansi_ && scan.bytes != kUncheckedBytes) {
          // Unchanged by the conversion to UTF-16 and back: only trimmed.
          const char* b = scan.text ? scan.text : scan.breakAt;
          const char* e = scan.breakAt;
          while (e > b && static_cast<unsigned char>(e[-1]) <= ' ') --e;
          SetLine(b, static_cast<size_t>(e - b));
        } else {
          ConvertLine(start, static_cast<size_t>(scan.breakAt - start), scan.bytes == kAsciiBytes);
        }
        TakeSourceName();
        return true;
      }
      raw_.append(start, static_cast<size_t>(end - start));
    }
    src->Offset = src->ChunkLength;
    // A full chunk: the line may go on in the next one. (An empty chunk is
    // always the end, also for an empty buffer whose capacity is 0.)
    if (src->ChunkLength > 0 && src->ChunkLength >= src->ChunkCapacity) {
      src->ReadChunk();
      continue;
    }
    ConvertLine(raw_.data(), raw_.size(), false);
    TakeSourceName();
    CloseTopSource();
    return true;
  }
}

bool TTextFileStack::NextLine(bool skipEmpty) {
  for (;;) {
    if (!ReadLine()) return false;
    if (line_.empty()) {
      if (skipEmpty) continue;
      return true;
    }
    if (commentSkipping_ && line_[0] == ';') continue;
    return true;
  }
}

void TTextFileStack::AppendWord(const char*& cursor, std::string& out) {
  const char* p = cursor ? cursor : line_.c_str();
  // Inside the current line, whose 0 byte ends it, blocks may be scanned.
  const bool padded = Padded(p);
  if (*p == '"') {
    const char* start = ++p;
    for (;;) {
      p = FindQuoteOrBackslash(p, padded);
      if (*p != '\\') break;  // the closing quote or the end of the line
      ++p;
      if (*p) ++p;  // the escaped character is part of the word
    }
    out.append(start, static_cast<size_t>(p - start));
    if (*p == '"') ++p;
  } else {
    const char* start = p;
    p = FindWordEnd(p, padded);
    out.append(start, static_cast<size_t>(p - start));
  }
  cursor = SkipBlanks(p);
}

std::string TTextFileStack::ReadWord(const char*& cursor) {
  std::string word;
  AppendWord(cursor, word);
  return word;
}

void TTextFileStack::SkipWord(const char*& cursor) {
  const char* p = cursor ? cursor : line_.c_str();
  p = SkipBlanks(p);
  p = FindWordEnd(p, Padded(p));
  cursor = SkipBlanks(p);
}

void TTextFileStack::ReadValueInto(const char*& cursor, std::string& value) {
  const char* p = cursor ? cursor : line_.c_str();
  const char first0 = *p;
  if (first0 != '"' && first0 != KwJoinChar && !IsBlank(first0)) {
    // The common case: one unquoted word (or nothing at the line's end).
    const char* end = first0 ? FindWordEnd(p, Padded(p)) : p;
    value.assign(p, static_cast<size_t>(end - p));
    if (first0) cursor = SkipBlanks(end);
    return;
  }
  value.clear();
  bool quoted = false;
  bool first = true;
  for (;;) {
    if (*p == KwJoinChar && p[1] == '\0') {
      // The value continues on the next line.
      if (!NextLine(true)) {
        cursor = line_.c_str();
        return;
      }
      p = line_.c_str();
      if (*p == KwJoinChar) ++p;
    } else if (*p == KwJoinChar) {
      ++p;
    }
    p = SkipBlanks(p);
    if (quoted && *p != '"') break;
    if (first) {
      quoted = *p == '"';
      first = false;
    }
    AppendWord(p, value);
    p = SkipBlanks(p);
    if (!(quoted && (*p == KwJoinChar || *p == '"'))) break;
  }
  cursor = p;
}

std::string TTextFileStack::ReadValue(const char*& cursor) {
  std::string value;
  ReadValueInto(cursor, value);
  return value;
}

void TTextFileStack::ReadValue(const char*& cursor, std::string& value) {
  ReadValueInto(cursor, value);
}

bool TTextFileStack::ReadInt(const char*& cursor, int32_t* value) {
  ReadValueInto(cursor, scratch_);
  const std::string& v = scratch_;
  if (v.empty() || !(IsAsciiDigit(v[0]) || v[0] == '-' || v[0] == '+')) return false;
  if (value) *value = LeadingDecimalInt32(std::string_view(v));
  return true;
}

bool TTextFileStack::ReadDouble(const char*& cursor, double* value, bool degreesAllowed) {
  ReadValueInto(cursor, scratch_);
  bool degrees = false;
  if (degreesAllowed && scratch_.size() == 2 && MatchTextKeyword(scratch_.c_str(), Kw_gr)) {
    ReadValueInto(cursor, scratch_);
    degrees = true;
  }
  const std::string& v = scratch_;
  if (v.empty() || !(IsAsciiDigit(v[0]) || v[0] == '-' || v[0] == '+')) return false;
  double d = CTextToDouble(v.c_str());
  if (degrees) d = d * kPi / 180.0;
  if (value) *value = d;
  return true;
}

bool TTextFileStack::ReadColor(const char*& cursor, uint32_t* color) {
  ReadValueInto(cursor, scratch_);
  std::string& v = scratch_;
  for (char& c : v)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (!v.empty() && IsAsciiDigit(v[0])) {
    // Unsigned, saturating at 32 bits: the writers emit colours as unsigned
    // decimals, so values above 0x7FFFFFFF must read back unchanged.
    uint64_t n = 0;
    for (const char* p = v.c_str(); IsAsciiDigit(*p); ++p) {
      n = n * 10 + static_cast<uint64_t>(*p - '0');
      if (n > 0xFFFFFFFFull) n = 0xFFFFFFFFull;
    }
    if (color) *color = static_cast<uint32_t>(n);
    return true;
  }
  if (v != Kw_rgb) return false;
  int32_t red = 0, green = 0, blue = 0;
  if (!ReadInt(cursor, &red) || !ReadInt(cursor, &green) || !ReadInt(cursor, &blue)) return false;
  if (color)
    *color = static_cast<uint32_t>(red) + static_cast<uint32_t>(green) * 256u +
             static_cast<uint32_t>(blue) * 65536u;
  return true;
}

void TTextFileStack::AddError(const std::string& text) {
  EnsureErrorList();
  const qsizetype before = errors_->size();
  if (before > MaxErrors) return;
  if (text.find('\n') == std::string::npos) {
    errors_->append(Utf8ToUStr(text));
  } else {
    bool firstLine = true;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const char* b = text.data() + start;
      const char* e = text.data() + end;
      TrimRange(b, e);
      if (b < e) {
        std::string entry = firstLine ? std::string() : std::string(" ... ");
        entry.append(b, static_cast<size_t>(e - b));
        errors_->append(Utf8ToUStr(entry));
        firstLine = false;
      }
      start = end + 1;
    }
  }
  // The closing note follows the error that takes the list past the limit
  // (also when that error added several entries at once), and comes once:
  // after it nothing more is added.
  if (errors_->size() > MaxErrors && before <= MaxErrors)
    errors_->append(Utf8ToUStr(BuildLoadErrorMessage("TooManyErrors", kTooManyErrorsDefault,
                                                     nullptr)));
}

void TTextFileStack::ErrorFV(const char* key, const char16_t* defaultText,
                             const char* const* placeholders) {
  AddError(BuildLoadErrorMessage(key, defaultText, placeholders));
}

void TTextFileStack::SyntaxError(const char* prefix) {
  const bool prefixed = prefix && *prefix;
  std::string text = BuildLoadErrorMessage(
      prefixed ? "PrefixedSyntaxError" : "SyntaxError",
      prefixed ? kPrefixedSyntaxErrorDefault : kSyntaxErrorDefault, nullptr);
  text = ReplacePlaceholdersUtf8(text.c_str(), "%PREFIX", prefixed ? prefix : "", "%TEXT",
                                 line_.c_str());
  AddError(LinesToOneLine(text));
}

bool TTextFileStack::HasErrors() const { return errors_ && !errors_->isEmpty(); }

bool TTextFileStack::ShowErrors() {
  if (!HasErrors()) return false;
  MainFormServices()->ShowErrorList(*errors_);
  return true;
}

void AddLoadErrorFV(QStringList* list, const char* key, const char16_t* defaultText,
                    const char* const* placeholders) {
  if (!list) return;
  list->append(Utf8ToUStr(BuildLoadErrorMessage(key, defaultText, placeholders)));
}
