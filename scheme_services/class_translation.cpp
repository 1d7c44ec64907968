/*
 * Passes the names of object classes, class filters and filter options through a translation
 * table. In collect mode the names are only handed to the table; otherwise each found translation
 * is written back to the scheme. Rows are told apart by a fixed owner plus a class's translation
 * id, or a key made from filter and option ids. An undo snapshot is taken just before the first
 * real change and completed after the loop, so one record covers all renames of a call.
 */
#include "scheme_services/class_translation.h"

#include <memory>
#include <set>
#include <string>

#include "editor/translation_data_undo.h"
#include "editor/undo_object_class_records.h"
#include "editor/undo_operation_set.h"
#include "foundation/long_uid.h"
#include "interface_texts/translated_texts.h"
#include "interface_texts/translation_problems.h"
#include "scheme/class_filters_list.h"
#include "scheme/object_class_holder.h"
#include "scheme/translation_table.h"
#include "scheme_services/fixed_translation_owner.h"

namespace {

constexpr int32_t kClassTextNoKind = -100000;

// The next translation id after the holder's last one that no class
// carries (0 is never one).
uint32_t NextClassTranslId(TObjectClassHolder& classes) {
  // Ids in use are gathered first because LastTranslId alone does not prove the next one free.
  // With a last id of 7 and a class already carrying 8, the result is 9. After the largest 32-bit
  // value the counter wraps to 0, which is replaced by 1, as 0 marks a class without an id.
  std::set<uint32_t> taken;
  for (int32_t i = 0; i < classes.Count(); ++i) taken.insert(classes.At(i)->TranslId);
  uint32_t id = classes.LastTranslId;
  do {
    ++id;
    if (id == 0) id = 1;
  } while (taken.count(id) != 0);
  classes.LastTranslId = id;
  return id;
}

bool HasClassUndoSet(TTranslationDataUndo* undo) { return undo && undo->Set; }

}  // namespace

// Returns true when the scheme was changed, which includes giving a class its id. A collecting
// pass can therefore return true although no name was altered.
bool TranslateSchemeObjectClasses(TTranslTextList* table, bool collect, TTranslationDataUndo* undo,
                                  TTextLines* errors) {
  if (!table) return false;
  TObjectClassHolder& classes = SchemeClasses();
  TLongUID owner;
  SetFixedTranslationOwner(owner, "Classes");
  bool changed = false;
  std::unique_ptr<TUndoObjClassesRename> rename;
  for (int32_t i = 0; i < classes.Count(); ++i) {
    TObjectClass* c = classes.At(i);
    const std::string name = c->Name.GetUtf8();
    if (!ScanNumberText(name.c_str())) continue;
    // The id must exist before either branch below, since it is part of what identifies the name
    // in the table. It belongs to the class and not to its text, so it stays the same after a
    // rename.
    if (c->TranslId == 0) {
      c->TranslId = NextClassTranslId(classes);
      changed = true;
    }
    const auto type = static_cast<int32_t>(c->TranslId);
    if (collect) {
      table->CollectText(false, name, &owner, type, std::string());
      continue;
    }
    std::string translation;
    int32_t row = -1;
    if (table->TranslateText(false, name, &owner, type, std::string(), translation, row)) {
      // An identical translation counts as success but changes nothing, so it neither starts an
      // undo record nor sets the result.
      if (translation == name) continue;
      // The snapshot covers the whole class holder and must precede the first SetUtf8, or it would
      // hold a name already translated. Later renames reuse the same record.
      if (HasClassUndoSet(undo) && !rename) {
        rename = std::make_unique<TUndoObjClassesRename>();
        rename->SaveBefore(classes);
      }
      c->Name.SetUtf8(translation);
      changed = true;
    } else if (errors && row != -1) {
      const std::string label =
          TranslatedText("SchemeTextTranslations", "ErrorGroupObject_ClassName", 2,
                         u"Классы объектов - название класса");
      ReportTranslationProblem(errors, false, name.c_str(), table->EmptyIsError(), row,
                               kClassTextNoKind, label.c_str());
    }
  }
  // A record exists only if an undo set was given, so undo needs no further check here. The set
  // takes ownership.
  if (rename) {
    rename->SaveAfter(classes);
    undo->Set->Add(std::move(rename));
  }
  return changed;
}

bool TranslateSchemeClassFilters(TTranslTextList* table, bool collect, TTranslationDataUndo* undo,
                                 TTextLines* errors) {
  if (!table) return false;
  TLongUID owner;
  SetFixedTranslationOwner(owner, "ClassFilters");
  bool changed = false;
  std::unique_ptr<TUndoClassFiltersRename> rename;
  // Shared by filter and option names; it captures by reference, so all of them feed one `changed`
  // flag and one undo record. The type is 0 throughout, leaving the key to tell the names apart.
  auto process = [&](TDualString& nameText, const std::string& key, const char* labelKey,
                     const char16_t* labelDefault) {
    const std::string name = nameText.GetUtf8();
    if (!ScanNumberText(name.c_str())) return;
    if (collect) {
      table->CollectText(false, name, &owner, 0, key);
      return;
    }
    std::string translation;
    int32_t row = -1;
    if (table->TranslateText(false, name, &owner, 0, key, translation, row)) {
      if (translation == name) return;
      if (HasClassUndoSet(undo) && !rename) {
        rename = std::make_unique<TUndoClassFiltersRename>();
        TUndoClassFiltersRename::SaveNames(rename->NamesBefore);
      }
      nameText.SetUtf8(translation);
      changed = true;
    } else if (errors && row >= 0) {
      const std::string label =
          TranslatedText("SchemeTextTranslations", labelKey, 2, labelDefault);
      ReportTranslationProblem(errors, false, name.c_str(), table->EmptyIsError(), row,
                               kClassTextNoKind, label.c_str());
    }
  };
  for (TClassFilter& filter : SchemeClassFilters().Filters) {
    // Option id 0 in the key stands for the filter's own name.
    process(filter.Name, ClassFilterNameKey(filter.Id, 0), "ErrorGroupObject_ClassFilterTitle",
            u"Фильтры по классам - название фильтра");
    for (TClassFilterOption& option : filter.Options)
      process(option.Name, ClassFilterNameKey(filter.Id, option.Id),
              "ErrorGroupObject_ClassFilterOption", u"Фильтры по классам - название варианта");
  }
  if (rename) {
    TUndoClassFiltersRename::SaveNames(rename->NamesAfter);
    undo->Set->Add(std::move(rename));
  }
  // Stays false after a collecting pass, because filters get no ids here.
  return changed;
}
