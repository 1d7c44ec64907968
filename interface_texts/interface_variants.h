#pragma once
// Interface variants: folders "Interface/<type>/<variant>/" that customise
// the program for one value of an interface type. The type in use is
// "Language", whose variants are the interface languages. A variant may lie
// in the program folder (installed) and in the settings folder (made by the
// user); the name "Default" is reserved for the default parameters and is
// never listed. Each variant keeps its switch parameters in "params.ini":
// the program folder's copy holds the switches ([Main]), the settings
// folder's copy the folders ([Dir]). Main thread only.

#include <QString>
#include <QStringList>

#include <string>

#include "foundation/dual_string.h"

struct TInterfaceSwitchParams {
  QString ProgramFolder;         // the variant folder in the program folder
  QString ProgramIni;            // ProgramFolder + "/params.ini"
  QString SettingsFolder;        // the variant folder in the settings folder
  QString SettingsIni;           // SettingsFolder + "/params.ini"
  bool PanelAndLibrary = false;  // own block panel and block library
  QString PanelDir;              // may hold path macros
  QString LibraryDir;
  bool Templates = false;  // own templates folder
  QString TemplatesDir;
  bool Types = false;   // own structure-types file
  bool Styles = false;  // own line-styles file
};

// The files the main window uses now for structure types and line styles;
// SaveSwitchParams copies them into a variant that asks for its own. The
// shell keeps them up to date (empty: none).
extern TDualString CurrentStructTypesFile;
extern TDualString CurrentLineStylesFile;

// The scheme model's refresh of every subsystem window (the root
// subsystem's window tree), run first when a switch refreshes the program.
using TRootWindowsRefresh = void (*)();
TRootWindowsRefresh InstallRootWindowsRefresh(TRootWindowsRefresh refresh);  // null removes it

// With a list: the variants of `type` from both folders, each once, sorted
// without regard to case, "Default" left out; with `defaultFirst` the
// default display text comes first. `index` (may be null) receives the
// position of the current interface language in that list: 0 with no
// language, -1 when it is not listed. The result is whether the list offers
// a choice (more than the first entry with `defaultFirst`, any entry
// without). Without a list: whether any variant other than "Default" (or a
// folder whose name begins with ".") exists.
bool ListInterfaceVariants(const QString& type, QStringList* list, const QString& defaultText,
                           bool defaultFirst, int* index);

// The variant folders and "params.ini" paths of `type` and `variant`
// (empty: "Default"); everything else of `params` is left alone.
void SetSwitchParamPaths(TInterfaceSwitchParams& params, const QString& type,
                         const QString& variant);
// Fills `params` for the variant: paths, then the switches (all set for the
// empty name, else all clear) overridden by the program folder's
// params.ini, then the folders from the settings folder's params.ini.
// Missing or unreadable files leave the defaults.
void LoadSwitchParams(TInterfaceSwitchParams& params, const QString& type, const QString& variant);
// Creates both variant folders and writes both params.ini files from
// `params` (paths recomputed), then copies the current structure-types and
// line-styles files into the settings folder's variant when asked. True
// when the settings folder's params.ini exists afterwards.
bool SaveSwitchParams(TInterfaceSwitchParams& params, const QString& type, const QString& variant);

// A switch from one variant to another at run time. With `refresh` the
// program is brought up to date for the new variant: the subsystem windows,
// the main window's language-dependent files, its menus, its controls and
// all windows. An empty type does nothing.
void SwitchInterfaceVariant(const QString& type, const std::string& oldVariant,
                            const std::string& newVariant, bool refresh);
