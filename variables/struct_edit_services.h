#pragma once
// What a confirmed edit of a scheme structure type needs of the program
// above the variables: whether a scheme is open and undo records, the undo
// history, the helper objects and compiler modules to tell, compiling the
// auto-compiled models, giving blocks their saved data back and marking the
// scheme modified. The main window installs the implementation; with none
// installed no scheme is open, nothing is recorded and the notices go
// nowhere.

#include <memory>
#include <string>

class TSomeBlockDataList;
class TUndoStructEdit;

class TStructEditServices {
 public:
  virtual ~TStructEditServices();
  virtual bool SchemeOpen() = 0;
  virtual bool UndoEnabled() = 0;
  virtual void AddUndo(std::unique_ptr<TUndoStructEdit> operation) = 0;
  // Every helper object learns that the type `oldName` is now `newName`
  // (equal when only the definition changed).
  virtual void NotifyHelperObjectsStructRenamed(const std::string& oldName,
                                                const std::string& newName) = 0;
  // Every loaded compiler module is told of the change.
  virtual void NotifyCompilerModulesStructChange(const std::string& oldName,
                                                 const std::string& newName) = 0;
  // Compiles the auto-compiled models that need it (not forced).
  virtual void CompileModelsIfNeeded() = 0;
  // Gives the blocks queued in `blockData` their converted data back.
  virtual void ApplyBlockDataChanges(TSomeBlockDataList& blockData) = 0;
  virtual void SetModified() = 0;
};

// The installed services (not owned), or null.
TStructEditServices* StructEditServices();
TStructEditServices* InstallStructEditServices(TStructEditServices* services);
