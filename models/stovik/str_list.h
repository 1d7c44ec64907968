#pragma once
// Lists of texts: a shared list record of cells (each holding one text
// record or none) and a one-pointer holder that copies a shared record
// before it changes it.

#include "number_arrays.h"
#include "str.h"

namespace stovik {

struct TStrCell {
  TStrData* Str = nullptr;
};

struct TStrListData {
  TStrCell** Cells = nullptr;
  int Count = 0;
  int Capacity = 0;
  int Refs = 1;

  void Clear();
  void Assign(const TStrListData& other);
  void Reserve(int n);
  TStrCell* Cell(int n, bool create);
  void ClearAt(int n);
  void SetAt(int n, const char* text);
  void SetAtIf(int n, const char* text, bool flag);
  TStrCell* InsertCell(int n, bool create);
  void DeleteAt(int n);
  void AppendList(const TStrListData& other);
  // The text of entry n ("" for an empty or missing entry).
  const char* TextAt(int n) const;
  TStrData* RecordAt(int n) const;
};

TStrListData* ListNew();
TStrListData* ListCopy(const TStrListData* list);
TStrListData* ListShare(TStrListData* list);
void ListRelease(TStrListData* list);

class TStrList {
 public:
  TStrList() = default;
  TStrList(const TStrList& other) : Data(ListShare(other.Data)) {}
  TStrList& operator=(const TStrList& other);
  ~TStrList() { ListRelease(Data); }

  int Count() const { return Data ? Data->Count : 0; }
  const char* TextAt(int n) const { return Data ? Data->TextAt(n) : ""; }

  void Unique(bool create);
  int IndexOf(const char* text, bool* found) const;
  int IndexOf(const TStrData* record, bool* found) const;
  void AppendList(const TStrList& other);
  void SetLines(const char* text, bool skipEmpty);
  void SetTokens(const char* text, const char* separators, const char* quotes, const char* skip);
  // Appends the texts of a null-terminated sequence.
  void SetFromArray(bool trim, ...);
  void SetFromArrayV(bool trim, const char* const* items);

  TStrListData* Data = nullptr;
};

TStr Join(const TStrList& list, const char* separator, int separatorLength);
TStr JoinQuoted(const TStrList& list, char separatorChar, char quoteChar, const char* extraChars);
TStr IntsToText(const TIntegerArray& ints, char separatorChar);
void TextToInts(TIntegerArray& ints, const char* text, const char* separators);

}  // namespace stovik
