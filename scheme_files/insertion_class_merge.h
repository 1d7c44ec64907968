#pragma once
// The owner of the insertion's class hooks: the classes of an inserted
// block file are read into a holder of their own, the ones the block uses
// are merged into the scheme's classes by name and the block's lists take
// the scheme's numbering. It answers when no other hooks are installed.

#include "scheme_files/insertion_classes.h"

class TMacroBlock;

class TSchemeInsertionClasses : public TInsertionClassHooks {
 public:
  TObjectClassLookup* NewFileClasses() override;
  void FreeFileClasses(TObjectClassLookup* classes) override;
  void MergeFileClasses(TObjectClassLookup* fileClasses, TBlock* block,
                        std::vector<int32_t>& added) override;
  // Over the tree the last merged block went into.
  void RefreshClassVisibility() override;

 private:
  TMacroBlock* root_ = nullptr;
};
