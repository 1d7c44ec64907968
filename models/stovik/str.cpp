/*
 * Makes, edits and parses reference-counted text records. A function that returns a record hands
 * the caller one reference, which ends in StrRelease or goes to a holder through Adopt. The
 * holder's edits put a new record in place instead of writing into the old one, so other holders
 * of a shared record keep their text. A Length of 0 makes StrLength measure the text, so a buffer
 * from StrAlloc must be filled before it is read.
 */
#include "str.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace stovik {

// Formatting passes made so far (the tests watch the local-buffer rule).
int StrFormatPasses = 0;

namespace {

constexpr int kLocalFormatBuffer = 80;

TStrData* MakeOwnedStrRecord(char* text, int length) {
  auto* record = new TStrData{text, 1, length, false};
  return record;
}

int MeasuredLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// vsnprintf uses up its argument list, so it gets a copy and the caller can pass args again for a
// second pass. The result is the length the full text needs without its zero, even when size cut
// it short, or negative on failure.
int FormatIntoBuffer(char* buffer, int size, const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  ++StrFormatPasses;
  const int length = std::vsnprintf(buffer, static_cast<size_t>(size), format, copy);
  va_end(copy);
  return length;
}

// strchr also finds the closing zero of set, so without the test for 0 the skipping loops would
// run past the end of their text.
bool CharInSet(char c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; }

}  // namespace

const char* StrText(const TStrData* record) { return record && record->Text ? record->Text : ""; }

int StrLength(const TStrData* record) {
  if (!record) return 0;
  return record->Length > 0 ? record->Length : MeasuredLength(record->Text);
}

TStrData* StrNew(const char* text) {
  if (!text || !*text) return nullptr;
  return StrNewN(text, MeasuredLength(text));
}

// Points at the caller's characters without copying them, so they must outlive the last reference.
// Borrowed keeps StrRelease from deleting them.
TStrData* StrWrap(const char* text) {
  if (!text || !*text) return nullptr;
  return new TStrData{const_cast<char*>(text), 1, 0, true};
}

// Copies up to n characters but stops at a zero: "abc" with n = 10 gives length 3. Unlike StrNew
// it makes a record for an empty text too, which StrDup relies on when it reads copy->Text.
TStrData* StrNewN(const char* text, int n) {
  const int length = StrLenN(text, n);
  char* copy = new char[length + 1];
  if (length) std::memcpy(copy, text, static_cast<size_t>(length));
  copy[length] = 0;
  return MakeOwnedStrRecord(copy, length);
}

TStrData* StrNewNOrNone(const char* text, int n) {
  if (!text || !*text || n == 0) return nullptr;
  return StrNewN(text, n);
}

// Gives room for n characters plus the zero at text[n]. The characters before it are
// uninitialised, and with Length 0 a call to StrLength scans them, so the caller must write them
// first.
TStrData* StrAlloc(int n, char** buffer) {
  char* text = new char[n + 1];
  text[n] = 0;
  if (buffer) *buffer = text;
  return MakeOwnedStrRecord(text, 0);
}

TStrData* StrAllocOrNone(int n, char** buffer) {
  if (n == 0) {
    if (buffer) *buffer = nullptr;
    return nullptr;
  }
  return StrAlloc(n, buffer);
}

TStrData* StrDup(const TStrData* record, char** buffer) {
  TStrData* copy = StrNewN(StrText(record), StrLength(record));
  if (buffer) *buffer = copy->Text;
  return copy;
}

TStrData* StrDupOrNone(const TStrData* record, char** buffer) {
  if (!record) {
    if (buffer) *buffer = nullptr;
    return nullptr;
  }
  return StrDup(record, buffer);
}

// The count is a plain int, so sharing one record between threads needs outside locking.
TStrData* StrShare(TStrData* record) {
  if (record) ++record->Refs;
  return record;
}

void StrRelease(TStrData* record) {
  if (!record) return;
  if (record->Refs > 1) {
    --record->Refs;
    return;
  }
  if (!record->Borrowed) delete[] record->Text;
  delete record;
}

TStrData* StrConcat(const char* a, const char* b) {
  const bool hasA = a && *a, hasB = b && *b;
  if (!hasA) return StrNew(b);
  if (!hasB) return StrNew(a);
  const int la = MeasuredLength(a), lb = MeasuredLength(b);
  char* text = new char[la + lb + 1];
  std::memcpy(text, a, static_cast<size_t>(la));
  std::memcpy(text + la, b, static_cast<size_t>(lb) + 1);
  return MakeOwnedStrRecord(text, la + lb);
}

// n limits b, which may run on beyond it, so the closing zero is written by hand and not copied
// from b.
TStrData* StrConcatN(const char* a, const char* b, int n) {
  if (!b || !*b || n == 0) return StrNew(a);
  if (!a || !*a) return StrNewN(b, n);
  const int la = MeasuredLength(a), lb = StrLenN(b, n);
  char* text = new char[la + lb + 1];
  std::memcpy(text, a, static_cast<size_t>(la));
  std::memcpy(text + la, b, static_cast<size_t>(lb));
  text[la + lb] = 0;
  return MakeOwnedStrRecord(text, la + lb);
}

TStrData* StrConcatPrefixN(const char* a, int n, const char* b) {
  if (!a || !*a || n == 0) return StrNew(b);
  if (!b || !*b) return StrNewN(a, n);
  const int la = StrLenN(a, n), lb = MeasuredLength(b);
  char* text = new char[la + lb + 1];
  std::memcpy(text, a, static_cast<size_t>(la));
  std::memcpy(text + la, b, static_cast<size_t>(lb) + 1);
  return MakeOwnedStrRecord(text, la + lb);
}

int StrLenN(const char* text, int n) {
  if (!text || n <= 0) return 0;
  int length = 0;
  while (length < n && text[length]) ++length;
  return length;
}

char* StrCopyRaw(const char* text, int* length, int extra) {
  if (!text || !*text) {
    if (length) *length = 0;
    return nullptr;
  }
  const int n = MeasuredLength(text);
  char* copy = new char[n + 1 + (extra > 0 ? extra : 0)];
  std::memcpy(copy, text, static_cast<size_t>(n) + 1);
  if (length) *length = n;
  return copy;
}

// ------------------------------------------------------------------ holder

TStr& TStr::operator=(const TStr& other) {
  if (this != &other) Adopt(StrShare(other.Data));
  return *this;
}

TStr& TStr::operator=(TStr&& other) noexcept {
  if (this != &other) {
    StrRelease(Data);
    Data = other.Data;
    other.Data = nullptr;
  }
  return *this;
}

// Takes the reference without raising the count. To adopt the record already held, the caller must
// bring an additional reference, as StrTrimStr does through StrShare; otherwise the release below
// could free the record just stored.
void TStr::Adopt(TStrData* record) {
  TStrData* old = Data;
  Data = record;
  StrRelease(old);
}

// text may lie inside the held text, because the joined copy exists before Adopt releases the old
// record.
void TStr::Append(const char* text) {
  Adopt(Data ? StrConcat(Text(), text) : StrNew(text));
}

void TStr::AppendNonEmpty(const char* text) {
  if (text && *text) Append(text);
}

void TStr::AppendN(const char* text, int n) {
  if (!text || !*text || n == 0) return;
  Adopt(Data ? StrConcatN(Text(), text, n) : StrNewN(text, n));
}

void TStr::Prepend(const char* text) {
  if (!text || !*text) return;
  Adopt(Data ? StrConcat(text, Text()) : StrNew(text));
}

void TStr::PrependN(const char* text, int n) {
  if (!text || !*text || n == 0) return;
  Adopt(Data ? StrConcatPrefixN(text, n, Text()) : StrNewN(text, n));
}

// The held record is released first, so format and args must not refer to its text. A null format,
// a formatting error and an empty result all return null and leave the holder empty.
const char* TStr::VFormat(const char* format, va_list args) {
  Adopt(nullptr);
  if (!format) return nullptr;
  char local[kLocalFormatBuffer];
  const int length = FormatIntoBuffer(local, kLocalFormatBuffer, format, args);
  if (length < 0) return nullptr;
  // A result of 79 characters fits the local buffer with its zero; one of 80 needs a second pass
  // into a heap buffer of the measured size.
  if (length < kLocalFormatBuffer) {
    Adopt(StrNew(local));
  } else {
    char* buffer = nullptr;
    TStrData* record = StrAlloc(length + 1, &buffer);
    const int second = FormatIntoBuffer(buffer, length + 1, format, args);
    if (second < 0 || second >= length + 1) {
      StrRelease(record);
      return nullptr;
    }
    buffer[second] = 0;
    record->Length = second;
    Adopt(record);
  }
  return Data ? Data->Text : nullptr;
}

// The present text stays until the new one is complete, so args may refer to it, and a formatting
// error leaves it unchanged.
const char* TStr::VAppendFormat(const char* format, va_list args) {
  if (!format) return Data ? Data->Text : nullptr;
  char local[kLocalFormatBuffer];
  const int length = FormatIntoBuffer(local, kLocalFormatBuffer, format, args);
  if (length < 0) return Data ? Data->Text : nullptr;
  if (length < kLocalFormatBuffer) {
    if (length > 0) Append(local);
  } else {
    const int present = Length();
    char* buffer = nullptr;
    // With 10 characters present and 100 to add, the new text starts at offset 10 and may use 101
    // bytes, its zero included.
    TStrData* record = StrAlloc(present + length + 1, &buffer);
    if (present) std::memcpy(buffer, Text(), static_cast<size_t>(present));
    const int second = FormatIntoBuffer(buffer + present, length + 1, format, args);
    if (second < 0 || second >= length + 1) {
      StrRelease(record);
    } else {
      buffer[present + second] = 0;
      record->Length = present + second;
      Adopt(record);
    }
  }
  return Data ? Data->Text : nullptr;
}

const char* TStr::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const char* result = VFormat(format, args);
  va_end(args);
  return result;
}

const char* TStr::AppendFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const char* result = VAppendFormat(format, args);
  va_end(args);
  return result;
}

TStr TStr::FormatNew(const char* format, ...) {
  TStr made;
  va_list args;
  va_start(args, format);
  try {
    made.VFormat(format, args);
  } catch (...) {
    va_end(args);
    throw;  // the holder releases its record on the way out
  }
  va_end(args);
  return made;
}

// Drops the present text instead of resizing it. Length stays 0 until the caller sets it, as Join
// does once the buffer is filled.
char* TStr::SetLength(int n) {
  if (n <= 0) {
    Adopt(nullptr);
    return nullptr;
  }
  char* buffer = nullptr;
  Adopt(StrAlloc(n, &buffer));
  return buffer;
}

// ------------------------------------------------------------ text routines

TStrData* StrReadLine(const char** cursor) {
  // An empty line and the end of the text both give none, so the caller must test *cursor before
  // the call, as TStrList::SetLines does.
  const char* start = *cursor;
  const char* p = start;
  while (*p && *p != '\n' && *p != '\r') ++p;
  TStrData* line = StrNewNOrNone(start, static_cast<int>(p - start));
  // A line feed and a carriage return side by side are one break in either order, but two line
  // feeds enclose an empty line.
  if (*p == '\n') {
    ++p;
    if (*p == '\r') ++p;
  } else if (*p == '\r') {
    ++p;
    if (*p == '\n') ++p;
  }
  *cursor = p;
  return line;
}

TStrData* StrTrim(const char* text, const char* set) {
  if (!text || !*text) return nullptr;
  if (!set) set = "\n\r \t";
  const char* begin = text;
  while (CharInSet(*begin, set)) ++begin;
  if (!*begin) return nullptr;
  const char* end = begin + std::strlen(begin);
  while (end > begin && CharInSet(end[-1], set)) --end;
  return StrNewN(begin, static_cast<int>(end - begin));
}

// The caller gets a reference of its own to release and keeps the one it had to record. When
// nothing is trimmed, the same record is shared.
TStrData* StrTrimStr(TStrData* record, const char* set) {
  if (!record) return nullptr;
  if (!set) set = "\n\r \t";
  const char* text = StrText(record);
  const int length = StrLength(record);
  int begin = 0, end = length;
  while (begin < end && CharInSet(text[begin], set)) ++begin;
  if (begin == end) return nullptr;
  while (end > begin && CharInSet(text[end - 1], set)) --end;
  if (begin == 0 && end == length) return StrShare(record);
  return StrNewN(text + begin, end - begin);
}

// Splits at the first match: "a=b=c" at "=" gives "a" and "b=c". Without a match, left gets the
// whole text and right none.
bool StrSplitAt(const char* text, const char* pattern, TStr& left, TStr& right, bool trim) {
  const char* found = (text && *text && pattern && *pattern) ? std::strstr(text, pattern) : nullptr;
  if (!found) {
    TStr whole(StrNew(text));
    if (trim) whole.Adopt(StrTrimStr(whole.Data, nullptr));
    left = std::move(whole);
    right.Adopt(nullptr);
    return false;
  }
  // Both parts are built before left and right change, since text may belong to either of them.
  TStr before(StrNewNOrNone(text, static_cast<int>(found - text)));
  TStr after(StrNew(found + std::strlen(pattern)));
  if (trim) {
    before.Adopt(StrTrimStr(before.Data, nullptr));
    after.Adopt(StrTrimStr(after.Data, nullptr));
  }
  left = std::move(before);
  right = std::move(after);
  return true;
}

// Each match moves the text before it and the replacement into accumulator, and the search goes on
// in the rest, so replacements are not searched again. "a-b-c" with "-" to "+" builds "a+", then
// "a+b+", and the final join adds "c".
TStrData* StrReplace(TStrData* record, const char* pattern, const char* replacement, bool all) {
  if (!pattern || !*pattern || !record) return StrShare(record);
  TStr accumulator;
  TStr current(StrShare(record));
  bool found;
  do {
    TStr left, right;
    found = StrSplitAt(current.Text(), pattern, left, right, false);
    if (!found) break;
    accumulator.AppendNonEmpty(left.Text());
    if (replacement && *replacement) accumulator.Append(replacement);
    current = std::move(right);
  } while (all);
  return StrConcat(accumulator.Text(), current.Text());
}

// Reads one token and moves the cursor past it and its separator. atEnd turns true on the call
// that finds nothing left, not with the last token. By default "a,,b" gives "a", none and "b",
// while a trailing comma adds no token. The cursor must not point into result's text, which is
// released first.
void StrNextToken(TStr& result, const char** cursor, bool* atEnd, const char* quotes,
                  const char* separators, const char* skip) {
  if (!quotes) quotes = "\"";
  if (!separators) separators = " \t,;";
  if (!skip) skip = " \t";
  result.Adopt(nullptr);
  const char* p = *cursor;
  while (*skip && CharInSet(*p, skip)) ++p;
  if (!*p) {
    if (atEnd) *atEnd = true;
    *cursor = p;
    return;
  }
  if (atEnd) *atEnd = false;
  const char c = *p;
  if (CharInSet(c, quotes)) {
    ++p;
    TStr token;
    for (;;) {
      const char* run = p;
      while (*p && *p != c) ++p;
      token.AppendN(run, static_cast<int>(p - run));
      if (!*p) {  // no closing quote: the token ends with the text
        result = std::move(token);
        *cursor = p;
        return;
      }
      // p stands on a quote here, so p[1] is at worst the closing zero. The quoted text "a""b"
      // becomes a"b.
      if (p[1] == c) {  // a doubled quote stands for one
        token.AppendN(p, 1);
        p += 2;
        continue;
      }
      ++p;  // the closing quote
      if (*p) ++p;  // and the separator after it
      break;
    }
    result = std::move(token);
  } else {
    const char* start = p;
    while (*p && !CharInSet(*p, separators)) ++p;
    result.Adopt(StrNewNOrNone(start, static_cast<int>(p - start)));
    if (*p) ++p;
  }
  while (*skip && CharInSet(*p, skip)) ++p;
  *cursor = p;
}

// An n of 0 or less compares the whole prefix. An n beyond the prefix takes in its closing zero,
// so "abc" does not start with "ab" when n = 5.
bool StrStartsWith(const char* text, const char* prefix, int n) {
  if (!text) text = "";
  if (!prefix) prefix = "";
  if (n <= 0) n = static_cast<int>(std::strlen(prefix));
  return std::strncmp(text, prefix, static_cast<size_t>(n)) == 0;
}

// Sorts empty texts last, where strcmp would put them first, and treats null and "" as equal.
int StrCompare(const char* a, const char* b) {
  const bool bEmpty = !b || !*b;
  if (!a) return bEmpty ? 0 : 1;
  if (bEmpty) return *a ? -1 : 0;
  if (!*a) return 1;
  return std::strcmp(a, b);
}

bool SameOptText(const char* a, const char* b) {
  const bool aEmpty = !a || !*a, bEmpty = !b || !*b;
  if (aEmpty || bEmpty) return aEmpty && bEmpty;
  return std::strcmp(a, b) == 0;
}

}  // namespace stovik
