/*
 * Selects the examples to list and deletes single examples after a question. Filter turns the text
 * into capital words and the check rows into a category choice, then tests each example of the
 * list built by Rebuild. The positions it returns index that list, so they hold only until the
 * next Rebuild. DeleteExample changes the files alone, so a Rebuild must follow before the list
 * shows the result.
 */
#include "library/example_chooser.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "foundation/comma_text.h"
#include "foundation/two_level_list.h"
#include "interface_texts/message_boxes.h"
#include "library/example_list_file.h"
#include "platform/message_box_flags.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

TExampleCategoryChoice ChosenExampleCategories(const TTwoLevelListHolder& rows) {
  TExampleCategoryChoice choice;
  for (const auto& row : rows.Items) {
    // A marked group only switches the category filter on; its id is not collected, because group
    // ids and category ids are counted separately and may be equal.
    if (row->Group) {
      if (row->Marked) choice.On = true;
    } else if (row->Marked) {
      choice.Chosen.push_back(row->Id);
    }
  }
  return choice;
}

bool ExamplePassesFilter(const TExampleItem& example, const std::vector<std::string>& upperWords,
                         const TExampleCategoryChoice& categories, bool allCategories) {
  // Untitled examples are left out whatever the filter says.
  if (example.Title.empty()) return false;
  if (categories.On) {
    auto carries = [&example](int32_t id) {
      return std::find(example.Categories.begin(), example.Categories.end(), id) !=
             example.Categories.end();
    };
    // With categories 1 and 2 chosen, an example carrying 1 and 4 passes the "any" test and fails
    // the "all" test.
    if (allCategories) {
      // all_of is true for an empty range, so the empty choice is refused explicitly. any_of is
      // false for it, so both modes show nothing when a group is checked without categories.
      if (categories.Chosen.empty() ||
          !std::all_of(categories.Chosen.begin(), categories.Chosen.end(), carries))
        return false;
    } else if (!std::any_of(categories.Chosen.begin(), categories.Chosen.end(), carries)) {
      return false;
    }
  }
  // Words match anywhere in the title, so PUMP finds "Pumps". Without words every title passes.
  for (const std::string& word : upperWords)
    if (!word.empty() && example.TitleUpper.find(word) == std::string::npos) return false;
  return true;
}

std::vector<std::string> ExampleFilterWords(const QString& text) {
  // Capitals are needed because the words are searched for in TitleUpper with an exact comparison.
  return CommaTextToStrings(text.toUpper().toStdString());
}

void TExampleChooser::Rebuild() { BuildExamplesList(Examples, false, EditMode); }

std::vector<int32_t> TExampleChooser::Filter(const QString& filterText,
                                             const TTwoLevelListHolder& rows,
                                             bool allCategories) const {
  const std::vector<std::string> words = ExampleFilterWords(filterText);
  const TExampleCategoryChoice categories = ChosenExampleCategories(rows);
  std::vector<int32_t> shown;
  for (int32_t i = 0; i < Examples.Count(); ++i)
    if (ExamplePassesFilter(Examples.Examples[static_cast<size_t>(i)], words, categories,
                            allCategories))
      shown.push_back(i);
  return shown;
}

TExampleDeleteResult TExampleChooser::DeleteExample(const std::string& id) {
  const TExampleItem* example = nullptr;
  if (Examples.Find(id, &example) < 0 || !example) return TExampleDeleteResult::NotFound;
  const char* const placeholders[] = {"%NAME", example->Title.c_str(), nullptr};
  const int answer = MessageBoxByKeyFmt(
      kMbYesNo | kMbIconWarning, "ExListEdit_Delete",
      u"Удалить пример \"%NAME\"? Если на этот пример ссылается какая-либо модель блока, вызов "
      u"примера из контекстного меню этого блока станет невозможен. Схема примера не будет "
      u"стерта в любом случае, удалить ее можно только вручную.",
      placeholders);
  // Any answer other than Yes keeps the example, before a file has been touched.
  if (answer != kIdYes) return TExampleDeleteResult::Kept;
  const QString description = ExampleDescriptionPath(*example);
  // An example without a description, or whose description file is gone, goes straight on to the
  // removal of its topic.
  if (!description.isEmpty() && IsRegularFilePath(description)) RemoveFileEntry(description);
  if (!DeleteExampleEntries(example->File + QStringLiteral(".ui"), example->Topic)) {
    MessageBoxByKey("ExListEdit_WriteError", u"Ошибка записи данных", nullptr, kMbIconWarning);
    return TExampleDeleteResult::WriteError;
  }
  return TExampleDeleteResult::Deleted;
}
