#pragma once
// The record source: argument columns, value columns and the records that
// hold one double per column, with the settings of table generation and its
// work buffers. A cell equal to EmptyValue (+infinity unless a loaded
// section says otherwise) is empty.
//
// Combined column index: the argument columns first (0 … A-1), then the
// value columns (A … A+V-1). Indexes out of range make an operation do
// nothing (or give null, -1, false or EmptyValue).

#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

#include "tools/lexigrid/multi_table_column.h"
#include "tools/lexigrid/multi_table_record.h"

namespace lexigrid {

class TMultiTableSaver;

// What ClassifyColumn finds at a combined index.
enum TColumnKind : int32_t { ckNone = 0, ckArgument = 1, ckValue = 2 };

// Restoration methods of generation.
enum TRestoreMethod : uint32_t { rmWeighting = 0, rmNeighbours = 1 };

class TMultiTableSource {
 public:
  TMultiTableSource() = default;
  TMultiTableSource(const TMultiTableSource&) = delete;
  TMultiTableSource& operator=(const TMultiTableSource&) = delete;

  TMultiTableColumnHolder ArgumentColumns;
  TMultiTableColumnHolder ValueColumns;
  TMultiTableRecordHolder Records;
  // Work buffers of generation (size() is the capacity).
  std::vector<double> ArgumentBuffer;
  std::vector<double> ValueBuffer;
  std::vector<uint8_t> ValueFlags;
  double EmptyValue = std::numeric_limits<double>::infinity();
  bool MakeDefectMap = true;
  uint32_t RestoreMethod = rmWeighting;

  int32_t ArgumentCount() const { return ArgumentColumns.Count(); }
  int32_t ValueCount() const { return ValueColumns.Count(); }
  int32_t RecordCount() const { return Records.Count(); }
  bool IsEmpty(double cell) const { return cell == EmptyValue; }

  void AddArgumentColumn(const QString& name, int32_t decimals = 1);
  void AddValueColumn(const QString& name, int32_t decimals = 1);
  void DeleteArgumentColumn(int32_t index);
  void DeleteValueColumn(int32_t index);
  void MoveArgumentColumn(int32_t from, int32_t to);
  void MoveValueColumn(int32_t from, int32_t to);
  TMultiTableRecord* AddRecord();

  double GetCell(int32_t record, int32_t column) const;
  void SetCell(int32_t record, int32_t column, double value);
  TMultiTableColumn* GetColumn(int32_t column) const;
  TMultiTableColumn* GetArgumentColumn(int32_t index) const { return ArgumentColumns.Item(index); }
  TMultiTableColumn* GetValueColumn(int32_t index) const { return ValueColumns.Item(index); }
  TColumnKind ClassifyColumn(int32_t column, int32_t* localIndex) const;
  void DeleteColumn(int32_t column);
  // Inside the group of `from`; newIndex: where the column now stands, -1
  // when nothing was done.
  void MoveColumn(int32_t from, int32_t to, int32_t* newIndex);
  // The first record at or after `start` with some but not all cells empty.
  int32_t FindPartlyEmptyRecord(int32_t start, int32_t* argColumn, int32_t* valueColumn) const;
  bool IsRecordMarked(int32_t index) const;

  void ReserveArgumentBuffer(int32_t n);
  void ReserveValueBuffers(int32_t n);

  // Columns and records go; EmptyValue and the settings stay.
  void ClearData();

  // The section "MultiTableSource".
  bool Save(TMultiTableSaver& writer) const;
  bool Load(TMultiTableSaver& reader);

 private:
  void AddColumn(bool argument, const std::string& name, int32_t decimals);
  void DeleteGroupColumn(bool argument, int32_t index);
  void MoveGroupColumn(bool argument, int32_t from, int32_t to);
  bool LoadItems(TMultiTableSaver& reader);
};

}  // namespace lexigrid
