#pragma once
// The main window's answers to the scheme windows' forwarded commands
// (TSysWinShellHost), its align and mirror questions and its template
// folder, installed and removed with its other hosts.

class TMainForm;

void InstallMainSysWinShellHost(TMainForm* form);
void UninstallMainSysWinShellHost();
