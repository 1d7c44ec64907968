#pragma once
// The program-wide state the main window's construction sets up before any
// window: the folders, the interface language, the settings of "Zpx.ini"
// and the program options ("Zpx.mod" over them). The settings file is then
// closed, written back unless "/savepanel" was given.

#include <QString>

class TLanguageChooser;

// `chooser` asks for the language at the first start (null: never asked;
// the stored language is taken then).
// True when the settings file was found damaged.
bool SetUpProgramState(const QString& programFolder, TLanguageChooser* chooser);
