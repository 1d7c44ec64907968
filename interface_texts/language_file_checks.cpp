/*
 * Checks the language choice file and the current translation file and shows a warning for each
 * one that cannot be used. The two tests only read and give a yes or no;
 * ReportLanguageFileProblems picks the paths, shows the boxes and counts them. It takes the
 * translation path from the current language, so that language must be set beforehand.
 */
#include "interface_texts/language_file_checks.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/file_io.h"
#include "foundation/interface_binary_file.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_paths.h"
#include "interface_texts/language_choice.h"
#include "interface_texts/message_boxes.h"
#include "platform/readable_file.h"
#include "platform/native_file_names.h"

namespace {

// Larger than any language choice could need.
constexpr qint64 kLanguageIniLimit = 1 << 20;

bool LanguageIniLinesValid(QByteArray bytes) {
  // Left in place, the mark would stand before "[Language]"; that line would no longer start with
  // a bracket and, having no "=", would count as damage.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  // Text in a legacy code page is allowed; the lines' form is what counts.
  if (bytes.contains('\0')) return false;
  // Latin-1 turns each byte into one character, so decoding cannot fail and the ASCII signs tested
  // below keep their meaning.
  const QString text = QString::fromLatin1(bytes);
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    // Trimming also removes the carriage return of Windows line ends. "Language=German" then
    // passes, while a bare "German" makes the file invalid.
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
      continue;
    if (line.startsWith(QLatin1Char('['))) {
      if (!line.contains(QLatin1Char(']'))) return false;
    } else if (!line.contains(QLatin1Char('='))) {
      return false;
    }
  }
  return true;
}

void ReportLanguageFileProblem(const char* key, const char16_t* defaultText,
                               const QString& path) {
  // The list below holds only a pointer into this string, so it must live until the box call
  // returns. A null ends the list.
  const std::string name = UStrToUtf8(path);
  const char* placeholders[] = {"%s", name.c_str(), nullptr};
  MessageBoxByKeyFmt(48, key, defaultText, placeholders);
}

}  // namespace

bool LanguageIniDamaged(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return false;
  if (info.isDir()) return true;
  QFile file;
  // The size is tested before reading, so an oversized file is never loaded; exactly 1048576 bytes
  // still pass.
  if (!OpenReadableFile(file, path) || file.size() > kLanguageIniLimit) return true;
  const QByteArray bytes = file.readAll();
  // readAll reports no failure itself and may return partial data, so the file's error state is
  // checked before the lines are.
  return file.error() != QFileDevice::NoError || !LanguageIniLinesValid(bytes);
}

bool TranslationFileUnreadable(const QString& path) {
  // The path is empty when no language is chosen, and then there is no file to check.
  if (path.isEmpty() || !PathLeadsToEntry(path)) return false;
  TFileIO file;
  return !file.Open(path, TFileIO::ModeRead) || !ReadInterfaceBinaryHeader(&file);
}

int32_t ReportLanguageFileProblems() {
  int32_t problems = 0;
  const QString ini = LanguageIniPath();
  if (LanguageIniDamaged(ini)) {
    ReportLanguageFileProblem("LanguageIniDamaged",
                              u"Файл выбора языка %s повреждён или не читается. Язык "
                              u"интерфейса взят по умолчанию.",
                              ini);
    ++problems;
  }
  const QString translation = GetLanguageFilePath();
  // Independent of the first check, so one start can report both files and the result runs from 0
  // to 2.
  if (TranslationFileUnreadable(translation)) {
    ReportLanguageFileProblem("LanguageFileUnreadable",
                              u"Файл перевода интерфейса %s не читается. Тексты, которые в "
                              u"нём не найдены, показаны на русском языке.",
                              translation);
    ++problems;
  }
  return problems;
}
