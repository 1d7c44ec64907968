#pragma once
// The compiler-module ("*.acm") and tool-module ("*.ext") descriptions the
// program reads at its start (and again after a change of the interface
// language), with windows and without.

#include <QString>

struct TModuleDescriptionFiles {
  QString CompilerModules;  // the compiler modules' order file
  QString ToolModules;      // the tool modules' order file
};

// Reads the descriptions of the standard extension folder beside the
// program and of the user's one in the settings folder, in the order of
// their settings files (those of the interface language); what a folder
// gave is kept even when one of its files could not be read. Gives the
// settings files (empty without a settings folder).
TModuleDescriptionFiles LoadModuleDescriptions();
