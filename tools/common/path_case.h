#pragma once
// Paths whose letter case may differ from the files on disk. The tools read
// names from records that were made upper-cased (the installed-files
// database keeps every name so); on a file system that tells case apart
// each component is looked up in its folder, ignoring case, before any
// file-system call uses the path.

#include <QString>

enum class TPathCaseMatch {
  Exact,      // the path exists as spelled
  Resolved,   // every component was found, some in another case
  Missing,    // a component has no entry of that name in any case
  Ambiguous,  // a component matches two or more entries that differ only in case
};

enum class TPathCasePolicy {
  // A component that exists as spelled is taken as it is; only a missing
  // one is looked up ignoring case.
  PreferExact,
  // Every component must match exactly one entry ignoring case, even when
  // one of them is spelled alike (for deletions: two files that the
  // original system could not tell apart are never guessed between).
  RequireUnique,
};

// Resolves `path` (native, '/' delimiters) component by component; a
// trailing '/' is kept. `resolved` gets the path with every component found
// so far in its real case, followed by the rest as given.
TPathCaseMatch ResolvePathCase(const QString& path, QString* resolved,
                               TPathCasePolicy policy = TPathCasePolicy::PreferExact);
