#include "tools/copier/copier_program.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "platform/file_system.h"
#include "tools/common/checksums.h"
#include "tools/common/tool_files.h"
#include "tools/copier/command_execution.h"
#include "tools/copier/command_line.h"
#include "tools/copier/hand_over_file.h"
#include "tools/copier/copier_paths.h"
#include "tools/copier/poll_pacer.h"
#include "tools/copier/self_delete.h"
#include "tools/copier/shared_mem_reader.h"
#include "tools/copier/version_report.h"

namespace copier {

namespace {

TCopierMessagePresenter& MessagePresenter() {
  static TCopierMessagePresenter presenter;
  return presenter;
}

}  // namespace

void SetCopierMessagePresenter(TCopierMessagePresenter presenter) { MessagePresenter() = std::move(presenter); }

void CopierMessage(const TCopierRun& run, const QString& text) {
  if (MessagePresenter() && MessagePresenter()(run.Caption(), text)) return;
  const QByteArray line = (run.Caption() + QStringLiteral(": ") + text).toUtf8();
  std::fprintf(stderr, "%s\n", line.constData());
}

namespace {

// What the copier waits for, said at once on standard error: it has no
// time limit of its own, and started by hand it would otherwise wait
// without a word for as long as nobody writes into its block.
void SayWhatItWaitsFor(const TCopierRun& run, const QString& text) {
  const QByteArray line = (run.Caption() + QStringLiteral(": ") + text).toUtf8();
  std::fprintf(stderr, "%s\n", line.constData());
  std::fflush(stderr);
}

// The hand-over data file: commands, then writers; a file that cannot be
// read completely leaves neither. It is deleted in every case in which it
// could be opened; a file that is not this copier's hand-over file is
// neither read nor deleted (hand_over_file.h).
void TakeOverDataFile(const QString& dataFile, const QString& ownProgram, TSharedMemCommandList& pending,
                      TSharedMemReader& reader) {
  if (dataFile.isEmpty()) return;
  THandOverFile file;
  if (!file.Open(dataFile, ownProgram)) return;
  if (!pending.LoadFromFile(file.Fd()) || !reader.Writers().LoadFromFile(file.Fd())) {
    pending.Clear();
    reader.Writers().AbandonAll();
  }
  file.CloseAndDelete();
}

// Whose blocks this copier takes besides its own user's: the elevated
// copier serves the writer that started it, whose block is the writer's
// user's. Nobody else's.
std::vector<uint32_t> BlockOwners(TCopierBuild build, const TParsedCommandLine& options) {
  struct stat writer {};
  if (build != TCopierBuild::Elevated || !options.HasProcessId || options.ProcessId == 0 ||
      ::stat(("/proc/" + QByteArray::number(options.ProcessId)).constData(), &writer) != 0)
    return {};
  return {static_cast<uint32_t>(writer.st_uid)};
}

void MainLoop(TSharedMemReader& reader, TSharedMemCommandList& pending, TCopierRun& run) {
  TPollPacer pacer;
  while (!reader.StopRequested) {
    const uint8_t state = reader.PollState();
    if (reader.StopRequested) break;
    switch (state) {
      case csIdle:
        pacer.Idle();
        break;
      case csCommand: {
        pacer.Reset();
        std::unique_ptr<TSharedMemCommand> command = reader.ReceiveCommand();
        if (command) {
          if (command->Deferred) {
            pending.Add(std::move(command));
            reader.Answer(0, 0, 0);
          } else {
            if (ExecuteCopierCommand(*command, &reader, &pending, run)) run.ShowStatus();
            reader.Answer(command->Result, command->SysError, command->Extra);
          }
        } else if (reader.ResetReceived) {
          reader.Writers().AbandonAll();
          reader.ResetReceived = false;
        }
        break;
      }
      case csData:
        pacer.Reset();
        reader.ReadDataChunk();
        break;
      case csReset:
        pacer.Reset();
        reader.Writers().AbandonAll();
        reader.ResetReceived = false;
        reader.Answer(0, 0, 0);
        break;
      default:
        pacer.Reset();
        reader.Answer(crReceptionRefused, cdUnexpectedState, 0);
        break;
    }
    if (reader.WriterEnded()) break;
    // Closing the window ends the loop.
    if (!run.HandleWindowMessages()) break;
  }
}

void RunDeferredCommands(TSharedMemCommandList& pending, TSharedMemReader& reader, TCopierRun& run) {
  const auto runner = [&](TSharedMemCommand& command) {
    return ExecuteCopierCommand(command, &reader, nullptr, run);
  };
  for (bool ran = true; ran;) {
    ran = false;
    for (int32_t i = 0; i < pending.Count(); ++i)
      if (pending.RunDeferred(i, runner)) ran = true;
  }
}

}  // namespace

int CopierMain(const QStringList& arguments, TCopierBuild build, const TCopierViewFactory& makeView) {
  TCopierRun run;
  run.Build = build;
  Crc32BuildTable();
  TParsedCommandLine options;
  if (options.Parse(arguments) == 0) {
    CopierMessage(run, QStringLiteral("This service program runs automatically during the update process\n"
                                      "Эта программа запускается автоматически при обновлении ZPX"));
    return 0;
  }
  if (options.ReportVersion) {
    ReportCopierVersion(options.ReportFile, options.DelMarkerFile);
    return 0;
  }
  // The reader goes last: its end abandons the writers still open.
  TSharedMemReader reader;
  TSharedMemCommandList pending;
  bool opened = false;
  if (options.MemName.isEmpty() || options.MemSize < kCopierMinBlockSize) {
    CopierMessage(run, QStringLiteral("No shared memory or memory size is too small\n"
                                      "Нет разделяемой памяти или у разделяемой памяти слишком маленький объем"));
  } else {
    QString error;
    opened = reader.Open(options.MemName, options.MemSize, &error, BlockOwners(build, options));
    if (!opened)
      CopierMessage(run, QStringLiteral("Error opening shared memory\nОшибка открытия разделяемой памяти\n") +
                             options.MemName + u'\n' + error);
  }
  run.Show = options.Show;
  run.OwnProgramPath = OwnProgramPath();
  run.SelfDelete = options.SelfDelete;
  if (run.SelfDelete) run.StartupText = QStringLiteral("Self delete\n");
  TakeOverDataFile(options.DataFile, run.OwnProgramPath, pending, reader);

  if (opened) {
    run.StartupText += run.OwnProgramPath + QStringLiteral("\nMemory: ") + options.MemName + QStringLiteral(" [") +
                       QString::number(options.MemSize) + QStringLiteral("]\n");
    if (options.HasProcessId) {
      run.HasWriterPid = true;
      run.WriterPid = options.ProcessId;
      if (reader.WatchWriter(options.ProcessId))
        run.StartupText += QStringLiteral("Process: ") + QString::number(options.ProcessId) + u'\n';
    }
    run.StatusText = QStringLiteral("Program started...");
    reader.PublishPid();
    std::unique_ptr<TCopierStatusView> view;
    if (run.Show && makeView) view = makeView();
    run.View = view.get();
    run.ShowStatus();
    const QString block = QStringLiteral("waiting for commands in the shared memory block \"") + options.MemName +
                          QStringLiteral("\" until ");
    SayWhatItWaitsFor(run, reader.HasWriterProcess()
                               ? block + QStringLiteral("process %1 ends or the block says stop").arg(run.WriterPid)
                           : run.HasWriterPid
                               ? block + QStringLiteral("the block says stop (process %1, named with \"processid\", "
                                                        "could not be watched)")
                                             .arg(run.WriterPid)
                               : block + QStringLiteral("the block says stop (no writer process was named with "
                                                        "\"processid\")"));
    MainLoop(reader, pending, run);
    reader.Close();
    // The deferred commands below run without the window.
    run.View = nullptr;
  }

  // Deferred commands wait for the writer and the watched processes, also
  // when the loop ended for another reason (a stop, a hand-over that kept
  // commands here).
  if (pending.PendingCount() > 0 && reader.HasWriterProcess()) {
    if (!reader.WriterEnded())
      SayWhatItWaitsFor(run, QStringLiteral("%1 deferred commands wait for process %2 and the watched processes to end")
                                 .arg(pending.PendingCount())
                                 .arg(run.WriterPid));
    TPollPacer pacer;
    while (!reader.WriterEnded()) pacer.Idle();
  }
  reader.CloseWriterProcess();
  RunDeferredCommands(pending, reader, run);
  if (run.SelfDelete) DeleteSelf(run.OwnProgramPath, run.KeepsFailedFolders() ? run.FailedFolders : QStringList());
  pending.Clear();
  // A block that was named but could not be had is a failure the starting
  // program (or a shell) can see, not only the box that told it.
  return opened ? 0 : kCopierNoBlockExitCode;
}

}  // namespace copier
