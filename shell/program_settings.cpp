/*
 * Takes the shell's settings from the file to the places that use them, and writes a small part
 * back at closing. OpenProgramSettingsFile has to come first, because it judges the file's bytes
 * before any key is read. ReadProgramSettings then fills a TProgramSettings through one small
 * reader per section, and ApplyProgramSettings copies the result into the variables of the lower
 * layers. Until that last step a value read is known only to users of the struct; the custom
 * colours are the exception and bypass it.
 */
#include "shell/program_settings.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

#include "foundation/app_ini_file.h"
#include "connections/conn_drawing.h"
#include "execution/calc_run_state.h"
#include "foundation/custom_colors.h"
#include "foundation/debug_log.h"
#include "foundation/font_options.h"
#include "foundation/font_replacement.h"
#include "foundation/message_services.h"
#include "foundation/shell_services.h"
#include "foundation/utf8_ini_file.h"
#include "network/network_settings.h"
#include "platform/readable_file.h"
#include "scheme_files/scheme_file_writer.h"
#include "service_api/system_path_texts.h"
#include "shell/program_options.h"
#include "shell/setting_ranges.h"
#include "variables/link_type_rules.h"
#include "variables/var_edit.h"
#include "platform/native_file_names.h"

TProgramSettings ProgramSettings;

namespace {

// WriteClosingSettings uses the same section names as ReadProgramSettings, so a value stored at
// closing is found by the next read.
const QString kSettingsSystem = QStringLiteral("System");
const QString kSettingsMainWindow = QStringLiteral("MainWindow");
const QString kSettingsRefresh = QStringLiteral("AdaptiveRefresh");
const QString kSettingsNetwork = QStringLiteral("Network");
const QString kSettingsMessages = QStringLiteral("Messages");
const QString kSettingsBlockPanel = QStringLiteral("BlockPanel");

// Typed readers of one section that keep the current value as default.
// A number outside its key's bounds (setting_ranges.h) keeps it too and
// is listed in OutOfRange.
struct TSettingsSectionReader {
  // A reference, so a reader must not outlive the file object it was made from.
  TAppIniFile& Ini;
  QString Section;
  QStringList* OutOfRange = nullptr;
  void Flag(const char* key, bool& field) {
    field = Ini.ReadBool(Section, QLatin1String(key), field);
  }
  // A key the file does not hold (or holds with the current value) keeps
  // the current value unchecked: a command-line value (a log level above
  // 100) is no value of the file's.
  void Number(const char* key, int32_t& field) {
    const int32_t read = Ini.ReadInteger(Section, QLatin1String(key), field);
    if (read == field) return;
    TakeBoundedSetting(Section, QLatin1String(key), read, field, OutOfRange);
  }
  // A number with a rule that turns some values into others before the
  // bounds are applied (`rule` gets the value as read).
  template <class TRule>
  void Number(const char* key, int32_t& field, TRule rule) {
    // Unlike the overload above, this one sends the value through the rule and the bounds even
    // when the key is missing: a CheckInterval of 0 in memory is passed on as 1000 although the
    // file says nothing about it.
    TakeBoundedSetting(Section, QLatin1String(key),
                       rule(Ini.ReadInteger(Section, QLatin1String(key), field)), field,
                       OutOfRange);
  }
  void Text(const char* key, QString& field) {
    field = Ini.ReadString(Section, QLatin1String(key), field);
  }
};

// Reads one font replacement section. With `withSize` false the size key is not looked at and
// FontSizePercent stays as it was.
void ReadFontReplacementSetting(TAppIniFile& ini, const char* section,
                                TFontReplacementSetting& font, bool withSize,
                                QStringList* outOfRange) {
  TSettingsSectionReader r{ini, QLatin1String(section), outOfRange};
  r.Flag("Allow", font.Allow);
  r.Text("FontName", font.FontName);
  if (!withSize) return;
  // A negative percent asks for no size change; the bounds hold for sizes.
  const int32_t percent = ini.ReadInteger(r.Section, QLatin1String("FontSizePercent"),
                                          font.FontSizePercent);
  // A value such as -5 is stored directly, past the bounds; 0 and above is read a second time by
  // Number, which checks it.
  if (percent < 0)
    font.FontSizePercent = percent;
  else
    r.Number("FontSizePercent", font.FontSizePercent);
}

// Moves a damaged settings file to the first free name of "<path>.damaged",
// "<path>.damaged.2", "<path>.damaged.3" …, so the copies kept from earlier
// damage stay. False when it could not be moved.
bool PutDamagedSettingsAside(const QString& path, QString& aside) {
  // Bounds the search: when all these names are taken, the file stays where it is and the caller
  // gets false.
  constexpr int kMaxDamagedCopies = 1000;
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    aside = path + QStringLiteral(".damaged");
    if (n > 1) aside += QLatin1Char('.') + QString::number(n);
    const QFileInfo taken(aside);
    // exists() follows a link and is false for one whose target is gone, so isSymLink() is needed
    // to count that name as taken too.
    if (taken.exists() || taken.isSymLink()) continue;
    // The rename never replaces a file that appeared meanwhile.
    if (QFile::rename(path, aside)) return true;
    // The next number is tried only if something now stands at this name. Otherwise the rename
    // failed for another reason, such as a missing right, and other names in the same folder would
    // hardly do better.
    if (!PathLeadsToEntry(aside)) break;
  }
  aside.clear();
  return false;
}

}  // namespace

// Folds switch and count into one number: the sign is the switch, the size is the count. Off with
// 3 gives -3, on with 0 gives 1. The result is never 0, so ReadProgramSettings can get both parts
// back from it.
int32_t StoredBackupSetting(bool on, int32_t count) {
  const int32_t n = count < 1 ? 1 : count;
  return on ? n : -n;
}

// The order of keys matters where one decides about another: GenerateStruct must be read before
// SourceDir, and AllBlocks before Config. When the dependent key is skipped, its field keeps the
// value it had before the call.
void ReadProgramSettings(TAppIniFile& ini, TProgramSettings& s, QStringList* outOfRange) {
  TSettingsSectionReader system{ini, kSettingsSystem, outOfRange};
  system.Number("LogLevel", s.LogLevel);
  system.Number("LogClear", s.LogClear);
  system.Number("UndoBufferSize", s.UndoBufferSize);
  system.Flag("StackUndo", s.StackUndo);

  TSettingsSectionReader m{ini, kSettingsMainWindow, outOfRange};
  m.Number("GlobalFontQuality", s.GlobalFontQuality);
  // The current pair goes in as one default number and is split again below, so a missing key
  // leaves both fields alike: off with 2 becomes -2 and comes back as off with 2.
  int32_t bak = StoredBackupSetting(s.BackupsOn, s.BackupCount);
  m.Number("BakFiles", bak);
  s.BackupsOn = bak > 0;
  // From the file, 5 gives on with 5, -3 gives off with 3 and 0 gives off with 1. INT32_MIN has no
  // positive counterpart in 32 bits, and negating it would overflow, so INT32_MAX is taken
  // instead.
  s.BackupCount = bak > 0 ? bak : (bak < 0 ? (bak == INT32_MIN ? INT32_MAX : -bak) : 1);
  m.Text("BakFileExt", s.BakFileExt);
  // Cuts blanks from both ends, also when the extension is the one already in memory.
  s.BakFileExt = s.BakFileExt.trimmed();
  m.Flag("AutoSave", s.AutoSave);
  m.Number("AutoSaveMin", s.AutoSaveMin);
  m.Flag("ReuseApp", s.ReuseApp);
  // The rule runs first, so a stored -5 reaches the bounds check as 0.
  m.Number("MaxHistorySize", s.MaxHistorySize, [](int32_t v) { return v < 0 ? 0 : v; });
  m.Flag("AskForAdditionalLoad", s.AskForAdditionalLoad);
  m.Flag("UseTranslationMenu", s.UseTranslationMenu);
  m.Flag("ScrollVarEditorToEnd", s.ScrollVarEditorToEnd);
  m.Flag("StdCursorsOnly", s.StdCursorsOnly);
  m.Flag("PreventDangerousScales", s.PreventDangerousScales);
  m.Flag("CheckAfterLoad", s.CheckAfterLoad);
  m.Flag("AllowFixFormPos", s.AllowFixFormPos);
  m.Flag("TextFormatIndents", s.TextFormatIndents);
  m.Flag("ScrollDragAutoUpdate", s.ScrollDragAutoUpdate);
  m.Number("ScrollDragBitmapBorder", s.ScrollDragBitmapBorder);
  m.Flag("BlockModelHintsInEditMode", s.BlockModelHintsInEditMode);
  m.Number("MaxVarsInConnectionPopup", s.MaxVarsInConnectionPopup);
  m.Flag("OldConnTypeCheckNoLoss", s.OldConnTypeCheckNoLoss);
  m.Flag("StdAtof", s.StdAtof);
  m.Flag("EnableSymbolFontCorrection", s.EnableSymbolFontCorrection);
  m.Text("ReplacementFontForSymbol", s.ReplacementFontForSymbol);
  m.Number("LegacySchemesCodePage", s.LegacySchemesCodePage);
  m.Flag("EnableFontCharsetChange", s.EnableFontCharsetChange);
  m.Flag("UTF8CodingHelper", s.UTF8CodingHelper);
  m.Flag("ShowSplashScreen", s.ShowSplashScreen);
  m.Number("SplashScreenDelay", s.SplashScreenDelay);
  m.Flag("WriteInterfaceFileInMainDir", s.WriteInterfaceFileInMainDir);
  m.Text("LastPath", s.LastPath);
  m.Flag("GenerateStruct", s.GenerateStruct);
  if (s.GenerateStruct) m.Text("SourceDir", s.SourceDir);
  m.Number("Left", s.Left);
  m.Number("Top", s.Top);
  m.Number("Width", s.Width);
  m.Number("Height", s.Height);
  m.Flag("Maximized", s.Maximized);
  m.Number("RunMode", s.RunMode);
  m.Number("RunThreadPriority", s.RunThreadPriority);
  m.Flag("Alow2ndThreadSleep", s.Alow2ndThreadSleep);
  m.Number("HelpExecMethod", s.HelpExecMethod);

  TSettingsSectionReader r{ini, kSettingsRefresh, outOfRange};
  r.Flag("Enable", s.RefreshEnable);
  // A stored 0 asks for the standard value here and in UpperLimit, and is replaced before the
  // bounds are checked. LowerLimit has no such rule, so its 0 is judged like other numbers.
  r.Number("CheckInterval", s.CheckInterval, [](int32_t v) { return v == 0 ? 1000 : v; });
  r.Number("UpperLimit", s.UpperLimit, [](int32_t v) { return v == 0 ? 50 : v; });
  r.Number("LowerLimit", s.LowerLimit);
  r.Flag("DebugRefreshInd", s.DebugRefreshInd);

  TSettingsSectionReader n{ini, kSettingsNetwork, outOfRange};
  n.Flag("AllowNetConn", s.AllowNetConn);
  n.Text("DefServer", s.DefServer);
  n.Number("DefPort", s.DefPort);
  n.Flag("OpenWindow", s.OpenWindow);
  n.Flag("TCPNoDelay", s.TCPNoDelay);
  n.Number("MaxReplyDelay", s.MaxReplyDelay);
  n.Flag("WhiteListOn", s.WhiteListOn);
  n.Text("WhiteList", s.WhiteList);
  n.Text("ServerAddress", s.ServerAddress);
  n.Number("MaxClients", s.MaxClients);
  n.Number("MaxClientsMemoryMB", s.MaxClientsMemoryMB);
  n.Number("MaxClientChannels", s.MaxClientChannels);
  n.Number("MaxQueueMB", s.MaxQueueMB);
  n.Number("IdleTimeout", s.IdleTimeout);
  n.Number("ConnRetry", s.ConnRetry);
  n.Flag("AllowUDP", s.AllowUDP);
  n.Number("UDPPort", s.UDPPort);
  n.Number("UDPSize", s.UDPSize);
  n.Number("WinLeft", s.WinLeft);
  n.Number("WinTop", s.WinTop);
  n.Number("WinWidth", s.WinWidth);
  n.Number("WinHeight", s.WinHeight);
  n.Number("WinMax", s.WinMax);

  TSettingsSectionReader msg{ini, kSettingsMessages, outOfRange};
  msg.Flag("LibBlockProp", s.LibBlockProp);

  TSettingsSectionReader panel{ini, kSettingsBlockPanel, outOfRange};
  panel.Flag("AllBlocks", s.AllBlocks);
  if (!s.AllBlocks) panel.Text("Config", s.PanelConfig);

  ReadFontReplacementSetting(ini, "UIWindowFontReplacement", s.WindowFont, false, outOfRange);
  ReadFontReplacementSetting(ini, "UIHintFontReplacement", s.HintFont, true, outOfRange);
  // The colours are no part of `s`: reading into a temporary struct loads them all the same.
  LoadCustomColors(&ini);
}

// Writes a chosen part of the keys. LogLevel and LogClear, which the command line may have set for
// this run, are not among them. A key's name and section must match those in ReadProgramSettings,
// or the next start would miss the stored value.
void WriteClosingSettings(TAppIniFile& ini, const TProgramSettings& s) {
  ini.WriteBool(kSettingsMainWindow, QStringLiteral("AskForAdditionalLoad"),
                s.AskForAdditionalLoad);
  ini.WriteString(kSettingsMainWindow, QStringLiteral("LastPath"), s.LastPath);
  ini.WriteInteger(kSettingsMainWindow, QStringLiteral("Left"), s.Left);
  ini.WriteInteger(kSettingsMainWindow, QStringLiteral("Top"), s.Top);
  ini.WriteInteger(kSettingsMainWindow, QStringLiteral("Width"), s.Width);
  ini.WriteInteger(kSettingsMainWindow, QStringLiteral("Height"), s.Height);
  ini.WriteBool(kSettingsMainWindow, QStringLiteral("Maximized"), s.Maximized);
  ini.WriteBool(kSettingsRefresh, QStringLiteral("Enable"), s.RefreshEnable);
  ini.WriteInteger(kSettingsRefresh, QStringLiteral("CheckInterval"), s.CheckInterval);
  ini.WriteInteger(kSettingsRefresh, QStringLiteral("UpperLimit"), s.UpperLimit);
  ini.WriteInteger(kSettingsRefresh, QStringLiteral("LowerLimit"), s.LowerLimit);
  ini.WriteBool(kSettingsMessages, QStringLiteral("LibBlockProp"), s.LibBlockProp);
  SaveCustomColors(&ini);
}

// May be called again after a change, since the targets are simply assigned anew; LogClearAtStart
// is the one that is not.
void ApplyProgramSettings(const TProgramSettings& s, const TProgramOptions& o) {
  LogLevel.store(s.LogLevel);
  // This can only switch the flag on: a LogClear of 0 leaves an earlier true standing.
  if (s.LogClear != 0) LogClearAtStart = true;
  ::AllowFixFormPos = s.AllowFixFormPos;
  ::HelpExecMethod = s.HelpExecMethod;
  ::StdAtof = s.StdAtof;
  ::EnableFontCharsetChange = s.EnableFontCharsetChange ? 1 : 0;
  ::EnableSymbolFontCorrection = s.EnableSymbolFontCorrection ? 1 : 0;
  ::ReplacementFontForSymbol.SetUnicode(s.ReplacementFontForSymbol);
  ::LegacySchemesCodePage = s.LegacySchemesCodePage;
  ::WriteInterfaceFileInMainDir = s.WriteInterfaceFileInMainDir;
  ::TextFormatIndents = s.TextFormatIndents;
  ::ScrollVarEditorToEnd = s.ScrollVarEditorToEnd ? 1 : 0;
  ::OldConnTypeCheckNoLoss = s.OldConnTypeCheckNoLoss ? 1 : 0;
  FontQualityFromCode(s.GlobalFontQuality, &::GlobalFontQuality, &::GlobalFontQualityOn);
  BackupFileExtension.SetUnicode(s.BakFileExt);
  DefaultNetworkServer.SetUnicode(s.DefServer);
  SetNetworkSettings(NetworkSettingsFrom(s));
  // The calculation and its adaptive window refresh.
  TRunSettings& run = RunSettings();
  run.RunMode = s.RunMode;
  run.RunThreadPriority = s.RunThreadPriority;
  run.Alow2ndThreadSleep = s.Alow2ndThreadSleep;
  TAdaptiveRefreshSettings& refresh = AdaptiveRefreshSettings();
  refresh.Enable = s.RefreshEnable;
  // The target is unsigned. Without the lower limit of 1 a negative interval would turn into a
  // huge one, -1 into 4294967295.
  refresh.CheckInterval = static_cast<uint32_t>(std::max(1, s.CheckInterval));
  refresh.UpperLimit = s.UpperLimit;
  refresh.LowerLimit = s.LowerLimit;
  refresh.DebugRefreshInd = s.DebugRefreshInd;
  // The fonts every window and the hints take when they are made; windows
  // change no size.
  WindowFontReplacement.Set(s.WindowFont.Allow, s.WindowFont.FontName, -1);
  HintFontReplacement.Set(s.HintFont.Allow, s.HintFont.FontName, s.HintFont.FontSizePercent);
  SetConnLineDragEnabled(o.ConnLineDrag);
}

// Copies field by field and turns the texts into UTF-8. The window's place and size (WinLeft to
// WinMax) are not handed on. A new network setting has to be added here as well as in
// ReadProgramSettings, or the library will not get the value read.
TNetworkSettings NetworkSettingsFrom(const TProgramSettings& s) {
  TNetworkSettings n;
  n.AllowNetConn = s.AllowNetConn;
  n.DefPort = s.DefPort;
  n.DefServer = s.DefServer.toStdString();
  n.OpenWindow = s.OpenWindow;
  n.TCPNoDelay = s.TCPNoDelay;
  n.MaxReplyDelay = s.MaxReplyDelay;
  n.WhiteListOn = s.WhiteListOn;
  n.WhiteList = s.WhiteList.toStdString();
  n.ServerAddress = s.ServerAddress.toStdString();
  n.MaxClients = s.MaxClients;
  n.MaxClientsMemoryMB = s.MaxClientsMemoryMB;
  n.MaxClientChannels = s.MaxClientChannels;
  n.MaxQueueMB = s.MaxQueueMB;
  n.IdleTimeout = s.IdleTimeout;
  n.ConnRetry = s.ConnRetry;
  n.AllowUDP = s.AllowUDP;
  n.UDPPort = s.UDPPort;
  n.UDPSize = s.UDPSize;
  return n;
}

// Judges the bytes alone, in three steps: a foreign byte order mark, control characters, and
// broken UTF-8 behind a UTF-8 mark. A single bad byte condemns the whole file. Missing is not
// returned from here, since a file that cannot be opened never gets this far.
TSettingsFileState CheckSettingsBytes(const QByteArray& bytes) {
  // An empty file is a valid one without keys, so it brings no message.
  if (bytes.isEmpty()) return TSettingsFileState::Good;
  // Where char is signed, a byte such as 0xE0 would be negative without the cast; it would count
  // as below 0x20 and make legacy Cyrillic text look damaged.
  const auto byteAt = [&](qsizetype i) { return static_cast<uint8_t>(bytes.at(i)); };
  // UTF-16 and UTF-32 texts: another encoding than the file's.
  if (bytes.size() >= 2 && ((byteAt(0) == 0xFF && byteAt(1) == 0xFE) ||
                            (byteAt(0) == 0xFE && byteAt(1) == 0xFF)))
    return TSettingsFileState::Damaged;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const uint8_t c = byteAt(i);
    // Zero bytes fail here, which also catches UTF-16 without a mark ("[" stored as 5B 00) and the
    // big-endian UTF-32 mark 00 00 FE FF. Bytes from 0x80 up pass, as legacy letters or parts of
    // UTF-8.
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F)
      return TSettingsFileState::Damaged;
  }
  // With the mark the file says it is UTF-8: it must be. Without it a
  // legacy 8-bit text is allowed.
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    // The mark is cut off first because fromUtf8 drops it, and the comparison below would then
    // fail for a correct file.
    const QByteArray body = bytes.mid(3);
    // Decoding replaces a broken sequence by U+FFFD, so a stray E0 comes back as EF BF BD and
    // differs. Correct text survives the round trip unchanged.
    if (QString::fromUtf8(body).toUtf8() != body) return TSettingsFileState::Damaged;
  }
  // The lines' form is no reason: a line before the first section is
  // dropped, and one without "=" or "[" is an ordinary line the file keeps.
  return TSettingsFileState::Good;
}

// A file that cannot be opened for the check is not treated as damaged; its path goes to OpenFile
// as it is, as at a first start.
bool OpenProgramSettingsFile(TAppIniFile& ini, const QString& path) {
  QFile file;
  bool damaged = false;
  if (OpenReadableFile(file, path)) {
    damaged = CheckSettingsBytes(file.readAll()) == TSettingsFileState::Damaged;
    // Closed before the rename below, because Windows can refuse to rename a file that is still
    // open.
    file.close();
  }
  if (damaged) {
    QString aside;
    const bool moved = PutDamagedSettingsAside(path, aside);
    // Both strings need names of their own: the list holds bare pointers into them, which must
    // stay valid until MessageByKey returns.
    const std::string pathText = path.toStdString();
    const std::string asideText = moved ? aside.toStdString() : std::string();
    // Pairs of placeholder and text, ended by nullptr. When the file could not be moved, %NAME
    // gets an empty text, and the message given for that case does not use it.
    const char* list[] = {"%NAME", asideText.c_str(), "%s", pathText.c_str(), nullptr};
    MessageByKey(48, "IniFileDamaged",
                 moved ? u"Файл настроек %s повреждён. Программа запущена с настройками по "
                         u"умолчанию; повреждённый файл сохранён как %NAME."
                       : u"Файл настроек %s повреждён. Программа запущена с настройками по "
                         u"умолчанию.",
                 list);
    // Also where a run without windows shows it.
    const QString notice = QStringLiteral("ZPX: the settings file %1 is damaged; the defaults are "
                                          "used%2.\n")
                               .arg(path, moved ? QStringLiteral(" (the file was kept as %1)").arg(aside)
                                                : QString());
    std::fputs(notice.toLocal8Bit().constData(), stderr);
    // Trimmed, since the line break at the end is meant for stderr only.
    DebugLogMessage(notice.trimmed(), u" - ", true);
    if (!moved) {
      // The file stays where it is and must not be read or replaced: the
      // settings of this run go to a file beside it.
      ini.OpenFile(path + QStringLiteral(".new"), false);
      return true;
    }
  }
  ini.OpenFile(path, true);
  return damaged;
}

// For 30 entries of height 24, a screen of 600 gives 600 / 24 - 2 = 23, so 23 is returned; a
// screen of 1080 gives 43 and the 30 stays. A setting of 0 or less is handed back untouched.
int32_t ConnPopupEntryLimit(int32_t setting, int32_t screenHeight, int32_t itemHeight) {
  if (setting <= 0 || itemHeight <= 0) return setting;
  return std::min(setting, screenHeight / itemHeight - 2);
}
