#pragma once
// The regular multi-dimensional interpolation table: one axis of ascending
// points per argument, V values per node, stored row-major (the value index
// fastest, then the last axis, the first axis slowest). A cursor of one
// position per axis addresses nodes, walks them in storage order and is
// moved onto the node nearest to an argument point within tolerances. The
// same class holds the defect map (one value per node: 1.0 restored).
//
// Once the node values exist the structure is locked until Clear. Sizes
// read from files are bounded: at most kMaxTableDims axes or values per node
// and kMaxTableValues numbers in all.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lexigrid {

class TMultiTableSaver;

constexpr int32_t kMaxTableDims = 65536;
constexpr int64_t kMaxTableValues = int64_t{1} << 24;

// Codes of TMultiTable::LastError.
enum TMultiTableError : int32_t {
  mteNone = 0,
  mteNoAxis = 1,          // axis out of range, or counts or axes missing
  mteLocked = 2,          // node values exist
  mteBadCount = 3,        // a count <= 0 (or beyond kMaxTableDims)
  mteEmptyAxis = 4,       // the product of the counts is 0
  mteCursorOutside = 5,   // the cursor addresses no node
  mteNoValues = 6,        // no node values
  mteTooLarge = 7,        // more than kMaxTableValues numbers
  mteLoadFailed = 8,      // reading the section failed
};

// One axis.
class TMultiTableIndex {
 public:
  std::vector<double> Points;
  int32_t Count = 0;
  std::string Name;  // empty: absent
  int32_t Stride = 0;
  int32_t Position = 0;

  // Drops the points; with n > 0 makes room for n (written by the caller).
  void SetSize(int32_t n);
  void SetName(const std::string& name) { Name = name; }
  // The same, taking the text over instead of copying it.
  void TakeName(std::string&& name) { Name = std::move(name); }
};

class TMultiTable {
 public:
  TMultiTable() = default;
  TMultiTable(const TMultiTable&) = delete;
  TMultiTable& operator=(const TMultiTable&) = delete;

  int32_t DimCount = 0;
  int32_t ValueCount = 0;
  std::vector<TMultiTableIndex> Axes;
  std::vector<std::string> ValueNames;  // empty array: absent
  std::unique_ptr<double[]> Values;     // absent until AllocateValues
  int32_t ValueTotal = 0;
  int32_t LastError = mteNone;
  int32_t RestoredCount = 0;
  int32_t RestoreMethod = -1;

  int32_t ValueNameCount() const { return static_cast<int32_t>(ValueNames.size()); }
  // D, V and the node values all present.
  bool HoldsData() const { return DimCount > 0 && ValueCount > 0 && Values != nullptr; }

  void Clear();
  bool SetDimCount(int32_t d);
  bool SetValueCount(int32_t v);
  bool SetAxisSize(int32_t axis, int32_t n);
  bool AllocateValues();
  void Fill(double x);
  void SetValueName(int32_t index, const std::string& name);
  // The same, taking the text over instead of copying it.
  void TakeValueName(int32_t index, std::string&& name);

  // Cursor and nodes.
  double* CurrentValues();
  void ResetCursor();
  bool NextNode();
  double* Locate(const double* point, const double* tolerance);
  // The value index of the node at the cursor (Σ Position × Stride), or -1
  // outside the values.
  int64_t CursorOffset() const;

  bool Save(TMultiTableSaver& writer) const;
  bool Load(TMultiTableSaver& reader);

 private:
  bool Fail(int32_t code) {
    LastError = code;
    return false;
  }
  bool LoadItems(TMultiTableSaver& reader);
};

}  // namespace lexigrid
