// ZpxDelete, the uninstaller. It answers the outside updater's version
// query before anything else and then ends without a window; otherwise it
// shows its window, from which the full uninstall is started.
//
// ZPX_DELETE_LOG=<file> appends the operation's log lines to the file when
// an operation ends (for the program's own tests and for support).

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <memory>

#include "foundation/utf_codec.h"
#include "platform/native_file_names.h"
#include "tools/common/termination_signal.h"
#include "platform/display_server.h"
#include "platform/message_box_flags.h"
#include "platform/number_locale.h"
#include "platform/user_runtime_folder.h"
#include "tools/uninstaller/message_boxes.h"
#include "tools/uninstaller/version_query.h"
#include "tools/uninstaller/ui/form_fonts.h"
#include "tools/uninstaller/ui/initial_language_select_form.h"
#include "tools/uninstaller/ui/main_form.h"
#include "tools/uninstaller/ui/message_box_presenter.h"
#include "tools/uninstaller/ui/zpx_running_msg_form.h"

namespace {

// The version query needs no display: it is answered before the
// application with its windows is made.
bool AnsweredVersionQuery(int argc, char** argv) {
  QCoreApplication core(argc, argv);
  KeepCNumberLocale();
  return uninstaller::HandleVersionCommandLine(QCoreApplication::arguments().mid(1));
}

int RunWindow(int argc, char** argv) {
  QApplication application(argc, argv);
  KeepCNumberLocale();
  uninstaller::InstallUninstallerMessageBoxes();
  uninstaller::InstallLanguageDialog();
  uninstaller::InstallRunningProgramsNotice();
  uninstaller::InstallHintFontApplier();
  try {
    auto form = std::make_unique<uninstaller::TMainForm>();
    CloseOnTerminationSignal(form.get(), [form = form.get()] { form->close(); });
    form->show();
    application.exec();
  } catch (const std::exception& error) {
    uninstaller::ShowMessageBox(QString::fromLocal8Bit(error.what()), nullptr, kMbIconError);
  } catch (...) {
    uninstaller::ShowMessageBox(QString(), nullptr, kMbIconError);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A run-time folder of this user's before Qt looks for one and warns.
  SetUpUserRuntimeFolder();
  if (AnsweredVersionQuery(argc, argv)) return 0;
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << FileNameFromNative(argv[i]);
  if (!WindowsCanBeShown(arguments)) {
    // Qt would end the process without a word it could act on.
    std::fputs("ZpxDelete: no display to show its window on (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set).\nStart it in a desktop session; \"ZpxDelete "
               "reportversion FILE\" answers the version query without one.\n",
               stderr);
    return kNoDisplayExitCode;
  }
  return RunWindow(argc, argv);
}
