#include "tools/lexigrid/command_line.h"

#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "tools/common/link_safe_files.h"
#include "tools/common/tool_files.h"

namespace lexigrid {

QByteArray VersionLine(int major, int minor, int release) {
  return "\"" + QByteArray::number(major) + '.' + QByteArray::number(minor) + '.' + QByteArray::number(release) +
         "\",0\n";
}

bool ReportVersionParam(const QStringList& arguments, int index, int major, int minor, int release) {
  if (index < 0 || index >= arguments.size()) return false;
  if (arguments[index].toLower() != QStringLiteral("reportversion")) return false;
  const QString name = index + 1 < arguments.size() ? arguments[index + 1] : QString();
  if (name.isEmpty()) return false;
  if (name.startsWith(u'/')) {
    // A full path is walked folder by folder: the report never goes
    // through a link, and a link in its place goes as a link.
    if (PathLeadsToEntry(name)) DeleteFileOnly(name);
    ReplaceFileNoFollow(name, VersionLine(major, minor, release), false);
    return true;
  }
  // A relative name is replaced as a whole file too, a link there as a
  // link.
  ReplaceWholeFile(name, VersionLine(major, minor, release));
  return true;
}

TCommandLine ProcessCommandLine(const QStringList& arguments) {
  TCommandLine result;
  const int count = static_cast<int>(arguments.size()) - 1;
  if (count == 1) {
    result.FileName = arguments[1];
    return result;
  }
  bool nextIsFile = false;
  for (int i = 1; i <= count; ++i) {
    if (nextIsFile) {
      nextIsFile = false;
      result.FileName = arguments[i];
    } else if (ReportVersionParam(arguments, i, kLexigridMajor, kLexigridMinor, kLexigridRelease)) {
      result.VersionReported = true;
      ++i;
    } else {
      const QString word = arguments[i].toLower();
      if (word == QStringLiteral("load"))
        nextIsFile = true;
      else if (word == QStringLiteral("genwarn"))
        result.GenerationWarning = true;
    }
  }
  return result;
}

}  // namespace lexigrid
