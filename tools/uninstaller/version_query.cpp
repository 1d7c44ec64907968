/*
 * Answers a version query from the command line by writing one line to a file, and provides the
 * file writer for it. HandleVersionCommandLine chooses by the first word, and its result tells the
 * caller whether to end or carry on. WriteWholeFile replaces a full path through
 * ReplaceFileNoFollow and a relative one through TFileReplacement, setting file times last in both
 * cases.
 */
#include "tools/uninstaller/version_query.h"

#include <cerrno>

#include "platform/file_system.h"
#include "tools/common/link_safe_files.h"
#include "tools/common/tool_files.h"

namespace uninstaller {

std::string VersionAnswerLine() {
  return FormatUtf8("\"%d.%d.%d\",%d\n", kVersionMajor, kVersionMinor, kVersionRelease, 0);
}

namespace {

QString Argument(const QStringList& arguments, int index) {
  // A missing argument reads as empty, so callers test both cases with one isEmpty.
  return index < arguments.size() ? arguments.at(index) : QString();
}

// Never through a link: a full path is walked folder by folder.
void DeleteOldAnswer(const QString& path) {
  if (IsFilePath(path)) DeleteFileOnly(path);
}

}  // namespace

bool HandleVersionCommandLine(const QStringList& arguments) {
  const QString command = Argument(arguments, 0);
  if (command == u"reportversion") {
    const QString answer = Argument(arguments, 1);
    if (answer.isEmpty()) return false;
    // The result of the write below is ignored, so the old answer goes first: a failed write
    // should not leave a stale version to be read.
    DeleteOldAnswer(answer);
    const std::string line = VersionAnswerLine();
    WriteWholeFile(answer, line.data(), static_cast<uint32_t>(line.size()), nullptr, nullptr,
                   nullptr);
    return true;
  }
  if (command == u"reportcompversion") {
    const QString component = Argument(arguments, 1);
    const QString answer = Argument(arguments, 2);
    if (component.isEmpty() || answer.isEmpty()) return false;
    DeleteOldAnswer(answer);
    return false;
  }
  return false;
}

bool WriteWholeFile(const QString& fileName, const void* data, uint32_t count,
                    const FILETIME* creation, const FILETIME* lastWrite, uint32_t* error) {
  // This 1 remains only for an empty name; every later return overwrites it.
  if (error) *error = 1;
  if (fileName.isEmpty()) return false;
  if (fileName.startsWith(u'/')) {
    // A full path is replaced through its walked folder, never through a link.
    const QByteArray bytes = data && count > 0 ? QByteArray(static_cast<const char*>(data), count) : QByteArray();
    if (!ReplaceFileNoFollow(fileName, bytes, false)) {
      if (error) *error = ToolLastError() ? ToolLastError() : EIO;
      return false;
    }
    // Times are set by name after the replacement, so a failure here returns false although the
    // new contents are already in place.
    if ((creation || lastWrite) && !SetFileTimes(fileName, creation, lastWrite)) {
      if (error) *error = ToolLastError() ? ToolLastError() : EIO;
      return false;
    }
    if (error) *error = 0;
    return true;
  }
  TFileReplacement file;
  auto fail = [&](int code) {
    // A code of 0 becomes EIO, so that a failure is never reported with the success value.
    if (error) *error = static_cast<uint32_t>(code ? code : EIO);
    return false;
  };
  if (!file.Begin(fileName)) return fail(file.FailureErrno() ? file.FailureErrno() : EACCES);
  if (data && count > 0 && !file.Write(data, count)) return fail(file.FailureErrno());
  if (!file.Commit()) return fail(file.FailureErrno());
  if ((creation || lastWrite) && !SetFileTimes(fileName, creation, lastWrite))
    return fail(static_cast<int>(ToolLastError()));
  if (error) *error = 0;
  return true;
}

}  // namespace uninstaller
