#pragma once
// Block-panel configurations: named selections of the panel tree, one file
// each in the panel root ("<id>.cfs" as shipped, "<id>.cfn" as written by
// the configuration dialog, which wins), "Name=" and "On=" lines; their
// order in "ordercfg.lst" or else "ordercfg.def", otherwise by name.

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

struct TBlockPanelConfig {
  QString Id;          // lower case; empty until saved
  std::string Name;    // UTF-8 display name
  bool IsStandard = false;
  bool Enabled = true;
  // Id from the file's base name; name and flag from the file. False (name
  // and flag unchanged) when the file is missing or unreadable.
  bool LoadFromFile(const QString& path);
};

class TBlockPanelConfigList {
 public:
  // Clears and loads every configuration of the folder; false when a file
  // failed (its record stays).
  bool Load(const QString& folder);
  void Clear() { items_.clear(); }
  TBlockPanelConfig* AddNew();
  std::unique_ptr<TBlockPanelConfig> Extract(int index);
  bool Move(int from, int to);
  void SortByName();
  void ApplyOrder(const QStringList& ids);
  void Assign(const TBlockPanelConfigList& source);
  TBlockPanelConfig* FindById(const QString& id, int* index = nullptr) const;
  TBlockPanelConfig* FindEnabledById(const QString& id, int* index = nullptr) const;
  // FindById of the file's base name, lower-cased.
  TBlockPanelConfig* FindByFile(const QString& path, int* index = nullptr) const;
  int Count() const { return int(items_.size()); }
  TBlockPanelConfig* At(int index) const { return items_.at(size_t(index)).get(); }

 private:
  std::vector<std::unique_ptr<TBlockPanelConfig>> items_;
};

// Adds the lower-cased base names of the folder's ".cfn" files, then of its
// ".cfs" files not yet listed.
bool ListPanelConfigIds(const QString& folder, QStringList* ids);

// The main window's list of configurations (loaded at start-up and after
// the configuration dialog saved a change).
TBlockPanelConfigList& BlockPanelConfigs();
