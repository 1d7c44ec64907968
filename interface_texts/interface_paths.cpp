#include "interface_texts/interface_paths.h"

#include <QFileInfo>

#include "foundation/dual_string.h"
#include "foundation/file_name_case.h"
#include "foundation/shell_services.h"

namespace {

// The file as spelled, or the one spelled with another case (files copied
// from installations on case-insensitive systems); empty when neither exists.
QString ExistingFile(const QString& path) {
  const QString matched = MatchFileNameCase(path);
  const QFileInfo info(matched);
  return info.exists() && !info.isDir() ? matched : QString();
}

}  // namespace

QString InterfaceRootPath(TDualString& folder, const QString& relative) {
  return folder.GetUnicode() + relative;
}

QString InterfaceFilePath(const QString& type, const QString& variant, const QString& file,
                          bool force) {
  const QString relative = QStringLiteral("Interface/") + type + QLatin1Char('/') + variant +
                           QLatin1Char('/') + file;
  // A folder not fixed yet gives no candidate: a relative path would be read
  // against the working directory.
  const bool haveSettings = !SettingsFolderPath.GetUnicode().isEmpty();
  const bool haveProgram = !ProgramFolderPath.GetUnicode().isEmpty();
  const QString settings = haveSettings ? InterfaceRootPath(SettingsFolderPath, relative) : QString();
  if (force) return settings;
  const QString existing = haveSettings ? ExistingFile(settings) : QString();
  if (!existing.isEmpty()) return existing;
  if (!haveProgram) return {};
  const QString program = InterfaceRootPath(ProgramFolderPath, relative);
  const QString installed = ExistingFile(program);
  return installed.isEmpty() ? program : installed;
}

QString GetLanguageFilePath() {
  if (CurrentInterfaceLanguage.GetUtf8().empty()) return {};
  return InterfaceFilePath(QStringLiteral("Language"), CurrentInterfaceLanguage.GetUnicode(),
                           QStringLiteral("zpx.bin"), false);
}
