#pragma once
// What the settings dialog shows and stores, without its widgets: one
// field per control (or pair of controls), filled from the settings in
// memory, and the OK rules that store them back into memory and into the
// settings file, key by key in a fixed order. Only the keys the dialog
// shows are written; the undo size and the history length only when they
// changed, the font sections only when a font choice changed.

#include <QString>
#include <QStringList>

#include <cstdint>

#include "shell/program_settings.h"

class TAppIniFile;
struct TProgramOptions;
struct TRunSettings;

struct TSetupValues {
  // "Общие"
  bool EnableUndo = true;
  int32_t UndoSteps = 100;
  int32_t HistorySize = 10;
  bool WarnEditLibraryBlocks = true;
  bool MoveConnPointsWithBlocks = true;
  bool MoveConnLines = true;
  bool AlwaysSaveConfigChanges = false;
  bool ReuseZpxExe = false;
  bool CloseWithLastWindow = true;
  // "Внешний вид"
  bool NoSplashScreen = false;
  int32_t MouseWheelZoomPercent = 15;
  TFontReplacementSetting WindowFont;
  TFontReplacementSetting HintFont;
  // "Сохранение"
  bool UseIndentsInSchemeFiles = true;
  bool MakeBackupFiles = true;
  int32_t BackupFilesCount = 1;
  QString BackupFileExt;
  bool AutoSaveScheme = false;
  QString AutoSaveDelay;  // the text of the minutes field
  // "Обновление окон"
  bool AdjustRefreshRate = true;
  int32_t RefreshCheckInterval = 1000;
  int32_t MaxRefreshLoad = 50;
  int32_t MinRefreshLoad = 30;
  // "Совместимость и быстродействие"
  bool SingleThread = false;
  bool StdCursors = false;
  bool DisableBadScales = false;
  bool CheckSchemeOnLoad = true;
  bool RunThreadNoWaitState = false;
  // "Отладка"
  int32_t ThreadSyncType = 0;
  int32_t RunThreadPriority = 0;
  // "Сеть - TCP"
  bool AllowNetwork = true;
  QString DefaultServer;
  QString DefaultPort;  // text
  bool AutoOpenNetConnWindow = false;
  bool NagleOff = true;
  int32_t WaitForServer = 2;
  // Where a server listens: one address of this machine; empty: every
  // address.
  QString ServerAddress;
  bool ClientWhiteList = false;
  QStringList Clients;
  int32_t AutoRestoreConnection = 10;
  // "Сеть - UDP"
  bool UseUDP = true;
  bool FixedUDPPort = false;
  QString UDPPort;          // text; empty without a fixed port
  QString UDPMaxBlockSize;  // text
  // "Загрузка 1.x"
  bool SymbolFontCorrection = true;
  QString SymbolReplacementFont;
  QString LegacyCodePage;  // text
  // Section "Language", kept for the interface page.
  QString LastDatFile;
  QString LastExportFile;
};

// The values as the controls show them.
TSetupValues SetupValuesFromSettings(const TProgramSettings& s, const TProgramOptions& o,
                                     const TRunSettings& run);

// What the store changed that the rest of the program must follow.
struct TSetupStoreResult {
  bool UndoSizeChanged = false;
  bool HistoryLimitChanged = false;
  bool ReuseAppChanged = false;
  bool FontsChanged = false;
};

// The OK rules: stores `v` into the settings, the options and (when the
// debug page is shown, `run` not null) the run settings, writing each key to
// `ini` right after it is stored.
TSetupStoreResult StoreSetupValues(const TSetupValues& v, TAppIniFile& ini, TProgramSettings& s,
                                   TProgramOptions& o, TRunSettings* run);

// A client address as the user typed it: the blanks removed. False when
// what is left holds anything but digits and points (or nothing).
bool NormalizeClientAddress(const QString& typed, QString* address);
