/*
 * Builds the argument list or command line that starts another copy of the program, with the
 * recorded switches between the program's file and the caller's part. The switches sit in one
 * static list, so they must be set before a line is built.
 */
#include "foundation/own_copy_arguments.h"

#include <QCoreApplication>

namespace {

QStringList& Switches() {
  static QStringList switches;
  return switches;
}

}  // namespace

void SetSettingsFolderSwitches(const QStringList& switches) { Switches() = switches; }

const QStringList& SettingsFolderSwitches() { return Switches(); }

QStringList OwnCopyArguments(const QStringList& arguments) {
  QStringList all{QCoreApplication::applicationFilePath()};
  all << Switches() << arguments;
  return all;
}

QString OwnCopyCommandLine(const QString& parameters) {
  // The program's file ends at its closing quote: it carries no escapes.
  QString line = u'"' + QCoreApplication::applicationFilePath() + u'"';
  for (const QString& argument : Switches()) line += u' ' + QuotedCommandLineArgument(argument);
  if (!parameters.isEmpty()) line += u' ' + parameters;
  return line;
}

QString OpenInOwnCopyCommandLine(const QString& file) {
  return OwnCopyCommandLine(QStringLiteral("/noreuse ") + QuotedCommandLineArgument(file));
}

QString QuotedCommandLineArgument(const QString& argument) {
  QString quoted(1, u'"');
  qsizetype backslashes = 0;
  for (const QChar c : argument) {
    // Held back until the next character shows whether the run stands before a quote and must be
    // doubled.
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    if (c == u'"') {
      // One backslash and a quote become three backslashes and a quote: two for the backslash, one
      // to escape the quote.
      quoted += QString(2 * backslashes + 1, u'\\');
      quoted += c;
    } else {
      quoted += QString(backslashes, u'\\');
      quoted += c;
    }
    backslashes = 0;
  }
  // Before the closing quote, too.
  quoted += QString(2 * backslashes, u'\\');
  quoted += u'"';
  return quoted;
}
