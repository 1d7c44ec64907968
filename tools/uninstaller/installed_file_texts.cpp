/*
 * Keeps the default log texts in mutable globals and reads them on every call, so a translation
 * assigned later shows in the next text built.
 */
#include "tools/uninstaller/installed_file_texts.h"

namespace uninstaller {

QString InstallDirSymbol = QStringLiteral("(zpx)");
QString DataDirSymbol = QStringLiteral("(данные)");
QString AmbiguousFileFormat =
    QStringLiteral("Файл не удалён: его имя совпадает с именами нескольких файлов, "
                   "различающихся только регистром букв: %NAME");

QString InstalledRootSymbol(int32_t index) { return index == 0 ? InstallDirSymbol : DataDirSymbol; }

QString AmbiguousFileText(const QString& shownPath) {
  // Replaces in a copy, so the format keeps its placeholder.
  QString text = AmbiguousFileFormat;
  return text.replace(QStringLiteral("%NAME"), shownPath);
}

}  // namespace uninstaller
