#include "shell/program_entry.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cfenv>
#include <cstdio>
#include <cstring>

#include "foundation/console_window.h"
#include "foundation/debug_log.h"
#include "foundation/shell_services.h"
#include "platform/shared_memory.h"
#include "remote/remote_link.h"
#include "scheme_files/clipboard_content.h"
#include "service_api/zpx_model_api.h"
#include "shell/controller_link_end.h"
#include "shell/program_exit_code.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/start_parameters.h"
#include "platform/file_system.h"

QString PictureClipboardFormat;
QString ItemsClipboardFormat;
QString LibBlocksClipboardFormat;

namespace {

TGuideNotifier gGuideNotifier = nullptr;
TControllerNoticePoster gControllerNoticePoster = nullptr;
TChangeLogBuilder gChangeLogBuilder = nullptr;

void NotifyGuideWindow(int32_t code) {
  if (CommandLineEffects.GuideWindowGiven && gGuideNotifier)
    gGuideNotifier(CommandLineEffects.GuideWindow, code);
}

}  // namespace

void SetGuideNotifier(TGuideNotifier notifier) { gGuideNotifier = notifier; }
void SetControllerNoticePoster(TControllerNoticePoster poster) { gControllerNoticePoster = poster; }
void SetChangeLogBuilder(TChangeLogBuilder builder) { gChangeLogBuilder = builder; }

uint32_t ProgramVersionNumber() { return ZPX_SERVICE_VERSION; }

QString ProgramVersionText() {
  const uint32_t v = ProgramVersionNumber();
  return QStringLiteral("%1.%2.%3").arg(v >> 24).arg((v >> 16) & 0xFF).arg(v & 0xFFFF);
}

bool WriteVersionFile(const QString& name, const QString& programFolder) {
  if (name.isEmpty()) return false;
  QString path = QDir::fromNativeSeparators(name);
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!path.contains(QLatin1Char('/')))
    path = QDir(programFolder).filePath(path);
  // Never through a link at the name (another user's, in a shared folder).
  return ReplaceWholeFile(path, QByteArray("\xEF\xBB\xBF") + ProgramVersionText().toUtf8());
}

bool AttachController(const QString& mapName) {
  if (mapName.isEmpty()) return true;
  TSharedMemoryStatus status;
  TSharedMemoryHandle* mapping = OpenSharedMemory(mapName, &status);
  // Only a name that no block has starts the program uncontrolled: one that
  // is there and cannot be opened (a link planted in its place, another
  // user's block) is refused, and said so.
  if (!mapping && status == TSharedMemoryStatus::CannotOpen) {
    const int error = errno;
    RefuseControllerLink("the block \"" + mapName.toStdString() + "\" is refused: " +
                         (error == ELOOP ? std::string("it is a symbolic link")
                                         : "it cannot be opened: " + std::string(std::strerror(error))));
    return false;
  }
  if (!mapping) return true;
  // The block steers the program and names descriptors it writes to: only
  // one of this user's that nobody else may open is taken, checked on the
  // opened object itself before anything is mapped.
  std::string refusal;
  if (SharedMemoryPrivacy(mapping, {}, &refusal) != TPrivateObjectVerdict::Private) {
    CloseSharedMemory(mapping);
    RefuseControllerLink("the block \"" + mapName.toStdString() + "\" is refused: " + refusal);
    return false;
  }
  void* view = MapSharedMemory(mapping, kControllerBlockSize);
  if (!view) {
    CloseSharedMemory(mapping);
    return true;
  }
  ControllerLink.Mapping = mapping;
  ControllerLink.Block = static_cast<uint8_t*>(view);
  ControllerLink.MapName = mapName;
  ControllerAttached = true;
  // The streams the block names are taken now, before the program opens
  // descriptors of its own. Progress goes out once a second until the
  // controlling program sets another pace.
  ProgramRemoteLink().AttachBlock(ControllerLink.Block);
  ProgrDelay = 1000;
  return true;
}

void ReleaseController() {
  if (SessionMode) return;
  if (ControllerAttached && ControllerLink.Block) {
    SetControllerBlockWord(kControllerMainWindowSlot, 0);
    const uint32_t controllerWindow = ControllerBlockWord(kControllerWindowSlot);
    if (controllerWindow != 0 && gControllerNoticePoster)
      gControllerNoticePoster(controllerWindow, kMainProgramGoneNotice, 0, 0);
  }
  // The link tells a present controller, closes its channel and lets the
  // scheme area kept for the controller go.
  ProgramRemoteLink().Release();
  ProgrDelay = 0;
  if (ControllerLink.Block) UnmapSharedMemory(ControllerLink.Block);
  if (ControllerLink.Mapping) CloseSharedMemory(ControllerLink.Mapping);
  if (ControllerLink.ControllerGone) RemoveSharedMemoryName(ControllerLink.MapName);
  ControllerLink = TControllerLink();
  ControllerAttached = false;
}

bool RegisterClipboardFormats() {
  MainWindowReady = false;
  LayerWindowReady = false;
  // Formats are MIME types here: registering them cannot fail.
  PictureClipboardFormat = QLatin1String(kPictureClipboardMime);
  ItemsClipboardFormat = QLatin1String(kClipboardItemsMime);
  LibBlocksClipboardFormat = QLatin1String(kClipboardLibBlocksMime);
  if (CommandLineEffects.ClearLog) LogClearAtStart = true;
  DebugLogStart(CommandLineEffects.LogFile);
  return true;
}

bool BeginProgram(const QStringList& arguments, const QString& programFolder) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetenv(FE_DFL_ENV);
  StartParameters.PublishToModels = true;
  const TCommandLineResult parsed = ParseCommandLine(arguments, StartParameters, CommandLineEffects);
  if (CommandLineEffects.LogLevelGiven) LogLevel.store(CommandLineEffects.LogLevel);
  // The settings file is read later and may switch it on again.
  if (CommandLineEffects.NoRun) ProgramOptions.EnableStart = false;
  switch (parsed.End) {
    case TStartEnd::GetVersion:
      // A failure is not reported: the asking program finds no file.
      WriteVersionFile(parsed.VersionFile, programFolder);
      return true;
    case TStartEnd::ChangeLog:
      // A page that was not made is told and ends the program with a code
      // of its own, so that a calling script does not take it as made.
      if (!gChangeLogBuilder) {
        std::fputs("ZPX: this build cannot make the change log.\n", stderr);
        ProgramExitCode() = kChangeLogFailedExitCode;
      } else if (!gChangeLogBuilder(parsed.ChangeLogArgs)) {
        std::fputs("ZPX: the change log page was not made.\n", stderr);
        ProgramExitCode() = kChangeLogFailedExitCode;
      }
      return true;
    case TStartEnd::Usage:
      std::fputs(CommandLineUsage().toUtf8().constData(), stdout);
      return true;
    case TStartEnd::Continue: break;
  }
  // A mistyped switch would otherwise be the scheme file or an argument for
  // the models, and the program would start as if it had not been given.
  const QString problem = CommandLineProblem(parsed);
  if (!problem.isEmpty()) {
    std::fprintf(stderr, "ZPX: %s\n\n%s", problem.toUtf8().constData(),
                 CommandLineUsage().toUtf8().constData());
    ProgramExitCode() = kCommandLineWrongExitCode;
    return true;
  }
  if (CommandLineEffects.SilentMode) SilentMode = true;
  if (SilentMode) NoMessageBoxes = 1;
  StartParameters.CommitArguments();
  if (!CommandLineEffects.SessionName.empty()) {
    SilentMode = true;
    NoMessageBoxes = 1;
    ControllerAttached = true;
    SessionMode = true;
  } else if (!AttachController(CommandLineEffects.ControllerMapName)) {
    return true;
  }
  if (!RegisterClipboardFormats()) return true;
  if (LogLevel.load() != 0) DebugLogTimed(nullptr, u" - запуск ZPX", true);
  NotifyGuideWindow(0);
  return false;
}

void EndProgram() {
  CloseConsoleWindow(true);
  ReleaseController();
  if (LogLevel.load() != 0) DebugLogTimed(nullptr, u" - нормальное завершение ZPX", true);
  NotifyGuideWindow(1);
}
