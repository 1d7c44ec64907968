#include "tools/uninstaller/global_params.h"

#include <QDateTime>

#include "platform/file_system.h"
#include "tools/uninstaller/file_helpers.h"
#include "tools/uninstaller/hex_text.h"
#include "tools/uninstaller/path_resolution.h"
#include "tools/uninstaller/text_helpers.h"

namespace uninstaller {

TGlobalParams GlobalParams;
TGlobalSettings GlobalSettings;

TGlobalParams::TGlobalParams(const TGlobalParams& other) { *this = other; }

TGlobalParams& TGlobalParams::operator=(const TGlobalParams& other) {
  if (this == &other) return *this;
  PathConsts = other.PathConsts ? std::make_unique<QStringList>(*other.PathConsts) : nullptr;
  InstallDir = other.InstallDir;
  ElevatedInstall = other.ElevatedInstall;
  UserDir = other.UserDir;
  WinTemp = other.WinTemp;
  TempDir = other.TempDir;
  Language = other.Language;
  TranslationFile = other.TranslationFile;
  AllowAllPlatforms = other.AllowAllPlatforms;
  Platforms = other.Platforms;
  NeverInstallNew = other.NeverInstallNew;
  DesktopShortcuts = other.DesktopShortcuts;
  MenuShortcuts = other.MenuShortcuts;
  MakeUndo = other.MakeUndo;
  PackUndo = other.PackUndo;
  UndoMaxSizeMb = other.UndoMaxSizeMb;
  UndoMaxCount = other.UndoMaxCount;
  UndoMinCount = other.UndoMinCount;
  return *this;
}

void TGlobalParams::LoadPathConsts(const QString& fileName) {
  PathConsts.reset();
  if (fileName.isEmpty()) return;
  const QString resolved = ExpandWithParams(this, fileName, true);
  if (!IsFilePath(resolved)) return;
  PathConsts = std::make_unique<QStringList>();
  if (!uninstaller::LoadStringsUtf8(PathConsts.get(), resolved, true)) {
    PathConsts.reset();
    return;
  }
  // Resolved in place: a value sees the constants above it resolved and
  // those below it as written.
  for (qsizetype i = 0; i < PathConsts->size(); ++i) {
    QString name, value;
    SplitAtFirstOfW(PathConsts->at(i), name, value, "=");
    const QString result = ExpandWithParams(this, value, true);
    if (result != value) (*PathConsts)[i] = name + u'=' + result;
  }
}

bool BuiltInVariableValue(const QString& name, QString* value) {
  value->clear();
  if (name == u"$TICKS") {
    *value = QString::number(TickCount32());
    return true;
  }
  if (name == u"$TIME") {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    *value = QString::fromStdString(FormatUtf8("%04d%02d%02d%02d%02d%02d%03d", d.year(), d.month(),
                                               d.day(), t.hour(), t.minute(), t.second(),
                                               t.msec()));
    return true;
  }
  if (name == u"$RANDOM") {
    *value = RandomName(32);
    return true;
  }
  return false;
}

QString BytesToWideHexText(const void* bytes, uint32_t count) {
  return QString::fromLatin1(BytesToHexText(bytes, count));
}

QString FileTimeToHexText(const FILETIME& time) {
  uint8_t low[4], high[4];
  for (int i = 0; i < 4; ++i) {
    low[i] = static_cast<uint8_t>(time.dwLowDateTime >> (8 * i));
    high[i] = static_cast<uint8_t>(time.dwHighDateTime >> (8 * i));
  }
  return BytesToWideHexText(low, 4) + BytesToWideHexText(high, 4);
}

}  // namespace uninstaller
