#pragma once
// The names under which the running copies of one installation find each
// other, made from the path of the running executable. Both separators,
// "\" and "/", count as "\" of the original rules, so a path of this system
// and one of the original give names by the same steps.

#include <QString>
#include <QtGlobal>

// The main program's file name in the running-flag name (the installation's
// main program, whatever the running executable is called).
inline constexpr char16_t kInstallationMainProgram[] = u"zpxdemo";

// The running-copies control block: the path with every separator turned
// into "$" and every ":" into "_" (letter case kept), then
// "$ZpxSharedMemoryInstanceControl".
QString InstanceControlBlockName(const QString& executablePath);

// The running flag: the executable's folder with its trailing separator and
// `mainProgram`, upper-cased, separators to "$", ":" to "_", then
// "$ZpxRunningFlag".
QString RunningFlagName(const QString& executablePath,
                        const QString& mainProgram = QString::fromUtf16(kInstallationMainProgram));

// The service window's class name: "ZPXSERV$" and the folder of the
// normalised path with its trailing separator, upper-cased, separators to
// "$", ":" to "_", cut to 256 characters. Every executable of one folder
// gets the same name.
QString ServiceWindowClassName(const QString& executablePath);

// The name of a service socket in the user's run-time folder starts with
// this prefix, made from the service window's class name.
QString ServiceSocketPrefix(const QString& className);

// The service socket of the program with process id `pid` under
// `className`; empty without a run-time folder.
QString ServiceSocketPath(const QString& className, qint64 pid);
