#pragma once
// The block panel as the rest of the library reaches it: its current
// configuration (which decides visibility and order lists) and the
// notices the library window sends after changing the panel tree. The one
// block panel installs itself while it exists; without it the current
// configuration is empty (every object shown).

#include <QString>
#include <QStringList>

class TBlockPanelLink {
 public:
  virtual ~TBlockPanelLink();
  // Id of the current configuration, lower case; empty: all blocks.
  virtual QString GetConfiguration() const = 0;
  // Display name of the enabled configuration of that id; empty when none.
  virtual QString GetConfigurationName() const = 0;
  virtual void ReloadPages(const QStringList* order) = 0;
  virtual void RefreshIfCurrentPage(const QString& relativePath) = 0;
  virtual void RenamePage(const QString& oldName, const QString& newName) = 0;
};

// The installed panel, or null while no block panel exists.
TBlockPanelLink* BlockPanelLink();
TBlockPanelLink* InstallBlockPanelLink(TBlockPanelLink* panel);

// The block panel's current configuration id (empty without a panel).
QString CurrentPanelConfiguration();
