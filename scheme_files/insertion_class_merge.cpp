/*
 * Merges the classes an inserted block uses into the scheme's classes. Marking, importing and
 * renumbering must run in that order, because the import works from the marks and renumbering
 * needs the new indices it leaves in the source holder.
 */
#include "scheme_files/insertion_class_merge.h"

#include "scheme/block.h"
#include "scheme/class_visibility.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/subsystem_kind.h"

TObjectClassLookup* TSchemeInsertionClasses::NewFileClasses() { return new TObjectClassHolder; }

void TSchemeInsertionClasses::FreeFileClasses(TObjectClassLookup* classes) { delete classes; }

void TSchemeInsertionClasses::MergeFileClasses(TObjectClassLookup* fileClasses, TBlock* block,
                                               std::vector<int32_t>& added) {
  // Cleared before the checks, so an early return reports no new classes.
  added.clear();
  auto* source = dynamic_cast<TObjectClassHolder*>(fileClasses);
  if (!source || !block) return;
  // Kept for RefreshClassVisibility; null for a block without a parent.
  root_ = block->Parent ? block->Parent->Root() : nullptr;
  auto* sub = AsSubsystem(block);
  source->ClearMarks();
  if (sub)
    sub->MarkUsedClasses(*source);
  else
    source->MarkUsed(block->Classes);
  TObjectClassHolder& scheme = SchemeClasses();
  const int32_t before = scheme.Count();
  scheme.ImportClasses(source, true);
  for (int32_t i = 0; i < source->Count(); ++i) {
    // With 10 classes before, a new index of 12 was appended and 4 was already there.
    const int32_t index = source->At(i)->NewIndex;
    if (index >= before) added.push_back(index);
  }
  if (sub)
    sub->RenumberClasses(*source);
  else
    source->Renumber(block->Classes);
}

void TSchemeInsertionClasses::RefreshClassVisibility() { ::RefreshClassVisibility(root_); }
