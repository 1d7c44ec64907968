#include "library_files.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "foundation/utf_codec.h"
#include "platform/readable_file.h"
#include "service_table.h"

namespace wv3 {

bool SystemPathFileExists(const QString& name) {
  if (name.isEmpty() || !Svc.zpxGetFullFilePathW) return false;
  const ZPX_WCHAR* base = Svc.zpxGetSystemPathW ? Svc.zpxGetSystemPathW(14) : nullptr;
  ZPX_WCHAR* full = Svc.zpxGetFullFilePathW(UStrChars(name), base, nullptr);
  if (!full) return false;
  const QString path = UStrFromChars(full);
  if (Svc.zpxFree) Svc.zpxFree(full);
  return QFileInfo(path).isFile();
}

namespace {
// The code page of the library's older text files, which carry no mark.
QString DecodeLegacyWv3Text(const QByteArray& bytes) {
  QStringDecoder decoder("windows-1251");
  if (decoder.isValid()) return decoder.decode(bytes);
  return QString::fromLatin1(bytes);
}

void SplitWv3Lines(const QString& text, QStringList* lines) {
  *lines = text.split(u'\n');
  for (QString& line : *lines)
    if (line.endsWith(u'\r')) line.chop(1);
  // A final line break ends the last line rather than opening an empty one.
  if (!lines->isEmpty() && lines->last().isEmpty() && text.endsWith(u'\n')) lines->removeLast();
}
}  // namespace

std::pair<std::string, std::string> SplitAtCharSet(const std::string& text, const char* set) {
  const size_t at = text.find_first_of(set ? set : "");
  if (at == std::string::npos) return {text, std::string()};
  return {text.substr(0, at), text.substr(at + 1)};
}

bool LoadUtf8Lines(QStringList* lines, const QString& fileName, bool strict) {
  lines->clear();
  if (fileName.isEmpty()) return true;
  QFile file;
  // Only a regular file, never a wait on a pipe; a missing file is no list.
  if (!OpenReadableFile(file, fileName)) return !QFileInfo::exists(fileName) || !strict;
  QByteArray bytes = file.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (!utf8.hasError()) {
    SplitWv3Lines(text, lines);
    return true;
  }
  SplitWv3Lines(DecodeLegacyWv3Text(bytes), lines);
  return !strict;
}

}  // namespace wv3
