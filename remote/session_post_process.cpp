#include "remote/session_post_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <vector>

#include "foundation/utf8_ini_file.h"
#include "platform/process_launch.h"
#include "remote/session_folders.h"
#include "remote/view_port.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

constexpr int32_t kMostConversionsAtOnce = 10;

QString ReplaceFirst(QString text, const QString& macro, const QString& value) {
  const qsizetype at = text.indexOf(macro, 0, Qt::CaseInsensitive);
  if (at >= 0) text.replace(at, macro.size(), value);
  return text;
}

// A name the template gave without a folder lies beside the file it was
// made from, not in whatever folder the program happens to be in.
QString BesideFile(const QString& name, const QString& file) {
  if (name.isEmpty() || !QFileInfo(name).isRelative()) return name;
  return QFileInfo(file).absolutePath() + u'/' + name;
}

struct TTileProcess {
  TProcessHandle* Process = nullptr;
  bool Done = false;
};

}  // namespace

void ReadSessionPostProcess(TSessionPostProcess& settings, const TUTF8MemIniFile& ini,
                            const TSessionFolders& folders) {
  const QString section = QStringLiteral("BmpPostProc");
  settings.On = ini.ReadInteger(section, QStringLiteral("On"), 0) != 0;
  const QString executable = ExecutableFileName();
  const QString programFolder = executable.isEmpty() ? WorkingFolderName() : AbsoluteFolderOf(executable);
  const QString exe = ini.ReadString(section, QStringLiteral("Exe"), QString());
  settings.Exe = exe.isEmpty() ? QString() : ExpandSessionFolderMacros(exe, programFolder, true, folders);
  settings.Command = ini.ReadString(section, QStringLiteral("Command"), QString());
  settings.DelAfter = ini.ReadInteger(section, QStringLiteral("DelAfter"), 0) != 0;
  settings.NewFileName = ini.ReadString(section, QStringLiteral("NewFileName"), QString());
  settings.MaxProc = ini.ReadInteger(section, QStringLiteral("MaxProc"), 2);
  const int32_t wait = ini.ReadInteger(section, QStringLiteral("WaitTime"), 30000);
  settings.WaitMs = uint32_t(std::clamp(wait, 1, 3600 * 1000));
}

QString ExpandSessionFileMacros(const QString& pattern, const QString& file, const QString& program) {
  const QFileInfo info(file);
  QString folder = info.path();
  if (!folder.endsWith(u'/')) folder += u'/';
  const QString suffix = info.suffix();
  const QString name = info.fileName();
  const QString base = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
  QString text = ReplaceFirst(pattern, QStringLiteral("$FULLNAME$"), file);
  text = ReplaceFirst(text, QStringLiteral("$PATH$"), folder);
  text = ReplaceFirst(text, QStringLiteral("$NAME$"), base);
  text = ReplaceFirst(text, QStringLiteral("$EXT$"), suffix.isEmpty() ? QString() : u'.' + suffix);
  if (!program.isEmpty()) text = ReplaceFirst(text, QStringLiteral("$PROG$"), program);
  return text;
}

bool RunSessionPostProcess(TViewPort& port, const TSessionPostProcess& settings) {
  bool ok = true;
  const int32_t limit = std::min(settings.MaxProc, kMostConversionsAtOnce);
  if (settings.Exe.isEmpty() || !IsRegularFilePath(settings.Exe)) return false;
  if (!settings.NewFileName.isEmpty())
    port.FileName = BesideFile(ExpandSessionFileMacros(settings.NewFileName, port.FileName, QString()),
                               port.FileName);
  std::vector<TTileProcess> states(port.Tiles.size());
  const auto hasImage = [&](size_t i) {
    return port.Tiles[i].Used && port.Tiles[i].State == TViewportSquare::kDrawn &&
           !port.Tiles[i].FileName.isEmpty();
  };
  const auto finish = [&](size_t i) {
    TViewportSquare& tile = port.Tiles[i];
    states[i].Done = true;
    if (settings.DelAfter && PathLeadsToEntry(tile.FileName)) RemoveFileEntry(tile.FileName);
    if (!settings.NewFileName.isEmpty()) {
      tile.FileName = BesideFile(ExpandSessionFileMacros(settings.NewFileName, tile.FileName, QString()),
                                 tile.FileName);
      port.AddPicFile(tile.FileName);
    }
    if (tile.FileName.isEmpty() || !IsRegularFilePath(tile.FileName)) ok = false;
  };
  const QString folder = SystemTempFolderName();
  std::vector<TProcessHandle*> running;
  std::vector<size_t> runningTiles;
  for (;;) {
    running.clear();
    runningTiles.clear();
    int32_t started = 0;
    const size_t tiles = static_cast<size_t>(port.TileCount());
    for (size_t i = 0; i < tiles && started < limit; ++i) {
      if (!hasImage(i) || states[i].Done) continue;
      TTileProcess& state = states[i];
      if (state.Process) {
        if (WaitForProcess(state.Process, 0) == TProcessWait::TimedOut) {
          running.push_back(state.Process);
          runningTiles.push_back(i);
          ++started;
          continue;
        }
        CloseProcessHandle(state.Process);
        state.Process = nullptr;
        finish(i);
        continue;
      }
      const QStringList arguments = QProcess::splitCommand(
          ExpandSessionFileMacros(settings.Command, port.Tiles[i].FileName, settings.Exe));
      int error = 0;
      state.Process = arguments.isEmpty() ? nullptr : SpawnProcess(arguments, folder, &error, true);
      if (!state.Process) {
        ok = false;
        state.Done = true;
        continue;
      }
      running.push_back(state.Process);
      runningTiles.push_back(i);
      ++started;
    }
    if (started == 0) break;
    if (WaitForAnyProcess(running.data(), int(running.size()), settings.WaitMs) < 0) {
      // Nothing ended in time: the running conversions are given up.
      ok = false;
      for (size_t i : runningTiles) {
        CloseProcessHandle(states[i].Process);
        states[i].Process = nullptr;
        states[i].Done = true;
      }
    }
  }
  return ok;
}
