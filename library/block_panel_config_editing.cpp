// The edits of the panel configuration dialog.

#include "library/block_panel_config_editing.h"

#include <QDir>
#include <QFile>

#include "library/library_text_files.h"
#include "library/panel_tree_processing.h"
#include "platform/file_system.h"

namespace {

QString PanelConfigFilePath(const QString& root, const QString& id) {
  return QDir(root).filePath(id + QStringLiteral(".cfn"));
}

// The smallest "usr_config<n>" (1..9999) without a ".cfn" file; empty when
// every one exists.
QString FreeUserConfigId(const QString& root) {
  // Gaps are reused: with usr_config1 and usr_config3 on disk the result is usr_config2.
  for (int n = 1; n <= 9999; ++n) {
    const QString id = QStringLiteral("usr_config%1").arg(n);
    if (ExistingLibraryPath(PanelConfigFilePath(root, id)).isEmpty()) return id;
  }
  return QString();
}

bool WritePanelConfigFile(const QString& root, const TBlockPanelConfig& config) {
  const QString path = PanelConfigFilePath(root, config.Id);
  const QString existing = ExistingLibraryPath(path);
  if (!existing.isEmpty()) RemoveFileEntry(existing);
  return WriteLibraryLines(path, {QStringLiteral("On=%1").arg(config.Enabled ? 1 : 0),
                                  QStringLiteral("Name=") + QString::fromStdString(config.Name)});
}

}  // namespace

void TBlockPanelConfigEditing::Load(const QString& panelRoot) {
  Working.Load(panelRoot);
  // Assign copies the records themselves, so edits to Working leave Loaded as the baseline that
  // SaveChanges compares against.
  Loaded.Assign(Working);
  Deleted.Clear();
  OrderChanged = false;
}

TBlockPanelConfig* TBlockPanelConfigEditing::Add(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return nullptr;
  // The new record keeps an empty Id, which is how SaveChanges knows it as new. Working owns it;
  // the returned pointer survives moves but not Delete or Load.
  TBlockPanelConfig* config = Working.AddNew();
  config->Name = trimmed.toStdString();
  return config;
}

bool TBlockPanelConfigEditing::Rename(int index, const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty() || index < 0 || index >= Working.Count()) return false;
  Working.At(index)->Name = trimmed.toStdString();
  return true;
}

TBlockPanelConfigEditing::TDeleteResult TBlockPanelConfigEditing::Delete(int index) {
  if (index < 0 || index >= Working.Count()) return TDeleteResult::None;
  if (Working.At(index)->IsStandard) {
    // SaveChanges finds this change by comparing with Loaded, so even a refused deletion can lead
    // to a written file.
    Working.At(index)->Enabled = false;
    return TDeleteResult::RefusedStandard;
  }
  *Deleted.AddNew() = *Working.Extract(index);
  return TDeleteResult::Deleted;
}

bool TBlockPanelConfigEditing::MoveUp(int index) {
  if (index <= 0 || index >= Working.Count() || !Working.Move(index, index - 1)) return false;
  // Set only after a real move. Moving the entry back does not clear it, so the order file is
  // still rewritten on save.
  OrderChanged = true;
  return true;
}

bool TBlockPanelConfigEditing::MoveDown(int index) {
  if (index < 0 || index + 1 >= Working.Count() || !Working.Move(index, index + 1)) return false;
  OrderChanged = true;
  return true;
}

void TBlockPanelConfigEditing::SetEnabled(int index, bool enabled) {
  if (index >= 0 && index < Working.Count()) Working.At(index)->Enabled = enabled;
}

// Works in a fixed order: delete files, clear up after them, write new and changed configurations,
// write the order, then process the new ids. Loaded, Deleted and OrderChanged are not brought up
// to date, so call Load before editing further with the same object.
bool TBlockPanelConfigEditing::SaveChanges(const QString& panelRoot, QStringList* newIds) {
  bool changed = false;
  bool removed = false;
  for (int i = 0; i < Deleted.Count(); ++i) {
    const TBlockPanelConfig* config = Deleted.At(i);
    // A configuration without an id was added and deleted in the same session and has no file to
    // remove.
    if (config->IsStandard || config->Id.isEmpty()) continue;
    const QString file = ExistingLibraryPath(PanelConfigFilePath(panelRoot, config->Id));
    if (file.isEmpty()) continue;
    RemoveFileEntry(file);
    removed = changed = true;
  }
  // The leftovers of deleted configurations go before new ids are handed
  // out: a new configuration may take a deleted one's id and must not start
  // with its visibility and order lists.
  if (removed) TProcessBlockLibraryServ::Run(kProcessPanelTree | 0, nullptr);

  QStringList made;
  for (int i = 0; i < Working.Count(); ++i) {
    TBlockPanelConfig* config = Working.At(i);
    bool write = false;
    if (config->Id.isEmpty()) {
      // The id counts as taken only once its file exists, so the file is written in this same pass
      // of the loop. With no user files, two new configurations thus get usr_config1 and
      // usr_config2.
      config->Id = FreeUserConfigId(panelRoot);
      // With no id left, the configuration is skipped: it keeps its empty id and stays out of the
      // order list below.
      if (config->Id.isEmpty()) continue;
      made.append(config->Id);
      write = true;
    } else {
      const TBlockPanelConfig* before = Loaded.FindById(config->Id);
      write = !before || before->Name != config->Name || before->Enabled != config->Enabled;
    }
    if (!write) continue;
    WritePanelConfigFile(panelRoot, *config);
    changed = true;
  }

  // Additions and deletions alter the list of ids too, so the order is written after any change,
  // not only after a move. A move alone also makes the result true.
  if (changed || OrderChanged) {
    changed = true;
    QStringList order;
    for (int i = 0; i < Working.Count(); ++i)
      if (!Working.At(i)->Id.isEmpty()) order.append(Working.At(i)->Id);
    WriteLibraryLines(QDir(panelRoot).filePath(QStringLiteral("ordercfg.lst")), order);
  }
  if (!made.isEmpty()) TProcessBlockLibraryServ::Run(kProcessPanelTree | 4, &made);
  if (newIds) *newIds = made;
  return changed;
}
