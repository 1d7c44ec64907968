#include "remote/session_events_holder.h"

#include "foundation/utf8_ini_file.h"

TSessionEventsHolder::~TSessionEventsHolder() = default;

void TSessionEventsHolder::ReadSessionSettings(const TUTF8MemIniFile& ini) {
  const QString section = QStringLiteral("Events");
  MaxCount = ini.ReadInteger(section, QStringLiteral("MaxCount"), MaxCount);
  Save = ini.ReadInteger(section, QStringLiteral("Save"), Save);
  Flags.reset();
  const QString flags = ini.ReadString(section, QStringLiteral("Flags"), QString());
  for (qsizetype i = 0; i < 255 && i < flags.size(); ++i)
    if (flags[i] == u'1') Flags.set(size_t(i));
}

bool TSessionEventsHolder::ReadSettings(const TUTF8MemIniFile&, TUTF8MemIniFile*) { return false; }

void TSessionEventsHolder::WriteEvents(QStringList&, bool) {}
