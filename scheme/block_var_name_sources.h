#pragma once
// The variable names the picture property frames list, taken from a block
// (its variables, its dynamic variables and its picture bindings) or from
// a variable structure a dialog edits in place of the block's. Both list
// inputs, outputs and inner variables of exactly the type asked for,
// fields of structures included.

#include "foundation/var_name_sources.h"

class TBlock;
class TStructVar;

class TBlockVarNames : public TPictureBlockSource {
 public:
  explicit TBlockVarNames(TBlock* block) : block_(block) {}
  void ListVarNames(QStringList& names, char typeLetter) override;
  void ListDynVarNames(QStringList& names, char typeLetter) override;
  void GetPictureBindings(std::string* x, std::string* y, std::string* angle, std::string* scale,
                          std::string* visibility) override;

 private:
  TBlock* block_;
};

class TStructVarNames : public TVarNameSource {
 public:
  explicit TStructVarNames(TStructVar* structure) : structure_(structure) {}
  void ListVarNames(QStringList& names, char typeLetter) override;

 private:
  TStructVar* structure_;
};
