#pragma once
// The module setup form's entries taken from, and written back to, the
// description list of its kind: the compiler modules' list (mskCompilerModules)
// or the tool modules' list (mskToolModules).

#include <QString>

#include <cstdint>
#include <vector>

#include "service_api/module_setup_list.h"

class TAvailableMethodsHolder;

// The list a form of `kind` works on; null for another kind.
TAvailableMethodsHolder* ModuleSetupHolder(int32_t kind);

// The list's entries in its order, as the form shows them.
std::vector<TModuleSetupEntry> ModuleSetupEntries(const TAvailableMethodsHolder& holder);
// The list takes the entries' order, on/off state and other names. Entries
// of the list the form did not know keep their order after those it did.
void ApplyModuleSetupEntries(TAvailableMethodsHolder& holder,
                             const std::vector<TModuleSetupEntry>& entries);

// After OK: the entries go back into the list of `kind`, its order file is
// written (an empty path writes nothing) and, for tool modules, the
// descriptions they are called by are refreshed. False when the kind has
// no list or the order file could not be written.
bool StoreModuleSetup(int32_t kind, const std::vector<TModuleSetupEntry>& entries,
                      const QString& orderFile);
