#include "tools/lexigrid/window_settings.h"

#include <QFileInfo>

#include "tools/lexigrid/interface_translation.h"
#include "tools/lexigrid/utf8_mem_ini_file.h"

namespace lexigrid {

namespace {
const QString kWindow = QStringLiteral("Window");
const QString kData = QStringLiteral("Data");
}  // namespace

QString WindowSettingsPath(const QString& programPath) {
  return UserDataFolder + QStringLiteral("Bin/") + QFileInfo(programPath).completeBaseName() + QStringLiteral(".ini");
}

void ReadWindowSettings(const TUTF8MemIniFile& ini, TWindowSettings& s) {
  s.Left = ini.ReadInteger(kWindow, QStringLiteral("Left"), s.Left);
  s.Top = ini.ReadInteger(kWindow, QStringLiteral("Top"), s.Top);
  s.Width = ini.ReadInteger(kWindow, QStringLiteral("Width"), s.Width);
  s.Height = ini.ReadInteger(kWindow, QStringLiteral("Height"), s.Height);
  s.Max = ini.ReadBool(kWindow, QStringLiteral("Max"), false);
  s.ColParams = ini.ReadBool(kWindow, QStringLiteral("ColParams"), s.ColParams);
  s.Info = ini.ReadBool(kWindow, QStringLiteral("Info"), s.Info);
  s.LastDir = ini.ReadString(kData, QStringLiteral("LastDir"), s.LastDir);
}

void WriteWindowSettings(TUTF8MemIniFile& ini, const TWindowSettings& s, TWindowShowState state) {
  if (state == TWindowShowState::Normal) {
    ini.WriteString(kWindow, QStringLiteral("Left"), QString::number(s.Left));
    ini.WriteString(kWindow, QStringLiteral("Top"), QString::number(s.Top));
    ini.WriteString(kWindow, QStringLiteral("Width"), QString::number(s.Width));
    ini.WriteString(kWindow, QStringLiteral("Height"), QString::number(s.Height));
    ini.WriteString(kWindow, QStringLiteral("Max"), QStringLiteral("0"));
  } else if (state == TWindowShowState::Maximized) {
    ini.WriteString(kWindow, QStringLiteral("Max"), QStringLiteral("1"));
  }
  ini.WriteString(kWindow, QStringLiteral("ColParams"), s.ColParams ? QStringLiteral("1") : QStringLiteral("0"));
  ini.WriteString(kWindow, QStringLiteral("Info"), s.Info ? QStringLiteral("1") : QStringLiteral("0"));
  ini.WriteString(kData, QStringLiteral("LastDir"), s.LastDir);
}

}  // namespace lexigrid
