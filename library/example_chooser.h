#pragma once
// What the example chooser shows and does, apart from its widgets: the
// examples it lists under a filter of title words and checked categories,
// and the deletion of an example with its question.
//
// Category rows are those of a two-level check list filled by
// TExampleCategoryList::FillCheckTree: a checked group shows its category
// rows below it, an unchecked one keeps them hidden. Filtering by
// categories is on while any group is checked; the chosen categories are
// the checked rows that stand in the list, so the rows of an unchecked
// group never filter, even when they were checked before.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "library/examples_list.h"

class TTwoLevelListHolder;

struct TExampleCategoryChoice {
  bool On = false;              // a group is checked
  std::vector<int32_t> Chosen;  // ids of the checked category rows shown
};
TExampleCategoryChoice ChosenExampleCategories(const TTwoLevelListHolder& rows);

// Whether a titled example passes: with categories on, it carries every
// chosen category (and one is chosen at least) with `allCategories`, one of
// them otherwise; every word (in capitals) occurs in its title in capitals.
bool ExamplePassesFilter(const TExampleItem& example, const std::vector<std::string>& upperWords,
                         const TExampleCategoryChoice& categories, bool allCategories);
// The filter text as words: in capitals, split at commas and blanks, double
// quotes grouping.
std::vector<std::string> ExampleFilterWords(const QString& text);

enum class TExampleDeleteResult {
  NotFound,    // no example has that id
  Kept,        // the question was not answered Yes
  Deleted,
  WriteError,  // the topic file could not be rewritten (reported)
};

class TExampleChooser {
 public:
  explicit TExampleChooser(bool editMode) : EditMode(editMode) {}

  TExamplesList Examples;
  bool EditMode;

  // Builds the list again from the topic files.
  void Rebuild();
  // The positions of the titled examples that pass, in list order.
  std::vector<int32_t> Filter(const QString& filterText, const TTwoLevelListHolder& rows,
                              bool allCategories) const;
  // Asks "ExListEdit_Delete" about the example and on Yes deletes its
  // description file and its topic from the topic file (the example's
  // scheme is never deleted); a failure to rewrite the topic file shows
  // "ExListEdit_WriteError". The list is not rebuilt here.
  TExampleDeleteResult DeleteExample(const std::string& id);
};
