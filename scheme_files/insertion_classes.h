#pragma once
// What inserting a block file needs of the scheme's object classes, whose
// holder is the scheme's. Tests may install their own; otherwise the
// scheme's merge (insertion_class_merge.h) answers.

#include <cstdint>
#include <vector>

class TBlock;
class TObjectClassLookup;

class TInsertionClassHooks {
 public:
  virtual ~TInsertionClassHooks();
  // A fresh holder for the classes the file carries, handed to the readers
  // as TLoadParameters::Classes; while it lives, the "classes" section of
  // the file (ReadSchemeClassSection) goes into it. Freed with
  // FreeFileClasses.
  virtual TObjectClassLookup* NewFileClasses() = 0;
  virtual void FreeFileClasses(TObjectClassLookup* classes) = 0;
  // The block marks the classes its tree uses in `fileClasses`, the used
  // ones are merged into the scheme's classes and the tree's class lists
  // take the scheme's numbering. `added` gets the scheme indices of the
  // classes that were new to the scheme.
  virtual void MergeFileClasses(TObjectClassLookup* fileClasses, TBlock* block,
                                std::vector<int32_t>& added) = 0;
  // Class visibility of the whole scheme is worked out again.
  virtual void RefreshClassVisibility() = 0;
};

// The installed hooks (not owned); null restores the scheme's merge.
TInsertionClassHooks* InstallInsertionClassHooks(TInsertionClassHooks* hooks);
TInsertionClassHooks* InsertionClassHooks();
