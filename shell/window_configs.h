#pragma once
// The commands on the loaded scheme's named window configurations: saving
// the open windows under a name (a name already there in any letter case
// is replaced in its place; a new one goes in name order), deleting one,
// handing out translation ids, and the undo step of an edit, which keeps a
// copy of the whole list before and after it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scheme_files/workspace_state.h"

// The configuration of that name, compared without regard to letter case;
// null when absent. `index` receives its position (-1 when absent).
TWindowConfig* FindWindowConfig(TWindowConfigList& list, const std::string& name,
                                int32_t* index = nullptr);
// Replaces the records of the configuration of that name (created and the
// list sorted when new). The stored name keeps its spelling when present.
void StoreWindowConfig(TWindowConfigList& list, const std::string& name,
                       std::vector<TWindowConfigEntry> entries);
// True when a configuration was found and deleted.
bool DeleteWindowConfig(TWindowConfigList& list, const std::string& name);
// The names joined by "\n" in list order.
std::string WindowConfigNames(const TWindowConfigList& list);
// A translation id no configuration carries, remembered as the last one.
uint32_t NextTranslationId(TWindowConfigList& list);

// An edit of the list as one undo step.
class TWindowConfigEdit {
 public:
  explicit TWindowConfigEdit(const TWindowConfigList& before) : before_(before) {}
  void Finish(const TWindowConfigList& after) { after_ = after; }
  void Undo(TWindowConfigList& list) const { list = before_; }
  void Redo(TWindowConfigList& list) const { list = after_; }

 private:
  TWindowConfigList before_;
  TWindowConfigList after_;
};

// The translation table's answer for one configuration name with its
// translation id: true with the translated text; false with `position` -1
// when there is nothing to report, else the position the table reports.
using TWindowConfigNameLookup = std::function<bool(
    const std::string& name, uint32_t translationId, std::string& translation, int32_t& position)>;

struct TWindowConfigTranslation {
  bool Changed = false;                  // an id was handed out or a name replaced
  std::optional<TWindowConfigEdit> Edit;  // the undo step when a name was replaced
  std::vector<std::string> Untranslated;  // names the table has no text for
};

// Gives every named configuration a translation id (when it has none) and
// replaces the names the table translates. With `withUndo` the replacement
// is one undo step. The list stays in name order.
TWindowConfigTranslation TranslateWindowConfigNames(TWindowConfigList& list,
                                                    const TWindowConfigNameLookup& lookup,
                                                    bool withUndo);
