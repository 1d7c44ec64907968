#pragma once
// A path pattern split into its elements, telling for every folder depth of
// a search which file mask and which folder mask apply. The elements before
// the last name the folders to descend through (wildcards allowed), the
// last is the file mask of the last folder; with the recursive flag that
// mask applies in every folder below it as well. A pattern of one element
// is a file mask for the start folder, or for the whole tree when
// recursive.
//
// Both '\' and '/' delimit. The root part of an absolute pattern is its
// first element: a drive ("C:"), a network share ("\\server\share") or, on
// this system, the root "/" of a pattern that begins with one delimiter.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace uninstaller {

class TPathElements {
 public:
  enum TKind : int32_t { AnyPath = 0, AbsoluteOnly = 1, RelativeOnly = 2 };

  // False for an absolute pattern where a relative one is asked and the
  // reverse, a root part with nothing after it, and a ".." that would climb
  // above the start or remove the root part. After a failure the elements
  // must not be used.
  bool Split(const QString& pattern, bool recursive, int32_t kind, bool* hasDrive = nullptr);
  // Removes "." and resolves ".." (never removing a root part).
  bool Normalize(bool hasDrive);
  // Empty: no files at that depth.
  QString FileMask(int32_t depth) const;
  // Empty: no descent from that depth.
  QString FolderMask(int32_t depth) const;

  const QStringList& Elements() const { return elements_; }
  bool Recursive() const { return recursive_; }

 private:
  QStringList elements_;
  bool singleElement_ = true;
  bool recursive_ = true;
};

// The root part at the start of a text whose delimiters are '\': "X:", the
// server and share of "\\server\share", "\" for one leading delimiter, or
// empty.
QString PatternRootPart(const QString& text);

}  // namespace uninstaller
