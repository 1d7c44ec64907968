// The menu items the main window shows or hides once while it is built:
// the C-string coding tool by its setting, the installer, updater and
// remover commands by whether their programs are there, and the change
// list, which only the help set-up shows.
#include <QAction>

#include "foundation/program_folders.h"
#include "shell/program_settings.h"
#include "shell/ui/main_form.h"

void TMainForm::ApplyStartMenuStates() {
  Item("M_UTF8CCoding")->setVisible(ProgramSettings.UTF8CodingHelper);
  const bool updater = !FindUpdaterProgram().isEmpty();
  Item("M_CheckForUpdates")->setVisible(updater);
  Item("M_ZpxGet")->setVisible(updater);
  Item("M_Uninstall")->setVisible(!FindUninstallerProgram().isEmpty());
  Item("M_ChangeLog")->setVisible(false);
}
