#pragma once
// The program options: the permission and behaviour switches of section
// "MainWindow" of the settings file. A file "Zpx.mod" beside "Zpx.ini"
// overrides them key by key and is never written.

#include <QString>
#include <QStringList>

#include <cstdint>

class TAppIniFile;
class TUTF8MemIniFile;

struct TProgramOptions {
  bool RunInterface;             // "HideRunInterface", inverted
  bool EnableEdit;
  bool EnableCalc;
  bool EnableStart;              // false whenever EnableCalc is false after a read
  bool ForceCalc;
  bool AllowStructuresAndBatch;  // set by a controlling program only
  bool ServiceMenuVisible;
  bool EnableLayerEdit;
  bool EnableBlockCreateInCalc;
  bool SilentSave;               // controlling program only
  bool SavesByController;        // controlling program only
  bool LoadsByController;        // controlling program only
  int32_t BringToFrontMode;
  int32_t WindowCheckTimer;
  bool SilentMessages;           // controlling program only
  bool NoSchemeWindows;          // controlling program only
  bool EnableDebugSettings;
  bool EnableIntModSettings;
  bool ExamplesListEdit;
  bool ShowExtIds;
  bool NewDrag;
  bool ConnLineDrag;
  bool AllowFixConfigFlag;
  int32_t NewLeft, NewTop, NewWidth, NewHeight;
  bool AllowClasses;
  bool AllowClassFilters;
  bool CloseWithLastWindow;
  bool AllowStdLibObjectsEditing;
  bool DisableBranchConnections;
  bool DisableBusCreation;
  int32_t MouseWheelZoomPercent;
  bool OpenSysWinOnExtInOutCreation;

  TProgramOptions() { SetDefaults(); }
  void SetDefaults();
  // Every option key of section "MainWindow", the current value as default.
  // A number outside its key's bounds (setting_ranges.h) keeps the current
  // value and is listed in `outOfRange` when given.
  void ReadFrom(TAppIniFile& ini, QStringList* outOfRange = nullptr);
  void ReadFrom(const TUTF8MemIniFile& ini, QStringList* outOfRange = nullptr);
  // The settings file, then its ".mod" file when one exists (the keys
  // refused there are listed with the file's name).
  void Load(TAppIniFile& ini, QStringList* outOfRange = nullptr);
};

extern TProgramOptions ProgramOptions;

// The settings file's path with the extension ".mod"; empty for an empty path.
QString OptionsOverridePath(const QString& settingsFile);
