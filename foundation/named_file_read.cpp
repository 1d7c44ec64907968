/*
 * Reads a whole file into memory up to a byte limit and turns each kind of failure into one line
 * of text naming the file. ReadNamedFile opens the file through OpenReadableFile, passes the
 * descriptor to a QFile and reads from that. The text functions all end in RefusalLine, which
 * takes the wording from the message services and fills in the name and one detail.
 */
#include "foundation/named_file_read.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"

namespace {

std::string RefusalLine(const char* key, const char16_t* defaultText, const QString& fileName,
                        const char* detail = "") {
  const std::string text = MessageServices()->Text("LoadErrors", key, 0, defaultText);
  const std::string name = UStrToUtf8(fileName);
  // Both placeholders are filled in one call; texts without %s leave the detail at its empty
  // default.
  return ReplacePlaceholdersUtf8(text.c_str(), "%NAME", name.c_str(), "%s", detail);
}

}  // namespace

std::string ReadRefusalText(const QString& fileName, const TReadableFile& opened) {
  switch (opened.Refusal) {
    case TReadableFileRefusal::None:
      // Not refused yet not open still gets the general failure text, so an empty result means the
      // file is open.
      return opened.IsOpen() ? std::string() : ReadFailureText(fileName);
    case TReadableFileRefusal::NoName:
      return RefusalLine("FileNoName", u"%NAME: имя файла не задано", fileName);
    case TReadableFileRefusal::Missing:
      return RefusalLine("FileMissing", u"%NAME: файл не существует", fileName);
    case TReadableFileRefusal::Folder:
      return RefusalLine("FileIsFolder", u"%NAME: это папка, а не файл", fileName);
    case TReadableFileRefusal::Pipe:
      return RefusalLine("FileIsPipe", u"%NAME: это именованный канал (FIFO), а не обычный файл",
                         fileName);
    case TReadableFileRefusal::Device:
      return RefusalLine("FileIsDevice", u"%NAME: это устройство, а не обычный файл", fileName);
    case TReadableFileRefusal::Socket:
      return RefusalLine("FileIsSocket", u"%NAME: это сокет, а не обычный файл", fileName);
    case TReadableFileRefusal::Link:
      return RefusalLine("FileIsLink", u"%NAME: символическая ссылка здесь не допускается",
                         fileName);
    case TReadableFileRefusal::Denied:
      return RefusalLine("FileNotReadable", u"%NAME: нет прав на чтение файла", fileName);
    case TReadableFileRefusal::Failed:
      // Leaves the switch for the code below, which adds the system's reason when an error number
      // is known.
      break;
  }
  if (opened.Error == 0) return ReadFailureText(fileName);
  // Copied at once, since a later strerror call may overwrite the buffer it returns.
  const std::string detail = std::strerror(opened.Error);
  return RefusalLine("FileNotOpenedWhy", u"%NAME: файл не открывается для чтения (%s)", fileName,
                     detail.c_str());
}

std::string ReadFailureText(const QString& fileName) {
  return RefusalLine("FileNotOpened", u"%NAME: файл не открывается для чтения", fileName);
}

std::string ReadSignatureText(const QString& fileName, const char* signature) {
  return RefusalLine("FileNoSignature", u"%NAME: в начале файла нет подписи %s", fileName,
                     signature);
}

std::string ReadLineText(const QString& fileName, int32_t line) {
  const std::string number = std::to_string(line);
  return RefusalLine("FileLineError", u"%NAME: ошибка в строке %s", fileName, number.c_str());
}

bool ReadNamedFile(const QString& fileName, QByteArray& bytes, std::string* reason,
                   TReadableFileRefusal* refusal, qint64 limit) {
  // Cleared first, so a failure never leaves the caller with bytes from an earlier read.
  bytes.clear();
  const TReadableFile opened = OpenReadableFile(fileName);
  // Set before the open test, so the caller gets it on success too. Failures further down do not
  // change it; the return value reports those.
  if (refusal) *refusal = opened.Refusal;
  if (!opened.IsOpen()) {
    if (reason) *reason = ReadRefusalText(fileName, opened);
    return false;
  }
  QFile file;
  // AutoCloseHandle makes the QFile close the descriptor on every later return. When open fails
  // the QFile has not taken it over, so it is closed by hand.
  if (!file.open(opened.Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    CloseFileDescriptor(opened.Fd);
    if (reason) *reason = ReadFailureText(fileName);
    return false;
  }
  const qint64 size = file.size();
  // Refused by size before anything is read; a file of exactly the limit passes.
  if (size > limit) {
    if (reason) {
      const std::string count = std::to_string(size);
      *reason = RefusalLine("FileTooLarge", u"%NAME: файл слишком большой (%s байт)", fileName,
                            count.c_str());
    }
    return false;
  }
  // Room for what the file holds (and one byte to see it grow), not for
  // the limit: a read of limit + 1 bytes would make room for all of them
  // first, whatever the file's size. A file that grew since is read on up
  // to one byte past the limit.
  bytes = file.read(std::min(size, limit) + 1);
  // With size 10 and limit 100 the first read asks for 11 bytes. If all 11 arrive the file has
  // grown, and up to 90 more are read, 101 in total at most. A file that reports size 0 but has
  // content is read the same way.
  if (bytes.size() > size && bytes.size() <= limit) bytes += file.read(limit + 1 - bytes.size());
  // More bytes than the limit means the file grew past it while being read; that gets the general
  // failure text, not the size one. An empty file passes and gives empty bytes.
  if (file.error() != QFileDevice::NoError || bytes.size() > limit) {
    bytes.clear();
    if (reason) *reason = ReadFailureText(fileName);
    return false;
  }
  return true;
}
