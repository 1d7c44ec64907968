#pragma once
// The edits of the panel configuration dialog, without widgets: the list
// as loaded, the list being edited, the configurations removed, whether the
// order changed, and the saving of it all on OK.

#include <QString>
#include <QStringList>

#include "library/block_panel_configs.h"

class TBlockPanelConfigEditing {
 public:
  TBlockPanelConfigList Loaded;
  TBlockPanelConfigList Working;
  TBlockPanelConfigList Deleted;
  bool OrderChanged = false;

  // Loads `Working` from the panel root and copies it to `Loaded`.
  void Load(const QString& panelRoot);

  // Appends a new enabled configuration; null (nothing added) for a name
  // that is empty after trimming.
  TBlockPanelConfig* Add(const QString& name);
  // False (nothing changed) for a name that is empty after trimming.
  bool Rename(int index, const QString& name);
  enum class TDeleteResult { Deleted, RefusedStandard, None };
  // A user configuration moves to `Deleted`; a standard one is refused and
  // switched off.
  TDeleteResult Delete(int index);
  // Moves the configuration one place; false when it cannot move.
  bool MoveUp(int index);
  bool MoveDown(int index);
  void SetEnabled(int index, bool enabled);

  // Writes what changed into the panel root (see the .cpp); true when
  // anything was written or removed. `newIds` (may be null) receives the
  // ids given to new configurations.
  bool SaveChanges(const QString& panelRoot, QStringList* newIds = nullptr);
};
