/*
 * Moves a string list between memory and a UTF-8 text file through the shared file helpers. Once
 * the path check is passed, a load replaces Strings even when reading fails, so callers must look
 * at the result.
 */
#include "foundation/string_list_holder.h"

#include <QFileInfo>

#include "foundation/file_helpers.h"
#include "foundation/folder_trees.h"
#include "platform/native_file_names.h"

bool TStringListHolder::LoadFromFile(const QString& path) {
  if (path.isEmpty() || !IsRegularFilePath(path)) return false;
  QStringList lines;
  const bool ok = LoadStringsUtf8(&lines, path, false);
  Strings = lines;
  return ok;
}

bool TStringListHolder::SaveToFile(const QString& path) const {
  std::string text = "\xEF\xBB\xBF";
  for (const QString& line : Strings) {
    text += line.toStdString();
    text += "\r\n";
  }
  return WriteTextFile(path, text, false);
}
