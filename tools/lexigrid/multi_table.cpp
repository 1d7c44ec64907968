/*
 * Stores values on a multi-dimensional grid in one flat array and reads and writes that grid as a
 * tagged section. Building goes in a fixed order: dimension count, axis sizes and value count,
 * then AllocateValues, which computes the strides and locks the structure. After that the cursor
 * positions kept in the axes, multiplied by the strides, select a node for CurrentValues, NextNode
 * and Locate. Load takes the same route from a file, checking sizes before it commits memory.
 */
#include "tools/lexigrid/multi_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/lexigrid/multi_table_saver.h"
#include "tools/lexigrid/table_points.h"

namespace lexigrid {

namespace {

constexpr char kTableSectionName[] = "MultiTableData";
constexpr int32_t kTableNameLength = 14;

enum TTableTag : uint8_t {
  ttReserved = 1,
  ttCounts = 2,
  ttAxis = 3,
  ttValues = 4,
  ttEnd = 5,
  ttValueNames = 6,
  ttRestoredCount = 7,
  ttRestoreMethod = 8,
};

// The product of the axis counts times V, or -1 beyond kMaxTableValues.
int64_t NumberTotal(const std::vector<TMultiTableIndex>& axes, int32_t valueCount) {
  // Checking after each factor keeps the product within 64 bits: at most 2^24 is multiplied by a
  // 32-bit count. An axis without points makes the total 0, which callers must tell apart from -1.
  int64_t total = valueCount;
  for (const TMultiTableIndex& axis : axes) {
    total *= axis.Count;
    if (total > kMaxTableValues) return -1;
  }
  return total;
}

}  // namespace

void TMultiTableIndex::SetSize(int32_t n) {
  // Clearing before the resize means that old points are not carried over; the new ones start as
  // 0.0.
  Points.clear();
  Points.shrink_to_fit();
  if (n > 0) {
    Points.resize(static_cast<size_t>(n));
    Count = n;
  } else {
    Count = 0;
  }
}

void TMultiTable::Clear() {
  ValueNames.clear();
  Axes.clear();
  Values.reset();
  DimCount = 0;
  ValueCount = 0;
  ValueTotal = 0;
  RestoredCount = 0;
  RestoreMethod = -1;
  LastError = mteNone;
}

bool TMultiTable::SetDimCount(int32_t d) {
  // The range is checked before the lock, so a bad count reports mteBadCount even on a locked
  // table.
  if (d <= 0 || d > kMaxTableDims) return Fail(mteBadCount);
  if (Values) return Fail(mteLocked);
  // Replacing the axes drops their names, points and positions, so SetAxisSize has to come after
  // this call.
  Axes.clear();
  Axes.resize(static_cast<size_t>(d));
  DimCount = d;
  LastError = mteNone;
  return true;
}

bool TMultiTable::SetValueCount(int32_t v) {
  if (v <= 0 || v > kMaxTableDims) return Fail(mteBadCount);
  if (Values) return Fail(mteLocked);
  ValueCount = v;
  LastError = mteNone;
  return true;
}

bool TMultiTable::SetAxisSize(int32_t axis, int32_t n) {
  if (Axes.empty() || axis < 0 || axis >= DimCount) return Fail(mteNoAxis);
  if (Values) return Fail(mteLocked);
  // Only the single axis is bounded here; the product of all axes is checked in AllocateValues. A
  // size of 0 or less is accepted and leaves the axis empty.
  if (n > kMaxTableValues) return Fail(mteTooLarge);
  Axes[static_cast<size_t>(axis)].SetSize(n);
  LastError = mteNone;
  return true;
}

bool TMultiTable::AllocateValues() {
  if (DimCount <= 0 || ValueCount <= 0 || Axes.empty()) return Fail(mteNoAxis);
  // The old values go first, so a failure further down leaves the table without values and
  // therefore unlocked.
  Values.reset();
  ValueTotal = 0;
  const int64_t total = NumberTotal(Axes, ValueCount);
  if (total < 0) return Fail(mteTooLarge);
  // Strides are built from the last axis back. With counts 3 and 4 and 2 values per node, the last
  // axis gets 2 and the first 8, for 24 numbers in all; positions (1, 2) then address offset 1*8 +
  // 2*2 = 12.
  int32_t stride = ValueCount;
  for (size_t i = Axes.size(); i-- > 0;) {
    Axes[i].Stride = stride;
    // An empty axis counts as 1 so that the strides of the axes before it do not collapse to 0.
    stride *= Axes[i].Count == 0 ? 1 : Axes[i].Count;
  }
  ValueTotal = static_cast<int32_t>(total);
  if (total == 0) return Fail(mteEmptyAxis);
  // The numbers are left uninitialised; Fill or the caller must write them before they are read.
  Values.reset(new double[static_cast<size_t>(total)]);
  LastError = mteNone;
  return true;
}

void TMultiTable::Fill(double x) {
  if (!Values) return;
  for (int32_t i = 0; i < ValueTotal; ++i) Values[static_cast<size_t>(i)] = x;
}

void TMultiTable::SetValueName(int32_t index, const std::string& name) { TakeValueName(index, std::string(name)); }

void TMultiTable::TakeValueName(int32_t index, std::string&& name) {
  if (index < 0) return;
  // Grows to the full value count at once: with 3 values per node, naming index 0 gives three
  // names, two of them empty. An index past the value count extends the list further.
  if (index >= ValueNameCount())
    ValueNames.resize(static_cast<size_t>(std::max(index + 1, ValueCount)));
  ValueNames[static_cast<size_t>(index)] = std::move(name);
}

int64_t TMultiTable::CursorOffset() const {
  int64_t offset = 0;
  for (const TMultiTableIndex& axis : Axes) offset += int64_t{axis.Position} * axis.Stride;
  // ValueTotal is 0 while no values exist, so every cursor is then outside.
  return offset < 0 || offset >= ValueTotal ? -1 : offset;
}

double* TMultiTable::CurrentValues() {
  if (!Values) {
    LastError = mteNoValues;
    return nullptr;
  }
  const int64_t offset = CursorOffset();
  if (offset < 0) {
    LastError = mteCursorOutside;
    return nullptr;
  }
  LastError = mteNone;
  // Points at the first of the node's ValueCount numbers. The table keeps ownership, and Clear or
  // a new AllocateValues invalidates the pointer.
  return Values.get() + offset;
}

void TMultiTable::ResetCursor() {
  for (TMultiTableIndex& axis : Axes) axis.Position = 0;
}

// Counts like an odometer with the last axis fastest: with counts 2 and 3, (0, 2) goes to (1, 0)
// and returns false. From the last node (1, 2) it wraps to (0, 0) and returns true, so a loop
// handles the current node first and stops on true.
bool TMultiTable::NextNode() {
  for (size_t i = Axes.size(); i-- > 0;) {
    TMultiTableIndex& axis = Axes[i];
    if (axis.Position + 1 < axis.Count) {
      ++axis.Position;
      return false;
    }
    axis.Position = 0;
  }
  return true;
}

// Both arrays need one entry per axis. Positions are set axis by axis, so a miss on a later axis
// returns null with the earlier positions already moved and LastError unchanged.
double* TMultiTable::Locate(const double* point, const double* tolerance) {
  for (size_t i = 0; i < Axes.size(); ++i) {
    TMultiTableIndex& axis = Axes[i];
    const double x = point[i];
    const double t = tolerance[i];
    const int32_t n = axis.Count;
    if (n <= 0) return nullptr;
    const double* p = axis.Points.data();
    if (n == 1) {
      // Written as a negated "within tolerance" so that a NaN argument or point is refused too.
      if (!(std::fabs(p[0] - x) <= t)) return nullptr;
      axis.Position = 0;
      continue;
    }
    int32_t lower = 0, upper = 0;
    switch (FindInterval(p, n, x, &lower, &upper)) {
      case isBelowFirst:
        if (!(std::fabs(p[0] - x) <= t)) return nullptr;
        axis.Position = 0;
        break;
      case isAboveLast:
        if (!(std::fabs(p[n - 1] - x) <= t)) return nullptr;
        axis.Position = n - 1;
        break;
      case isInside:
        // The lower neighbour is tried first and wins when both are in reach: between points 1 and
        // 2 with tolerance 0.6, the argument 1.55 selects 1.
        if (std::fabs(p[lower] - x) <= t)
          axis.Position = lower;
        else if (std::fabs(p[upper] - x) <= t)
          axis.Position = upper;
        else
          return nullptr;
        break;
      default:
        return nullptr;
    }
  }
  return CurrentValues();
}

bool TMultiTable::Save(TMultiTableSaver& w) const {
  // The name is written as 14 plain bytes without a terminating zero, and LoadItems compares the
  // same 14.
  if (!WriteByte(w, 0) || !w.Write(kTableSectionName, kTableNameLength)) return false;
  if (!WriteByte(w, ttReserved) || !WriteU32(w, 0)) return false;
  // The counts go before the axes, values and names because LoadItems refuses those items until it
  // has the counts.
  if (!WriteByte(w, ttCounts) || !WriteI32(w, DimCount) || !WriteI32(w, ValueCount)) return false;
  for (const TMultiTableIndex& axis : Axes) {
    if (!WriteByte(w, ttAxis) || !WriteCountedString(w, axis.Name) || !WriteI32(w, axis.Count) ||
        !WriteDoubles(w, axis.Points.data(), static_cast<size_t>(axis.Count)))
      return false;
  }
  // A table with no values yet is saved without this item and loads back as structure only.
  if (Values) {
    if (!WriteByte(w, ttValues) || !WriteI32(w, ValueTotal) ||
        !WriteDoubles(w, Values.get(), static_cast<size_t>(ValueTotal)))
      return false;
  }
  if (!ValueNames.empty()) {
    if (!WriteByte(w, ttValueNames) || !WriteI32(w, ValueNameCount())) return false;
    for (const std::string& name : ValueNames)
      if (!WriteCountedString(w, name)) return false;
  }
  return WriteByte(w, ttRestoredCount) && WriteI32(w, RestoredCount) && WriteByte(w, ttRestoreMethod) &&
         WriteI32(w, RestoreMethod) && WriteByte(w, ttEnd);
}

bool TMultiTable::Load(TMultiTableSaver& reader) {
  Clear();
  if (LoadItems(reader)) {
    LastError = mteNone;
    return true;
  }
  // Drops whatever was read before the failure, so callers see an empty table and not half of one.
  // The error code is set afterwards because Clear resets it.
  Clear();
  LastError = mteLoadFailed;
  return false;
}

bool TMultiTable::LoadItems(TMultiTableSaver& r) {
  uint8_t zero = 1;
  char name[kTableNameLength];
  if (!ReadByte(r, &zero) || zero != 0 || !r.Read(name, kTableNameLength) ||
      std::memcmp(name, kTableSectionName, kTableNameLength) != 0)
    return false;
  size_t axesRead = 0;
  bool countsRead = false;
  for (;;) {
    uint8_t tag = 0;
    if (!ReadByte(r, &tag)) return false;
    // Axes, values and names are sized by the counts: they cannot come
    // before them.
    if ((tag == ttAxis || tag == ttValues || tag == ttValueNames) && !countsRead) return false;
    switch (tag) {
      case ttReserved: {
        uint32_t ignored = 0;
        if (!ReadU32(r, &ignored)) return false;
        break;
      }
      case ttCounts: {
        int32_t d = 0, v = 0;
        if (!ReadI32(r, &d) || !ReadI32(r, &v)) return false;
        // A second head would drop the axes read so far.
        if (countsRead) return false;
        countsRead = true;
        // Refused counts do not end the read here. They leave DimCount or ValueCount at 0, which
        // makes a later values item fail, while a saved empty table with both counts 0 still
        // loads.
        SetDimCount(d);
        SetValueCount(v);
        break;
      }
      case ttAxis: {
        // An axis beyond the dimension count has no place to go.
        if (axesRead >= Axes.size() || Values) return false;
        TMultiTableIndex& axis = Axes[axesRead++];
        std::string axisName;
        int32_t n = 0;
        if (!ReadCountedString(r, &axisName) || !ReadI32(r, &n)) return false;
        axis.TakeName(std::move(axisName));
        if (n > 0) {
          if (n > kMaxTableValues) return false;
          // The points arrive piece by piece: a large count in a short file
          // fails before it costs the whole array.
          std::vector<double> points;
          size_t at = 0;
          while (at < static_cast<size_t>(n)) {
            // For 100000 points the pieces are 65536 and 34464.
            const size_t piece = std::min<size_t>(static_cast<size_t>(n) - at, 65536);
            points.resize(at + piece);
            if (!ReadDoubles(r, points.data() + at, piece)) return false;
            at += piece;
          }
          axis.Points = std::move(points);
          axis.Count = n;
        } else {
          axis.SetSize(0);
        }
        break;
      }
      case ttValues: {
        int32_t total = 0;
        // An axis not read yet has count 0 and makes the product 0, so values that come before the
        // last axis are refused here.
        if (!ReadI32(r, &total) || DimCount <= 0 || ValueCount <= 0 || total != NumberTotal(Axes, ValueCount) ||
            total <= 0)
          return false;
        // The values arrive piece by piece before the table takes them, so
        // a short file never costs the whole array.
        std::vector<double> values;
        for (size_t at = 0; at < static_cast<size_t>(total);) {
          const size_t piece = std::min<size_t>(static_cast<size_t>(total) - at, 65536);
          values.resize(at + piece);
          if (!ReadDoubles(r, values.data() + at, piece)) return false;
          at += piece;
        }
        // Computes the strides as well, which the file does not carry.
        if (!AllocateValues() || ValueTotal != total) return false;
        std::copy(values.begin(), values.end(), Values.get());
        break;
      }
      case ttValueNames: {
        int32_t m = 0;
        if (!ReadI32(r, &m)) return false;
        for (int32_t i = 0; i < m; ++i) {
          std::string valueName;
          if (!ReadCountedString(r, &valueName)) return false;
          TakeValueName(i, std::move(valueName));
        }
        break;
      }
      case ttRestoredCount:
        if (!ReadI32(r, &RestoredCount)) return false;
        break;
      case ttRestoreMethod:
        if (!ReadI32(r, &RestoreMethod)) return false;
        break;
      case ttEnd:
        return true;
      default:
        // An unknown tag is skipped as a single byte, so a new item that carries data would have
        // its data read as tags by this loop.
        break;  // no payload
    }
  }
}

}  // namespace lexigrid
