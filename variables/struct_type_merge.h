#pragma once
// Structure types that travel with a saved or loaded fragment (a block file,
// the clipboard): collecting the types a block uses when it is written, and
// merging a loaded fragment's types into the scheme's types, resolving name
// clashes and telling the loaded block about every type that got another
// name. Main thread only.

#include <cstdint>
#include <string>

class TStructHolder;
class TStructVar;
class TTextFileStack;

// A block or subsystem as the structure type merge sees it; the scheme's
// blocks implement it.
class TStructTypeBlock {
 public:
  virtual ~TStructTypeBlock();
  // Uses of the named type by the block (and with `deep` its children).
  virtual int32_t UsesStructType(const std::string& name, bool deep) = 0;
  // The type `oldName` is now `type` (another name or layout): the block
  // and its children adapt; problems go to `errors`.
  virtual void StructTypeChanged(const std::string& oldName, TStructVar* type,
                                 TTextFileStack* errors) = 0;
};

// The target holds copies of the source's types that the block uses, in
// source order; empty for no block.
void CopyUsedStructTypes(TStructHolder& target, TStructTypeBlock* block,
                         const TStructHolder& source, bool deep);

// Merges the fragment's types into SchemeStructTypes. A type the scheme
// lacks is added; an equal one changes nothing; a clash already decided in
// this operation (SchemeStructRenames) is only reported; a clash with a type
// the scheme does not use replaces it; a clash with a used type takes the
// name of an existing type of the same layout that the user picks, or else
// a new numbered name under which it is added. Every rename is recorded
// while SchemeStructRenames is active, told to `block`, and with `report`
// listed to the user at the end. The fragment's renamed types keep their
// new names.
void MergeStructTypes(TStructHolder& fragment, TStructTypeBlock* block, bool report);
