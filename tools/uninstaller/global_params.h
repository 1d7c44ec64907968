#pragma once
// The installation the uninstaller works on: its folders (each ending with
// '/'), the interface language and translation file, the path constants,
// the platforms, and the settings the outside updater keeps for it. One
// process-wide set, GlobalParams, is filled once at start-up; every
// operation works on its own copy. The updater's flags that travel outside
// the set are in GlobalSettings.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "platform/file_time.h"

namespace uninstaller {

class TGlobalParams {
 public:
  TGlobalParams() = default;
  TGlobalParams(const TGlobalParams& other);
  TGlobalParams& operator=(const TGlobalParams& other);
  ~TGlobalParams() = default;

  // Loads the path constants (name=value lines) from `fileName`, which may
  // begin with a path macro; each value is resolved in turn, so a value may
  // use the constants defined before it. An empty name, a missing or
  // unreadable file leaves none.
  void LoadPathConsts(const QString& fileName);

  std::unique_ptr<QStringList> PathConsts;  // null: no path constants
  QString InstallDir;
  bool ElevatedInstall = false;
  QString UserDir;
  bool WinTemp = false;
  QString TempDir;
  QString Language;
  QString TranslationFile;
  bool AllowAllPlatforms = false;
  QStringList Platforms;
  bool NeverInstallNew = false;
  bool DesktopShortcuts = false;
  bool MenuShortcuts = false;
  bool MakeUndo = true;
  bool PackUndo = true;
  int32_t UndoMaxSizeMb = 30;
  int32_t UndoMaxCount = 20;
  int32_t UndoMinCount = 5;
};

// The updater's settings outside the parameter set.
struct TGlobalSettings {
  bool CreatePackages = false;
  bool InstallUpdates = true;
  bool ElevatedCopierStartMessage = true;
  bool ShowAntivirusWarning = true;
  bool DefaultCheckURL = true;
  bool CheckOnStart = false;
  bool InstallOnStart = false;
  bool ExitOnSuccessfulUpdate = false;
  QString ManualUpdateDir;
  bool GlobalParamsLoaded = false;
};

extern TGlobalParams GlobalParams;
extern TGlobalSettings GlobalSettings;

// "$TICKS" (milliseconds of the monotonic clock, unsigned decimal), "$TIME"
// (local time, 17 digits: year, month, day, hour, minute, second,
// milliseconds) and "$RANDOM" (32 random-name characters); the name is
// compared exactly. Any other name: false and an empty value.
bool BuiltInVariableValue(const QString& name, QString* value);

// Upper-case hexadecimal, two digits a byte in memory order.
QString BytesToWideHexText(const void* bytes, uint32_t count);
// The 8 bytes of the file time, least significant first (16 digits).
QString FileTimeToHexText(const FILETIME& time);

}  // namespace uninstaller
