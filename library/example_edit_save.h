#pragma once
// What the example editor does on OK, without its widgets: the checks in
// their order and the writing of the example into its ".ui" file (the old
// entries removed first when an existing example is edited, its description
// file moved with it).

#include <QString>

#include <string>
#include <vector>

#include "library/example_list_file.h"

struct TExampleEditInput {
  // The example as it was loaded (editing only).
  bool Editing = false;
  QString OldUiFileName;
  std::string OldIdentifier;
  QString OldDescriptionPath;  // full path; empty: none
  bool DescriptionChanged = false;
  // The texts of the dialog (trimmed here).
  QString UiFile;
  std::string Identifier;
  QString Scheme;
  std::string Title;
  QString DescriptionName;
  QString DescriptionText;
  TExampleStartParams Params;
  bool AutoRun = true;
  std::vector<TExampleCategoryRow> CategoryRows;
  std::vector<std::string> SeeAlso;
};

enum class TExampleEditCheck {
  Ok,
  BadUIPath,       // "ExListEdit_BadUIPath"
  EmptyIdentifier, // "ExListEdit_EmptyIdentifier"
  Duplicate,       // "ExListEdit_Duplicate"
  BadSchemePath,   // "ExListEdit_BadSchemePath"
  SchemeNotFound,  // "ExListEdit_SchemeNotFound"
  EmptyTitle,      // "ExListEdit_EmptyTitle"
  BadDescrPath,    // "ExListEdit_BadDescrPath"
};

// The same ".ui" file (letter case ignored) and identifier as loaded.
bool ExampleEditSameKey(const TExampleEditInput& input);
// A description is written when its name and its text are both given.
bool ExampleEditHasDescription(const TExampleEditInput& input);
// The first check that fails, in the dialog's order.
TExampleEditCheck CheckExampleEdit(const TExampleEditInput& input);
// Writes the example (the checks passed). `resultReference` is the written
// example's reference. False after any write error; every step is tried.
bool SaveExampleEdit(const TExampleEditInput& input, std::string& resultReference);
