/*
 * Carries the settings dialog's values both ways: SetupValuesFromSettings flattens the settings,
 * options and run settings into one TSetupValues, and StoreSetupValues puts an edited one back
 * into memory and the settings file. Some fields change form on the way: negated flags, numbers
 * shown as text, and a zero that stands for "off". Such a conversion has a counterpart in the
 * other function, so the two must be changed together. The store compares new values with the old
 * ones still in memory to fill its result, so those comparisons have to come before the
 * assignments.
 */
#include "shell/setup_values.h"

#include <algorithm>
#include <string>
#include <vector>

#include "execution/calc_run_state.h"
#include "foundation/app_ini_file.h"
#include "foundation/comma_text.h"
#include "foundation/leading_decimal.h"
#include "foundation/number_texts.h"
#include "shell/program_options.h"
#include "shell/setting_ranges.h"

namespace {

const QString kSetupSystemSection = QStringLiteral("System");
const QString kSetupMainSection = QStringLiteral("MainWindow");
const QString kSetupRefreshSection = QStringLiteral("AdaptiveRefresh");
const QString kSetupNetworkSection = QStringLiteral("Network");
const QString kSetupLanguageSection = QStringLiteral("Language");

// Two replacements that are both switched off count as equal whatever their names and percents, so
// editing the font name of a switched-off replacement is no change. Without `withSize` the percent
// is left out of the comparison.
bool SameFontSetting(const TFontReplacementSetting& a, const TFontReplacementSetting& b,
                     bool withSize) {
  if (!a.Allow && !b.Allow) return true;
  return a.Allow == b.Allow && a.FontName == b.FontName &&
         (!withSize || a.FontSizePercent == b.FontSizePercent);
}

// The form in which a choice is compared and stored: the name is trimmed, and a replacement
// without a name is switched off. Allow with a name of two blanks becomes an empty name with Allow
// false.
TFontReplacementSetting StoredFontSetting(const TFontReplacementSetting& f) {
  TFontReplacementSetting out = f;
  out.FontName = f.FontName.trimmed();
  out.Allow = f.Allow && !out.FontName.isEmpty();
  return out;
}

void WriteFontSetting(TAppIniFile& ini, const QString& section, const TFontReplacementSetting& f,
                      bool withSize) {
  ini.WriteBool(section, QStringLiteral("Allow"), f.Allow);
  ini.WriteString(section, QStringLiteral("FontName"), f.FontName);
  if (withSize) ini.WriteInteger(section, QStringLiteral("FontSizePercent"), f.FontSizePercent);
}

}  // namespace

// LastDatFile and LastExportFile are not filled here. StoreSetupValues writes both to the file on
// every call, so the caller has to set them in between for their values to be kept.
TSetupValues SetupValuesFromSettings(const TProgramSettings& s, const TProgramOptions& o,
                                     const TRunSettings& run) {
  TSetupValues v;
  v.MakeBackupFiles = s.BackupsOn;
  v.BackupFilesCount = s.BackupCount;
  v.BackupFileExt = s.BakFileExt;
  v.EnableUndo = s.UndoBufferSize > 0;
  // A buffer size of 0 means undo is off; the steps field then shows 100, so switching undo on
  // again starts from a usable number.
  v.UndoSteps = v.EnableUndo ? s.UndoBufferSize : 100;
  v.HistorySize = s.MaxHistorySize;
  v.AdjustRefreshRate = s.RefreshEnable;
  v.RefreshCheckInterval = s.CheckInterval;
  v.MaxRefreshLoad = s.UpperLimit;
  v.MinRefreshLoad = s.LowerLimit;
  v.NoSplashScreen = !s.ShowSplashScreen;
  v.SingleThread = s.RunMode == 0;
  v.RunThreadNoWaitState = !s.Alow2ndThreadSleep;
  v.StdCursors = s.StdCursorsOnly;
  v.DisableBadScales = s.PreventDangerousScales;
  v.CheckSchemeOnLoad = s.CheckAfterLoad;
  v.UseIndentsInSchemeFiles = s.TextFormatIndents;
  v.SymbolFontCorrection = s.EnableSymbolFontCorrection;
  v.SymbolReplacementFont = s.ReplacementFontForSymbol;
  v.LegacyCodePage = QString::number(s.LegacySchemesCodePage);
  v.AllowNetwork = s.AllowNetConn;
  v.DefaultServer = s.DefServer;
  v.DefaultPort = QString::number(s.DefPort);
  v.AutoOpenNetConnWindow = s.OpenWindow;
  v.NagleOff = s.TCPNoDelay;
  v.WaitForServer = s.MaxReplyDelay;
  v.AutoRestoreConnection = s.ConnRetry;
  v.ServerAddress = s.ServerAddress;
  v.ClientWhiteList = s.WhiteListOn;
  // The list lives in the settings as one comma text and is split here; StoreSetupValues joins it
  // again with StringsToCommaText.
  for (const std::string& client : CommaTextToStrings(s.WhiteList.toStdString()))
    v.Clients << QString::fromStdString(client);
  v.UseUDP = s.AllowUDP;
  // Port 0 stands for "no fixed port" and is shown as an empty text, not as "0".
  v.FixedUDPPort = s.UDPPort != 0;
  v.UDPPort = s.UDPPort != 0 ? QString::number(s.UDPPort) : QString();
  v.UDPMaxBlockSize = QString::number(s.UDPSize);
  v.WarnEditLibraryBlocks = s.LibBlockProp;
  v.MoveConnPointsWithBlocks = !o.NewDrag;
  v.CloseWithLastWindow = o.CloseWithLastWindow;
  v.MoveConnLines = o.ConnLineDrag;
  v.AlwaysSaveConfigChanges = !o.AllowFixConfigFlag;
  v.ReuseZpxExe = s.ReuseApp;
  v.MouseWheelZoomPercent = o.MouseWheelZoomPercent;
  v.WindowFont = s.WindowFont;
  v.HintFont = s.HintFont;
  v.ThreadSyncType = run.SyncType;
  v.RunThreadPriority = s.RunThreadPriority;
  v.AutoSaveScheme = s.AutoSave;
  v.AutoSaveDelay = QString::number(s.AutoSaveMin);
  return v;
}

// Walks the dialog's values in a fixed order, changing memory and then the file key by key. `s`
// and `o` hold the old values until their own line is reached, which the change tests for undo,
// history, ReuseApp and fonts depend on.
TSetupStoreResult StoreSetupValues(const TSetupValues& v, TAppIniFile& ini, TProgramSettings& s,
                                   TProgramOptions& o, TRunSettings* run) {
  TSetupStoreResult result;
  const QString& mw = kSetupMainSection;
  const QString& net = kSetupNetworkSection;
  auto flag = [&ini](const QString& section, const char* key, bool& field, bool value) {
    field = value;
    ini.WriteBool(section, QLatin1String(key), value);
  };
  // A number beyond its key's bounds is stored at the bound, so that the
  // next start takes it.
  auto number = [&ini](const QString& section, const char* key, int32_t& field, int32_t value) {
    // The file gets the bounded field, not the raw value, so memory and file agree: a DefPort of
    // 70000 becomes 65535 in both.
    field = ClampedSettingValue(section, QLatin1String(key), value);
    ini.WriteInteger(section, QLatin1String(key), field);
  };
  auto text = [&ini](const QString& section, const char* key, QString& field,
                     const QString& value) {
    field = value;
    ini.WriteString(section, QLatin1String(key), value);
  };

  // Backups.
  s.BackupCount = std::max(1, v.BackupFilesCount);
  s.BackupsOn = v.MakeBackupFiles;
  // The on/off flag and the count share the one key BakFiles, so both fields must be set before
  // this line. The count is kept at 1 or more even with backups off.
  ini.WriteInteger(mw, QStringLiteral("BakFiles"), StoredBackupSetting(s.BackupsOn, s.BackupCount));
  // One leading point is dropped, so ".bak" and "bak" are both stored as "bak".
  QString ext = v.BackupFileExt.trimmed();
  if (ext.startsWith(u'.')) ext.remove(0, 1);
  text(mw, "BakFileExt", s.BakFileExt, ext);

  // Undo and history: only a changed value is stored.
  const int32_t undo = v.EnableUndo ? v.UndoSteps : 0;
  // Undo switched off is stored as size 0. The test has to use the old size, because `number`
  // overwrites it.
  if (undo != s.UndoBufferSize) {
    number(kSetupSystemSection, "UndoBufferSize", s.UndoBufferSize, undo);
    result.UndoSizeChanged = true;
  }
  if (v.HistorySize != s.MaxHistorySize) {
    number(mw, "MaxHistorySize", s.MaxHistorySize, v.HistorySize);
    result.HistoryLimitChanged = true;
  }

  // Adaptive refresh.
  flag(kSetupRefreshSection, "Enable", s.RefreshEnable, v.AdjustRefreshRate);
  // An interval of 0 selects the default of 1000 before the bounds apply; without this step it
  // would be raised to the lower bound of 100. An interval of 50 does become 100.
  number(kSetupRefreshSection, "CheckInterval", s.CheckInterval,
         v.RefreshCheckInterval == 0 ? 1000 : v.RefreshCheckInterval);
  // Here too 0 means the default, 50. LowerLimit below has no such rule, as 0 lies within its
  // bounds and is stored as it is.
  number(kSetupRefreshSection, "UpperLimit", s.UpperLimit,
         v.MaxRefreshLoad == 0 ? 50 : v.MaxRefreshLoad);
  number(kSetupRefreshSection, "LowerLimit", s.LowerLimit, v.MinRefreshLoad);

  flag(mw, "ShowSplashScreen", s.ShowSplashScreen, !v.NoSplashScreen);
  number(mw, "RunMode", s.RunMode, v.SingleThread ? 0 : 1);
  flag(mw, "Alow2ndThreadSleep", s.Alow2ndThreadSleep, !v.RunThreadNoWaitState);
  flag(mw, "StdCursorsOnly", s.StdCursorsOnly, v.StdCursors);
  flag(mw, "PreventDangerousScales", s.PreventDangerousScales, v.DisableBadScales);
  flag(mw, "CheckAfterLoad", s.CheckAfterLoad, v.CheckSchemeOnLoad);
  flag(mw, "TextFormatIndents", s.TextFormatIndents, v.UseIndentsInSchemeFiles);
  flag(mw, "EnableSymbolFontCorrection", s.EnableSymbolFontCorrection, v.SymbolFontCorrection);
  text(mw, "ReplacementFontForSymbol", s.ReplacementFontForSymbol,
       v.SymbolReplacementFont.trimmed());
  number(mw, "LegacySchemesCodePage", s.LegacySchemesCodePage,
         TextToSigned(v.LegacyCodePage.toStdString()));

  // Network.
  flag(net, "AllowNetConn", s.AllowNetConn, v.AllowNetwork);
  text(net, "DefServer", s.DefServer, v.DefaultServer.trimmed());
  number(net, "DefPort", s.DefPort, TextToSigned(v.DefaultPort.toStdString()));
  flag(net, "OpenWindow", s.OpenWindow, v.AutoOpenNetConnWindow);
  flag(net, "TCPNoDelay", s.TCPNoDelay, v.NagleOff);
  number(net, "MaxReplyDelay", s.MaxReplyDelay, v.WaitForServer);
  number(net, "ConnRetry", s.ConnRetry, v.AutoRestoreConnection);
  text(net, "ServerAddress", s.ServerAddress, v.ServerAddress.trimmed());
  flag(net, "WhiteListOn", s.WhiteListOn, v.ClientWhiteList);
  std::vector<std::string> clients;
  for (const QString& client : v.Clients) clients.push_back(client.toStdString());
  text(net, "WhiteList", s.WhiteList, QString::fromStdString(StringsToCommaText(clients)));
  flag(net, "AllowUDP", s.AllowUDP, v.UseUDP);
  // Without a fixed port the typed text is ignored and 0 is stored, which SetupValuesFromSettings
  // reads back as "no fixed port". A fixed port whose text gives 0 comes back the same way.
  number(net, "UDPPort", s.UDPPort, v.FixedUDPPort ? LeadingDecimalInt32(QStringView(v.UDPPort)) : 0);
  // A size outside 26..65507 moves to the nearer bound: "10" is stored as 26.
  number(net, "UDPSize", s.UDPSize, LeadingDecimalInt32(QStringView(v.UDPMaxBlockSize)));

  // Written when the program closes.
  s.LibBlockProp = v.WarnEditLibraryBlocks;

  // `flag` writes through a bool reference; this variable receives each value, which is then
  // copied into the field of `o`.
  bool option = false;
  flag(mw, "NewDrag", option, !v.MoveConnPointsWithBlocks);
  o.NewDrag = option;
  flag(mw, "CloseWithLastWindow", option, v.CloseWithLastWindow);
  o.CloseWithLastWindow = option;
  flag(mw, "ConnLineDrag", option, v.MoveConnLines);
  o.ConnLineDrag = option;
  flag(mw, "AllowFixConfigFlag", option, !v.AlwaysSaveConfigChanges);
  o.AllowFixConfigFlag = option;
  // Must stay ahead of the next line, which overwrites the old value.
  result.ReuseAppChanged = s.ReuseApp != v.ReuseZpxExe;
  flag(mw, "ReuseApp", s.ReuseApp, v.ReuseZpxExe);
  number(mw, "MouseWheelZoomPercent", o.MouseWheelZoomPercent, v.MouseWheelZoomPercent);

  // Fonts: both sections, only when a choice changed.
  TFontReplacementSetting windowFont = StoredFontSetting(v.WindowFont);
  windowFont.FontSizePercent = s.WindowFont.FontSizePercent;  // windows keep their size
  TFontReplacementSetting hintFont = StoredFontSetting(v.HintFont);
  // A negative percent (no size change) stays as it is.
  if (hintFont.FontSizePercent >= 0)
    hintFont.FontSizePercent = ClampedSettingValue(QStringLiteral("UIHintFontReplacement"),
                                                   QLatin1String("FontSizePercent"),
                                                   hintFont.FontSizePercent);
  // A change in either font writes both sections. When nothing counts as changed, memory and file
  // both keep the old choice, including a name edited while the replacement stayed off.
  if (!SameFontSetting(windowFont, s.WindowFont, false) ||
      !SameFontSetting(hintFont, s.HintFont, true)) {
    result.FontsChanged = true;
    s.WindowFont = windowFont;
    s.HintFont = hintFont;
    WriteFontSetting(ini, QStringLiteral("UIWindowFontReplacement"), s.WindowFont, false);
    WriteFontSetting(ini, QStringLiteral("UIHintFontReplacement"), s.HintFont, true);
  }

  // The debug page's values live until the program ends.
  if (run) {
    // With `run` null the thread priority in `s` stays untouched as well. Neither value is written
    // to the file here; a priority of 5 is held at 3.
    run->SyncType = v.ThreadSyncType;
    s.RunThreadPriority = std::clamp(v.RunThreadPriority, -3, 3);
    run->RunThreadPriority = s.RunThreadPriority;
  }

  // The text becomes a number and is then bounded to 0..10080 minutes, so "20000" is stored as
  // 10080.
  const int32_t minutes = ClampedSettingValue(mw, QLatin1String("AutoSaveMin"),
                                              LeadingDecimalInt32(QStringView(v.AutoSaveDelay)));
  s.AutoSaveMin = minutes;
  // Autosave needs at least one minute: with the box ticked and a delay of "0", AutoSave is stored
  // as false.
  s.AutoSave = v.AutoSaveScheme && minutes >= 1;
  ini.WriteBool(mw, QStringLiteral("AutoSave"), s.AutoSave);
  ini.WriteInteger(mw, QStringLiteral("AutoSaveMin"), s.AutoSaveMin);
  ini.WriteBool(mw, QStringLiteral("ReuseApp"), s.ReuseApp);
  ini.WriteString(kSetupLanguageSection, QStringLiteral("LastDatFile"), v.LastDatFile);
  ini.WriteString(kSetupLanguageSection, QStringLiteral("LastExportFile"), v.LastExportFile);
  return result;
}

bool NormalizeClientAddress(const QString& typed, QString* address) {
  QString a = typed;
  a.remove(u' ');
  if (address) *address = a;
  // Needed because all_of is true for an empty range.
  if (a.isEmpty()) return false;
  return std::all_of(a.begin(), a.end(),
                     [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; });
}
