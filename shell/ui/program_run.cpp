#include "shell/ui/program_run.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#include "execution/library_version_report.h"
#include "foundation/number_texts.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "interface_texts/modal_windows.h"
#include "interface_texts/ui/initial_language_select_form.h"
#include "platform/native_file_names.h"
#include "platform/number_locale.h"
#include "platform/ui/file_dialog_looks.h"
#include "platform/user_runtime_folder.h"
#include "scheme/subsystem_window_hooks.h"
#include "shell/absent_session_bus.h"
#include "shell/controller_link_end.h"
#include "shell/default_struct_types.h"
#include "shell/display_check.h"
#include "shell/escaped_exceptions.h"
#include "shell/font_config_warm_up.h"
#include "shell/headless_run.h"
#include "shell/module_descriptions.h"
#include "shell/platform_library_preload.h"
#include "shell/scheme_folder_batch.h"
#include "shell/program_entry.h"
#include "shell/program_exit_code.h"
#include "shell/program_globals.h"
#include "shell/program_hosts.h"
#include "shell/program_objects.h"
#include "shell/program_start_state.h"
#include "shell/start_parameters.h"
#include "shell/start_phase_times.h"
#include "shell/start_side_threads.h"
#include "shell/ui/command_walk.h"
#include "shell/ui/main_form.h"
#include "shell/ui/open_close_soak.h"
#include "shell/ui/program_hosts_ui.h"
#include "shell/ui/splash_form.h"
#include "shell/ui/tool_button_report.h"
#include "shell/ui/window_start_warm_up.h"

namespace {

// Exceptions do not pass Qt's event loop: one that leaves an event handler
// ends the loop here and gets its box after the loop.
class TProgramApplication : public QApplication {
 public:
  using QApplication::QApplication;
  TEscapedException Escaped = TEscapedException::None;

  bool notify(QObject* receiver, QEvent* event) override {
    bool handled = false;
    const TEscapedException escaped =
        RunCatchingEscapes([&] { handled = QApplication::notify(receiver, event); });
    if (escaped == TEscapedException::None) return handled;
    if (Escaped == TEscapedException::None) Escaped = escaped;
    exit(0);
    return false;
  }
};

// Whether a window that keeps the program running is on the screen: a
// window of its own (not a tool window, a pop-up or a window kept over
// another) that closing would let the program end.
bool ProgramWindowShown() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible() || !top->testAttribute(Qt::WA_QuitOnClose)) continue;
    const Qt::WindowType type = top->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Tool) continue;
    if (top->windowHandle() && top->windowHandle()->transientParent()) continue;
    return true;
  }
  return false;
}

// Marks the main window's first finished paint among the start's timing
// points, then leaves.
class TFirstPaintMark : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // The paint runs after the filter: marked once the event loop turns.
      QTimer::singleShot(0, [] { MarkStartPhase("main window painted"); });
    }
    return false;
  }
};

// What the command line asks for that needs no main window. True when the
// program ends after it.
bool RunWindowlessTasks() {
  if (StartParameters.ReportAndQuit) {
    StartParameters.ReportAndQuit = false;
    StartParameters.TaskPending = false;
    ReportLibraryVersions(QString::fromStdString(StartParameters.ReportInput),
                          QString::fromStdString(StartParameters.ReportOutput));
    return true;
  }
  return false;
}

int RunApplication(TProgramApplication& app, TFontConfigWarmUp& fonts,
                   TWindowStartWarmUp& warmUp) {
  // No text is drawn before (the language dialog, the splash).
  fonts.Finish();
  TLanguageDialogChooser chooser(nullptr);
  SetUpProgramState(ProgramFolderFromExecutable(), &chooser);
  MarkStartPhase("settings read");
  if (RunWindowlessTasks()) return 0;
  // A task that keeps the main window hidden ("/hide", "/server", a
  // library paste, "/savepanel", a session without its window) still runs
  // through the main window's post-start actions: the window is made, but
  // not shown.
  const bool hidden = StartParameters.TaskPending && !StartParameters.ShowMainWindow;
  MarkStartPhase("main window's state");
  // No box or dialog shows from here to the main window: the command icons
  // are looked up beside the splash.
  warmUp.StartIcons();
  ShowSplashScreenAtStart(warmUp);
  MarkStartPhase("splash shown");
  warmUp.WaitForIcons();
  TMainForm mainWindow;
  MarkStartPhase("main window built");
  if (mainWindow.State().TerminateRequested) return 0;
  TFirstPaintMark firstPaint;
  mainWindow.installEventFilter(&firstPaint);
  if (!hidden) mainWindow.show();
  StartCommandWalkIfAsked(&mainWindow);
  StartToolButtonReportIfAsked(&mainWindow);
  StartOpenCloseSoakIfAsked(&mainWindow);
  // The program ends with its last window. With the main window hidden
  // (/hide, a controlling program) "Новый" and a load close the scheme's
  // windows before they open the new scheme's, in the same command: the
  // program ends only when no window came back by then.
  QObject::connect(&app, &QApplication::lastWindowClosed, &app, [&app] {
    QTimer::singleShot(0, &app, [] {
      if (!ProgramWindowShown()) QApplication::quit();
    });
  });
  return app.exec();
}

// A start that needs no window: an offscreen widget application (a model
// that builds a form while it loads or runs gets one off screen instead of
// ending the program), no box shown and no dialog answered (what they would
// have said goes to standard error, from the settings read at start-up on),
// the program's state around `work`. With `schemes`, also what a scheme's
// run needs: no scheme window opens (a scheme saved with its windows open
// runs without them), the program's logic, the structure types and the
// module descriptions the main window reads at its start. Gives what `work`
// gives.
template <class TWork>
int RunWithoutWindows(int argc, char** argv, bool schemes, TWork work) {
  int exitCode = 0;
  {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KeepCNumberLocale();
    app.setApplicationName(QStringLiteral("ZPX"));
    NoMessageBoxes = 1;
    ModalDialogsRefused = true;
    THeadlessMessages messages(stderr);
    if (schemes) InstallSubsystemWindowHooks(nullptr);
    SetUpProgramState(ProgramFolderFromExecutable(), nullptr);
    if (schemes) {
      SetUpProgramLogicAfterSettings();
      LoadDefaultStructTypes();
      LoadModuleDescriptions();
    }
    exitCode = work();
    EndProgram();
    ReleaseProgramObjects();
  }
  return exitCode;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  MarkStartPhase("entry");
  SetUpUserRuntimeFolder();
  // A typed number takes the interface's decimal comma in every locale.
  UseInterfaceNumberLocale();
  SkipAbsentSessionBus();
  InstallProgramHosts();
  const QStringList arguments = ProgramArguments(argc, argv);
  if (BeginProgram(arguments, ProgramFolderFromExecutable())) return ProgramExitCode();
  MarkStartPhase("command line read");

  if (!StartParameters.BatchOptionsFile.isEmpty()) {
    // A batch over a folder of schemes needs no window, display or not.
    return RunWithoutWindows(argc, argv, true, [] {
      // Under the working folder's own bytes, which need not be UTF-8.
      return RunSchemeFolderBatch(AbsolutePathOf(StartParameters.BatchOptionsFile),
                                  AbsolutePathOf(StartParameters.BatchFolder), stdout, stderr);
    });
  }
  const QString noDisplay = MissingDisplayMessage(arguments);
  if (!noDisplay.isEmpty() && StartParameters.ReportAndQuit) {
    // The version report needs no window either: without a screen it is
    // written as with one.
    return RunWithoutWindows(argc, argv, false, [] {
      RunWindowlessTasks();
      return 0;
    });
  }
  if (!noDisplay.isEmpty() && !StartParameters.SchemeFile.isEmpty()) {
    // No screen, but a scheme to run: it runs without windows.
    return RunWithoutWindows(argc, argv, true, [] {
      return RunSchemeHeadless(
          HeadlessRunRequestFromStart(StartParameters, WorkingFolderName(),
                                      [](const char* name) { return qgetenv(name); }),
          stdout, stderr);
    });
  }
  if (!noDisplay.isEmpty()) {
    std::fputs(noDisplay.toLocal8Bit().constData(), stderr);
    EndProgram();
    ReleaseProgramObjects();
    return kNoDisplayExitCode;
  }

  TEscapedException escaped = TEscapedException::None;
  {
    // Side threads only where they can run beside the main one.
    const bool sideThreads = StartSideThreadsPayOff();
    TPlatformLibraryPreload platformLibraries(
        sideThreads && StartUsesX11(RequestedQtPlatform(arguments), qgetenv("DISPLAY")));
    TFontConfigWarmUp fonts(sideThreads);
    TProgramApplication app(argc, argv);
    platformLibraries.Finish();
    KeepCNumberLocale();
    MarkStartPhase("application made");
    // The warm-up draws text: fontconfig is ready first (by now, mostly).
    fonts.Finish();
    TWindowStartWarmUp warmUp(sideThreads);
    app.setApplicationName(QStringLiteral("ZPX"));
    app.setQuitOnLastWindowClosed(false);
    InstallFileDialogLooks();
    // Without a screen nobody can answer a message box: they are switched
    // off, as in a silent run, instead of waiting for ever.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
      NoMessageBoxes = 1;
    escaped = RunCatchingEscapes([&] { RunApplication(app, fonts, warmUp); });
    // The box below may show icons: the warm-up's own look-up ends first.
    warmUp.Finish();
    if (escaped == TEscapedException::None) escaped = app.Escaped;
    ShowEscapedExceptionBox(escaped);
    EndProgram();
    ReleaseProgramObjects();
  }
  return ProgramExitCode();
}
