/*
 * Keeps lists of texts as arrays of cell pointers, where a null cell is an empty entry that still
 * holds its position. Copying a holder shares the list record; the record's own methods change it
 * in place, so the holder calls Unique before using them. Copied lists get their own cells but
 * share the text records. Lines and tokens are written over the old entries from index 0 and
 * leftovers are then deleted, while the joining functions measure the result first and fill a
 * buffer of that size.
 */
#include "str_list.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace stovik {

namespace {

constexpr int kMaxListSlots = 0x1FC00000;

void FreeStrCell(TStrCell* cell) {
  if (!cell) return;
  StrRelease(cell->Str);
  delete cell;
}

// Runs a filling routine; when an error passes through, the record being
// filled is released and the holder left empty.
template <typename Fill>
void FillReleasingOnError(TStrListData*& data, Fill fill) {
  try {
    fill();
  } catch (...) {
    ListRelease(data);
    data = nullptr;
    throw;
  }
}

bool StrListEntryNeedsQuotes(const char* text, char separatorChar, char quoteChar,
                             const char* extraChars) {
  for (const char* p = text; *p; ++p) {
    if (*p == separatorChar || *p == quoteChar) return true;
    if (extraChars && std::strchr(extraChars, *p)) return true;
  }
  return false;
}

}  // namespace

void TStrListData::Clear() {
  for (int i = 0; i < Count; ++i) FreeStrCell(Cells[i]);
  delete[] Cells;
  Cells = nullptr;
  Count = 0;
  Capacity = 0;
}

// Clear would destroy the source if both were the same list, hence the early return. Refs is left
// alone, as it counts the holders of this record and not its contents.
void TStrListData::Assign(const TStrListData& other) {
  if (&other == this) return;
  Clear();
  if (other.Capacity > 0) {
    Cells = new TStrCell*[static_cast<size_t>(other.Capacity)]();
    Capacity = other.Capacity;
  }
  for (int i = 0; i < other.Count; ++i) {
    TStrCell* source = other.Cells[i];
    Cells[i] = source ? new TStrCell{StrShare(source->Str)} : nullptr;
  }
  Count = other.Count;
}

// Moves the cell pointers and not the cells, so a TStrCell* stays valid when the list grows, while
// a pointer into Cells does not.
void TStrListData::Reserve(int n) {
  if (Capacity >= n) return;
  if (n > kMaxListSlots) throw std::bad_array_new_length();
  auto** slots = new TStrCell*[static_cast<size_t>(n)]();
  if (Count) std::memcpy(slots, Cells, sizeof(TStrCell*) * static_cast<size_t>(Count));
  delete[] Cells;
  Cells = slots;
  Capacity = n;
}

// Asking for an entry past the end lengthens the list, even without create: Cell(5, false) on two
// entries makes Count 6 and the new entries null.
TStrCell* TStrListData::Cell(int n, bool create) {
  if (n < 0) return nullptr;
  if (n >= Count) {
    if (n >= Capacity) Reserve(n + 10);
    // DeleteAt leaves an old pointer in the slot behind the last entry: deleting the first of A,
    // B, C leaves B, C, C with Count 2. Without this reset that slot would come back as a second
    // owner of C.
    for (int i = Count; i <= n; ++i) Cells[i] = nullptr;
    Count = n + 1;
  }
  if (!Cells[n] && create) Cells[n] = new TStrCell{};
  return Cells[n];
}

// Empties the entry but keeps its place, and through Cell it also lengthens the list to take in n.
// SetLines and SetTokens count on that for empty entries.
void TStrListData::ClearAt(int n) {
  TStrCell* cell = Cell(n, false);
  if (!cell) return;
  FreeStrCell(cell);
  Cells[n] = nullptr;
}

void TStrListData::SetAt(int n, const char* text) {
  if (!text || !*text) {
    ClearAt(n);
    return;
  }
  TStrCell* cell = Cell(n, true);
  TStrData* old = cell->Str;
  // The new record is made before the old one is released, so text may be the entry's own text.
  cell->Str = StrNew(text);
  StrRelease(old);
}

void TStrListData::SetAtIf(int n, const char* text, bool flag) {
  if (flag) {
    SetAt(n, text);
  } else {
    ClearAt(n);
  }
}

// Shifts later entries up by one, but an n at or past the end goes to Cell, which lengthens the
// list.
TStrCell* TStrListData::InsertCell(int n, bool create) {
  if (n >= Count) return Cell(n, create);
  if (n < 0) return nullptr;
  if (Count >= Capacity) Reserve(Count + 10);
  std::memmove(Cells + n + 1, Cells + n, sizeof(TStrCell*) * static_cast<size_t>(Count - n));
  ++Count;
  Cells[n] = create ? new TStrCell{} : nullptr;
  return Cells[n];
}

void TStrListData::DeleteAt(int n) {
  if (n < 0 || n >= Count) return;
  if (Count == 1) {
    Clear();
    return;
  }
  FreeStrCell(Cells[n]);
  std::memmove(Cells + n, Cells + n + 1, sizeof(TStrCell*) * static_cast<size_t>(Count - n - 1));
  --Count;
}

// An empty receiving list stays empty here; TStrList::AppendList handles that case by sharing the
// other record.
void TStrListData::AppendList(const TStrListData& other) {
  if (other.Count == 0 || Count == 0) return;
  const int otherCount = other.Count;  // `other` may be this list
  // other.Cells is read again in each pass because this call may replace the array when a list is
  // appended to itself.
  Reserve(Count + otherCount + 10);
  for (int i = 0; i < otherCount; ++i) {
    TStrCell* source = other.Cells[i];
    Cells[Count + i] = source && source->Str ? new TStrCell{StrShare(source->Str)} : nullptr;
  }
  Count += otherCount;
}

// The caller gets no reference of its own, and unlike Cell this does not lengthen the list.
TStrData* TStrListData::RecordAt(int n) const {
  if (n < 0 || n >= Count || !Cells[n]) return nullptr;
  return Cells[n]->Str;
}

const char* TStrListData::TextAt(int n) const { return StrText(RecordAt(n)); }

TStrListData* ListNew() { return new TStrListData(); }

TStrListData* ListCopy(const TStrListData* list) {
  if (!list) return nullptr;
  TStrListData* copy = ListNew();
  copy->Assign(*list);
  return copy;
}

TStrListData* ListShare(TStrListData* list) {
  if (list) ++list->Refs;
  return list;
}

void ListRelease(TStrListData* list) {
  if (!list) return;
  if (--list->Refs > 0) return;
  list->Clear();
  delete list;
}

// ------------------------------------------------------------------ holder

TStrList& TStrList::operator=(const TStrList& other) {
  if (this != &other) {
    TStrListData* shared = ListShare(other.Data);
    ListRelease(Data);
    Data = shared;
  }
  return *this;
}

// Must run before a change through Data, or the other holders of the record would see it too. A
// missing list stays missing unless create is set.
void TStrList::Unique(bool create) {
  if (Data && Data->Refs != 1) {
    TStrListData* copy = ListCopy(Data);
    ListRelease(Data);
    Data = copy;
  } else if (!Data && create) {
    Data = ListNew();
  }
}

// Returns the count when nothing matches, so found is what tells a miss. A null text matches an
// empty entry.
int TStrList::IndexOf(const char* text, bool* found) const {
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    if (SameOptText(Data->TextAt(i), text)) {
      if (found) *found = true;
      return i;
    }
  }
  if (found) *found = false;
  return count;
}

int TStrList::IndexOf(const TStrData* record, bool* found) const {
  const int count = Count();
  for (int i = 0; i < count; ++i) {
    const TStrData* entry = Data->RecordAt(i);
    if (entry == record || SameOptText(StrText(entry), StrText(record))) {
      if (found) *found = true;
      return i;
    }
  }
  if (found) *found = false;
  return count;
}

void TStrList::AppendList(const TStrList& other) {
  if (!other.Data || other.Data->Count == 0) return;
  if (Data && Data->Count > 0) {
    Unique(true);
    Data->AppendList(*other.Data);
  } else {
    // Sharing is enough for an empty list, since a later change through the holder goes by Unique
    // first.
    TStrListData* shared = ListShare(other.Data);
    ListRelease(Data);
    Data = shared;
  }
}

// text must not belong to this list, whose entries are released while it is still being read.
// "a\n\nb" gives three entries, or two with skipEmpty, and a final line break adds none.
void TStrList::SetLines(const char* text, bool skipEmpty) {
  if (!text || !*text) {
    ListRelease(Data);
    Data = nullptr;
    return;
  }
  Unique(true);
  FillReleasingOnError(Data, [&] {
    const char* cursor = text;
    int i = 0;
    while (*cursor) {
      TStrData* line = StrReadLine(&cursor);
      if (line) {
        TStrCell* cell = Data->Cell(i, true);
        StrRelease(cell->Str);
        cell->Str = line;
        ++i;
      } else if (!skipEmpty) {
        Data->ClearAt(i);
        ++i;
      }
    }
    for (int last = Data->Count - 1; last >= i; --last) Data->DeleteAt(last);
  });
}

void TStrList::SetTokens(const char* text, const char* separators, const char* quotes,
                         const char* skip) {
  if (!text || !*text) {
    ListRelease(Data);
    Data = nullptr;
    return;
  }
  Unique(true);
  FillReleasingOnError(Data, [&] {
    const char* cursor = text;
    int i = 0;
    for (;; ++i) {
      TStr token;
      bool atEnd = false;
      StrNextToken(token, &cursor, &atEnd, quotes, separators, skip);
      // Leaves i at the number of tokens, which the deleting loop below uses as the new length.
      if (atEnd) break;
      if (token.Data) {
        TStrCell* cell = Data->Cell(i, true);
        StrRelease(cell->Str);
        // token releases its reference at the end of the pass, so the cell needs one of its own.
        cell->Str = StrShare(token.Data);
      } else {
        Data->ClearAt(i);
      }
    }
    for (int last = Data->Count - 1; last >= i; --last) Data->DeleteAt(last);
  });
}

void TStrList::SetFromArrayV(bool trim, const char* const* items) {
  for (; items && *items; ++items) {
    Unique(true);
    // Taken before the entry is added, so texts go behind the present ones. An item that trims to
    // nothing still takes a position.
    const int at = Data->Count;
    TStrData* entry = trim ? StrTrim(*items, nullptr) : StrNew(*items);
    if (entry) {
      Data->Cell(at, true)->Str = entry;
    } else {
      Data->ClearAt(at);
    }
  }
}

// The arguments must end with a null of type const char*, because va_arg reads pointers until it
// meets one.
void TStrList::SetFromArray(bool trim, ...) {
  std::vector<const char*> items;
  va_list args;
  va_start(args, trim);
  while (const char* item = va_arg(args, const char*)) items.push_back(item);
  va_end(args);
  items.push_back(nullptr);
  SetFromArrayV(trim, items.data());
}

// ----------------------------------------------------------------- joining

TStr Join(const TStrList& list, const char* separator, int separatorLength) {
  // Empty entries keep their separators: "a", "" and "bc" joined by ", " measure 3 + 2 * 2 = 7
  // characters and give "a, , bc". A positive separatorLength caps how much of separator is used.
  const int count = list.Count();
  int sepLength = 0;
  if (separator && *separator) {
    sepLength = separatorLength > 0 ? StrLenN(separator, separatorLength)
                                    : static_cast<int>(std::strlen(separator));
  }
  long total = 0;
  for (int i = 0; i < count; ++i) total += StrLength(list.Data->RecordAt(i));
  if (count > 1) total += static_cast<long>(sepLength) * (count - 1);
  TStr joined;
  if (total <= 0) return joined;
  char* out = joined.SetLength(static_cast<int>(total));
  for (int i = 0; i < count; ++i) {
    if (i > 0 && sepLength) {
      std::memcpy(out, separator, static_cast<size_t>(sepLength));
      out += sepLength;
    }
    const TStrData* entry = list.Data->RecordAt(i);
    const int length = StrLength(entry);
    if (length) std::memcpy(out, StrText(entry), static_cast<size_t>(length));
    out += length;
  }
  // SetLength left this at 0; storing the known size saves measuring the text later.
  joined.Data->Length = static_cast<int>(total);
  return joined;
}

// Entries that hold a separator, a quote or one of extraChars are quoted, with inner quotes
// doubled. For a,b and c"d with a comma and double quotes, the size is 1 + 5 + 6 = 12.
TStr JoinQuoted(const TStrList& list, char separatorChar, char quoteChar, const char* extraChars) {
  const int count = list.Count();
  TStr joined;
  if (count == 0) return joined;
  long total = count - 1;
  // The second pass reuses these flags, so what it writes matches the measured size.
  std::unique_ptr<bool[]> quoted(new bool[static_cast<size_t>(count)]());
  for (int i = 0; i < count; ++i) {
    const char* text = list.TextAt(i);
    if (!*text) continue;
    quoted[i] = StrListEntryNeedsQuotes(text, separatorChar, quoteChar, extraChars);
    long length = static_cast<long>(std::strlen(text));
    if (quoted[i]) {
      length += 2;
      for (const char* p = text; *p; ++p) length += *p == quoteChar;
    }
    total += length;
  }
  if (total <= 0) return joined;
  char* out = joined.SetLength(static_cast<int>(total));
  for (int i = 0; i < count; ++i) {
    if (i > 0) *out++ = separatorChar;
    const char* text = list.TextAt(i);
    if (!quoted[i]) {
      const size_t length = std::strlen(text);
      std::memcpy(out, text, length);
      out += length;
      continue;
    }
    *out++ = quoteChar;
    for (const char* p = text; *p; ++p) {
      if (*p == quoteChar) *out++ = quoteChar;
      *out++ = *p;
    }
    *out++ = quoteChar;
  }
  joined.Data->Length = static_cast<int>(total);
  return joined;
}

TStr IntsToText(const TIntegerArray& ints, char separatorChar) {
  TStrList list;
  if (ints.Count == 0) return TStr();
  list.Unique(true);
  for (int32_t i = 0; i < ints.Count; ++i) {
    // The longest value, -2147483648, takes 11 characters and a zero.
    char number[16];
    std::snprintf(number, sizeof number, "%d", ints.Items[i]);
    list.Data->SetAt(i, number);
  }
  return JoinQuoted(list, separatorChar, '"', nullptr);
}

// Old numbers are dropped first. Empty and non-numeric tokens become 0 through atoi, so "4,,x"
// with default separators gives 4, 0, 0.
void TextToInts(TIntegerArray& ints, const char* text, const char* separators) {
  ints.SetCount(0);
  TStrList tokens;
  tokens.SetTokens(text, separators, nullptr, nullptr);
  for (int i = 0; i < tokens.Count(); ++i) {
    ints.Push(static_cast<int32_t>(std::atoi(tokens.TextAt(i))));
  }
}

}  // namespace stovik
