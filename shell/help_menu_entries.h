#pragma once
// The help documents of the help menu: one "*.ui" description per document
// in the documentation folder of the interface language or in one of its
// immediate subfolders (UTF-8 INI, section "Main": "File" the document or a
// web link, "Menu" the menu path, "Order" the sort key), sorted by their
// order and then by the order list ("HelpSeq.lst": one description name a
// line, which moves that description to the line's position).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct THelpMenuEntry {
  QString Name;  // relative to the help folder, upper case ("SUB/A.UI")
  int32_t Order = INT32_MAX;
  QString MenuText;
  bool Hidden = false;  // "File" or "Menu" empty
};

// Every description of `helpFolder` (with a trailing '/'), the folder's own
// files first, then each subfolder's, read. A description that cannot be
// read keeps no menu text (it gets no menu item).
std::vector<THelpMenuEntry> CollectHelpMenuEntries(const QString& helpFolder);
// Sorts by Order (the first of equal orders stays first), then moves the
// entry each line of `orderLines` names to that line's position.
void OrderHelpMenuEntries(std::vector<THelpMenuEntry>& entries, const QStringList& orderLines);
// The order list: `sequenceFile` when it is given and exists, else the
// help folder's "HelpSeq.lst"; empty when unreadable.
QStringList ReadHelpOrderList(const QString& helpFolder, const QString& sequenceFile);
// The path of a description named as in THelpMenuEntry::Name.
QString HelpDescriptionPath(const QString& helpFolder, const QString& name);
// The document of a description's "File" value: web links as they are,
// else the value under the description's folder ('\' taken as '/').
QString HelpDocumentTarget(const QString& descriptionPath, const QString& fileValue);
bool IsWebLink(const QString& value);
