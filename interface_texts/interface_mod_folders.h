#pragma once
// The least the interface-tools tab needs of the interface variants: the
// modification folders of a type, and the switch parameters ("params.ini")
// of a new modification. The full variant service (listing with display
// texts, loading and switching) replaces these once it is in place.

#include <QString>
#include <QStringList>

#include <cstdint>

// Sub-folders of "Interface/<type>/" in the settings and program folders,
// each once, sorted, without "Default" (any case) and dot-folders.
// `currentIndex` (may be null) gets the current interface language's index
// for the type "Language": 0 with no language, -1 when it is not listed.
QStringList ListInterfaceModFolders(const QString& type, int32_t* currentIndex);

struct TInterfaceModSwitches {
  bool PanelAndLibrary = false;
  bool Templates = false;
  bool Types = false;
  bool Styles = false;
  QString PanelDir;
  QString LibraryDir;
  QString TemplatesDir;
};

// Creates the modification's folders in the program and settings folders
// and writes their "params.ini": [Main] with the four switches as 1/0 in the
// program folder's copy, [Dir] with the folders that are set in the settings
// folder's copy.
bool WriteInterfaceModSwitches(const QString& type, const QString& name,
                               const TInterfaceModSwitches& switches);
