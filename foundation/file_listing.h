#pragma once
// Folder listings and small folder operations: files or sub-folders that
// match a search pattern, a recursive file listing, callbacks per file, a
// short display form of long paths, the folder test and folder creation,
// and the file-name masks of the search dialogs.
//
// A search pattern is a native folder path, '/', and a name pattern with the
// wildcards '*' and '?' ("*.*" matches every name; letter case is ignored
// by wildcards; a name without wildcards names one entry exactly). Every
// listing passes over names that begin with '.'. Entries come in the order
// the system gives them; nothing is sorted. A missing folder or a pattern
// that matches nothing adds nothing. A symbolic link to a folder counts as a
// folder in ListSubfolders, but the recursive listing never follows one.

#include <QString>
#include <QStringList>

using TFileCallback = void (*)(const QString& fileName, void* context);

void ListFiles(const QString& pattern, QStringList& list);
// The names without their extension (the part from the last '.' on).
void ListFileNamesNoExt(const QString& pattern, QStringList& list);
void ListFilesWithPrefix(const QString& pattern, QStringList& list, const QString& prefix);
void ForEachFile(const QString& pattern, void* context, TFileCallback callback);
void ForEachFileWithPrefix(const QString& pattern, void* context, TFileCallback callback,
                           const QString& prefix);
// Appends prefix + sub + name for every file matching `filePattern` in the
// tree below folder + sub (sub empty or ending with '/'): a folder's own
// files first, then its sub-folders depth first.
void ListFilesRecursive(const QString& folder, const QString& sub, const QString& filePattern,
                        const QString& prefix, QStringList& list);
// With `unique`, a name the list holds already (exact comparison) is not
// added again.
void ListSubfolders(const QString& pattern, QStringList& list, bool unique);

// With more than two '/' the path becomes its root part, "/.../", the name
// of the folder that holds the file, '/', and the file name.
QString ShortenPathForDisplay(const QString& path);

bool IsDirectory(const QString& path);
// One trailing '/' removed; nothing left, or an existing folder, gives true;
// otherwise the folder is created with its missing parents.
bool EnsureDirectory(const QString& path);

// A file-name mask: '*' any run, '?' one character, "[...]" a set of
// characters and ranges ("[a-c]"; '!' first negates it); letter case is
// ignored.
class TFileMask {
 public:
  // The mask text must be valid (see IsValidMask).
  explicit TFileMask(const QString& maskText);
  bool Matches(const QString& name) const;
  const QString& Text() const { return text_; }

  // False for an unclosed '[' or an empty set.
  static bool IsValidMask(const QString& maskText);

 private:
  QString text_;
};

// The trimmed, upper-cased pattern as a mask owned by the caller; null for
// an empty or invalid pattern. A pattern of blanks gives the mask of the
// empty text.
TFileMask* MakeFileMask(const QString& pattern);
