/*
 * Finds, stores, deletes and translates named configurations in a list held by the caller. Name
 * lookup ignores letter case, and storing and deleting both go through it. New and renamed entries
 * are sorted into place, so pointers and indexes from an earlier lookup do not outlive such a
 * change.
 */
#include "shell/window_configs.h"

#include <QString>

namespace {
// QString decodes the names as UTF-8, so letters outside ASCII are matched without regard to case
// too.
bool WindowConfigNamesEqual(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).toUpper() == QString::fromStdString(b).toUpper();
}
}  // namespace

TWindowConfig* FindWindowConfig(TWindowConfigList& list, const std::string& name,
                                int32_t* index) {
  for (size_t i = 0; i < list.Items.size(); ++i) {
    if (WindowConfigNamesEqual(list.Items[i].Name, name)) {
      if (index) *index = static_cast<int32_t>(i);
      return &list.Items[i];
    }
  }
  if (index) *index = -1;
  return nullptr;
}

void StoreWindowConfig(TWindowConfigList& list, const std::string& name,
                       std::vector<TWindowConfigEntry> entries) {
  if (TWindowConfig* found = FindWindowConfig(list, name)) {
    // Just the entries are replaced: the translation id stays, and with it the key of the name in
    // the translation table.
    found->Entries = std::move(entries);
    return;
  }
  list.Items.push_back(TWindowConfig{name, 0, std::move(entries)});
  list.SortByName();
}

bool DeleteWindowConfig(TWindowConfigList& list, const std::string& name) {
  int32_t index = -1;
  if (!FindWindowConfig(list, name, &index)) return false;
  list.Items.erase(list.Items.begin() + index);
  return true;
}

std::string WindowConfigNames(const TWindowConfigList& list) {
  std::string names;
  for (size_t i = 0; i < list.Items.size(); ++i) {
    if (i) names += '\n';
    names += list.Items[i].Name;
  }
  return names;
}

uint32_t NextTranslationId(TWindowConfigList& list) {
  // Ids are 32-bit values that the files keep unsigned; -1 is the last one
  // before the wrap to 0, which is no id.
  auto next = [](uint32_t id) { return id + 1 == 0 ? 1u : id + 1; };
  // The search starts after the last id handed out: with the counter at 5 and 6 in use, 7 is
  // returned and remembered.
  uint32_t candidate = next(list.TranslIdCounter);
  for (int32_t tries = 0; tries < 10000; ++tries) {
    bool used = false;
    for (const TWindowConfig& config : list.Items) used = used || config.TransId == candidate;
    if (!used) {
      list.TranslIdCounter = candidate;
      return candidate;
    }
    candidate = next(candidate);
  }
  list.TranslIdCounter = next(list.TranslIdCounter);
  return list.TranslIdCounter;
}

TWindowConfigTranslation TranslateWindowConfigNames(TWindowConfigList& list,
                                                    const TWindowConfigNameLookup& lookup,
                                                    bool withUndo) {
  TWindowConfigTranslation result;
  if (!lookup) return result;
  std::optional<TWindowConfigList> before;  // as it was before the first rename
  for (size_t i = 0; i < list.Items.size(); ++i) {
    if (list.Items[i].Name.empty()) continue;
    // The id has to exist before the lookup, which is given it along with the name.
    if (list.Items[i].TransId == 0) {
      const uint32_t id = NextTranslationId(list);
      list.Items[i].TransId = id;
      result.Changed = true;
    }
    TWindowConfig& config = list.Items[i];
    std::string translation;
    int32_t position = -1;
    if (lookup(config.Name, config.TransId, translation, position)) {
      if (translation != config.Name) {
        // Copied just before the first rename, so a pass that renames nothing makes no copy. Ids
        // given out up to this entry are already in it.
        if (withUndo && !before) before = list;
        config.Name = translation;
        result.Changed = true;
      }
    } else if (position != -1) {
      result.Untranslated.push_back(config.Name);
    }
  }
  // Sorting waits until the loop is over, since it would move entries under the running index, and
  // comes before Finish so that redo restores the sorted list.
  if (before) {
    // Translated names take their place in name order like saved ones.
    list.SortByName();
    result.Edit.emplace(*before);
    result.Edit->Finish(list);
  } else if (result.Changed) {
    list.SortByName();
  }
  return result;
}
