#pragma once
// Lexigrid's command line: the file to open ("load" <file>, or a single
// argument whatever it says), "genwarn" (ask before saving without a
// generated table) and "reportversion" <file> (write the version line for
// the program that started the editor; the editor then starts as usual).
// Words compare without regard to letter case.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lexigrid {

constexpr int kLexigridMajor = 2;
constexpr int kLexigridMinor = 0;
constexpr int kLexigridRelease = 1;

struct TCommandLine {
  QString FileName;  // empty: open nothing
  bool GenerationWarning = false;
  bool VersionReported = false;  // "reportversion" with a file name was handled
};

// `arguments[0]` is the program.
TCommandLine ProcessCommandLine(const QStringList& arguments);
// Handles "reportversion" at `index`: true when the word is there and a
// file name follows; the file then holds the version line (failures are
// ignored).
bool ReportVersionParam(const QStringList& arguments, int index, int major, int minor, int release);
// "\"2.0.1\",0\n".
QByteArray VersionLine(int major, int minor, int release);

}  // namespace lexigrid
