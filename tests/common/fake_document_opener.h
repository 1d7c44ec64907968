#pragma once
// A desktop that opens nothing: every document, program and folder the
// program asks it to open is written down. Tests install it themselves
// (`const TInstallScope opened(InstallDocumentOpener, &opener);`).

#include <QString>
#include <QStringList>

#include <cstdint>

#include "foundation/document_opening.h"

class TFakeDocumentOpener : public TDocumentOpener {
 public:
  // Viewer, or with ViewerIsFile the file itself.
  QString AssociatedProgram(const QString& file) override;
  void ShellOpen(const QString& viewer, const QString& quotedTarget, const QString& folder) override;
  // StartSucceeds.
  bool StartProgram(const QString& program, const QString& parameters,
                    int32_t showCommand) override;
  void ExploreFolder(const QString& folder) override;

  QString Viewer = QStringLiteral("/bin/sh");  // any program that exists
  bool ViewerIsFile = false;
  bool StartSucceeds = true;

  QStringList Opened;    // the targets the desktop opened
  QStringList Started;   // the parameters of the programs started
  QStringList Commands;  // "program|parameters" of each program started
  QStringList Explored;  // the folders shown
  // Every request in turn: "shell|viewer|target|folder",
  // "start|command line|show command", "explore|folder".
  QStringList Calls;
};
