#pragma once
// The one place where the program installs the services that lower layers
// call upward: the program-wide ones of the shell's logic, then the forms
// that stand behind their questions and dialogs (message boxes, dialog
// descriptions of models, variable editors, block property pages, model
// exception reports, printers, the console window).

// Installs everything above; called once at start (again: harmless).
void InstallProgramHosts();
