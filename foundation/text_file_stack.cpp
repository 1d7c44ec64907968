#include "foundation/text_file_stack.h"

#include <QByteArrayView>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <new>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/double_text.h"
#include "foundation/leading_decimal.h"
#include "foundation/line_breaks.h"
#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "foundation/shell_services.h"
#include "foundation/text_keywords.h"
#include "foundation/utf_codec.h"
#include "platform/legacy_codepage.h"

namespace {

constexpr int32_t kMessageTextKind = 2;

constexpr char16_t kTooManyErrorsDefault[] = u"* Слишком много ошибок";
constexpr char16_t kSyntaxErrorDefault[] = u"Ошибка синтаксиса: \"%TEXT\"";
constexpr char16_t kPrefixedSyntaxErrorDefault[] = u"%PREFIX: ошибка синтаксиса: \"%TEXT\"";

// The translation of a message of group "LoadErrors" when interface texts
// are in use (a language is chosen); false keeps the built-in default.
bool TranslatedLoadErrorText(const char* key, const char16_t* defaultText, std::string* text) {
  if (CurrentInterfaceLanguage.IsEmpty() ||
      (CurrentInterfaceLanguage.RawUtf8().empty() && CurrentInterfaceLanguage.RawUnicode().isEmpty()))
    return false;
  *text = MessageServices()->Text("LoadErrors", key, kMessageTextKind, defaultText);
  return true;
}

// Blank, tab, CR and LF, tested with one bit mask.
constexpr uint64_t kBlankBits = uint64_t{1} << ' ' | uint64_t{1} << '\t' | uint64_t{1} << '\r' |
                                uint64_t{1} << '\n';
inline bool IsBlank(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= ' ' && ((kBlankBits >> u) & 1);
}
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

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
bool IsPlainUtf8Bytewise(const char* text, size_t n) {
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

// Characters that end an unquoted word.
struct TWordEndTable {
  bool end[256] = {};
  constexpr TWordEndTable() {
    for (unsigned char c : {'\0', ' ', '\t', '\r', '\n', static_cast<char>(KwJoinChar)}) end[c] = true;
  }
};
constexpr TWordEndTable kWordEnd;

// Characters that start an unquoted value: not the end of a word, nor a
// double quote.
struct TWordStartTable {
  bool start[256] = {};
  constexpr TWordStartTable() {
    for (int c = 0; c < 256; ++c) start[c] = !TWordEndTable().end[c] && c != '"';
  }
};
constexpr TWordStartTable kWordStart;

#if defined(__SSE2__)
inline unsigned Bits(__m128i flags) { return static_cast<unsigned>(_mm_movemask_epi8(flags)); }
inline __m128i Equal(__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }
inline __m128i Load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

#endif

// The same, taking runs of ASCII and of two-byte characters (Cyrillic
// text) 16 bytes at a time; anything else goes to the bytewise test.
bool IsPlainUtf8(const char* text, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  unsigned carry = 0;  // the previous block ended with a two-byte lead
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load16(text + i);
    const unsigned high = Bits(v);
    if (!(high | carry)) continue;
    // Signed bytes: continuation bytes 80–BF lie below C0, two-byte leads
    // C2–DF between C1 and E0.
    const unsigned cont = Bits(_mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(0xC0))));
    const unsigned lead = Bits(_mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(0xC1))),
                                             _mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(0xE0)))));
    // Every lead followed by a continuation byte and every continuation
    // byte preceded by a lead; otherwise the bytewise test decides from
    // the start of this block's first character.
    if ((high & ~(cont | lead)) || (((lead << 1) | carry) & 0xFFFFu) != cont) break;
    carry = lead >> 15;
  }
  i -= carry;
#endif
  return IsPlainUtf8Bytewise(text + i, n - i);
}

#if defined(__SSE2__)
// TrimRange for a line inside an owned chunk, the leading bytes 16 at a
// time: the chunk's padding makes a block read at any place before the
// line's end safe.
inline void TrimLineInChunk(const char*& b, const char*& e) {
  while (b < e) {
    const __m128i v = Load16(b);
    const unsigned above = ~Bits(_mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(' ')), v)) & 0xFFFFu;
    if (above) {
      b += __builtin_ctz(above);
      break;
    }
    b += 16;
  }
  if (b >= e) {
    b = e;
    return;
  }
  while (static_cast<unsigned char>(e[-1]) <= ' ') --e;  // stops at *b, above ' '
}
#else
inline void TrimLineInChunk(const char*& b, const char*& e) { TrimRange(b, e); }
#endif

// The end of the line that starts at `start`: the first CR or LF after its
// first byte (one at `start` itself goes into the line and disappears with
// the trimming), or `end`. `ascii` tells whether the bytes before it are
// all below 0x80. With `Sentinel`, a line break at `end` and 15 readable
// bytes after it let the search run without bounds tests. `next`, when
// given, receives where the run of breaks that starts there ends if the same
// block shows it (that place may lie past `end`), else stays as it is.
template <bool Sentinel>
inline const char* FindLineEnd(const char* start, const char* end, bool& ascii,
                               const char** next = nullptr) {
  unsigned high = static_cast<unsigned char>(*start) & 0x80u;
  const char* p = start + 1;
#if defined(__SSE2__)
  while (Sentinel || end - p >= 16) {
    const __m128i v = Load16(p);
    const unsigned breaks = Bits(_mm_or_si128(Equal(v, '\r'), Equal(v, '\n')));
    if (breaks) {
      const int k = __builtin_ctz(breaks);
      ascii = !(high | (Bits(v) & ((1u << k) - 1)));
      if (next) {
        const int run = __builtin_ctz(~(breaks >> k));  // at most 16 - k
        if (k + run < 16) *next = p + k + run;
      }
      return p + k;
    }
    high |= Bits(v);
    p += 16;
  }
#endif
  for (; p < end; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\r' || c == '\n') break;
    high |= c & 0x80u;
  }
  ascii = !high;
  return p < end ? p : end;
}

// Block scans of the current line: LinePadding readable bytes follow its 0
// byte, so a block read at any place up to that byte stays inside the buffer.
// A null `end` stands for a text outside the line, read byte by byte.

// The end of the inside of a double-quoted string that starts at p: the
// closing quote or the 0 byte, whichever comes first outside an escape (a
// backslash makes the byte after it part of the string, except the 0).
inline const char* FindStringEnd(const char* p, const char* end) {
#if defined(__SSE2__)
  if (end) {
    for (;;) {
      const __m128i v = Load16(p);
      unsigned stops = Bits(_mm_or_si128(Equal(v, '"'), Equal(v, '\0')));
      unsigned escapes = Bits(Equal(v, '\\'));
      const char* next = p + 16;
      // The escapes of this block taken without reading it again.
      while (stops | escapes) {
        const int k = __builtin_ctz(stops | escapes);
        if (!((escapes >> k) & 1)) return p + k;
        const char* escaped = p + k + 1;
        if (!*escaped) return escaped;
        if (k >= 14) {
          next = escaped + 1;
          break;
        }
        const unsigned done = (4u << k) - 1;  // the backslash and the byte after it
        stops &= ~done;
        escapes &= ~done;
      }
      p = next;
    }
  }
#else
  (void)end;
#endif
  for (;;) {
    while (*p && *p != '"' && *p != '\\') ++p;
    if (*p != '\\') return p;
    ++p;
    if (*p) ++p;
  }
}

// The end of an unquoted word: its first 0 byte, blank, CR, LF or "+".
inline const char* FindWordEnd(const char* p, const char* end) {
  if (end) return text_file_scan::WordEndInLine(p);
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
  if (key && TranslatedLoadErrorText(key, defaultText, &translated))
    text = LinesToOneLine(translated);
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
    // The padding after the chunk holds a line break that ends every line
    // search, and lets the search read a block past it; zeroed, so that
    // nothing unset is ever read.
    Chunk = new char[ChunkSize + ChunkPadding]();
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
  // A line break after the bytes ends every line search in an owned chunk.
  if (OwnsChunk) Chunk[ChunkLength] = '\n';
}

// ---------------------------------------------------------------------------
// TTextFileStack

static_assert(TTextFileReader::ChunkPadding >= static_cast<int32_t>(text_file_scan::LinePadding),
              "a line kept in its chunk needs the scan padding after it");

namespace {
// The empty line before the first read, with the padding every line has.
const char kEmptyLine[text_file_scan::LinePadding + 1] = {};
}  // namespace

TTextFileStack::TTextFileStack() : lineChars_(kEmptyLine) {}

TTextFileStack::~TTextFileStack() { Clear(); }

void TTextFileStack::Clear() {
  while (top_) CloseTopSource();
  errors_.reset();
  errorLines_.clear();
  lineNumber_ = 0;
  firstNonUtf8Line_ = 0;
  ansi_ = 0;
  namedSource_ = nullptr;
}

void TTextFileStack::PushSource(TTextFileReader* source) {
  source->Enclosing = top_;
  top_ = source;
}

void TTextFileStack::CloseTopSource() {
  TTextFileReader* source = top_;
  // The current line stays readable after its chunk goes.
  if (lineInChunk_ && lineChars_ >= source->Chunk && lineChars_ <= source->Chunk + source->ChunkLength)
    SetLine(lineChars_, lineSize_);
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
    source->Name = fileName;
    PushSource(source);
    errors_ = std::make_unique<QStringList>();
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
  top_->ReadChunk();
  // A pipe may hand out a byte-order mark in pieces: the first three bytes
  // are gathered before it is looked for.
  TTextFileReader* source = top_;
  while (source->Stream && source->ChunkLength > 0 && source->ChunkLength < 3) {
    char* at = source->Chunk + source->ChunkLength;
    const int32_t got = source->Stream->ReadPartial(at, 3 - source->ChunkLength);
    if (got <= 0) break;
    for (int32_t k = 0; k < got; ++k)
      if (!at[k]) at[k] = ' ';
    source->ChunkLength += got;
    source->Chunk[source->ChunkLength] = '\n';
  }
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
    source->Name = name;
    PushSource(source);
    errors_ = std::make_unique<QStringList>();
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
  ansi_ = ansi ? 1 : 0;
  for (char* p = buffer; length > 0 && (p = static_cast<char*>(std::memchr(p, 0, buffer + length - p)));)
    *p++ = ' ';
}

bool TTextFileStack::KeepsBytes(const char* bytes, size_t count, bool ascii) {
  if (ansi_) {
    if (LegacySchemesCodePage != asciiCodePage_ || asciiCodePage_ == 0) {
      asciiCodePage_ = LegacySchemesCodePage;
      asciiSafe_ = CodePageKeepsAscii(asciiCodePage_);
    }
    return asciiSafe_ && (ascii || IsAscii(bytes, count));
  }
  return ascii || IsPlainUtf8(bytes, count);
}

void TTextFileStack::ConvertLine(const char* bytes, size_t count, bool ascii) {
  if (!KeepsBytes(bytes, count, ascii)) {
    // The line is read before it is counted.
    if (!ansi_ && firstNonUtf8Line_ == 0 &&
        !QByteArrayView(bytes, static_cast<qsizetype>(count)).isValidUtf8())
      firstNonUtf8Line_ = lineNumber_ + 1;
    SetLine(TrimmedUtf8(ansi_ ? DecodeLegacyText(bytes, count, static_cast<int>(LegacySchemesCodePage))
                              : QString::fromUtf8(bytes, static_cast<qsizetype>(count))));
    return;
  }
  // The conversion to UTF-16 and back would give these bytes unchanged.
  const char* b = bytes;
  const char* e = bytes + count;
  TrimRange(b, e);
  SetLine(b, static_cast<size_t>(e - b));
}

void TTextFileStack::SetLine(const char* bytes, size_t count) {
  // Zeroed padding after the 0 byte: block scans read it.
  const size_t need = count + 1 + text_file_scan::LinePadding;
  if (need > lineBufSize_) {
    const size_t size = std::max({need, lineBufSize_ * 2, size_t{256}});
    std::unique_ptr<char[]> grown(new char[size]());
    if (count) std::memmove(grown.get(), bytes, count);
    lineBuf_ = std::move(grown);
    lineBufSize_ = size;
  } else if (count) {
    std::memmove(lineBuf_.get(), bytes, count);
  }
  std::memset(lineBuf_.get() + count, 0, 1 + text_file_scan::LinePadding);
  lineChars_ = lineBuf_.get();
  lineSize_ = count;
  lineInChunk_ = false;
  lineCopied_ = false;
}

void TTextFileStack::SetLine(const QByteArray& bytes) {
  SetLine(bytes.constData(), static_cast<size_t>(bytes.size()));
}

const std::string& TTextFileStack::Line() const {
  if (!lineCopied_) {
    line_.assign(lineChars_, lineSize_);
    lineCopied_ = true;
  }
  return line_;
}

void TTextFileStack::TakeSourceName() {
  namedSource_ = top_;
  sourceName_ = top_->Name;
}

namespace {

// Past a line break and any run of breaks after it (CR LF most often).
inline const char* PastBreaks(const char* breakAt, const char* end) {
  const char* next = breakAt + 1;
  while (next < end && (*next == '\r' || *next == '\n')) ++next;
  return next;
}

}  // namespace

inline void TTextFileStack::KeepLineInChunk(char* chunk, const char* b, const char* e) {
  // Unchanged by the conversion to UTF-16 and back, the line stays where it
  // is, ended by a 0 in place of the blank or line break after it (the
  // chunk is ours and that byte is read already).
  chunk[e - chunk] = '\0';
  lineChars_ = b;
  lineSize_ = static_cast<size_t>(e - b);
  lineInChunk_ = true;
  lineCopied_ = false;
}

void TTextFileStack::TakeLine(TTextFileReader* src, const char* start, const char* breakAt,
                              const char* b, const char* e, bool ascii) {
  // Trimmed before the test: the bytes trimmed away are ASCII and change
  // nothing in its result.
  if (!(ascii && !ansi_) && !KeepsBytes(b, static_cast<size_t>(e - b), ascii))
    ConvertLine(start, static_cast<size_t>(breakAt - start), false);
  else if (src->OwnsChunk)
    KeepLineInChunk(src->Chunk, b, e);
  else
    SetLine(b, static_cast<size_t>(e - b));
}

__attribute__((always_inline)) inline bool TTextFileStack::ReadOneLine() {
  // The common case, kept small: a line that ends inside an owned chunk.
  TTextFileReader* src = top_;
  if (src && src->OwnsChunk && src->Offset < src->ChunkLength) {
    char* chunk = src->Chunk;
    const char* end = chunk + src->ChunkLength;
    const char* start = chunk + src->Offset;
    bool ascii;
    const char* next = nullptr;
    const char* breakAt = FindLineEnd<true>(start, end, ascii, &next);
    if (breakAt < end) {
      // The run of breaks as the search saw it, bounded by the chunk's end.
      if (!next)
        next = PastBreaks(breakAt, end);
      else if (next > end)
        next = end;
      src->Offset = static_cast<int32_t>(next - chunk);
      const char* b = start;
      const char* e = breakAt;
      TrimLineInChunk(b, e);
      if (ascii && !ansi_)
        KeepLineInChunk(chunk, b, e);
      else
        TakeLine(src, start, breakAt, b, e, ascii);
      if (namedSource_ != top_) TakeSourceName();
      return true;
    }
  }
  return ReadLineAcross();
}

bool TTextFileStack::ReadLineAcross() {
  raw_.clear();
  if (!top_) {
    SetLine(nullptr, 0);
    return false;
  }
  TTextFileReader* src = top_;
  for (;;) {
    char* chunk = src->Chunk;
    const char* end = chunk + src->ChunkLength;
    const char* start = chunk + src->Offset;
    if (start < end) {
      bool ascii = true;
      // A line begun in the previous chunk ends at a break that opens this
      // one (the search below passes over a line's first byte).
      const char* breakAt = !raw_.empty() && (*start == '\r' || *start == '\n') ? start
                            : src->OwnsChunk ? FindLineEnd<true>(start, end, ascii)
                                             : FindLineEnd<false>(start, end, ascii);
      if (breakAt < end) {
        src->Offset = static_cast<int32_t>(PastBreaks(breakAt, end) - chunk);
        if (!raw_.empty()) {
          raw_.append(start, static_cast<size_t>(breakAt - start));
          ConvertLine(raw_.data(), raw_.size(), false);
        } else {
          const char* b = start;
          const char* e = breakAt;
          TrimRange(b, e);
          TakeLine(src, start, breakAt, b, e, ascii);
        }
        if (namedSource_ != top_) TakeSourceName();
        return true;
      }
      raw_.append(start, static_cast<size_t>(end - start));
    }
    src->Offset = src->ChunkLength;
    // A stream goes on until a read brings nothing: a pipe may deliver less
    // than a chunk before its end. A buffer ends with its bytes.
    if (src->Stream && src->OwnsChunk && src->ChunkLength > 0) {
      src->ReadChunk();
      continue;
    }
    ConvertLine(raw_.data(), raw_.size(), false);
    if (namedSource_ != top_) TakeSourceName();
    CloseTopSource();
    return true;
  }
}

bool TTextFileStack::ReadLine() {
  if (!ReadOneLine()) return false;
  ++lineNumber_;
  return true;
}

bool TTextFileStack::NextLine(bool skipEmpty) {
  for (;;) {
    if (!ReadOneLine()) return false;
    ++lineNumber_;
    if (!lineSize_) {
      if (skipEmpty) continue;
      return true;
    }
    if (commentSkipping_ && lineChars_[0] == ';') continue;
    return true;
  }
}

void TTextFileStack::AppendWord(const char*& cursor, std::string& out) {
  const char* p = cursor ? cursor : lineChars_;
  const char* lineEnd = ScanEnd(p);
  if (*p == '"') {
    const char* start = ++p;
    p = FindStringEnd(p, lineEnd);
    out.append(start, static_cast<size_t>(p - start));
    if (*p == '"') ++p;
  } else {
    const char* start = p;
    p = FindWordEnd(p, lineEnd);
    out.append(start, static_cast<size_t>(p - start));
  }
  cursor = SkipBlanks(p);
}

std::string_view TTextFileStack::OtherWordView(const char*& cursor, const char* p) {
  const char* lineEnd = ScanEnd(p);
  std::string_view word;
  if (*p == '"') {
    const char* start = ++p;
    p = FindStringEnd(p, lineEnd);
    word = std::string_view(start, static_cast<size_t>(p - start));
    if (*p == '"') ++p;
  } else {
    const char* start = p;
    p = FindWordEnd(p, lineEnd);
    word = std::string_view(start, static_cast<size_t>(p - start));
  }
  cursor = SkipBlanks(p);
  return word;
}

std::string TTextFileStack::ReadWord(const char*& cursor) {
  // The same word as AppendWord takes, made in one construction.
  return std::string(ReadWordView(cursor));
}

void TTextFileStack::SkipWord(const char*& cursor) {
  const char* p = cursor ? cursor : lineChars_;
  p = SkipBlanks(p);
  cursor = SkipBlanks(FindWordEnd(p, ScanEnd(p)));
}

std::string_view TTextFileStack::OtherValueView(const char*& cursor, const char* p) {
  if (kWordStart.start[static_cast<unsigned char>(*p)]) {
    // One unquoted word of a text outside the current line.
    const char* end = FindWordEnd(p, ScanEnd(p));
    cursor = SkipBlanks(end);
    return {p, static_cast<size_t>(end - p)};
  }
  const char first = *p;
  if (!first) return {};  // nothing at the line's end: the cursor stays
  if (first == '"') {
    // One quoted string that no other piece follows.
    const char* lineEnd = ScanEnd(p);
    const char* start = p + 1;
    const char* q = start;
    q = FindStringEnd(q, lineEnd);
    const char* after = SkipBlanks(*q == '"' ? q + 1 : q);
    if (*after != KwJoinChar && *after != '"') {
      cursor = after;
      return {start, static_cast<size_t>(q - start)};
    }
    // More pieces follow this first one.
    joined_.assign(start, static_cast<size_t>(q - start));
    cursor = JoinPieces(after, joined_, true);
    return joined_;
  }
  JoinValue(cursor, joined_);
  return joined_;
}

void TTextFileStack::JoinValue(const char*& cursor, std::string& value) {
  value.clear();
  const char* p = cursor ? cursor : lineChars_;
  if (!*p) return;
  cursor = JoinPieces(p, value, false);
}

const char* TTextFileStack::JoinPieces(const char* p, std::string& value, bool quoted) {
  bool first = !quoted;
  for (;;) {
    if (*p == KwJoinChar && p[1] == '\0') {
      // The value continues on the next line.
      if (!NextLine(true)) return lineChars_;
      p = lineChars_;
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
  return p;
}

std::string TTextFileStack::ReadValue(const char*& cursor) {
  const std::string_view view = ReadValueView(cursor);
  return std::string(view);
}

bool TTextFileStack::ReadInt(const char*& cursor, int32_t* value) {
  // The common case in one pass: up to nine digits (after a minus) inside
  // the line, ended by what ends a word, which makes them the whole value.
  const char* p = cursor ? cursor : lineChars_;
  if (reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(lineChars_) < lineSize_) {
    const bool minus = *p == '-';
    const char* q = p + (minus ? 1 : 0);
    if (IsDigitChar(*q)) {
      const char* last = q + 9;
      uint32_t n = 0;
      do {
        n = n * 10 + static_cast<uint32_t>(*q - '0');
        ++q;
      } while (q < last && IsDigitChar(*q));
      const auto stop = static_cast<unsigned char>(*q);
      if (stop < 64 && ((text_file_scan::WordEndBits >> stop) & 1)) {
        cursor = text_file_scan::SkipBlanksInLine(q);
        if (value) *value = minus ? -static_cast<int32_t>(n) : static_cast<int32_t>(n);
        return true;
      }
    }
  }
  // Else the general rule, on the value where it lies: no copy.
  const std::string_view v = ReadValueView(cursor);
  if (v.empty() || !(IsDigitChar(v[0]) || v[0] == '-' || v[0] == '+')) return false;
  if (value) *value = LeadingDecimalInt32(v);
  return true;
}

bool TTextFileStack::ReadDouble(const char*& cursor, double* value, bool degreesAllowed) {
  ReadValue(cursor, scratch_);
  bool degrees = false;
  if (degreesAllowed && scratch_.size() == 2 && MatchTextKeyword(scratch_.c_str(), Kw_gr)) {
    ReadValue(cursor, scratch_);
    degrees = true;
  }
  const std::string& v = scratch_;
  if (v.empty() || !(IsDigitChar(v[0]) || v[0] == '-' || v[0] == '+')) return false;
  TakeExponentSign(cursor, scratch_);
  double d = CTextToDouble(v.c_str());
  if (degrees) d = d * std::numbers::pi / 180.0;
  if (value) *value = d;
  return true;
}

bool TTextFileStack::ReadDoubleIn(const char*& cursor, double* value, double lowest,
                                  double highest, bool degreesAllowed) {
  double d = 0;
  if (!ReadDouble(cursor, &d, degreesAllowed)) return false;
  // NaN fails both comparisons.
  if (!(d >= lowest && d <= highest) || !std::isfinite(d)) return false;
  if (value) *value = d;
  return true;
}

void TTextFileStack::TakeExponentSign(const char*& cursor, std::string& number) {
  // "9.99e+32" reads as the word "9.99e" with the cursor on the "+" right
  // behind it (a "+" ends an unquoted word): the sign and its digits belong
  // to the number. A "+" after a blank, or one without digits, stays.
  const char last = number.back();
  if ((last != 'e' && last != 'E') || !cursor) return;
  const auto offset =
      reinterpret_cast<uintptr_t>(cursor) - reinterpret_cast<uintptr_t>(lineChars_);
  if (offset == 0 || offset >= lineSize_ || *cursor != KwJoinChar || cursor[-1] != last ||
      !IsDigitChar(cursor[1]))
    return;
  const char* end = text_file_scan::WordEndInLine(cursor + 1);
  number.append(cursor, static_cast<size_t>(end - cursor));
  cursor = text_file_scan::SkipBlanksInLine(end);
}

bool TTextFileStack::ReadColor(const char*& cursor, uint32_t* color) {
  ReadValue(cursor, scratch_);
  std::string& v = scratch_;
  for (char& c : v) c = AsciiLower(c);
  if (!v.empty() && IsDigitChar(v[0])) {
    // Unsigned, saturating at 32 bits: the writers emit colours as unsigned
    // decimals, so values above 0x7FFFFFFF must read back unchanged.
    uint64_t n = 0;
    for (const char* p = v.c_str(); IsDigitChar(*p); ++p) {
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
  errorLines_.resize(static_cast<size_t>(errors_->size()), lineNumber_);
}

void TTextFileStack::ErrorFVAtLine(int32_t line, const char* key, const char16_t* defaultText,
                                   const char* const* placeholders) {
  const int32_t current = lineNumber_;
  lineNumber_ = line;
  ErrorFV(key, defaultText, placeholders);
  lineNumber_ = current;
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
                                 lineChars_);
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
