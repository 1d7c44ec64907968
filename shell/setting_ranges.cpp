#include "shell/setting_ranges.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "foundation/debug_log.h"
#include "foundation/message_services.h"

namespace {

constexpr int32_t kSettingAnyMin = INT32_MIN;
constexpr int32_t kSettingAnyMax = INT32_MAX;
// Window coordinates and sizes: what a window system can place, and small
// enough that sums of two of them stay within 32 bits.
constexpr int32_t kSettingCoordMin = -32768;
constexpr int32_t kSettingCoordMax = 32767;

const TSettingRange kSettingRanges[] = {
    // System
    {"System", "LogLevel", 0, 100},
    {"System", "LogClear", kSettingAnyMin, kSettingAnyMax},  // non-zero: on
    {"System", "UndoBufferSize", 0, 1000},                // steps kept; each costs memory
    // MainWindow: the program settings
    {"MainWindow", "GlobalFontQuality", kSettingAnyMin, kSettingAnyMax},  // unknown codes: default
    {"MainWindow", "BakFiles", -99, 99},
    {"MainWindow", "AutoSaveMin", 0, 7 * 24 * 60},  // minutes, at most a week
    {"MainWindow", "MaxHistorySize", 0, 100},
    {"MainWindow", "ScrollDragBitmapBorder", kSettingCoordMin, kSettingCoordMax},
    {"MainWindow", "MaxVarsInConnectionPopup", kSettingAnyMin, kSettingAnyMax},  // the screen bounds it
    {"MainWindow", "LegacySchemesCodePage", kSettingAnyMin, kSettingAnyMax},  // unknown: no page
    {"MainWindow", "SplashScreenDelay", 0, 60},
    {"MainWindow", "Left", kSettingCoordMin, kSettingCoordMax},
    {"MainWindow", "Top", kSettingCoordMin, kSettingCoordMax},
    {"MainWindow", "Width", 0, kSettingCoordMax},
    {"MainWindow", "Height", 0, kSettingCoordMax},
    {"MainWindow", "RunMode", 0, 1},
    {"MainWindow", "RunThreadPriority", -3, 3},
    {"MainWindow", "HelpExecMethod", 0, 1},
    // MainWindow: the program options
    {"MainWindow", "BringToFrontMode", 0, 3},
    {"MainWindow", "WindowCheckTimer", 0, 3600 * 1000},  // milliseconds, 0 off
    {"MainWindow", "NewLeft", kSettingCoordMin, kSettingCoordMax},
    {"MainWindow", "NewTop", kSettingCoordMin, kSettingCoordMax},
    {"MainWindow", "NewWidth", kSettingCoordMin, kSettingCoordMax},  // 0 or less: not used
    {"MainWindow", "NewHeight", kSettingCoordMin, kSettingCoordMax},
    {"MainWindow", "MouseWheelZoomPercent", 1, 1000},
    // AdaptiveRefresh (after the rules that turn 0 into the default)
    {"AdaptiveRefresh", "CheckInterval", 100, 32767},
    {"AdaptiveRefresh", "UpperLimit", 1, 100},
    {"AdaptiveRefresh", "LowerLimit", 0, 100},
    // Network
    {"Network", "DefPort", 0, 65535},
    {"Network", "MaxReplyDelay", 1, 3600},
    {"Network", "ConnRetry", 1, 1000},
    {"Network", "MaxClients", 1, 100000},
    {"Network", "MaxClientsMemoryMB", 1, 1024 * 1024},
    {"Network", "MaxClientChannels", 1, 65536},
    {"Network", "MaxQueueMB", 1, 1024 * 1024},
    {"Network", "IdleTimeout", 1, 86400},
    {"Network", "UDPPort", 0, 65535},
    // A datagram holds a header of up to 25 bytes: at 25 or less it could
    // carry nothing at all.
    {"Network", "UDPSize", 26, 65507},  // the largest UDP payload
    {"Network", "WinLeft", kSettingCoordMin, kSettingCoordMax},
    {"Network", "WinTop", kSettingCoordMin, kSettingCoordMax},
    {"Network", "WinWidth", 0, kSettingCoordMax},
    {"Network", "WinHeight", 0, kSettingCoordMax},
    {"Network", "WinMax", 0, 11},  // a window show state
    // Font replacement of hints (a negative percent, no size change, is
    // taken without these bounds)
    {"UIHintFontReplacement", "FontSizePercent", 10, 1000},
};

bool SettingNameIs(QStringView name, const char* tableName) {
  return name.compare(QLatin1String(tableName), Qt::CaseInsensitive) == 0;
}

bool SettingNameIs(QLatin1String name, const char* tableName) {
  return name.compare(QLatin1String(tableName), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::span<const TSettingRange> SettingRanges() { return kSettingRanges; }

const TSettingRange* FindSettingRange(QStringView section, QLatin1String key) {
  for (const TSettingRange& range : kSettingRanges)
    if (SettingNameIs(section, range.Section) && SettingNameIs(key, range.Key)) return &range;
  return nullptr;
}

bool SettingValueInRange(QStringView section, QLatin1String key, int32_t value) {
  const TSettingRange* range = FindSettingRange(section, key);
  return !range || (value >= range->Min && value <= range->Max);
}

int32_t ClampedSettingValue(QStringView section, QLatin1String key, int32_t value) {
  const TSettingRange* range = FindSettingRange(section, key);
  return range ? std::clamp(value, range->Min, range->Max) : value;
}

bool TakeBoundedSetting(QStringView section, QLatin1String key, int32_t value, int32_t& field,
                        QStringList* outOfRange) {
  if (SettingValueInRange(section, key, value)) {
    field = value;
    return true;
  }
  if (outOfRange) {
    const TSettingRange* range = FindSettingRange(section, key);
    outOfRange->append(QStringLiteral("%1/%2=%3 (%4..%5)")
                           .arg(section, key)
                           .arg(value)
                           .arg(range->Min)
                           .arg(range->Max));
  }
  return false;
}

void ReportSettingsOutOfRange(const QString& fileName, const QStringList& outOfRange) {
  if (outOfRange.isEmpty()) return;
  const std::string fileText = fileName.toStdString();
  const std::string keysText = outOfRange.join(QStringLiteral(", ")).toStdString();
  const char* list[] = {"%NAME", keysText.c_str(), "%s", fileText.c_str(), nullptr};
  MessageByKey(48, "IniValuesOutOfRange",
               u"В файле настроек %s есть значения вне допустимых пределов: %NAME. "
               u"Для них используются значения по умолчанию.",
               list);
  // Also where a run without windows shows it.
  const QString notice =
      QStringLiteral("ZPX: values out of range in the settings file %1, the defaults are used: %2\n")
          .arg(fileName, outOfRange.join(QStringLiteral(", ")));
  std::fputs(notice.toLocal8Bit().constData(), stderr);
  DebugLogMessage(notice.trimmed(), u" - ", true);
}
