#pragma once
// The bounds of every numeric key of the settings file, in one table. A
// value read outside its key's bounds is not taken: the setting keeps its
// default and the key is named in the start-up's report. Bounds come from
// the settings dialog's counters where it has them, else from what the
// value can mean (a port, a percentage, a window coordinate); keys where
// every number has a meaning accept all of them.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <span>

struct TSettingRange {
  const char* Section;
  const char* Key;
  int32_t Min;
  int32_t Max;
};

// The whole table.
std::span<const TSettingRange> SettingRanges();

// The bounds of `key` in `section` (names compare without regard to case);
// null for a key the table does not hold.
const TSettingRange* FindSettingRange(QStringView section, QLatin1String key);

// Whether `value` may be taken for the key; a key without bounds takes any.
bool SettingValueInRange(QStringView section, QLatin1String key, int32_t value);

// `value` moved into the key's bounds (for values the settings dialog
// stores from free text, so that the next start takes them).
int32_t ClampedSettingValue(QStringView section, QLatin1String key, int32_t value);

// Takes `value`, read for the key, into `field` when it lies within the
// key's bounds; otherwise `field` keeps its value and "Section/Key=value
// (min..max)" goes to `outOfRange` when given. True when taken.
bool TakeBoundedSetting(QStringView section, QLatin1String key, int32_t value, int32_t& field,
                        QStringList* outOfRange);

// Shows the keys that were refused (nothing for an empty list): one message
// box ("IniValuesOutOfRange") naming the file and the keys, and the same
// on standard error and in the debug log.
void ReportSettingsOutOfRange(const QString& fileName, const QStringList& outOfRange);
