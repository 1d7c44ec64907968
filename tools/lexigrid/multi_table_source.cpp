/*
 * Keeps columns and record cells in step and stores them as a tagged section. A change to the
 * columns of a group is repeated in that group's cell array of every record, because cells are
 * found only by position. Operations on a combined index first pass through ClassifyColumn, which
 * gives the group and the index inside it. Save writes tag bytes with their payloads, and
 * LoadItems rebuilds the source from them, which works only while columns come before records.
 */
#include "tools/lexigrid/multi_table_source.h"

#include <algorithm>
#include <cstring>

#include "tools/lexigrid/multi_table_saver.h"
#include "tools/lexigrid/utf_conversion.h"

namespace lexigrid {

namespace {

constexpr char kSourceSectionName[] = "MultiTableSource";
// The length of the name without its terminator, which is neither written nor compared.
constexpr int32_t kSourceNameLength = 16;
// The counts at the head of a section are only hints for the capacity; a
// file cannot make the reader reserve more than this.
constexpr int32_t kMaxReserveHint = 4096;

// These values are bytes in the file, so changing one makes existing sections unreadable. Each new
// tag with a payload needs its own case in LoadItems, since the default there reads nothing after
// the tag.
enum TSourceTag : uint8_t {
  stCounts = 1,
  stArgumentColumn = 2,
  stValueColumn = 3,
  stRecord = 4,
  stFormat = 6,
  stEmptyValue = 7,
  stSettings = 8,
  stEnd = 255,
};

// Tags nested inside the stSettings payload; they are read by a loop of their own, so they may
// share values with the outer tags.
enum TSettingsTag : uint8_t { sstMakeDefectMap = 0, sstRestoreMethod = 1, sstEnd = 255 };

std::vector<double>& Cells(TMultiTableRecord& record, bool argument) {
  return argument ? record.Args : record.Values;
}

// The field order must match the column case of LoadItems. Only the low byte of Decimals is
// stored, and it comes back as 0 to 255.
bool WriteColumn(TMultiTableSaver& w, uint8_t tag, const TMultiTableColumn& column) {
  return WriteByte(w, tag) && WriteCountedString(w, column.Name) &&
         WriteByte(w, static_cast<uint8_t>(column.Decimals & 0xFF)) && WriteI32(w, column.Width);
}

}  // namespace

void TMultiTableSource::AddColumn(bool argument, const std::string& name, int32_t decimals) {
  TMultiTableColumnHolder& holder = argument ? ArgumentColumns : ValueColumns;
  // Taken before Add, so k is the index of the new column and of its cell in each record.
  const auto k = static_cast<size_t>(holder.Count());
  TMultiTableColumn* column = holder.Add();
  column->Name = name;
  column->Decimals = decimals;
  for (int32_t r = 0; r < Records.Count(); ++r) {
    std::vector<double>& cells = Cells(*Records.Item(r), argument);
    // The array may already be longer than the column count, because a deletion leaves its size
    // alone. With three cells and two columns left, k is 2: the size stays 3 and the stale number
    // in cell 2 is overwritten with EmptyValue.
    cells.resize(std::max(cells.size(), k + 1));
    cells[k] = EmptyValue;
  }
}

void TMultiTableSource::AddArgumentColumn(const QString& name, int32_t decimals) {
  AddColumn(true, UnicodeStrToUtf8(name), decimals);
}

void TMultiTableSource::AddValueColumn(const QString& name, int32_t decimals) {
  AddColumn(false, UnicodeStrToUtf8(name), decimals);
}

void TMultiTableSource::DeleteGroupColumn(bool argument, int32_t index) {
  TMultiTableColumnHolder& holder = argument ? ArgumentColumns : ValueColumns;
  const int32_t k = holder.Count();
  // Checked before the holder is touched, so a bad index changes neither columns nor cells.
  if (index < 0 || index >= k) return;
  holder.Delete(index);
  // With k = 4 and index = 1, cells 2 and 3 are copied to 1 and 2, and cell 3 keeps an old number
  // that no column refers to. Deleting the last column of the group frees the array instead, and
  // deleting at k - 1 needs no shift.
  for (int32_t r = 0; r < Records.Count(); ++r) {
    std::vector<double>& cells = Cells(*Records.Item(r), argument);
    if (k == 1) {
      cells.clear();
      cells.shrink_to_fit();
    } else if (index < k - 1) {
      // The array keeps its size; only the first k-1 cells count now.
      std::copy(cells.begin() + index + 1, cells.begin() + k, cells.begin() + index);
    }
  }
}

void TMultiTableSource::DeleteArgumentColumn(int32_t index) { DeleteGroupColumn(true, index); }
void TMultiTableSource::DeleteValueColumn(int32_t index) { DeleteGroupColumn(false, index); }

void TMultiTableSource::MoveGroupColumn(bool argument, int32_t from, int32_t to) {
  TMultiTableColumnHolder& holder = argument ? ArgumentColumns : ValueColumns;
  // Cells move only when the holder reports a move; otherwise they would no longer stand under
  // their own columns.
  if (!holder.Move(from, to)) return;
  for (int32_t r = 0; r < Records.Count(); ++r) {
    std::vector<double>& cells = Cells(*Records.Item(r), argument);
    // MoveArrayElement gets a bare pointer and no size, so it relies on both indexes being inside
    // the array.
    if (!cells.empty()) MoveArrayElement(cells.data(), from, to);
  }
}

void TMultiTableSource::MoveArgumentColumn(int32_t from, int32_t to) { MoveGroupColumn(true, from, to); }
void TMultiTableSource::MoveValueColumn(int32_t from, int32_t to) { MoveGroupColumn(false, from, to); }

// The record is sized by the column counts of this moment, with the current EmptyValue as fill.
// LoadItems relies on that room when it reads cells straight into the arrays.
TMultiTableRecord* TMultiTableSource::AddRecord() {
  return Records.Add(ArgumentCount(), ValueCount(), EmptyValue);
}

double TMultiTableSource::GetCell(int32_t record, int32_t column) const {
  const TMultiTableRecord* r = Records.Item(record);
  int32_t local = -1;
  const TColumnKind kind = ClassifyColumn(column, &local);
  // Both tests must come before the indexing: the record may be null, and ckNone leaves local at
  // -1.
  if (!r || kind == ckNone) return EmptyValue;
  return (kind == ckArgument ? r->Args : r->Values)[static_cast<size_t>(local)];
}

void TMultiTableSource::SetCell(int32_t record, int32_t column, double value) {
  TMultiTableRecord* r = Records.Item(record);
  int32_t local = -1;
  const TColumnKind kind = ClassifyColumn(column, &local);
  if (!r || kind == ckNone) return;
  (kind == ckArgument ? r->Args : r->Values)[static_cast<size_t>(local)] = value;
}

TMultiTableColumn* TMultiTableSource::GetColumn(int32_t column) const {
  int32_t local = -1;
  switch (ClassifyColumn(column, &local)) {
    case ckArgument:
      return ArgumentColumns.Item(local);
    case ckValue:
      return ValueColumns.Item(local);
    default:
      return nullptr;
  }
}

// With 2 argument and 3 value columns, index 1 gives ckArgument and 1, index 4 gives ckValue and
// 2, and index 5 gives ckNone and -1. localIndex may be null.
TColumnKind TMultiTableSource::ClassifyColumn(int32_t column, int32_t* localIndex) const {
  const int32_t a = ArgumentCount();
  TColumnKind kind = ckNone;
  int32_t local = -1;
  if (column >= 0 && column < a) {
    kind = ckArgument;
    local = column;
  } else if (column >= a && column < a + ValueCount()) {
    kind = ckValue;
    local = column - a;
  }
  if (localIndex) *localIndex = local;
  return kind;
}

void TMultiTableSource::DeleteColumn(int32_t column) {
  int32_t local = -1;
  switch (ClassifyColumn(column, &local)) {
    case ckArgument:
      DeleteArgumentColumn(local);
      break;
    case ckValue:
      DeleteValueColumn(local);
      break;
    default:
      break;
  }
}

// A column never leaves its group: a target in the other group becomes the nearest end of its own.
// With 2 argument and 3 value columns, moving 1 to 4 leaves the column at 1, and moving 3 to 0
// puts it first among the values, so newIndex is 2. A column already at its target still reports
// its place.
void TMultiTableSource::MoveColumn(int32_t from, int32_t to, int32_t* newIndex) {
  if (newIndex) *newIndex = -1;
  const int32_t a = ArgumentCount();
  const int32_t total = a + ValueCount();
  // Must precede the clamps, whose upper bound would be -1 without columns, below the lower bound.
  if (total == 0) return;
  from = std::clamp(from, 0, total - 1);
  to = std::clamp(to, 0, total - 1);
  int32_t fromLocal = -1, toLocal = -1;
  const TColumnKind fromKind = ClassifyColumn(from, &fromLocal);
  const TColumnKind toKind = ClassifyColumn(to, &toLocal);
  if (fromKind == ckArgument) {
    const int32_t target = toKind == ckValue ? a - 1 : to;
    if (fromLocal != target) MoveArgumentColumn(fromLocal, target);
    if (newIndex) *newIndex = target;
  } else {
    const int32_t target = toKind == ckArgument ? 0 : to - a;
    if (fromLocal != target) MoveValueColumn(fromLocal, target);
    if (newIndex) *newIndex = a + target;
  }
}

// The reported columns are indexes inside their group, not combined ones, and at most one of them
// is set. For arguments (1, empty) and value 5 the result is argColumn 1 and valueColumn -1.
// Without argument columns the answer is -1 whatever the values hold.
int32_t TMultiTableSource::FindPartlyEmptyRecord(int32_t start, int32_t* argColumn, int32_t* valueColumn) const {
  if (argColumn) *argColumn = -1;
  if (valueColumn) *valueColumn = -1;
  const int32_t a = ArgumentCount();
  const int32_t v = ValueCount();
  if (a == 0) return -1;
  for (int32_t r = std::max(start, 0); r < RecordCount(); ++r) {
    const TMultiTableRecord& record = *Records.Item(r);
    const int32_t emptyArgs = CountEmptyArguments(record, a, EmptyValue);
    const int32_t emptyValues = CountEmptyValues(record, v, EmptyValue);
    // A record with nothing filled in is passed over just like a complete one; only a mixture is
    // reported.
    if ((emptyArgs == 0 && emptyValues == 0) || (emptyArgs == a && emptyValues == v)) continue;
    // Arguments come first: a value column is named only when every argument of the record is
    // filled.
    if (emptyArgs > 0) {
      for (int32_t i = 0; i < a; ++i)
        if (IsEmpty(record.Args[static_cast<size_t>(i)])) {
          if (argColumn) *argColumn = i;
          break;
        }
    } else {
      for (int32_t i = 0; i < v; ++i)
        if (IsEmpty(record.Values[static_cast<size_t>(i)])) {
          if (valueColumn) *valueColumn = i;
          break;
        }
    }
    return r;
  }
  return -1;
}

bool TMultiTableSource::IsRecordMarked(int32_t index) const {
  const TMultiTableRecord* r = Records.Item(index);
  return r && r->Marked;
}

// Growing sets the whole buffer to zero, so earlier contents are lost; a request that already fits
// changes nothing. Zero or less gives the memory back.
void TMultiTableSource::ReserveArgumentBuffer(int32_t n) {
  if (n <= 0) {
    ArgumentBuffer.clear();
    ArgumentBuffer.shrink_to_fit();
  } else if (static_cast<int32_t>(ArgumentBuffer.size()) < n) {
    ArgumentBuffer.assign(static_cast<size_t>(n), 0.0);
  }
}

void TMultiTableSource::ReserveValueBuffers(int32_t n) {
  if (n <= 0) {
    ValueBuffer.clear();
    ValueBuffer.shrink_to_fit();
    ValueFlags.clear();
    ValueFlags.shrink_to_fit();
  } else if (static_cast<int32_t>(ValueBuffer.size()) < n || static_cast<int32_t>(ValueFlags.size()) < n) {
    ValueBuffer.assign(static_cast<size_t>(n), 0.0);
    ValueFlags.assign(static_cast<size_t>(n), 0);
  }
}

void TMultiTableSource::ClearData() {
  Records.Clear();
  ValueColumns.Clear();
  ArgumentColumns.Clear();
}

// A failed write returns at once, leaving the part already written in the saver.
bool TMultiTableSource::Save(TMultiTableSaver& w) const {
  const int32_t a = ArgumentCount();
  const int32_t v = ValueCount();
  // Bytes 3 to 6 are a gap for RestoreMethod, filled in below. With the defect map on and method 1
  // the block is 0 1 1 1 0 0 0 255.
  const uint8_t settings[8] = {sstMakeDefectMap, static_cast<uint8_t>(MakeDefectMap ? 1 : 0), sstRestoreMethod, 0, 0, 0,
                               0, sstEnd};
  uint8_t block[8];
  std::memcpy(block, settings, 8);
  const uint32_t method = RestoreMethod;
  std::memcpy(block + 3, &method, 4);
  if (!WriteByte(w, 0) || !w.Write(kSourceSectionName, kSourceNameLength)) return false;
  // The format word is always 0 here, and LoadItems reads it without using it.
  if (!WriteByte(w, stFormat) || !WriteU32(w, 0)) return false;
  if (!WriteByte(w, stEmptyValue) || !WriteDouble(w, EmptyValue)) return false;
  if (!WriteByte(w, stSettings) || !w.Write(block, 8)) return false;
  if (!WriteByte(w, stCounts) || !WriteU32(w, static_cast<uint32_t>(a)) || !WriteU32(w, static_cast<uint32_t>(v)) ||
      !WriteU32(w, static_cast<uint32_t>(RecordCount())))
    return false;
  for (int32_t i = 0; i < a; ++i)
    if (!WriteColumn(w, stArgumentColumn, *ArgumentColumns.Item(i))) return false;
  for (int32_t i = 0; i < v; ++i)
    if (!WriteColumn(w, stValueColumn, *ValueColumns.Item(i))) return false;
  for (int32_t r = 0; r < RecordCount(); ++r) {
    const TMultiTableRecord& record = *Records.Item(r);
    // Only the first a and v cells are written, not the whole arrays, which may carry leftovers of
    // deleted columns.
    if (!WriteByte(w, stRecord) || !WriteDoubles(w, record.Args.data(), static_cast<size_t>(a)) ||
        !WriteDoubles(w, record.Values.data(), static_cast<size_t>(v)))
      return false;
  }
  return WriteByte(w, stEnd);
}

// Columns are appended while loading, so the old ones must go first. After a failure the half-read
// columns and records go as well, but EmptyValue and settings that were already read stay.
bool TMultiTableSource::Load(TMultiTableSaver& reader) {
  ClearData();
  if (LoadItems(reader)) return true;
  ClearData();
  return false;
}

bool TMultiTableSource::LoadItems(TMultiTableSaver& r) {
  uint8_t zero = 1;
  char name[kSourceNameLength];
  if (!ReadByte(r, &zero) || zero != 0 || !r.Read(name, kSourceNameLength) ||
      std::memcmp(name, kSourceSectionName, kSourceNameLength) != 0)
    return false;
  for (;;) {
    uint8_t tag = 0;
    if (!ReadByte(r, &tag)) return false;
    switch (tag) {
      case stCounts: {
        uint32_t a = 0, v = 0, n = 0;
        if (!ReadU32(r, &a) || !ReadU32(r, &v) || !ReadU32(r, &n)) return false;
        // The minimum is taken while the count is still unsigned, so a huge count cannot turn
        // negative: 1000000 and 0xFFFFFFFF both reserve 4096. The counts are not compared with
        // what follows.
        auto hint = [](uint32_t count) { return static_cast<int32_t>(std::min<uint32_t>(count, kMaxReserveHint)); };
        ArgumentColumns.Reserve(hint(a));
        ValueColumns.Reserve(hint(v));
        Records.Reserve(hint(n));
        break;
      }
      case stArgumentColumn:
      case stValueColumn: {
        std::string columnName;
        uint8_t decimals = 0;
        int32_t width = 0;
        if (!ReadCountedString(r, &columnName) || !ReadByte(r, &decimals) || !ReadI32(r, &width)) return false;
        // Columns come before records: a column after them would make
        // every record read so far grow by a cell the file never paid for.
        if (RecordCount() > 0) return false;
        const bool argument = tag == stArgumentColumn;
        // AddColumn takes no width, so the width is set afterwards on the last column of the
        // group, the one just added.
        AddColumn(argument, columnName, decimals);
        (argument ? ArgumentColumns : ValueColumns).Item((argument ? ArgumentCount() : ValueCount()) - 1)->Width =
            width;
        break;
      }
      case stRecord: {
        // The record joins Records before its cells are read; when the data breaks off, Load
        // removes it with the rest.
        TMultiTableRecord* record = AddRecord();
        if (!ReadDoubles(r, record->Args.data(), static_cast<size_t>(ArgumentCount())) ||
            !ReadDoubles(r, record->Values.data(), static_cast<size_t>(ValueCount())))
          return false;
        break;
      }
      case stFormat: {
        uint32_t ignored = 0;
        if (!ReadU32(r, &ignored)) return false;
        break;
      }
      case stEmptyValue:
        // Applies to records added from here on as their fill, which is why Save writes it ahead
        // of them.
        if (!ReadDouble(r, &EmptyValue)) return false;
        break;
      case stSettings:
        for (bool more = true; more;) {
          uint8_t sub = 0;
          if (!ReadByte(r, &sub)) return false;
          switch (sub) {
            case sstMakeDefectMap: {
              uint8_t flag = 0;
              if (!ReadByte(r, &flag)) return false;
              MakeDefectMap = flag != 0;
              break;
            }
            case sstRestoreMethod:
              if (!ReadU32(r, &RestoreMethod)) return false;
              break;
            case sstEnd:
              more = false;
              break;
            default:
              // An unknown inner tag ends the load, because the length of its payload is not known
              // and the next tag could not be found.
              return false;
          }
        }
        break;
      case stEnd:
        return true;
      default:
        break;  // no payload
    }
  }
}

}  // namespace lexigrid
