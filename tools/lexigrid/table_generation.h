#pragma once
// Turns the scattered records of a source into the regular table: the
// search for records with equal arguments (stage 0), the distinct argument
// values that become the axis points (stage 1), the nodes filled from the
// records (stage 2), and the restoration of every node no record filled
// (stage 3), by inverse-square-distance weighting of all records or by
// linear inter- or extrapolation of the neighbouring record nodes along
// each axis. An optional defect map gets 1.0 at every restored node.
//
// Records whose cells are all empty take no part in generation.

#include <cstdint>

namespace lexigrid {

class TMultiTable;
class TMultiTableSource;

// Progress of a running job; a false answer asks it to stop.
class TMultiTableCreateProgress {
 public:
  virtual ~TMultiTableCreateProgress() = default;
  virtual bool Report(int32_t stage, int32_t position, int32_t total) = 0;
};

enum TCreateStage : int32_t {
  csSearchEqualArgs = 0,
  csListArgs = 1,
  csTableFill = 2,
  csRestore = 3,
};

// Results of GenerateTable.
enum TGenerateResult : int32_t {
  grNotRun = -1,
  grDone = 0,
  grEmptyArgument = 1,  // a record that is not all empty has an empty argument
  grEqualArgs = 2,      // records with equal arguments (they are marked)
  grEmptyValue = 3,     // a record has an empty value
  grInternal = 4,       // building or addressing the table failed (its LastError)
  grRestore = 5,        // a missing node could not be restored
  grSearch = 6,         // a record's arguments match no node
  grCancelled = 7,
};

struct TMultiTableCreateSettings {
  bool MakeDefectMap = true;
  uint32_t RestoreMethod = 0;
};

// Marks the records whose arguments equal another record's within half a
// unit of each column's last decimal; true when there is such a pair.
bool SearchEqualArgs(TMultiTableSource* source, TMultiTableCreateProgress* progress, bool* cancelled);

// The settings default to the source's own.
int32_t GenerateTable(TMultiTableSource* source, TMultiTable* table, const TMultiTableCreateSettings* settings,
                      TMultiTableCreateProgress* progress, TMultiTable* defectMap, int32_t* restoredCount);

// The values of the node whose coordinates stand in the source's
// ArgumentBuffer, into its ValueBuffer: Σ(y/d²) / Σ(1/d²) over the records
// (those generation found all empty left out), a record exactly at the node
// giving its values directly.
bool RestoreByWeighting(TMultiTableSource* source);
// The values of the node at the table's cursor, into the source's
// ValueBuffer: per axis an estimate from the nearest record nodes (the map
// below 0.5) on either side, averaged over the axes.
bool RestoreByNeighbours(TMultiTableSource* source, TMultiTable* table, TMultiTable* map, double* node);

}  // namespace lexigrid
