/*
 * Turns directory entries into filtered lists or callbacks, and matches names against masks with a
 * matcher of its own. The file listings share one helper that splits the pattern, walks the folder
 * and passes on entries that are neither hidden nor folders; the public functions differ in what
 * they do with each name. Masks are checked for well-formed sets before use, because the matcher
 * relies on that. Nothing is kept between calls except a mask's text.
 */
#include "foundation/file_listing.h"

#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

// The test also covers the entries "." and "..", which a recursive walk must not enter.
bool Hidden(const QString& name) { return name.startsWith(u'.'); }

bool CountsAsFolder(TDirEntryKind kind) {
  return kind == TDirEntryKind::Folder || kind == TDirEntryKind::LinkToFolder;
}

template <typename Visit>
void ForEachListedFile(const QString& pattern, Visit visit) {
  QString folder, name;
  SplitSearchPattern(pattern, &folder, &name);
  ForEachDirEntry(folder, name, [&](const QString& entry, TDirEntryKind kind) {
    if (!Hidden(entry) && !CountsAsFolder(kind)) visit(entry);
  });
}

// An empty folder stays empty: adding '/' would turn a relative path into one from the root.
QString WithDelimiter(const QString& folder) {
  return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QChar Fold(QChar c) { return c.toCaseFolded(); }

// Parses the set starting after '[' at `i`; gives the index after ']' or -1.
qsizetype SetEnd(const QString& m, qsizetype i) {
  if (i < m.size() && m[i] == u'!') ++i;
  const qsizetype first = i;
  while (i < m.size() && m[i] != u']') ++i;
  if (i >= m.size() || i == first) return -1;
  return i + 1;
}

bool InSet(const QString& m, qsizetype begin, qsizetype end, QChar c) {
  // begin: after '['; end: index of ']'.
  bool negate = false;
  if (m[begin] == u'!') {
    negate = true;
    ++begin;
  }
  const QChar f = Fold(c);
  bool found = false;
  for (qsizetype i = begin; i < end && !found; ++i) {
    // A '-' forms a range only with a character on both sides inside the set, so in "[a-]" it
    // stands for itself. The i += 2 below, together with the loop's own step, passes over all
    // three characters.
    if (i + 2 < end && m[i + 1] == u'-') {
      const char16_t lo = Fold(m[i]).unicode(), hi = Fold(m[i + 2]).unicode();
      found = f.unicode() >= lo && f.unicode() <= hi;
      i += 2;
    } else {
      found = Fold(m[i]) == f;
    }
  }
  return found != negate;
}

// Matches the rest of the mask from mi against the rest of the name from ni; both must be used up
// together. Unlike in a search pattern, "*.*" here requires a dot, so it does not match "README".
bool MaskMatch(const QString& m, qsizetype mi, const QString& n, qsizetype ni) {
  while (mi < m.size()) {
    const QChar c = m[mi];
    if (c == u'*') {
      while (mi < m.size() && m[mi] == u'*') ++mi;
      if (mi == m.size()) return true;
      // Each possible length of the run is tried, from none to the whole rest. For "A*C" and
      // "abcc" the 'C' fails at index 1, matches at 2 but leaves a letter over, and succeeds at 3.
      for (qsizetype k = ni; k <= n.size(); ++k)
        if (MaskMatch(m, mi, n, k)) return true;
      return false;
    }
    if (ni >= n.size()) return false;
    if (c == u'?') {
      ++mi;
      ++ni;
    } else if (c == u'[') {
      // The -1 for a malformed set is not handled here, hence the rule that a mask passes
      // IsValidMask first.
      const qsizetype end = SetEnd(m, mi + 1);
      if (!InSet(m, mi + 1, end - 1, n[ni])) return false;
      mi = end;
      ++ni;
    } else {
      if (Fold(c) != Fold(n[ni])) return false;
      ++mi;
      ++ni;
    }
  }
  return ni == n.size();
}

}  // namespace

void ListFiles(const QString& pattern, QStringList& list) {
  ForEachListedFile(pattern, [&](const QString& name) { list.append(name); });
}

void ListFileNamesNoExt(const QString& pattern, QStringList& list) {
  ForEachListedFile(pattern, [&](const QString& name) {
    // Only the last extension goes: "a.tar.gz" becomes "a.tar". Names starting with '.' were
    // filtered out, so the result is never empty.
    const qsizetype dot = name.lastIndexOf(u'.');
    list.append(dot < 0 ? name : name.left(dot));
  });
}

void ListFilesWithPrefix(const QString& pattern, QStringList& list, const QString& prefix) {
  ForEachListedFile(pattern, [&](const QString& name) { list.append(prefix + name); });
}

void ForEachFile(const QString& pattern, void* context, TFileCallback callback) {
  if (!callback) return;
  ForEachListedFile(pattern, [&](const QString& name) { callback(name, context); });
}

void ForEachFileWithPrefix(const QString& pattern, void* context, TFileCallback callback,
                           const QString& prefix) {
  if (!callback) return;
  ForEachListedFile(pattern, [&](const QString& name) { callback(prefix + name, context); });
}

void ListFilesRecursive(const QString& folder, const QString& sub, const QString& filePattern,
                        const QString& prefix, QStringList& list) {
  const QString f = WithDelimiter(folder);
  // The recursion passes folder on unchanged and lengthens only sub, so the results stay relative
  // to the starting folder: sub "a/" and name "x.txt" give prefix + "a/x.txt".
  ForEachListedFile(f + sub + filePattern,
                    [&](const QString& name) { list.append(prefix + sub + name); });
  QStringList folders;
  ForEachDirEntry(f + sub, QStringLiteral("*"), [&](const QString& name, TDirEntryKind kind) {
    // Links to folders are left out, so a link pointing back up the tree cannot cause endless
    // recursion. The names are gathered first and entered once this walk has ended.
    if (!Hidden(name) && kind == TDirEntryKind::Folder) folders.append(name);
  });
  for (const QString& name : folders)
    ListFilesRecursive(folder, sub + name + u'/', filePattern, prefix, list);
}

void ListSubfolders(const QString& pattern, QStringList& list, bool unique) {
  QString folder, name;
  SplitSearchPattern(pattern, &folder, &name);
  ForEachDirEntry(folder, name, [&](const QString& entry, TDirEntryKind kind) {
    if (Hidden(entry) || !CountsAsFolder(kind)) return;
    // The comparison covers names that were in the list before the call, so several folders can be
    // merged into one list.
    if (unique && list.contains(entry)) return;
    list.append(entry);
  });
}

QString ShortenPathForDisplay(const QString& path) {
  // "/home/u/docs/a.txt" has four '/' and becomes "/.../docs/a.txt"; "/docs/a.txt" has two and is
  // returned as it is.
  if (path.count(u'/') <= 2) return path;
  const qsizetype last = path.lastIndexOf(u'/');
  const QString fileName = path.mid(last + 1);
  const QString folder = path.left(last);
  const QString parentName = folder.mid(folder.lastIndexOf(u'/') + 1);
  // Native paths have no drive: the root part is empty.
  return QStringLiteral("/.../") + parentName + u'/' + fileName;
}

bool IsDirectory(const QString& path) { return IsFolderPath(path); }

bool EnsureDirectory(const QString& path) {
  QString p = path;
  if (p.endsWith(u'/')) p.chop(1);
  // The root "/" ends up here as an empty text and counts as existing.
  if (p.isEmpty()) return true;
  if (IsFolderPath(p)) return true;
  return MakeFolderPath(p);
}

TFileMask::TFileMask(const QString& maskText) : text_(maskText) {}

bool TFileMask::Matches(const QString& name) const { return MaskMatch(text_, 0, name, 0); }

bool TFileMask::IsValidMask(const QString& m) {
  for (qsizetype i = 0; i < m.size(); ++i) {
    if (m[i] != u'[') continue;
    const qsizetype end = SetEnd(m, i + 1);
    if (end < 0) return false;
    // Resumes at the closing ']', which the loop then steps over; a ']' outside a set is an
    // ordinary character.
    i = end - 1;
  }
  return true;
}

TFileMask* MakeFileMask(const QString& pattern) {
  if (pattern.isEmpty()) return nullptr;
  const QString text = FileNameInUpperCase(pattern.trimmed());
  // The check is made on the converted text, the same one the mask will hold.
  if (!TFileMask::IsValidMask(text)) return nullptr;
  return new TFileMask(text);
}
