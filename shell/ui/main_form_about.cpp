// The main window's About command.

#include "shell/ui/about_form.h"
#include "shell/ui/main_form.h"

void TMainForm::M_AboutClick() { ShowAboutBox(this); }
