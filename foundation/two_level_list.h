#pragma once
// A two-level list as a grid shows it: groups, each of which can be
// expanded to show its entries right after it, and entries with a check
// mark. A collapsed group keeps its entries in its own children list; an
// expanded group has none, its entries then standing in the holder's list
// after it. An entry is never in both places.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Base of an owner's per-row data. When DeleteWithItem answers true the row
// frees the data with itself; otherwise the owner keeps it.
class TTwoLevelListDataGeneral {
 public:
  virtual bool DeleteWithItem() { return false; }
  virtual ~TTwoLevelListDataGeneral() = default;
};

class TTwoLevelListHolder;

class TTwoLevelListItem {
 public:
  // How an entry's mark is drawn and behaves.
  enum : uint8_t { StyleCheck = 0, StyleCheck2 = 1, StyleRadio = 2 };

  TTwoLevelListItem() = default;
  ~TTwoLevelListItem();
  TTwoLevelListItem(const TTwoLevelListItem&) = delete;
  TTwoLevelListItem& operator=(const TTwoLevelListItem&) = delete;

  std::unique_ptr<std::vector<std::unique_ptr<TTwoLevelListItem>>> Children;
  uint8_t Group = 0;
  uint8_t Marked = 0;  // a group: expanded; an entry: checked
  uint8_t Style = StyleCheck;
  int32_t Id = -1;
  TTwoLevelListDataGeneral* Data = nullptr;
  std::string Text;  // UTF-8

  int32_t ChildCount() const { return Children ? static_cast<int32_t>(Children->size()) : 0; }
  TTwoLevelListItem* Child(int32_t i) const { return (*Children)[static_cast<size_t>(i)].get(); }
  // Appends an entry (group 0, id -1) to the children.
  TTwoLevelListItem* AddChild();
  // Moves the children into the holder at `index` (appended past the end);
  // the number moved, 0 without children or for a negative index.
  int32_t Expand(TTwoLevelListHolder& holder, int32_t index);
  // Frees the previous children, then takes the run of entries starting at
  // `index` in the holder (up to the next group) as the children.
  int32_t Collapse(TTwoLevelListHolder& holder, int32_t index);
  // Sorts the children by their texts as UTF-8 bytes, ascending.
  void SortChildren();
};

class TTwoLevelListHolder {
 public:
  TTwoLevelListHolder() = default;
  ~TTwoLevelListHolder() { Clear(); }
  TTwoLevelListHolder(const TTwoLevelListHolder&) = delete;
  TTwoLevelListHolder& operator=(const TTwoLevelListHolder&) = delete;

  std::vector<std::unique_ptr<TTwoLevelListItem>> Items;

  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  // The item at `index`, or null outside the list.
  TTwoLevelListItem* At(int32_t index) const;
  // Appends an entry with the defaults; `index` (may be null) gets its place.
  TTwoLevelListItem* AddItem(int32_t* index = nullptr);
  void Clear();
  // Collapses every group that has entries standing after it.
  void CollapseAll();
  // Expands, after its position, every group whose mark is set.
  void ExpandMarked();
  // Sorts the items, then every group's children, by text (UTF-8 bytes).
  void SortAll();
  // Groups take `groupStyle`, their children and top-level entries
  // `entryStyle`.
  void SetStyles(uint8_t entryStyle, uint8_t groupStyle);
  // Checks the first entry with the id (inside collapsed groups and at the
  // top level, in list order); a group holding it is marked and expanded.
  void MarkById(int32_t id);
  // The groups' texts in list order, joined with "\n".
  std::string GroupTexts() const;
  // Deletes the item; an expanded group takes its entries with it.
  void Delete(int32_t index);
  // The nearest group at or above `row` (a row past the end counts as the
  // last); `index` gets its place, -1 when there is none.
  TTwoLevelListItem* GroupAbove(int32_t row, int32_t* index) const;
  TTwoLevelListItem* FindGroupById(int32_t id, int32_t* index) const;
  // Whether the group at `index` has entries standing right after it.
  bool HasInlineEntries(int32_t index) const;
};
