/*
 * Answers opening requests from preset fields and logs them: each goes into a list for its own
 * kind and also into Calls, which alone keeps the order across kinds.
 */
#include "tests/common/fake_document_opener.h"

#include "foundation/program_start.h"

QString TFakeDocumentOpener::AssociatedProgram(const QString& file) {
  return ViewerIsFile ? file : Viewer;
}

void TFakeDocumentOpener::ShellOpen(const QString& viewer, const QString& quotedTarget,
                                    const QString& folder) {
  Opened << quotedTarget;
  Calls << QStringLiteral("shell|") + viewer + u'|' + quotedTarget + u'|' + folder;
}

bool TFakeDocumentOpener::StartProgram(const QString& program, const QString& parameters,
                                       int32_t showCommand) {
  // The log is written whatever StartSucceeds says, so refused starts are listed too. Commands
  // holds the raw parts, Calls the line joined by StartProgramCommandLine.
  Started << parameters;
  Commands << program + u'|' + parameters;
  Calls << QStringLiteral("start|") + StartProgramCommandLine(program, parameters) + u'|' +
               QString::number(showCommand);
  return StartSucceeds;
}

void TFakeDocumentOpener::ExploreFolder(const QString& folder) {
  Explored << folder;
  Calls << QStringLiteral("explore|") + folder;
}
