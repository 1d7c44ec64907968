#pragma once
// The categories of the examples list: categories in named groups. Ids are
// given in the order of first appearance, from 0, separately for categories
// and groups, and never change while the list lives. A category is its name
// together with its group: the same name in two groups gives two categories.
// Names are trimmed and compare in capitals.

#include <cstdint>
#include <string>
#include <vector>

class TTwoLevelListHolder;

struct TExampleCategory {
  int32_t Id = -1;
  std::string Name;       // UTF-8, trimmed
  std::string NameUpper;  // Name in capitals
  int32_t GroupId = -1;
};

struct TExampleCategoryGroup {
  int32_t Id = -1;
  std::string Name;
  std::string NameUpper;
};

class TExampleCategoryList {
 public:
  std::vector<TExampleCategory> Categories;
  int32_t LastCategoryId = -1;
  std::vector<TExampleCategoryGroup> Groups;
  int32_t LastGroupId = -1;

  // Drops every category and group; both last ids become -1.
  void Clear();
  // The id of the category `category` in the group `group`, both made when
  // they are new.
  int32_t Add(const std::string& category, const std::string& group);
  // Categories and groups by name (UTF-8 byte order); ids stay.
  void Sort();
  // One unchecked group row per group that has categories, in group order,
  // each holding (collapsed) one unchecked row per category of the group,
  // in category order. A row's id is its group's or category's id.
  void FillCheckTree(TTwoLevelListHolder& rows) const;

  const TExampleCategory* FindById(int32_t id) const;
  const TExampleCategoryGroup* FindGroupById(int32_t id) const;
};

// The UTF-8 text in capitals (the platform's upper-casing of Unicode).
std::string ExampleTextUpper(const std::string& text);
// Blanks, tabs and line ends removed at both ends.
std::string ExampleTextTrim(const std::string& text);
