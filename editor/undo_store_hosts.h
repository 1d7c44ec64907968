#pragma once
// Installs the program-wide undo store as the undo history of the libraries
// below the editor: the program values models read (undo capacity, edit
// code, drop-next flag), the undo objects of model libraries, edits of the
// scheme's global parameters and a connection's own edits. Call once at
// start-up; `install` false removes them again. Gives back whether they were
// installed, so a scope (TInstallScope) can put that back.

#include <memory>

class TUndoOperation;
class TUndoStructEdit;

bool InstallUndoStoreHosts(bool install = true);

// A structure-type edit as one undo step (for the structure-edit services,
// whose other parts the main window implements).
void AddStructEditToUndoStore(std::unique_ptr<TUndoStructEdit> edit);
// The same step as a record of its own, for a set that gathers several.
std::unique_ptr<TUndoOperation> StructEditUndoRecord(std::unique_ptr<TUndoStructEdit> edit);
