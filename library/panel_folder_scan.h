#pragma once
// Listing one folder of the panel tree as the block panel shows it: its
// pages (sub-folders that are no service folders) or its objects (block,
// scheme and link files, and in the place of each sub-folder that is not
// marked "@service.def" the objects of that sub-folder), ordered by the
// folder's order list with the unlisted entries after the listed ones, and
// filtered by a panel configuration.

#include <QString>
#include <QStringList>

struct TPanelScanOptions {
  const QStringList* Order = nullptr;  // else the folder's own order list under ConfigurationId
  bool FullPaths = false;
  bool Pages = false;
  QStringList Masks;                   // one file mask each ("*.blk")
  QStringList* Captions = nullptr;     // pages: display names (else the folder names)
  QString ConfigurationId;             // empty: no filter
};

void ScanPanelFolders(const QString& folder, QStringList& result, const TPanelScanOptions& options);

// The masks of the panel's objects, in the order they are listed.
QStringList PanelObjectMasks();
