#pragma once
// Main-thread actions of the compiler-module functions: binding a block to
// a model and opening a block's model editor, queued when the call came
// during a calculation or from inside the block's or module's own call.

#include <string>

#include "execution/sync_action_kinds.h"

class TSyncSetBlockACModel : public TSyncBlockAction {
 public:
  TSyncSetBlockACModel(TBlock* block, const std::string& file, const std::string& function,
                       const std::string& modelName, const std::string& altName)
      : TSyncBlockAction(block), File(file), Function(function), ModelName(modelName),
        AltName(altName) {}
  bool Execute(bool atStop) override;
  int32_t KindId() const override { return skSetBlockACModel; }

  std::string File;
  std::string Function;
  std::string ModelName;
  std::string AltName;
};

class TSyncOpenBlockACEditor : public TSyncBlockAction {
 public:
  using TSyncBlockAction::TSyncBlockAction;
  bool Execute(bool atStop) override;
  bool SameAs(const TSyncAction& other) const override;
  int32_t KindId() const override { return skOpenBlockACEditor; }
};

// Binds the block now (the body of zpxcompSetBlockModel once it may run):
// with model name, library and function the block is bound to that model
// (reason 5), otherwise its binding is released. False on an exception.
bool SetBlockAutoCompModelNow(TBlock* block, const std::string& file, const std::string& function,
                              const std::string& modelName, const std::string& altName);
