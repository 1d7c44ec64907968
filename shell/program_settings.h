#pragma once
// The settings the shell keeps in "Zpx.ini" besides the program options:
// sections "System", "MainWindow", "AdaptiveRefresh", "Network", "Messages",
// "BlockPanel", the font replacement sections and "CustomColors". Every key
// is read with the value in memory as its default, so a missing key keeps
// it; the few range rules of the settings table are applied on reading, and
// a number outside its key's bounds (setting_ranges.h) keeps the default too.
//
// A settings file that is damaged (bytes no text editor writes, a cut line,
// a text in another encoding than UTF-8 or the legacy code page) is put
// aside as "Zpx.ini.damaged" ("Zpx.ini.damaged.2", ".3" … when earlier
// copies are there) and the program starts with the defaults, with a
// message; it is never read in part.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class TAppIniFile;
struct TNetworkSettings;
struct TProgramOptions;

struct TFontReplacementSetting {
  bool Allow = false;
  QString FontName = QStringLiteral("Tahoma");
  int32_t FontSizePercent = 100;
};

struct TProgramSettings {
  // System
  int32_t LogLevel = 0;
  int32_t LogClear = 0;
  int32_t UndoBufferSize = 100;
  bool StackUndo = true;
  // MainWindow
  int32_t GlobalFontQuality = 0;
  bool BackupsOn = true;     // "BakFiles": n > 0 on with n, n < 0 off with -n, 0 off with 1
  int32_t BackupCount = 1;
  QString BakFileExt = QStringLiteral("~zpx");
  bool AutoSave = false;
  int32_t AutoSaveMin = 1;
  bool ReuseApp = false;
  int32_t MaxHistorySize = 10;  // a negative value becomes 0
  bool AskForAdditionalLoad = false;
  bool UseTranslationMenu = true;
  bool ScrollVarEditorToEnd = false;
  bool StdCursorsOnly = false;
  bool PreventDangerousScales = false;
  bool CheckAfterLoad = true;
  bool AllowFixFormPos = true;
  bool TextFormatIndents = true;
  bool ScrollDragAutoUpdate = false;
  int32_t ScrollDragBitmapBorder = -2;
  bool BlockModelHintsInEditMode = true;
  int32_t MaxVarsInConnectionPopup = 30;
  bool OldConnTypeCheckNoLoss = false;
  bool StdAtof = false;
  bool EnableSymbolFontCorrection = true;
  QString ReplacementFontForSymbol = QStringLiteral("Tahoma");
  int32_t LegacySchemesCodePage = 1251;
  bool EnableFontCharsetChange = false;
  bool UTF8CodingHelper = false;
  bool ShowSplashScreen = true;
  int32_t SplashScreenDelay = 1;
  bool WriteInterfaceFileInMainDir = false;
  QString LastPath;
  bool GenerateStruct = false;
  QString SourceDir;         // read only with GenerateStruct
  int32_t Left = 0, Top = 0;
  int32_t Width = 0, Height = 0;  // the screen's size until read
  bool Maximized = false;
  int32_t RunMode = 1;
  int32_t RunThreadPriority = 0;
  bool Alow2ndThreadSleep = true;
  int32_t HelpExecMethod = 0;
  // AdaptiveRefresh
  bool RefreshEnable = true;
  int32_t CheckInterval = 1000;  // 0 becomes 1000
  int32_t UpperLimit = 50;       // 0 becomes 50
  int32_t LowerLimit = 30;
  bool DebugRefreshInd = false;
  // Network
  bool AllowNetConn = true;
  QString DefServer = QStringLiteral("localhost");
  int32_t DefPort = 1024;
  bool OpenWindow = false;
  bool TCPNoDelay = true;
  int32_t MaxReplyDelay = 2;
  bool WhiteListOn = false;
  QString WhiteList;
  // The address the server listens at; empty: every address.
  QString ServerAddress;
  // The most clients one server port takes at a time.
  int32_t MaxClients = 64;
  // MiB the incoming data of all clients of one server port may hold.
  int32_t MaxClientsMemoryMB = 128;
  // The most channels one client may ask a server port for.
  int32_t MaxClientChannels = 1024;
  // MiB the packets waiting to go to one peer may hold.
  int32_t MaxQueueMB = 64;
  // Seconds a server's client may go without a complete packet.
  int32_t IdleTimeout = 60;
  int32_t ConnRetry = 10;
  bool AllowUDP = true;
  int32_t UDPPort = 0;
  int32_t UDPSize = 512;
  int32_t WinLeft = 0, WinTop = 0, WinWidth = 579, WinHeight = 477, WinMax = 3;
  // Messages
  bool LibBlockProp = true;
  // BlockPanel
  bool AllBlocks = false;
  QString PanelConfig;       // read only when AllBlocks is false
  // UIWindowFontReplacement, UIHintFontReplacement
  TFontReplacementSetting WindowFont;
  TFontReplacementSetting HintFont;
};

extern TProgramSettings ProgramSettings;

// Reads every key of the table into `s` (the current values as defaults),
// with the custom colours, and applies the range rules. The numbers refused
// as out of bounds are listed in `outOfRange` when given.
void ReadProgramSettings(TAppIniFile& ini, TProgramSettings& s,
                         QStringList* outOfRange = nullptr);
// The keys the main window's close writes (position, last folder, adaptive
// refresh, messages, custom colours).
// The "Network" section as the network library takes it (ApplyProgramSettings
// hands it over).
TNetworkSettings NetworkSettingsFrom(const TProgramSettings& s);
void WriteClosingSettings(TAppIniFile& ini, const TProgramSettings& s);
// "BakFiles" as stored: n when on, -n when off, n at least 1.
int32_t StoredBackupSetting(bool on, int32_t count);
// A positive "MaxVarsInConnectionPopup" lowered so that a menu of that many
// entries fits the screen: at most screen height / menu item height - 2
// (unchanged when the item height is unknown, 0 or less).
int32_t ConnPopupEntryLimit(int32_t setting, int32_t screenHeight, int32_t itemHeight);
// Hands the settings and options that lower layers keep in their own
// variables to them (the calculation, the adaptive refresh, the fonts,
// the connections' segment dragging …). The start and the settings
// dialog's OK both go through here.
void ApplyProgramSettings(const TProgramSettings& s, const TProgramOptions& o);

enum class TSettingsFileState { Missing, Good, Damaged };
// Whether the bytes of a settings file can be taken as one.
TSettingsFileState CheckSettingsBytes(const QByteArray& bytes);

// Opens the settings file `path` in `ini`. A damaged file is first renamed
// to the first free name of "<path>.damaged", "<path>.damaged.2", … (older
// copies stay) and reported ("IniFileDamaged");
// the file is then opened as missing, so every key keeps its default and the
// next write makes a new file. True when the file was found damaged.
bool OpenProgramSettingsFile(TAppIniFile& ini, const QString& path);
