#pragma once
// The class-filter panel of a scheme window as data: a two-level check list
// (a row per filter, and under it a row per offered option) filled from the
// scheme's filters and the subsystem's filter states, and the user's checks
// written back to those states. A filter row checked is a filter switched
// on; its option rows then follow it in the list, otherwise the group keeps
// them. Switching a filter off keeps its option choice for the next time.

#include <QString>

#include "scheme/class_filter_states.h"

#include <cstdint>
#include <vector>

class TClassFiltersList;

struct TFilterCheckRow {
  bool Group = false;
  int32_t Id = 0;
  QString Caption;
  bool Checked = false;
  // Option rows: 0 and 1 check boxes, 2 one of a kind (radio).
  int32_t Style = 0;
  // A collapsed group keeps its option rows here.
  std::vector<TFilterCheckRow> Children;
};

class TTwoLevelCheckList {
 public:
  std::vector<TFilterCheckRow> Rows;

  void Clear() { Rows.clear(); }
  // The index of the new group row.
  int32_t AddGroup(int32_t id, const QString& caption);
  void AddChild(int32_t group, const TFilterCheckRow& row);
  // The option rows move after the group (expand) or back into it.
  void Expand(int32_t group);
  void Collapse(int32_t group);
  // The group row at or above `row`; -1 when none.
  int32_t GroupOfRow(int32_t row) const;
  int32_t FindGroup(int32_t id) const;
  // A click on a row's check: a group switches and expands or collapses;
  // an option of style 2 is checked alone among its group's options.
  // False when nothing changed.
  bool ToggleRow(int32_t row);
};

// Rebuilds the list: only when `allowed` (object classes allowed and at
// least one class defined), for every named filter that is not hidden and
// has named, offered options.
void FillClassFilterList(TTwoLevelCheckList& list, TClassFiltersList& filters,
                         TClassFilterStates& states, bool allowed);
// The row's check changed: the states follow it. False when they did not
// change.
bool ClassFilterCheckChanged(TTwoLevelCheckList& list, int32_t row, TClassFiltersList& filters,
                             TClassFilterStates& states);
