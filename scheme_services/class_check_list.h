#pragma once
// The check list of the class list frame as data: one item per class of the
// scheme (item i is class index i), each checked or not, and whether the
// list may be changed. The frame's "all on" and "all off" buttons follow
// it; names are found without regard to letter case, as the frame's users
// (the selection criteria) store them.

#include <cstdint>
#include <string>
#include <vector>

class TObjectClassHolder;
class TObjectClassList;

class TClassCheckList {
 public:
  std::vector<std::string> Items;
  std::vector<bool> Checked;
  bool Enabled = true;

  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  // The classes' names, all unchecked.
  void LoadNames(const TObjectClassHolder& classes);
  // The classes' names, the listed ones checked (entries naming no item are
  // passed over).
  void LoadClasses(const TObjectClassList& list, const TObjectClassHolder& classes);
  // The checked items' indices in ascending order; empty for no items.
  void StoreClasses(TObjectClassList& list) const;
  // The first item of that name, letter case aside; -1 for none.
  int32_t FindName(const std::string& name) const;
  void CheckByName(const std::string& name);
  void SetAll(bool checked);
  // The checked items' texts in item order: as comma text, or one per line
  // each ended by CR LF.
  std::string CheckedNamesText(bool asCommaText) const;
  // Unchecks every item, then checks the item of every name in the text.
  void SetCheckedNames(const std::string& text, bool asCommaText);

  bool AllOnEnabled() const;
  bool AllOffEnabled() const;
};
