#pragma once
// The ".ui" example files: UTF-8 ini files below the examples folder (the
// samples folder of the interface language), each describing examples
// under identifiers in the section "Topics":
//
//   ID               run value: scheme path, then "|" and start parameters
//   ID.Title         the title in the example list (no title: not listed)
//   ID.Run           "0": the calculation does not start after loading
//   ID.Categories    comma text, at most 10 entries per key, continued in
//                    ID.Categories.1, .2 …; "[group]" starts a group
//   ID.SeeAlso       example references, split the same way
//   ID.Description   the description text file
//
// Paths inside the file are relative to the ".ui" file's folder when they
// lie below it, else written with a path macro, else in full. An example
// reference is the ".ui" name without extension (relative to the examples
// folder), "|" and the identifier. A new file gets "[Main] Anchors=1".

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// One example as the example list knows it.
struct TExampleRecord {
  QString UiBaseName;  // ".ui" file name without extension, relative to the examples folder
  std::string Identifier;
  std::string Title;
  std::string RunValue;
  bool Run = true;
  std::vector<std::string> Categories;  // "[group]" entries start groups
  std::vector<std::string> SeeAlso;     // example references
  std::string Description;              // as stored
};
using TExampleRecords = std::vector<TExampleRecord>;

// The examples folder (ends with "/"): the samples folder of the language.
QString ExamplesFolder();

// The trimmed name expanded against `base` (path macros when it has a
// folder part); empty for an empty name.
QString ExpandInExamplesFolder(const QString& name, const QString& base);
// `fileName` expanded against the folder of the ".ui" file; empty when the
// ".ui" name is empty.
QString ResolveExamplePath(const QString& uiFileName, const QString& fileName);
// The stored form of `filePath` for the ".ui" file at `uiFullPath`.
QString StoreExamplePath(const QString& uiFullPath, const QString& filePath);
// True when `path` (made absolute and clean) lies in `folder` (letter case
// ignored over the folder's length).
bool PathInExamplesFolder(const QString& path, const QString& folder);

std::string ExampleReference(const QString& uiBaseName, const std::string& identifier);
std::string MakeExampleReference(const TExampleRecord& example);

// Removes the key `identifier` and every key "identifier." + … from the
// section "Topics" (ASCII letters compared without regard to case) and
// writes the file back when one went. False when loading or writing
// failed; true also for a missing file.
bool DeleteExampleEntries(const QString& uiFileName, const std::string& identifier);

// The start parameters of a run value.
struct TExampleStartParams {
  bool ByName = false;
  std::string BlockName;
  bool ByFunc = false;
  std::string Function, Dll;
  bool Additional = false;
  std::string AdditionalKeys;
};
// The scheme part before the first "|" and the parameters after it.
void ParseExampleRunValue(const std::string& runValue, std::string& scheme,
                          TExampleStartParams& params);
// "/select "name=:Block"" (a leading ":" added), "/select "func=F:D"" and
// the further keys, joined by one blank; parts whose fields are empty are
// left out. A double quote inside a quoted part is doubled (the parser
// reads it back as one).
std::string ExampleStartParameters(const TExampleStartParams& params);

// A row of the category frame.
struct TExampleCategoryRow {
  bool Group = false;
  std::string Text;
  bool Checked = false;
};
// True for an entry of a category list that starts a group: longer than
// "[]" and in brackets; `group` (may be null) gets the text inside.
bool ExampleCategoryGroupEntry(const std::string& entry, std::string* group);
// The categories to write: the ticked categories of no group (rows before
// the first group row, and the group without a name) first, then each
// ticked category preceded by "[group]" whenever its group differs from the
// group written last.
std::vector<std::string> ExampleCategoriesFromRows(const std::vector<TExampleCategoryRow>& rows);

// Everything the editor writes for one example.
struct TExampleEntry {
  std::string Identifier;
  std::string RunValue;
  std::string Title;
  bool AutoRun = true;
  std::vector<std::string> Categories;
  std::vector<std::string> SeeAlso;
  std::string Description;  // stored form; empty: none
};
class TUTF8MemIniFile;
// Writes the entry's keys into the loaded ".ui" file; `newFile` adds
// "[Main] Anchors=1".
void WriteExampleEntry(TUTF8MemIniFile& ini, const TExampleEntry& entry, bool newFile);
// Writes the list under `key`, `key`.1, `key`.2 … in pieces of at most ten.
void WriteExampleListKeys(TUTF8MemIniFile& ini, const std::string& key,
                          const std::vector<std::string>& items);
