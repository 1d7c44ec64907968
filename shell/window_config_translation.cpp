/*
 * Connects the walk over the configuration names in TranslateWindowConfigNames to the scheme's
 * translation table. A lookup callback either collects each name into the table or asks it for a
 * translation and reports a missing one; the edit that comes back is then turned into an undo step
 * in the translation's set.
 */
#include "shell/window_config_translation.h"

#include <memory>

#include "editor/translation_data_undo.h"
#include "editor/undo_operation_set.h"
#include "editor/undo_scheme_wide_records.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/translation_problems.h"
#include "scheme/translation_table.h"
#include "shell/window_configs.h"

namespace {
// The text kind of a configuration name in translation reports.
constexpr int32_t kWindowConfigNameKind = 0;
// ReportTranslationProblem: the report names no kind of text.
constexpr int32_t kWindowConfigNoKindLine = -100000;
}  // namespace

std::string WindowConfigTranslationKey(uint32_t translationId) {
  return "WindowConfigs:" + std::to_string(translationId);
}

bool TranslateSchemeWindowConfigs(TWindowConfigList& list, TTranslTextList* table, bool collect,
                                  TTranslationDataUndo* undo, TTextLines* errors) {
  if (!table) return false;
  const TWindowConfigNameLookup lookup = [&](const std::string& name, uint32_t id,
                                             std::string& translation, int32_t& position) {
    position = -1;
    const std::string key = WindowConfigTranslationKey(id);
    if (collect) {
      table->CollectText(false, name, nullptr, kWindowConfigNameKind, key);
      // False with position -1 means nothing to rename or report, so a collecting pass changes no
      // names, just ids and the order of the list.
      return false;
    }
    int32_t row = -1;
    if (table->TranslateText(false, name, nullptr, kWindowConfigNameKind, key, translation, row))
      return true;
    position = row;
    if (errors && row != -1) {
      const std::string owner = TranslatedMessage("TextTranslation", "Error_WinConfigName", 0,
                                                  u"Конфигурации окон - название конфигурации");
      ReportTranslationProblem(errors, false, name.c_str(), table->EmptyIsError(), row,
                               kWindowConfigNoKindLine, owner.c_str());
    }
    return false;
  };
  const bool withUndo = undo && undo->Set;
  TWindowConfigTranslation result = TranslateWindowConfigNames(list, lookup, withUndo);
  if (result.Edit && withUndo) {
    // The edit hands out its two copies by assigning them to the list it is given, so Undo fills
    // the state before and Redo the state after; the scheme's own list is not touched here.
    auto step = std::make_unique<TUndoWinConfigListEdit>();
    result.Edit->Undo(step->ListBefore);
    result.Edit->Redo(step->ListAfter);
    undo->Set->Add(std::move(step));
  }
  return result.Changed;
}
