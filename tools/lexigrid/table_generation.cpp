/*
 * Generates the table in one run over state kept in the source: SearchEqualArgs sets the column
 * tolerances, GenerateTable collects axis points and places records with them, then walks the
 * table's cursor over the grid to fill the gaps. The source also lends scratch space:
 * ArgumentBuffer holds tolerances while records are placed and node coordinates while weighting
 * restores, and ValueBuffer carries a restored node's values. The cursor positions select the
 * current node in the table and in the map, so both have to be moved together. An early return
 * leaves the table as far as it was built.
 */
#include "tools/lexigrid/table_generation.h"

#include <cmath>

#include "platform/file_time.h"
#include "tools/lexigrid/multi_table.h"
#include "tools/lexigrid/multi_table_source.h"
#include "tools/lexigrid/table_points.h"
#include "tools/lexigrid/weighting_points.h"

namespace lexigrid {

namespace {

// Reports between a stage's first and last report come at most about once
// a second.
constexpr uint32_t kReportIntervalMs = 1000;

// Without a progress object both methods answer true, so the stages run through without checking
// for null themselves.
class TStageReporter {
 public:
  explicit TStageReporter(TMultiTableCreateProgress* progress) : progress_(progress), last_(TickCount32()) {}

  // Always reported.
  bool Report(int32_t stage, int32_t position, int32_t total) {
    if (!progress_) return true;
    last_ = TickCount32();
    return progress_->Report(stage, position, total);
  }
  // Reported only when the interval has passed.
  bool Throttled(int32_t stage, int32_t position, int32_t total) {
    // The unsigned difference stays right when the tick counter wraps: last_ = 0xFFFFFF00 and a
    // present count of 0x00000100 give 512 ms, which is still within the interval. Skipped reports
    // count as "go on", so a cancellation is noticed only at a report that is really made.
    if (!progress_ || static_cast<uint32_t>(TickCount32() - last_) <= kReportIntervalMs) return true;
    return Report(stage, position, total);
  }

 private:
  TMultiTableCreateProgress* progress_;
  uint32_t last_;
};

// Both halves must be empty. A record with a value but no arguments is not blank and later ends
// the generation with grEmptyArgument.
bool IsBlank(const TMultiTableSource& source, const TMultiTableRecord& record) {
  return CountEmptyArguments(record, source.ArgumentCount(), source.EmptyValue) == source.ArgumentCount() &&
         CountEmptyValues(record, source.ValueCount(), source.EmptyValue) == source.ValueCount();
}

// Builds a table with the source's distinct argument values as its axes.
bool BuildGrid(TMultiTable& table, const TMultiTableSource& source, int32_t valueCount) {
  const int32_t a = source.ArgumentCount();
  // Only the shape and the axis points are set here; the caller still has to call AllocateValues
  // before nodes can be filled. Using the same source for table and map gives both the same axes,
  // which is what lets FollowCursor copy positions by index.
  if (!table.SetDimCount(a) || !table.SetValueCount(valueCount)) return false;
  for (int32_t c = 0; c < a; ++c) {
    const TMultiTableColumn& column = *source.GetArgumentColumn(c);
    if (!table.SetAxisSize(c, column.DistinctCount)) return false;
    TMultiTableIndex& axis = table.Axes[static_cast<size_t>(c)];
    for (int32_t i = 0; i < column.DistinctCount; ++i)
      axis.Points[static_cast<size_t>(i)] = column.DistinctValues[static_cast<size_t>(i)];
  }
  return true;
}

// Moves the map's cursor onto the table's.
void FollowCursor(TMultiTable& map, const TMultiTable& table) {
  for (size_t i = 0; i < map.Axes.size() && i < table.Axes.size(); ++i)
    map.Axes[i].Position = table.Axes[i].Position;
}

}  // namespace

// Compares each record with all later ones, so the time grows with the square of the record count.
// False means either "no pair" or "stopped"; only `cancelled` tells them apart.
bool SearchEqualArgs(TMultiTableSource* source, TMultiTableCreateProgress* progress, bool* cancelled) {
  if (cancelled) *cancelled = false;
  if (!source) return false;
  TStageReporter reporter(progress);
  const int32_t r = source->RecordCount();
  const int32_t a = source->ArgumentCount();
  auto stop = [&] {
    if (cancelled) *cancelled = true;
    return false;
  };
  if (!reporter.Report(csSearchEqualArgs, 0, r)) return stop();
  for (int32_t c = 0; c < a; ++c) {
    TMultiTableColumn& column = *source->GetArgumentColumn(c);
    // GenerateTable relies on these tolerances afterwards, both to merge axis values and to locate
    // nodes, so the search has to run before it collects any points.
    column.Tolerance = HalfUnitOfDecimals(column.Decimals);
  }
  // Clears the marks of an earlier search, since marked records are skipped as `second` below.
  for (int32_t i = 0; i < r; ++i) source->Records.Item(i)->Marked = false;
  bool found = false;
  const double empty = source->EmptyValue;
  for (int32_t i = 0; i < r; ++i) {
    TMultiTableRecord& first = *source->Records.Item(i);
    if (first.Args.empty()) continue;
    bool markedAny = false;
    for (int32_t j = i + 1; j < r; ++j) {
      // The clock is looked at for the first partner and then at every j divisible by 1024, which
      // keeps the inner loop cheap but still lets a long pass be cancelled.
      if ((j & 1023) == 0 || j == i + 1) {
        if (!reporter.Throttled(csSearchEqualArgs, i, r)) return stop();
      }
      TMultiTableRecord& second = *source->Records.Item(j);
      // A record already marked needs no second match. It still takes its turn as `first`, because
      // closeness does not carry over: with a tolerance of 0.05, 1.00 matches 1.04 and 1.04
      // matches 1.08, but 1.00 does not match 1.08, which is marked only when 1.04 is `first`.
      if (second.Args.empty() || second.Marked) continue;
      bool differs = false;
      bool allEmpty = true;
      for (int32_t k = 0; k < a; ++k) {
        const double x = first.Args[static_cast<size_t>(k)];
        const double y = second.Args[static_cast<size_t>(k)];
        // Two empty cells give no number: they do not differ.
        if (std::fabs(x - y) > source->GetArgumentColumn(k)->Tolerance) {
          differs = true;
          break;
        }
        if (x != empty || y != empty) allEmpty = false;
      }
      // Records that have no arguments at all agree in every column but are not a pair; without
      // allEmpty, two blank rows would stop the generation.
      if (!differs && !allEmpty) {
        second.Marked = true;
        markedAny = true;
      }
    }
    if (markedAny) {
      first.Marked = true;
      found = true;
    }
  }
  // A stop at this last report wins over a pair already found: the result is false with
  // `cancelled` set, though the marks remain.
  if (!reporter.Report(csSearchEqualArgs, r, r)) return stop();
  return found;
}

int32_t GenerateTable(TMultiTableSource* source, TMultiTable* table, const TMultiTableCreateSettings* settings,
                      TMultiTableCreateProgress* progress, TMultiTable* defectMap, int32_t* restoredCount) {
  if (!source || !table) return grNotRun;
  const bool makeDefectMap = settings ? settings->MakeDefectMap : source->MakeDefectMap;
  const uint32_t method = settings ? settings->RestoreMethod : source->RestoreMethod;
  table->Clear();
  // The caller's map is cleared even when the settings ask for none, so it cannot keep marks of an
  // earlier table.
  if (defectMap) defectMap->Clear();
  TMultiTable ownMap;  // cleared when it goes out of scope
  // Restoring by neighbours needs a map to tell record nodes from restored ones, so a local one
  // stands in when the caller wants none.
  TMultiTable* map = defectMap && makeDefectMap ? defectMap : &ownMap;
  if (restoredCount) *restoredCount = 0;

  bool cancelled = false;
  const bool found = SearchEqualArgs(source, progress, &cancelled);
  // Has to be tested before `found`, which is false after a cancellation too.
  if (cancelled) return grCancelled;
  if (found) return grEqualArgs;

  TStageReporter reporter(progress);
  const int32_t a = source->ArgumentCount();
  const int32_t v = source->ValueCount();
  const int32_t r = source->RecordCount();
  const double empty = source->EmptyValue;
  for (int32_t c = 0; c < a; ++c) {
    TMultiTableColumn& column = *source->GetArgumentColumn(c);
    column.DistinctCount = 0;
    column.ReserveDistinctValues(r / 3 + 10);
  }

  // Stage 1: the axis points.
  if (!reporter.Report(csListArgs, 0, r)) return grCancelled;
  for (int32_t k = 0; k < r; ++k) {
    if (!reporter.Throttled(csListArgs, k, r)) return grCancelled;
    TMultiTableRecord& record = *source->Records.Item(k);
    // The flag is kept in the record because stage 2 skips by it as well. It must be fresh before
    // the weighting points are collected.
    record.Blank = IsBlank(*source, record);
    if (record.Blank) continue;
    for (int32_t c = 0; c < a; ++c) {
      const double arg = record.Args[static_cast<size_t>(c)];
      // Caught before AddDistinctValue, as the empty marker would otherwise become an axis point.
      if (arg == empty) return grEmptyArgument;
      TMultiTableColumn& column = *source->GetArgumentColumn(c);
      column.AddDistinctValue(column.Tolerance, arg);
    }
  }
  if (!reporter.Report(csListArgs, r, r)) return grCancelled;

  // Sorting must come before BuildGrid copies the values: RestoreByNeighbours takes lower and
  // higher indexes as the two sides of a node.
  for (int32_t c = 0; c < a; ++c) source->GetArgumentColumn(c)->SortDistinctValues();
  if (!BuildGrid(*table, *source, v)) return grInternal;
  for (int32_t c = 0; c < a; ++c) table->Axes[static_cast<size_t>(c)].SetName(source->GetArgumentColumn(c)->Name);
  for (int32_t i = 0; i < v; ++i) table->SetValueName(i, source->GetValueColumn(i)->Name);
  if (!table->AllocateValues()) return grInternal;
  // The empty value marks a node as not yet filled; stage 3 finds the gaps by it.
  table->Fill(empty);

  TMultiTable* usedMap = map;
  // A map that cannot be built does not end the generation. Weighting goes on without marks, while
  // restoring by neighbours fails with grRestore at the first missing node.
  if (BuildGrid(*map, *source, 1) && map->AllocateValues()) {
    map->Fill(0.0);
  } else {
    map->Clear();
    usedMap = nullptr;
  }

  source->ReserveArgumentBuffer(a);
  source->ReserveValueBuffers(v);
  for (int32_t c = 0; c < a; ++c)
    source->ArgumentBuffer[static_cast<size_t>(c)] = source->GetArgumentColumn(c)->Tolerance;

  // Stage 2: the nodes of the records.
  if (!reporter.Report(csTableFill, 0, r)) return grCancelled;
  for (int32_t k = 0; k < r; ++k) {
    TMultiTableRecord& record = *source->Records.Item(k);
    if (record.Blank) continue;
    double* node = table->Locate(record.Args.data(), source->ArgumentBuffer.data());
    if (!node) return grSearch;
    if (!reporter.Throttled(csTableFill, k, r)) return grCancelled;
    for (int32_t i = 0; i < v; ++i) {
      const double value = record.Values[static_cast<size_t>(i)];
      // Refusing empty values here means that a node reached by a record is completely filled, so
      // an empty value in stage 3 shows a node that no record reached.
      if (value == empty) return grEmptyValue;
      node[i] = value;
    }
  }
  if (!reporter.Report(csTableFill, r, r)) return grCancelled;

  // Stage 3: the nodes no record filled.
  const int32_t nodeTotal = table->ValueTotal / v;
  if (!reporter.Report(csRestore, 0, r)) return grCancelled;
  table->ResetCursor();
  int32_t restored = 0;
  // The records weighting restores from, collected once for all nodes.
  TWeightingPoints points;
  // Collecting may fail and end the generation even if it turns out that no node is missing.
  if (method == rmWeighting && !points.Collect(*source)) return grRestore;
  for (int32_t nodeIndex = 0;; ++nodeIndex) {
    double* node = table->CurrentValues();
    if (!node) return grInternal;
    if (!reporter.Throttled(csRestore, nodeIndex, nodeTotal)) return grCancelled;
    bool missing = false;
    for (int32_t i = 0; i < v && !missing; ++i) missing = node[i] == empty;
    if (missing) {
      ++restored;
      if (method == rmWeighting) {
        // Overwrites the tolerances in the buffer with the coordinates of the current node; stage
        // 2, which needed them, is finished.
        for (int32_t c = 0; c < a; ++c) {
          const TMultiTableIndex& axis = table->Axes[static_cast<size_t>(c)];
          source->ArgumentBuffer[static_cast<size_t>(c)] = axis.Points[static_cast<size_t>(axis.Position)];
        }
        if (!points.Restore(source->ArgumentBuffer.data(), empty, source->ValueBuffer.data(),
                            source->ValueFlags.data()))
          return grRestore;
      } else if (method == rmNeighbours) {
        if (!RestoreByNeighbours(source, table, usedMap, node)) return grRestore;
      } else {
        return grRestore;
      }
      for (int32_t i = 0; i < v; ++i) node[i] = source->ValueBuffer[static_cast<size_t>(i)];
      // The mark keeps this node from serving as a sample for later ones, so estimates by
      // neighbours rest on records alone and do not depend on the order of the walk.
      if (usedMap) {
        FollowCursor(*usedMap, *table);
        double* mark = usedMap->CurrentValues();
        if (mark) {
          *mark = 1.0;
        } else {
          usedMap->Clear();
          usedMap = nullptr;
        }
      }
    }
    // A true answer ends the walk. The restored count and the method are stored only here, so
    // after any other result `restoredCount` holds the 0 set at the start. The count is of nodes,
    // not of single values.
    if (table->NextNode()) {
      if (!reporter.Report(csRestore, nodeTotal, nodeTotal)) return grCancelled;
      if (restoredCount) *restoredCount = restored;
      table->RestoredCount = restored;
      table->RestoreMethod = static_cast<int32_t>(method);
      return grDone;
    }
  }
}

// Collects the points anew on each call, which is why GenerateTable keeps its own collection for
// the whole grid. The buffers must already be large enough, and ArgumentBuffer must hold
// coordinates, not tolerances.
bool RestoreByWeighting(TMultiTableSource* source) {
  const int32_t a = source->ArgumentCount();
  const int32_t v = source->ValueCount();
  if (static_cast<int32_t>(source->ArgumentBuffer.size()) < a || static_cast<int32_t>(source->ValueBuffer.size()) < v ||
      static_cast<int32_t>(source->ValueFlags.size()) < v)
    return false;
  TWeightingPoints points;
  return points.Collect(*source) &&
         points.Restore(source->ArgumentBuffer.data(), source->EmptyValue, source->ValueBuffer.data(),
                        source->ValueFlags.data());
}

// Moves the cursors of table and map along one axis at a time and puts them back after each axis.
// If a node cannot be addressed it returns at once, with the cursors where they stood.
bool RestoreByNeighbours(TMultiTableSource* source, TMultiTable* table, TMultiTable* map, double* node) {
  if (!table || !map || table->DimCount != map->DimCount) return false;
  if (!node) node = table->CurrentValues();
  if (!node) return false;
  const int32_t v = source->ValueCount();
  if (static_cast<int32_t>(source->ValueBuffer.size()) < v) return false;
  FollowCursor(*map, *table);
  const double empty = source->EmptyValue;
  const int32_t d = table->DimCount;
  for (int32_t i = 0; i < v; ++i) {
    // Values already present are passed through, because the caller copies the whole ValueBuffer
    // back into the node.
    if (node[i] != empty) {
      source->ValueBuffer[static_cast<size_t>(i)] = node[i];
      continue;
    }
    double sum = 0.0;
    for (int32_t axisIndex = 0; axisIndex < d; ++axisIndex) {
      TMultiTableIndex& axis = table->Axes[static_cast<size_t>(axisIndex)];
      TMultiTableIndex& mapAxis = map->Axes[static_cast<size_t>(axisIndex)];
      const int32_t p = axis.Position;
      const int32_t n = axis.Count;
      double x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0};
      // Gives 1 for a record sample at position t, 0 for none, -1 when a
      // node cannot be addressed.
      auto sampleAt = [&](int32_t t, int32_t slot) {
        axis.Position = t;
        mapAxis.Position = t;
        const double* candidate = table->CurrentValues();
        const double* mark = map->CurrentValues();
        if (!candidate || !mark) return -1;
        // Written as a negated comparison so that a NaN mark also rules the node out. A rejected
        // node does not end the search; the loops go on to the next one outwards.
        if (candidate[i] == empty || !(mark[0] < 0.5)) return 0;
        x[slot] = axis.Points[static_cast<size_t>(t)];
        y[slot] = candidate[i];
        return 1;
      };
      int32_t backward = 0, forward = 0;
      // The slots end up in axis order: 0 and 1 are the farther and nearer sample below the node,
      // 2 and 3 the nearer and farther one above. With samples at 1, 2, 5 and 7 around a node at
      // 4, x becomes {1, 2, 5, 7}.
      for (int32_t t = p - 1; t >= 0 && backward < 2; --t) {
        const int32_t got = sampleAt(t, backward == 0 ? 1 : 0);
        if (got < 0) return false;
        backward += got;
      }
      for (int32_t t = p + 1; t < n && forward < 2; ++t) {
        const int32_t got = sampleAt(t, forward == 0 ? 2 : 3);
        if (got < 0) return false;
        forward += got;
      }
      axis.Position = p;
      mapAxis.Position = p;
      const double at = axis.Points[static_cast<size_t>(p)];
      double estimate = 0.0;
      // One axis without a record node on its line through this node fails the whole restoration,
      // even if other axes have samples.
      if (backward == 0 && forward == 0) return false;
      // A lone sample is taken over unchanged. With samples on both sides the two nearest are
      // interpolated: 10 at 2 and 20 at 4 give 15 at 3. With two on one side only, the line is
      // extended: 10 at 1 and 20 at 2 give 40 at 4.
      if (backward == 0 && forward == 1)
        estimate = y[2];
      else if (backward == 1 && forward == 0)
        estimate = y[1];
      else if (backward == 0)
        estimate = LinearThroughPoints(x[2], y[2], x[3], y[3], at);
      else if (forward == 0)
        estimate = LinearThroughPoints(x[0], y[0], x[1], y[1], at);
      else
        estimate = LinearThroughPoints(x[1], y[1], x[2], y[2], at);
      sum += estimate;
    }
    // Each axis counts equally, whatever the distance of its samples: estimates of 10 and 14 on
    // two axes give 12.
    source->ValueBuffer[static_cast<size_t>(i)] = sum / d;
  }
  return true;
}

}  // namespace lexigrid
