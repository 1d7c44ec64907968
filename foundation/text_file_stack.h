#pragma once
// The one line-and-word reader of every keyword text format. It turns a
// stream or a memory buffer into a sequence of trimmed UTF-8 lines (CR LF, LF
// or CR line ends; a UTF-8 byte-order mark, or else legacy 8-bit text in the
// code page LegacySchemesCodePage), skips comment lines, and reads words,
// values, integers, reals and colours at a cursor inside the current line.
// It also collects the problems found while loading into a load-error list
// that the caller shows once after the load.
//
// A cursor is a pointer into the current line that the caller keeps between
// calls; a null cursor stands for the start of the current line. Reading a
// new line (also inside ReadValue, which may continue a value on the next
// line) makes older cursors invalid.

#include <QString>
#include <QStringList>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TBaseIO;

// Scans of the current line that the reader inlines into its callers.
namespace text_file_scan {

// The reader holds every line where LinePadding readable bytes follow its
// 0 byte, so that block scans of it need no bounds tests: they stop at that 0.
inline constexpr size_t LinePadding = 16;
// Bytes that end an unquoted word: 0, blank, tab, CR, LF and "+"; those
// that start one: any other but the double quote. (All lie below 64.)
inline constexpr uint64_t WordEndBits = uint64_t{1} | uint64_t{1} << '\t' |
                                        uint64_t{1} << '\n' | uint64_t{1} << '\r' |
                                        uint64_t{1} << ' ' | uint64_t{1} << '+';
inline constexpr uint64_t BlankBits =
    uint64_t{1} << '\t' | uint64_t{1} << '\n' | uint64_t{1} << '\r' | uint64_t{1} << ' ';
inline bool StartsWord(unsigned char c) {
  return c >= 64 || !(((WordEndBits | uint64_t{1} << '"') >> c) & 1);
}
inline const char* SkipBlanksInLine(const char* p) {
  while (static_cast<unsigned char>(*p) <= ' ' && ((BlankBits >> static_cast<unsigned char>(*p)) & 1))
    ++p;
  return p;
}
// The end of an unquoted word that starts at p inside the current line.
inline const char* WordEndInLine(const char* p) {
#if defined(__SSE2__)
  for (;; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Candidates: bytes up to U+0020 and "+"; other control characters
    // among them are part of the word. The line's 0 byte ends the search.
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(' ')), v);
    unsigned hits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(low, _mm_cmpeq_epi8(v, _mm_set1_epi8('+')))));
    for (; hits; hits &= hits - 1) {
      const int k = __builtin_ctz(hits);
      if ((WordEndBits >> static_cast<unsigned char>(p[k])) & 1) return p + k;
    }
  }
#else
  while (static_cast<unsigned char>(*p) >= 64 ||
         !((WordEndBits >> static_cast<unsigned char>(*p)) & 1))
    ++p;
  return p;
#endif
}
}  // namespace text_file_scan

// One open text source: a stream read in chunks, or a caller's buffer.
class TTextFileReader {
 public:
  static constexpr int32_t ChunkSize = 10240;
  // Bytes after an owned chunk: a line break that ends every line search
  // (ReadChunk puts it there), and room for the search to read a block.
  static constexpr int32_t ChunkPadding = 16;

  // With `allocateChunk` the source owns a chunk buffer of ChunkSize bytes.
  explicit TTextFileReader(bool allocateChunk);
  ~TTextFileReader();  // deletes an owned stream and frees an owned chunk
  TTextFileReader(const TTextFileReader&) = delete;
  TTextFileReader& operator=(const TTextFileReader&) = delete;

  // Fills the chunk from the stream (a source without a stream gets length
  // 0), blanks its 0 bytes and sets the offset to 0; an owned chunk gets the
  // line break after its bytes.
  void ReadChunk();

  TBaseIO* Stream = nullptr;
  TTextFileReader* Enclosing = nullptr;  // the source to return to at the end
  uint8_t OwnsStream = 1;
  uint8_t OwnsChunk = 0;
  char* Chunk = nullptr;
  int32_t ChunkLength = 0;
  int32_t Offset = 0;
  int32_t ChunkCapacity = 0;
  QString Name;  // the file's name as the program holds it (bytes kept)
};

class TTextFileStack {
 public:
  static constexpr int32_t MaxErrors = 600;

  TTextFileStack();
  ~TTextFileStack();  // Clear
  TTextFileStack(const TTextFileStack&) = delete;
  TTextFileStack& operator=(const TTextFileStack&) = delete;

  // Reads `stream` (which stays the caller's and must outlive the reading).
  // `ansi` asks for legacy 8-bit text; a UTF-8 byte-order mark at the start
  // overrides it and is skipped.
  void OpenStream(TBaseIO* stream, const QString& fileName, bool ansi);
  // Reads the caller's buffer in place (its 0 bytes are blanked); no
  // byte-order mark test.
  void OpenBuffer(char* buffer, int32_t length, const QString& name, bool ansi);
  // Closes every source and deletes the error list; the ANSI flag goes off.
  void Clear();

  // The next line (trimmed UTF-8) into Line(); false at the end of the text.
  // A text that ends with a line break, and an empty text, end with one
  // empty line.
  bool ReadLine();
  // Reads lines until one is accepted: empty lines are skipped when asked,
  // comment lines (first character ";") while comment skipping is on.
  bool NextLine(bool skipEmpty);

  // One word, or the inside of a double-quoted string (escapes kept); the
  // cursor moves past it and the blanks after it.
  std::string ReadWord(const char*& cursor);
  // The same as a view into the current line (valid until the next read).
  std::string_view ReadWordView(const char*& cursor) {
    // Inline for the common case: one unquoted word inside the line.
    const char* p = cursor ? cursor : lineChars_;
    const auto offset = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(lineChars_);
    if (offset >= lineSize_ || !text_file_scan::StartsWord(static_cast<unsigned char>(*p)))
      return OtherWordView(cursor, p);
    const char* end = text_file_scan::WordEndInLine(p);
    cursor = text_file_scan::SkipBlanksInLine(end);
    return {p, static_cast<size_t>(end - p)};
  }
  // One value: a word, or quoted pieces joined by "+" or side by side,
  // continued on the next lines after a "+" at a line's end. Escapes kept.
  std::string ReadValue(const char*& cursor);
  // The same into `value`, which keeps its capacity from value to value.
  void ReadValue(const char*& cursor, std::string& value) {
    const std::string_view view = ReadValueView(cursor);
    // clear and append: within the capacity a plain copy, where assign
    // takes the general replace path (overlap tests) for every value.
    value.clear();
    value.append(view.data(), view.size());
  }
  // The same without a copy where none is needed: a view into the current
  // line when the value is one piece (a word, or one quoted string), else
  // into a buffer of the stack. Valid until the next read of any kind.
  std::string_view ReadValueView(const char*& cursor) {
    // Inline for the common case: one unquoted word inside the line.
    const char* p = cursor ? cursor : lineChars_;
    const auto offset = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(lineChars_);
    if (offset >= lineSize_ || !text_file_scan::StartsWord(static_cast<unsigned char>(*p)))
      return OtherValueView(cursor, p);
    const char* end = text_file_scan::WordEndInLine(p);
    cursor = text_file_scan::SkipBlanksInLine(end);
    return {p, static_cast<size_t>(end - p)};
  }
  // Moves the cursor past one word (quotes are not special) and its blanks.
  void SkipWord(const char*& cursor);
  // Value readers: false (the out value untouched) for a value of the wrong
  // form. Integers saturate at 32 bits.
  bool ReadInt(const char*& cursor, int32_t* value);
  // With `degreesAllowed`, the value "gr" followed by a number reads that
  // number as degrees and gives radians.
  // The number may carry an exponent with a sign ("9.99e+32", "1E-7").
  bool ReadDouble(const char*& cursor, double* value, bool degreesAllowed);
  // ReadDouble for a value its caller bounds: also false (the out value
  // untouched) for a number that is not finite or lies outside
  // [lowest, highest] (in radians when read as degrees).
  bool ReadDoubleIn(const char*& cursor, double* value, double lowest, double highest,
                    bool degreesAllowed = false);
  // ReadDoubleIn for a value that only needs to be finite.
  bool ReadFiniteDouble(const char*& cursor, double* value, bool degreesAllowed = false) {
    return ReadDoubleIn(cursor, value, -std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::max(), degreesAllowed);
  }
  // A decimal colour number (unsigned 32-bit, so every colour the writers
  // emit reads back) or "rgb" red green blue.
  bool ReadColor(const char*& cursor, uint32_t* color);

  // Appends a load error (a text of several lines gives one entry per
  // non-empty line, the later ones as " ... line"); at most 600 entries and
  // then the note "* Слишком много ошибок".
  void AddError(const std::string& text);
  // A message of group "LoadErrors" by key (translated when interface texts
  // are in use) with its placeholders filled; list: name, value, …, null.
  void ErrorFV(const char* key, const char16_t* defaultText, const char* const* placeholders);
  template <class... TPairs>
  void ErrorF(const char* key, const char16_t* defaultText, TPairs... pairs) {
    const char* list[] = {static_cast<const char*>(pairs)..., nullptr};
    ErrorFV(key, defaultText, list);
  }
  // "Ошибка синтаксиса: "<line>"" or "<prefix>: ошибка синтаксиса: "<line>"".
  void SyntaxError(const char* prefix = nullptr);
  bool HasErrors() const;
  // Shows the errors in the error-list window; false when there are none.
  bool ShowErrors();

  // The current line. The string is made when asked for (most readers only
  // need LineChars): ask again after each read rather than keep the
  // reference.
  const std::string& Line() const;
  // The same, 0-terminated; valid until the next read.
  const char* LineChars() const { return lineChars_; }
  const QString& SourceName() const { return sourceName_; }
  bool AnsiFlag() const { return ansi_ != 0; }
  void SetCommentSkipping(bool on) { commentSkipping_ = on ? 1 : 0; }
  // Null until an open or the first error.
  const QStringList* ErrorList() const { return errors_.get(); }
  // The number of lines read since the last open (the current line's
  // number in a single source), and the line each error entry was added at.
  int32_t LineNumber() const { return lineNumber_; }
  const std::vector<int32_t>& ErrorLineNumbers() const { return errorLines_; }
  // Text read as UTF-8 (no ANSI flag) whose bytes are not UTF-8: the number
  // of the first such line, 0 while there is none. The bytes that do not
  // decode read as U+FFFD, so what was read differs from the file.
  int32_t FirstNonUtf8Line() const { return firstNonUtf8Line_; }
  // ErrorFV as if `line` were the current line.
  void ErrorFVAtLine(int32_t line, const char* key, const char16_t* defaultText,
                     const char* const* placeholders);

 private:
  void PushSource(TTextFileReader* source);
  // ReadLine: the common case, else ReadLineAcross (the general case: the
  // end of a chunk or of the text, a caller's buffer).
  bool ReadOneLine();
  bool ReadLineAcross();
  // Takes the line [start, breakAt) of `src`, trimmed to [b, e): kept in
  // place, copied or converted.
  void TakeLine(TTextFileReader* src, const char* start, const char* breakAt, const char* b,
                const char* e, bool ascii);
  void KeepLineInChunk(char* chunk, const char* b, const char* e);
  void CloseTopSource();
  // Whether the conversion to UTF-16 and back keeps the bytes (the ANSI flag
  // decides which conversion); `ascii`: they are known to be below 0x80.
  bool KeepsBytes(const char* bytes, size_t count, bool ascii);
  // The line from bytes, converted and trimmed.
  void ConvertLine(const char* bytes, size_t count, bool ascii);
  // The line as a copy of bytes.
  void SetLine(const char* bytes, size_t count);
  void SetLine(const QByteArray& bytes);
  // The end of the current line when p lies in it, else null.
  const char* ScanEnd(const char* p) const {
    const auto offset = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(lineChars_);
    return offset <= lineSize_ ? lineChars_ + lineSize_ : nullptr;
  }
  void AppendWord(const char*& cursor, std::string& out);
  // Appends an exponent's "+" and digits that ended the word of `number`
  // at the cursor (ReadDouble).
  void TakeExponentSign(const char*& cursor, std::string& number);
  // ReadValueView for a value that is not one unquoted word of the current
  // line; p: where it starts.
  std::string_view OtherValueView(const char*& cursor, const char* p);
  // A value of several pieces, or continued on the next lines.
  void JoinValue(const char*& cursor, std::string& value);
  // Appends the pieces of a value from p on (after a first quoted piece
  // when `quoted`); gives the cursor after them.
  const char* JoinPieces(const char* p, std::string& value, bool quoted);
  void TakeSourceName();
  void EnsureErrorList();
  // ReadWordView for a word that is not one unquoted word of the current
  // line; p: where it starts.
  std::string_view OtherWordView(const char*& cursor, const char* p);

  TTextFileReader* top_ = nullptr;
  std::string raw_;
  // The current line: in an owned chunk where its bytes are kept as they
  // are, else in lineBuf_; line_ holds a copy once Line() asks for it.
  mutable std::string line_;
  std::unique_ptr<char[]> lineBuf_;
  size_t lineBufSize_ = 0;
  const char* lineChars_;
  size_t lineSize_ = 0;
  bool lineInChunk_ = false;
  mutable bool lineCopied_ = true;  // line_ holds the line
  uint8_t ansi_ = 0;
  QString sourceName_;
  std::unique_ptr<QStringList> errors_;
  uint8_t commentSkipping_ = 1;
  std::string scratch_;  // the value the typed readers read
  std::string joined_;   // a value of several pieces, for ReadValueView
  const TTextFileReader* namedSource_ = nullptr;
  int32_t asciiCodePage_ = 0;  // the last code page tested for plain ASCII
  bool asciiSafe_ = false;     // whether it reads ASCII bytes as themselves
  int32_t lineNumber_ = 0;
  int32_t firstNonUtf8Line_ = 0;
  std::vector<int32_t> errorLines_;
};

// Builds a load-error message as TTextFileStack::ErrorF does and appends it
// to `list` as one entry, with no limit. A null list does nothing.
void AddLoadErrorFV(QStringList* list, const char* key, const char16_t* defaultText,
                    const char* const* placeholders);
template <class... TPairs>
void AddLoadErrorF(QStringList* list, const char* key, const char16_t* defaultText,
                   TPairs... pairs) {
  const char* items[] = {static_cast<const char*>(pairs)..., nullptr};
  AddLoadErrorFV(list, key, defaultText, items);
}
