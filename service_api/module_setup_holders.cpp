// The module setup form's entries and the description lists.

#include "service_api/module_setup_holders.h"

#include <memory>

#include "platform/native_file_names.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/available_methods.h"
#include "service_api/tool_module_descriptions.h"

// Entries travel from a shared method list to the form as plain copies and come back through
// StoreModuleSetup, which picks the list by kind, merges the entries into it, refreshes the tool
// descriptions and writes the order file. The description file path identifies an entry on the way
// back. The lists belong to their holders and are changed in place.
TAvailableMethodsHolder* ModuleSetupHolder(int32_t kind) {
  switch (kind) {
    case mskCompilerModules: return &AutoCompHolder();
    case mskToolModules: return &ToolModuleHolder();
    default: return nullptr;
  }
}

std::vector<TModuleSetupEntry> ModuleSetupEntries(const TAvailableMethodsHolder& holder) {
  std::vector<TModuleSetupEntry> entries;
  entries.reserve(size_t(holder.Count()));
  for (int32_t i = 0; i < holder.Count(); ++i) {
    const TAvailableMethod* method = holder.Get(i);
    TModuleSetupEntry entry;
    entry.Function = method->Function;
    entry.Title = method->Title.toStdString();
    entry.OtherName = method->OtherName.toStdString();
    entry.FormatName = method->FormatName;
    entry.DescrFile = method->DescriptionPath.toStdString();
    entry.DataFile = method->DataFile().toStdString();
    entry.Platforms = method->PlatformsText().toStdString();
    entry.Enabled = method->Enabled != 0;
    entry.Hidden = method->Hidden != 0;
    entry.Usable = method->UsableHere != 0;
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The new list is built completely from copies before the old one is cleared. Example: a list A,
// B, C with the entries C, A becomes C, A, B.
void ApplyModuleSetupEntries(TAvailableMethodsHolder& holder,
                             const std::vector<TModuleSetupEntry>& entries) {
  // Entries are known by their description file: one file, one entry.
  std::vector<const TAvailableMethod*> old;
  // These pointers lead into the holder and are good only until Clear.
  for (int32_t i = 0; i < holder.Count(); ++i) old.push_back(holder.Get(i));
  std::vector<std::unique_ptr<TAvailableMethod>> ordered;
  std::vector<bool> taken(old.size(), false);
  for (const TModuleSetupEntry& entry : entries) {
    // Paths are compared in upper case, the form DescriptionPathUC is compared in, so a difference
    // in case does not separate an entry from its method.
    const QString key = FileNameInUpperCase(QString::fromStdString(entry.DescrFile));
    for (size_t i = 0; i < old.size(); ++i) {
      // A method is used once: a second entry with the same file finds it taken and is dropped, as
      // is an entry whose file the list does not contain.
      if (taken[i] || old[i]->DescriptionPathUC != key) continue;
      taken[i] = true;
      auto copy = std::make_unique<TAvailableMethod>(*old[i]);
      // Only the on/off state and the other name come from the entry; edits to its remaining
      // fields have no effect on the list.
      copy->Enabled = entry.Enabled ? 1 : 0;
      const QString other = QString::fromStdString(entry.OtherName);
      // A name equal to the title is no other name (as the order file reads it).
      copy->OtherName = other == copy->Title ? QString() : other;
      ordered.push_back(std::move(copy));
      break;
    }
  }
  for (size_t i = 0; i < old.size(); ++i)
    if (!taken[i]) ordered.push_back(std::make_unique<TAvailableMethod>(*old[i]));
  holder.Clear();
  for (auto& entry : ordered) holder.Append(std::move(entry));
}

bool StoreModuleSetup(int32_t kind, const std::vector<TModuleSetupEntry>& entries,
                      const QString& orderFile) {
  TAvailableMethodsHolder* holder = ModuleSetupHolder(kind);
  if (!holder) return false;
  ApplyModuleSetupEntries(*holder, entries);
  // The refresh must follow the merge, or the tool modules would be described by the former list.
  if (kind == mskToolModules) RefreshToolModuleDescriptions();
  // The list in memory has already changed by now, so false from a failed write does not mean that
  // the setup was undone.
  return holder->SaveOrderFile(orderFile);
}
