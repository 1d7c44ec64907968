#pragma once
// The loaded scheme's side of editing structure types: which blocks and
// buses use a type, handing a changed type to every user, and what a
// confirmed edit sets off (its undo step, the helper objects and compiler
// modules told, the auto-compiled models rebuilt, the blocks' saved model
// data given back, the scheme marked modified). The main window installs
// both with the current scheme's root.

#include <functional>
#include <memory>
#include <string>

#include "variables/struct_edit_services.h"
#include "variables/struct_type_users.h"

class TMacroBlock;

// The users of a type are the blocks, subsystems and connections of the
// tree under the current root; with no root there are none.
class TSchemeStructTypeUsers : public TStructTypeUsers {
 public:
  explicit TSchemeStructTypeUsers(std::function<TMacroBlock*()> root) : root_(std::move(root)) {}
  int32_t BlocksUsingStructType(const std::string& name) override;
  bool BusesUseStructType(const std::string& name) override;
  void StructTypeChanged(const std::string& usedName, TStructVar* type, TTextFileStack* reader,
                         TSomeBlockDataList* blockData) override;

 private:
  std::function<TMacroBlock*()> root_;
};

class TSchemeStructEditServices : public TStructEditServices {
 public:
  TSchemeStructEditServices(std::function<TMacroBlock*()> root, std::function<void()> setModified)
      : root_(std::move(root)), setModified_(std::move(setModified)) {}
  bool SchemeOpen() override;
  bool UndoEnabled() override;
  void AddUndo(std::unique_ptr<TUndoStructEdit> operation) override;
  void NotifyHelperObjectsStructRenamed(const std::string& oldName,
                                        const std::string& newName) override;
  void NotifyCompilerModulesStructChange(const std::string& oldName,
                                         const std::string& newName) override;
  void CompileModelsIfNeeded() override;
  // Each block gets the model data it saved before its variables were
  // rebuilt, newest first; the list is empty afterwards.
  void ApplyBlockDataChanges(TSomeBlockDataList& blockData) override;
  void SetModified() override;

 private:
  std::function<TMacroBlock*()> root_;
  std::function<void()> setModified_;
};
