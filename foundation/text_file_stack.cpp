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

// The first CR or LF in [p, end), or end. `ascii` goes false when a byte of
// 0x80 or above comes before it, so that plain ASCII lines (most lines of
// every format) need no further check.
const char* FindLineBreak(const char* p, const char* end, bool& ascii) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned breaks = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
    const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
    if (breaks) {
      const int k = __builtin_ctz(breaks);
      if (high & ((1u << k) - 1)) ascii = false;
      return p + k;
    }
    if (high) ascii = false;
    p += 16;
  }
#endif
  for (; p < end; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\r' || c == '\n') return p;
    if (c & 0x80) ascii = false;
  }
  return end;
}

// The first double quote, backslash or 0 byte from p on. Blocks are read
// only below `blockEnd`, up to which the text is known to have no 0 byte.
const char* FindQuoteOrBackslash(const char* p, const char* blockEnd) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  while (blockEnd - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned hits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash))));
    if (hits) return p + __builtin_ctz(hits);
    p += 16;
  }
#else
  (void)blockEnd;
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

void TrimUtf16(const QString& s, qsizetype& b, qsizetype& e) {
  b = 0;
  e = s.size();
  while (b < e && s[b].unicode() <= 0x20) ++b;
  while (e > b && s[e - 1].unicode() <= 0x20) --e;
}

void AppendTrimmedUtf16(std::string& out, const QString& s) {
  qsizetype b, e;
  TrimUtf16(s, b, e);
  const QByteArray bytes = s.mid(b, e - b).toUtf8();
  out.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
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
      AppendTrimmedUtf16(
          line_, DecodeLegacyText(bytes, count, static_cast<int>(LegacySchemesCodePage)));
      return;
    }
  } else if (!ascii && !IsPlainUtf8(bytes, count)) {
    AppendTrimmedUtf16(line_, QString::fromUtf8(bytes, static_cast<qsizetype>(count)));
    return;
  }
  // The conversion to UTF-16 and back would give these bytes unchanged.
  const char* b = bytes;
  const char* e = bytes + count;
  TrimRange(b, e);
  line_.assign(b, static_cast<size_t>(e - b));
}

void TTextFileStack::TakeSourceName() {
  if (namedSource_ == top_) return;
  namedSource_ = top_;
  sourceName_ = Utf8ToUStr(top_->Name);
}

bool TTextFileStack::ReadLine() {
  line_.clear();
  raw_.clear();
  if (!top_) return false;
  TTextFileReader* src = top_;
  for (;;) {
    const char* chunk = src->Chunk;
    const int32_t length = src->ChunkLength;
    const int32_t offset = src->Offset;
    // A CR or LF after the offset (one at the offset itself goes into the
    // line and disappears with the trimming).
    bool ascii = offset >= length || !(static_cast<unsigned char>(chunk[offset]) & 0x80);
    const char* found =
        offset + 1 < length ? FindLineBreak(chunk + offset + 1, chunk + length, ascii) : chunk + length;
    if (found < chunk + length) {
      const char* next = found;
      while (next < chunk + length && (*next == '\r' || *next == '\n')) ++next;
      src->Offset = static_cast<int32_t>(next - chunk);
      if (raw_.empty()) {
        ConvertLine(chunk + offset, static_cast<size_t>(found - (chunk + offset)), ascii);
      } else {
        raw_.append(chunk + offset, static_cast<size_t>(found - (chunk + offset)));
        ConvertLine(raw_.data(), raw_.size(), false);
      }
      TakeSourceName();
      return true;
    }
    if (offset < length) raw_.append(chunk + offset, static_cast<size_t>(length - offset));
    src->Offset = length;
    // A full chunk: the line may go on in the next one. (An empty chunk is
    // always the end, also for an empty buffer whose capacity is 0.)
    if (length > 0 && length >= src->ChunkCapacity) {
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
  if (*p == '"') {
    const char* start = ++p;
    // The current line has no 0 byte before its end, so a cursor inside it
    // may be scanned in blocks up to that end.
    const char* lineEnd = line_.data() + line_.size();
    const bool inLine = p >= line_.data() && p <= lineEnd;
    for (;;) {
      p = inLine ? FindQuoteOrBackslash(p, lineEnd) : FindQuoteOrBackslash(p, p);
      if (*p != '\\') break;  // the closing quote or the end of the line
      ++p;
      if (*p) ++p;  // the escaped character is part of the word
    }
    out.append(start, static_cast<size_t>(p - start));
    if (*p == '"') ++p;
  } else {
    const char* start = p;
    while (!kWordEnd.end[static_cast<unsigned char>(*p)]) ++p;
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
  while (!kWordEnd.end[static_cast<unsigned char>(*p)]) ++p;
  cursor = SkipBlanks(p);
}

void TTextFileStack::ReadValueInto(const char*& cursor, std::string& value) {
  value.clear();
  const char* p = cursor ? cursor : line_.c_str();
  if (!*p) return;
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
