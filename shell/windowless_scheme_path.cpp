/*
 * Points the global SchemeFilePath at one file for an object's lifetime.
 */
#include "shell/windowless_scheme_path.h"

#include "platform/native_file_names.h"

TWindowlessSchemePath::TWindowlessSchemePath(const QString& file) : before_(SchemeFilePath) {
  QString folder = AbsoluteFolderOf(file);
  // Folder ends with a slash: "/a" becomes "/a/", while "/" stays.
  if (!folder.endsWith(u'/')) folder += u'/';
  SchemeFilePath.FileName.SetUnicode(AbsolutePathOf(file));
  SchemeFilePath.Folder.SetUnicode(folder);
  SchemeFilePath.NoFile = 0;
}

// Puts back the whole saved copy, so overlapping objects must be destroyed in reverse order.
TWindowlessSchemePath::~TWindowlessSchemePath() { SchemeFilePath = before_; }
