#pragma once
// The texts the uninstaller's parts share, each named after its key in the
// translation's group "General". They hold their built-in Russian defaults
// from program start; the main window's constructor translates them once
// (TranslateGeneralTexts), before any worker thread exists, and afterwards
// they only are read.

#include <QString>

namespace uninstaller {

struct TGeneralTexts {
  QString OKButton = QStringLiteral("OK");                                        // "_OKButton", kind 1
  QString CancelButton = QStringLiteral("Отмена");                                // "_CancelButton", kind 1
  // The answers of message boxes, in the interface language (Qt's own
  // words are English).
  QString YesButton = QStringLiteral("Да");                                       // "_YesButton", kind 1
  QString NoButton = QStringLiteral("Нет");                                       // "_NoButton", kind 1
  QString Log_FileReadError = QStringLiteral("Ошибка чтения файла:");
  QString Log_FileWriteError = QStringLiteral("Ошибка записи файла:");
  QString Log_FileDeleteError = QStringLiteral("Ошибка удаления файла:");
  QString Log_UserAbort = QStringLiteral("Отменено пользователем");
  QString Log_DisabledOp = QStringLiteral("Операция заблокирована");
  QString Log_InstDirSymbol = QStringLiteral("(zpx)");
  QString Log_DataDirSymbol = QStringLiteral("(данные)");
  QString LogExtCopyError = QStringLiteral("Ошибка обращения к программе копирования (%d)");
  QString DefaultLanguageName = QStringLiteral("По умолчанию (русский)");
  // What an uninstall keeps because it would leave the installation's
  // folders, and why no copier ran; not translated.
  QString Log_KeptBehindLink = QStringLiteral("Оставлено (путь проходит через символическую ссылку):");
  QString Log_KeptNotShortcut = QStringLiteral("Оставлено (не ярлык этой установки):");
  QString Log_DataFolderKept = QStringLiteral("Папка данных вне разрешённых мест оставлена:");
  QString Log_DataFolderNotOwn = QStringLiteral("Папка данных без настроек ZPX оставлена:");
  QString Log_KeptOutsideFolder = QStringLiteral("Оставлена папка вне установки:");
  // A full uninstall that deleted nothing of the installation.
  QString Log_NoFilesRecord = QStringLiteral("Нет записи об установленных файлах, файлы установки не удалены:");
  QString Log_NothingDeleted = QStringLiteral("Ни один файл установки не удалён, в папке установки остались файлы:");
  // An elevated copier that ended before it began its work: the elevation
  // helper did not grant the rights.
  QString ElevationNotGranted =
      QStringLiteral("Программа копирования не запущена от имени администратора: права не предоставлены");
  // What was to go after the uninstaller's end but no copier took.
  QString Log_KeptNoCopier = QStringLiteral("Оставлено (программа копирования недоступна):");
  QString NoSafeCopierCopy =
      QStringLiteral("Программа копирования не запущена: нет защищённой папки для её временной копии");
  // The caption of message boxes shown without one; not translated.
  QString DefaultCaption = QStringLiteral("Удаление ZPX");
};

extern TGeneralTexts GeneralTexts;

// ("InternalError" translates InternalErrorFormat of text_helpers.h.)

// Replaces each keyed text by its translation from group "General" when the
// translation has a non-empty text of the text's kind; the others stay.
void TranslateGeneralTexts();

}  // namespace uninstaller
