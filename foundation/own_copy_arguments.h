#pragma once
// What a copy of this program that the program starts itself is given
// besides its own task: the switches of this program's command line that
// chose its settings folder ("/ini" and the folder), so that the copy reads
// and writes the same settings and shows the same history. The start-up
// records them once; every start of a copy takes them from here.

#include <QString>
#include <QStringList>

// The switches, each an argument of its own (empty: the settings folder
// was chosen without any).
void SetSettingsFolderSwitches(const QStringList& switches);
const QStringList& SettingsFolderSwitches();

// The arguments that start a copy: this program's file, the switches
// above, then `arguments`.
QStringList OwnCopyArguments(const QStringList& arguments);

// The same as one command line split by SplitWindowsCommandLine: the
// program's file and the switches quoted, then `parameters` as they stand.
QString OwnCopyCommandLine(const QString& parameters);

// The command line of a copy that opens `file` on its own, never handing
// it back to a running copy ("/noreuse").
QString OpenInOwnCopyCommandLine(const QString& file);

// `argument` in double quotes as SplitWindowsCommandLine reads it back
// unchanged (quotes in it, and backslashes before them, escaped).
QString QuotedCommandLineArgument(const QString& argument);
