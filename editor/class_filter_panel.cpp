/*
 * Keeps a two-level check list in one flat vector: option rows follow their group row while it is
 * expanded and wait in its Children while it is collapsed. The list is filled from the filters and
 * their states, a click changes the list, and the changed row is then written to the states. That
 * last step reads the new check, so ToggleRow has to come before ClassFilterCheckChanged, with the
 * same row index.
 */
#include "editor/class_filter_panel.h"

#include <algorithm>

#include "scheme/class_filters_list.h"

namespace {

constexpr int32_t kExclusiveOptionStyle = 2;

}  // namespace

int32_t TTwoLevelCheckList::AddGroup(int32_t id, const QString& caption) {
  TFilterCheckRow row;
  row.Group = true;
  row.Id = id;
  row.Caption = caption;
  Rows.push_back(row);
  return int32_t(Rows.size()) - 1;
}

void TTwoLevelCheckList::AddChild(int32_t group, const TFilterCheckRow& row) {
  if (group < 0 || group >= int32_t(Rows.size())) return;
  Rows[size_t(group)].Children.push_back(row);
}

void TTwoLevelCheckList::Expand(int32_t group) {
  if (group < 0 || group >= int32_t(Rows.size())) return;
  // Taken out before the insert, which can move the group row that owns them. A second call finds
  // no children and inserts nothing.
  std::vector<TFilterCheckRow> children = std::move(Rows[size_t(group)].Children);
  Rows[size_t(group)].Children.clear();
  Rows.insert(Rows.begin() + group + 1, children.begin(), children.end());
}

void TTwoLevelCheckList::Collapse(int32_t group) {
  if (group < 0 || group >= int32_t(Rows.size())) return;
  size_t end = size_t(group) + 1;
  while (end < Rows.size() && !Rows[end].Group) ++end;
  // With the group at 2 and the next group at 5, rows 3 and 4 go back with their current checks.
  // Call this for an expanded group only: Children is replaced by the rows found here, and a
  // collapsed group has none.
  std::vector<TFilterCheckRow> children(Rows.begin() + group + 1, Rows.begin() + long(end));
  Rows.erase(Rows.begin() + group + 1, Rows.begin() + long(end));
  Rows[size_t(group)].Children = std::move(children);
}

int32_t TTwoLevelCheckList::GroupOfRow(int32_t row) const {
  for (int32_t i = std::min(row, int32_t(Rows.size()) - 1); i >= 0; --i)
    if (Rows[size_t(i)].Group) return i;
  return -1;
}

int32_t TTwoLevelCheckList::FindGroup(int32_t id) const {
  for (size_t i = 0; i < Rows.size(); ++i)
    if (Rows[i].Group && Rows[i].Id == id) return int32_t(i);
  return -1;
}

bool TTwoLevelCheckList::ToggleRow(int32_t row) {
  if (row < 0 || row >= int32_t(Rows.size())) return false;
  TFilterCheckRow& r = Rows[size_t(row)];
  if (r.Group) {
    r.Checked = !r.Checked;
    if (r.Checked) {
      // The row reference is not used after this, because the insert can leave it dangling.
      Expand(row);
    } else {
      Collapse(row);
    }
    return true;
  }
  if (r.Style == kExclusiveOptionStyle) {
    // The checked option of an exclusive group cannot be clicked off, so one stays chosen.
    if (r.Checked) return false;
    const int32_t group = GroupOfRow(row);
    for (size_t i = size_t(group) + 1; i < Rows.size() && !Rows[i].Group; ++i)
      Rows[i].Checked = false;
    Rows[size_t(row)].Checked = true;
    return true;
  }
  r.Checked = !r.Checked;
  return true;
}

void FillClassFilterList(TTwoLevelCheckList& list, TClassFiltersList& filters,
                         TClassFilterStates& states, bool allowed) {
  list.Clear();
  if (!allowed || filters.Filters.empty()) return;
  for (TClassFilter& filter : filters.Filters) {
    if (filter.Name.GetUtf8().empty() || filter.Hidden) continue;
    int32_t group = -1;
    bool active = false;
    TClassFilterState* state = nullptr;
    for (TClassFilterOption& option : filter.Options) {
      if (option.Name.GetUtf8().empty() || !option.Offered) continue;
      // The group row is made at the first usable option, so a filter without one gets no row.
      if (group < 0) {
        group = list.AddGroup(filter.Id, QString::fromStdString(filter.Name.GetUtf8()));
        state = states.Find(filter.Id, &active);
      }
      TFilterCheckRow row;
      row.Id = option.Id;
      row.Caption = QString::fromStdString(option.Name.GetUtf8());
      // Any kind other than 0 and 1 gives the exclusive style.
      row.Style = filter.Kind == 0 ? 0 : filter.Kind == 1 ? 1 : 2;
      row.Checked = state && state->FindOption(option.Id) >= 0;
      list.AddChild(group, row);
    }
    // The group is still the last row here, so expanding it moves no other group. If two filters
    // share an id, only the first is expanded.
    if (group >= 0 && state && active && list.FindGroup(filter.Id) == group) {
      list.Rows[size_t(group)].Checked = true;
      list.Expand(group);
    }
  }
}

bool ClassFilterCheckChanged(TTwoLevelCheckList& list, int32_t row, TClassFiltersList& filters,
                             TClassFilterStates& states) {
  if (row < 0 || row >= int32_t(list.Rows.size())) return false;
  const TFilterCheckRow& r = list.Rows[size_t(row)];
  if (r.Group) {
    TClassFilter* filter = filters.FindById(r.Id);
    if (!filter || !states.SwitchFilter(*filter, r.Checked)) return false;
    // A filter switched on shows its options as its state has them.
    if (r.Checked) {
      const TClassFilterState* now = states.Find(r.Id);
      // Covers the options only if the group is already expanded; without a state they are all
      // unchecked.
      for (size_t i = size_t(row) + 1; i < list.Rows.size() && !list.Rows[i].Group; ++i)
        list.Rows[i].Checked = now && now->FindOption(list.Rows[i].Id) >= 0;
    }
    return true;
  }
  const int32_t group = list.GroupOfRow(row);
  if (group < 0) return false;
  // An option row carries just its own id, so the filter comes from the group row above it.
  const TClassFilter* filter = filters.FindById(list.Rows[size_t(group)].Id);
  return filter && states.ChooseOption(*filter, r.Id, r.Checked);
}
