#include "tools/uninstaller/path_elements.h"

#include "tools/uninstaller/path_resolution.h"

namespace uninstaller {

QString PatternRootPart(const QString& text) {
  if (text.size() >= 2 && text[1] == u':' && text[0].isLetter()) return text.left(2);
  // Tested before the single delimiter, which would match these texts too.
  if (text.startsWith(u"\\\\")) {
    // "\\server\share": up to the delimiter after the share.
    const qsizetype server = text.indexOf(u'\\', 2);
    if (server < 0) return text;
    const qsizetype share = text.indexOf(u'\\', server + 1);
    return share < 0 ? text : text.left(share);
  }
  if (text.startsWith(u'\\')) return QStringLiteral("\\");
  return QString();
}

bool TPathElements::Split(const QString& pattern, bool recursive, int32_t kind, bool* hasDrive) {
  QString text = SlashesToBackslashes(pattern);
  elements_.clear();
  recursive_ = recursive;
  if (hasDrive) *hasDrive = false;
  const QString root = PatternRootPart(text);
  const bool withDrive = !root.isEmpty();
  if (withDrive) {
    if (kind == RelativeOnly) return false;
    text = text.mid(root.size());
    if (text.isEmpty()) return false;
  } else if (kind == AbsoluteOnly) {
    return false;
  }
  // The parts from the end: a folder part that is only a delimiter (the one
  // after a root part) adds no empty element; any other empty part does.
  elements_ = text.split(u'\\');
  if (elements_.size() > 1 && elements_.front().isEmpty()) elements_.removeFirst();
  if (withDrive) elements_.prepend(root == u"\\" ? QStringLiteral("/") : root);
  // Counted before "." and ".." are removed, so ".\*.txt" is not a single element although one
  // element remains.
  singleElement_ = elements_.size() < 2;
  if (elements_.size() > 1 && elements_.front() == u".") elements_.removeFirst();
  if (hasDrive) *hasDrive = withDrive;
  return Normalize(withDrive);
}

bool TPathElements::Normalize(bool hasDrive) {
  qsizetype i = 0;
  while (i < elements_.size()) {
    const QString& element = elements_[i];
    if (element == u".") {
      elements_.removeAt(i);
    } else if (element != u"..") {
      ++i;
    } else {
      // Index 0 has nothing before it and, with a root part, index 1 would remove the root.
      // Elsewhere "a\b\..\c" drops ".." and then "b", higher index first, leaving "a\c".
      if (i == 0 || (hasDrive && i <= 1)) return false;
      elements_.removeAt(i);
      elements_.removeAt(i - 1);
      --i;
    }
  }
  return true;
}

QString TPathElements::FileMask(int32_t depth) const {
  if (elements_.isEmpty()) return QString();
  const qsizetype last = elements_.size() - 1;
  // Applies at any depth; FolderMask alone keeps a non-recursive search in the start folder.
  if (singleElement_) return elements_.back();
  if (depth < last) return QString();
  if (depth > last && !recursive_) return QString();
  return elements_.back();
}

QString TPathElements::FolderMask(int32_t depth) const {
  if (elements_.isEmpty()) return QString();
  if (singleElement_ && recursive_) return QStringLiteral("*");
  const qsizetype last = elements_.size() - 1;
  // For "src\*.cpp" depth 0 gives "src"; depth 1 gives "*" when recursive, else nothing.
  if (depth >= 0 && depth < last) return elements_[depth];
  return recursive_ ? QStringLiteral("*") : QString();
}

}  // namespace uninstaller
