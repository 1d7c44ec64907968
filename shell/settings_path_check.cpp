/*
 * Looks for a settings folder path that leads to a file, then for a settings file path that leads
 * to a folder, and warns about the first of the two it meets. A folder problem ends the check
 * before the file is tested, so one call shows at most one message. A folder that does not exist
 * yet passes the first test.
 */
#include "shell/settings_path_check.h"

#include <QDir>
#include <QFileInfo>

#include <string>

#include "foundation/message_services.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"

namespace {

void ReportSettingsPathProblem(const char* key, const char16_t* defaultText,
                               const QString& path) {
  // Kept in a local because the list below holds only a pointer into it, which must stay valid
  // during the call.
  const std::string name = UStrToUtf8(path);
  const char* placeholders[] = {"%s", name.c_str(), nullptr};
  MessageByKey(48, key, defaultText, placeholders);
}

}  // namespace

bool ReportUnusableSettingsPath(const QString& folder, const QString& file) {
  // Without its closing slash: a file named as a folder is found as a file.
  const QString folderPath = QDir::cleanPath(folder);
  const QFileInfo folderInfo(folderPath);
  if (folderInfo.exists() && !folderInfo.isDir()) {
    ReportSettingsPathProblem("IniFolderIsFile",
                              u"Папка настроек %s является файлом. Программа запущена с "
                              u"настройками по умолчанию, они не будут сохранены.",
                              folderPath);
    return true;
  }
  if (IsFolderPath(file)) {
    ReportSettingsPathProblem("IniFileIsFolder",
                              u"Файл настроек %s является папкой. Программа запущена с "
                              u"настройками по умолчанию, они не будут сохранены.",
                              file);
    return true;
  }
  return false;
}
