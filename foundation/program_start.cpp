#include "foundation/program_start.h"

#include <QGuiApplication>
#include <QWindow>

#include "foundation/message_services.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "platform/file_system.h"

namespace {

TFolderDialogPresenter gFolderDialog = nullptr;
TBringToFrontHandler gBringToFront = nullptr;

QString WithoutTrailingDelimiter(QString folder) {
  while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
  return folder;
}

// The program's temporary folder without its trailing delimiter; created
// when missing. In the shared system temporary area it must be this user's
// own folder (made owner-only when missing), never a name that someone else
// took there. Empty (the current folder) when it is not set or cannot be
// made or used.
QString WorkingFolder() {
  const QString folder = WithoutTrailingDelimiter(ProgramFolders.Temp.GetUnicode());
  if (folder.isEmpty()) return {};
  if (folder == WithoutTrailingDelimiter(UserTempFolder())) {
    return EnsurePrivateFolder(folder) ? folder : QString();
  }
  return MakeFolderPath(folder) ? folder : QString();
}

void DefaultBringToFront() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  QWindow* front = QGuiApplication::modalWindow();
  for (QWindow* w : QGuiApplication::topLevelWindows()) {
    if (w->transientParent()) continue;
    if (w->windowStates() & Qt::WindowMinimized) w->showNormal();
    if (!w->isVisible()) continue;
    if (!front) front = w;
  }
  if (QWindow* focus = QGuiApplication::focusWindow(); focus && !QGuiApplication::modalWindow())
    front = focus;
  if (!front) return;
  front->raise();
  front->requestActivate();
}

}  // namespace

QString StartProgramCommandLine(const QString& program, const QString& parameters) {
  if (program.isEmpty()) return parameters + u' ';
  QString line = u'"' + program + QStringLiteral("\" ");
  if (!parameters.isEmpty()) line += parameters + u' ';
  return line;
}

TProcessHandle* StartProgram(const QString& program, const QString& parameters, bool showErrors,
                             const char16_t* /*consoleTitle*/, int32_t /*showCommand*/) {
  if (UnattendedRun) showErrors = false;
  const QStringList arguments = SplitWindowsCommandLine(StartProgramCommandLine(program, parameters));
  int error = 0;
  TProcessHandle* process = SpawnProcess(arguments, WorkingFolder(), &error);
  if (!process && showErrors) MessageServices()->ShowText(SystemErrorText(error), nullptr, 16);
  return process;
}

bool StartProgramAndWait(const QString& program, const QString& parameters,
                         uint32_t milliseconds, const char16_t* consoleTitle, int32_t showCommand,
                         bool showErrors) {
  TProcessHandle* process = StartProgram(program, parameters, showErrors, consoleTitle, showCommand);
  if (!process) return false;
  const bool stillRunning = WaitForProcess(process, milliseconds) == TProcessWait::TimedOut;
  CloseProcessHandle(process);
  return stillRunning;
}

void SetFolderDialogPresenter(TFolderDialogPresenter presenter) { gFolderDialog = presenter; }

bool BrowseForFolder(const QString& caption, QString& folder) {
  if (!gFolderDialog) return false;
  bool chosen = false;
  TModalWait wait;  // command queue held, modal-window count raised
  // Restored, not cleared: a dialog opened from a message box keeps the
  // outer box's mark, as nested boxes do.
  const uint8_t savedMark = ModalBoxMark;
  ModalBoxMark = 1;
  try {
    chosen = gFolderDialog(caption, folder);
  } catch (...) {
    chosen = false;  // the dialog never lets an error out
  }
  ModalBoxMark = savedMark;
  return chosen;
}

void SetBringToFrontHandler(TBringToFrontHandler handler) { gBringToFront = handler; }

void BringApplicationToFront() {
  if (gBringToFront) gBringToFront();
  else DefaultBringToFront();
}
