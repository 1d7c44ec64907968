/*
 * Finds the real spelling of a path by walking it from the left, one component at a time. The part
 * already settled is the folder in which the next component is looked up, so a wrong case early in
 * the path does not spoil later lookups. The walk ends at the first component that has no match or
 * too many.
 */
#include "tools/common/path_case.h"

#include <QStringList>

#include "platform/file_system.h"

namespace {

// The entries of `folder` equal to `name` ignoring case; stops at two.
int CaseVariants(const QString& folder, const QString& name, QString* found) {
  int count = 0;
  ForEachDirEntry(folder.isEmpty() ? QStringLiteral(".") : folder, QStringLiteral("*"),
                  [&](const QString& entry, TDirEntryKind) {
                    if (entry.compare(name, Qt::CaseInsensitive) != 0) return;
                    // The spelled name first, so PreferExact takes it.
                    if (count == 0 || entry == name) *found = entry;
                    ++count;
                  });
  return count;
}

}  // namespace

TPathCaseMatch ResolvePathCase(const QString& path, QString* resolved, TPathCasePolicy policy) {
  const bool absolute = path.startsWith(u'/');
  const QStringList parts = path.split(u'/');
  QString done = absolute ? QStringLiteral("/") : QString();
  TPathCaseMatch match = TPathCaseMatch::Exact;
  // Ends the walk at component `from`: what is settled keeps its real case and the rest is added
  // as given. /OPT/NEW/a, over an existing /opt without NEW, stops at index 2 and gives
  // /opt/NEW/a.
  auto finish = [&](qsizetype from, TPathCaseMatch result) {
    QString rest = parts.mid(from).join(u'/');
    if (!done.isEmpty() && !done.endsWith(u'/') && !rest.isEmpty()) done += u'/';
    done += rest;
    if (resolved) *resolved = done;
    return result;
  };
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    // Dots are copied without a lookup, and empty parts from doubled slashes drop out.
    if (part.isEmpty() || part == u"." || part == u"..") {
      if (part.isEmpty()) continue;
      if (!done.isEmpty() && !done.endsWith(u'/')) done += u'/';
      done += part;
      continue;
    }
    const QString folder = done;
    QString spelled = folder;
    if (!spelled.isEmpty() && !spelled.endsWith(u'/')) spelled += u'/';
    spelled += part;
    QString found;
    if (policy == TPathCasePolicy::PreferExact && EntryExists(spelled)) {
      found = part;
    } else {
      const int variants = CaseVariants(folder, part, &found);
      if (variants == 0) return finish(i, TPathCaseMatch::Missing);
      if (variants > 1) return finish(i, TPathCaseMatch::Ambiguous);
    }
    // One component in another case settles the result; later exact ones do not set it back.
    if (found != part) match = TPathCaseMatch::Resolved;
    if (!done.isEmpty() && !done.endsWith(u'/')) done += u'/';
    done += found;
  }
  if (path.endsWith(u'/') && !done.endsWith(u'/')) done += u'/';
  if (resolved) *resolved = done;
  return match;
}
