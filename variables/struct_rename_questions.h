#pragma once
// The two questions that bringing foreign structure types into the scheme
// may put to the user: which existing type of the same layout an incoming
// type should become, and which types got new names. The dialogs install
// the implementation; with none installed the incoming type is renamed
// automatically and nothing is shown.

#include <QStringList>

#include <string>

class TStructRenameQuestions {
 public:
  virtual ~TStructRenameQuestions();
  // The incoming type `name` clashes with a scheme type; `candidates` are
  // the scheme's types of the same layout. The chosen candidate, or empty
  // to give the incoming type a new name automatically.
  virtual std::string AskStructRename(const std::string& name, const QStringList& candidates) = 0;
  // Lists each old name with its new name (shown modally).
  virtual void ShowStructRenames(const QStringList& oldNames, const QStringList& newNames) = 0;
};

TStructRenameQuestions* StructRenameQuestions();  // null when none is installed
TStructRenameQuestions* InstallStructRenameQuestions(TStructRenameQuestions* questions);
