#pragma once
// An object's description file (".txt" beside it): description lines, "$$"
// lines standing for description lines that begin with "$", and directive
// lines beginning with a single "$", of which "$HELP=" and "$EXAMPLE="
// (any letter case; the first of each kind counts) name the object's help
// and example as "file|topic". Description files come with libraries from
// anywhere: the reader takes any bytes.

#include <QString>
#include <QStringList>

#include <string>

struct TObjectDescription {
  std::string Text;        // the description lines, each ended by "\n", trailing blanks removed
  QStringList Directives;  // the directive lines as read
};
// The description of a file's lines.
TObjectDescription ParseObjectDescription(const QStringList& lines);

// Reads the ".txt" of mainPath or, when missing and linkTarget is not
// empty, that of linkTarget. rawLines and directives are optional.
std::string ReadObjectDescription(const QString& mainPath, const QString& linkTarget,
                                  QStringList* rawLines, QStringList* directives);

struct TObjectLink {
  QString File;
  std::string Topic;
  bool Empty() const { return File.isEmpty() && Topic.empty(); }
};
// The first "$HELP=" or "$EXAMPLE=" line of the directives: the text after
// the prefix split at the first "|", both parts trimmed.
TObjectLink GetHelpLink(const QStringList* directives);
TObjectLink GetExampleLink(const QStringList* directives);

// Opens the object's help or example; with testOnly only tells whether it
// could (nothing opened, nothing shown).
bool ShowObjectHelp(const QString& mainPath, bool testOnly);
bool ShowObjectExample(const QString& mainPath, bool testOnly);
// Opens a link as the block panel keeps it ("file|topic"), as help or as
// example.
bool OpenObjectLinkText(const std::string& link, bool example);
