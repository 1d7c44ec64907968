#pragma once
// The body lines of the text forms of user functions.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace wv3 {

// Appends the body split at CR, LF and CR LF, without the trailing lines
// that are blank, each line behind `prefix`.
void AppendBodyRecords(QStringList& lines, const std::string& body, const QString& prefix);
// The body of lines read back: each line followed by CR LF.
std::string JoinBodyLines(const std::vector<std::string>& lines);

}  // namespace wv3
