/*
 * Collects categories and their groups without duplicates and turns them into rows for a check
 * list. Add gives out ids from two running counters, and Sort reorders the vectors without
 * touching ids, so an id is no index and the lookups search for it. FillCheckTree follows the
 * current order of both vectors, so Sort has to run before it if the rows are to be sorted.
 */
#include "library/example_categories.h"

#include <QString>

#include <algorithm>

#include "foundation/two_level_list.h"

std::string ExampleTextUpper(const std::string& text) {
  return QString::fromStdString(text).toUpper().toStdString();
}

std::string ExampleTextTrim(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  // Text made only of blanks gives an empty string.
  if (start == std::string::npos) return std::string();
  const size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(start, end - start + 1);
}

void TExampleCategoryList::Clear() {
  Categories.clear();
  Groups.clear();
  LastCategoryId = -1;
  LastGroupId = -1;
}

// The first spelling is the one kept: after "Pumps" in "Hydro", adding " pumps " in "HYDRO"
// returns the same id and changes no name.
int32_t TExampleCategoryList::Add(const std::string& category, const std::string& group) {
  const std::string name = ExampleTextTrim(category);
  const std::string groupName = ExampleTextTrim(group);
  const std::string nameUpper = ExampleTextUpper(name);
  const std::string groupUpper = ExampleTextUpper(groupName);
  int32_t groupId = -1;
  for (const TExampleCategoryGroup& g : Groups)
    if (g.NameUpper == groupUpper) {
      groupId = g.Id;
      break;
    }
  // A group just made cannot hold the category yet, so only a known group is searched for it.
  if (groupId < 0) {
    groupId = ++LastGroupId;
    Groups.push_back({groupId, groupName, groupUpper});
  } else {
    for (const TExampleCategory& c : Categories)
      if (c.GroupId == groupId && c.NameUpper == nameUpper) return c.Id;
  }
  const int32_t id = ++LastCategoryId;
  Categories.push_back({id, name, nameUpper, groupId});
  return id;
}

void TExampleCategoryList::Sort() {
  // Sorting uses Name and not NameUpper, so case counts: "Zeta" comes before "alpha".
  std::stable_sort(Categories.begin(), Categories.end(),
                   [](const TExampleCategory& a, const TExampleCategory& b) { return a.Name < b.Name; });
  std::stable_sort(Groups.begin(), Groups.end(),
                   [](const TExampleCategoryGroup& a, const TExampleCategoryGroup& b) {
                     return a.Name < b.Name;
                   });
}

void TExampleCategoryList::FillCheckTree(TTwoLevelListHolder& rows) const {
  for (const TExampleCategoryGroup& group : Groups) {
    TTwoLevelListItem* groupRow = nullptr;
    for (const TExampleCategory& category : Categories) {
      if (category.GroupId != group.Id) continue;
      // The group row waits for the first matching category, so an empty group gives no row. Its
      // Group value of 1 is what ChosenExampleCategories tests to tell it from category rows.
      if (!groupRow) {
        groupRow = rows.AddItem();
        groupRow->Group = 1;
        groupRow->Marked = 0;
        groupRow->Id = group.Id;
        groupRow->Text = group.Name;
      }
      TTwoLevelListItem* row = groupRow->AddChild();
      row->Id = category.Id;
      row->Text = category.Name;
      row->Marked = 0;
    }
  }
}

const TExampleCategory* TExampleCategoryList::FindById(int32_t id) const {
  // The pointer leads into the vector, so Add, Sort or Clear can make it stale.
  for (const TExampleCategory& c : Categories)
    if (c.Id == id) return &c;
  return nullptr;
}

const TExampleCategoryGroup* TExampleCategoryList::FindGroupById(int32_t id) const {
  for (const TExampleCategoryGroup& g : Groups)
    if (g.Id == id) return &g;
  return nullptr;
}
