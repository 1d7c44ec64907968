#pragma once
// The library's own text type: a shared, reference-counted record and a
// one-pointer holder. A missing record is the empty text everywhere; the
// functions that make records from a text give none for an empty one.

#include <cstdarg>
#include <cstddef>

namespace stovik {

struct TStrData {
  char* Text;
  int Refs;
  int Length;  // 0: not known yet, measure Text
  bool Borrowed;
};

// The text of a record ("" for none) and its length.
const char* StrText(const TStrData* record);
int StrLength(const TStrData* record);

TStrData* StrNew(const char* text);
TStrData* StrWrap(const char* text);
TStrData* StrNewN(const char* text, int n);
TStrData* StrNewNOrNone(const char* text, int n);
TStrData* StrAlloc(int n, char** buffer);
TStrData* StrAllocOrNone(int n, char** buffer);
TStrData* StrDup(const TStrData* record, char** buffer);
TStrData* StrDupOrNone(const TStrData* record, char** buffer);
TStrData* StrShare(TStrData* record);
void StrRelease(TStrData* record);
TStrData* StrConcat(const char* a, const char* b);
TStrData* StrConcatN(const char* a, const char* b, int n);
TStrData* StrConcatPrefixN(const char* a, int n, const char* b);
int StrLenN(const char* text, int n);
// A plain copy (free with delete[]) with `extra` spare bytes after the zero.
char* StrCopyRaw(const char* text, int* length, int extra);

class TStr {
 public:
  TStr() = default;
  explicit TStr(TStrData* adopted) : Data(adopted) {}
  TStr(const TStr& other) : Data(StrShare(other.Data)) {}
  TStr(TStr&& other) noexcept : Data(other.Data) { other.Data = nullptr; }
  TStr& operator=(const TStr& other);
  TStr& operator=(TStr&& other) noexcept;
  ~TStr() { StrRelease(Data); }

  // Takes over `record` (one reference), releasing the present one.
  void Adopt(TStrData* record);
  const char* Text() const { return StrText(Data); }
  int Length() const { return StrLength(Data); }
  bool Empty() const { return Data == nullptr; }

  void Append(const char* text);
  void AppendNonEmpty(const char* text);
  void AppendN(const char* text, int n);
  void Prepend(const char* text);
  void PrependN(const char* text, int n);
  const char* Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  const char* AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  const char* VFormat(const char* format, va_list args);
  const char* VAppendFormat(const char* format, va_list args);
  static TStr FormatNew(const char* format, ...) __attribute__((format(printf, 1, 2)));
  char* SetLength(int n);

  TStrData* Data = nullptr;
};

TStrData* StrReadLine(const char** cursor);
TStrData* StrTrim(const char* text, const char* set);
TStrData* StrTrimStr(TStrData* record, const char* set);
bool StrSplitAt(const char* text, const char* pattern, TStr& left, TStr& right, bool trim);
TStrData* StrReplace(TStrData* record, const char* pattern, const char* replacement, bool all);
// Null quotes, separators or skip take the defaults; an empty skip skips
// nothing.
void StrNextToken(TStr& result, const char** cursor, bool* atEnd, const char* quotes,
                  const char* separators, const char* skip);
bool StrStartsWith(const char* text, const char* prefix, int n);
int StrCompare(const char* a, const char* b);
bool SameOptText(const char* a, const char* b);

}  // namespace stovik
