#include "foundation/file_helpers.h"

#include <QDateTime>
#include <QStringDecoder>

#include <cstdlib>
#include <cstring>

#include "foundation/hex_data.h"
#include "foundation/path_macros.h"
#include "foundation/shell_services.h"
#include "platform/file_system.h"
#include "platform/legacy_codepage.h"

namespace {

// Transfers in chunks; `step` moves up to n bytes once and gives the count
// or -1.
template <typename Step>
bool TransferFully(int handle, int32_t* count, Step step) {
  if (!count) return false;
  const int32_t wanted = *count;
  if (wanted == 0) return true;
  if (handle < 0 || wanted < 0) return false;
  *count = 0;
  int32_t remaining = wanted;
  for (;;) {
    const int32_t chunk = remaining < kFileChunkLimit ? remaining : kFileChunkLimit;
    const long moved = step(static_cast<size_t>(*count), static_cast<size_t>(chunk));
    if (moved < 0) return false;
    *count += static_cast<int32_t>(moved);
    if (moved == 0 || moved == remaining) return true;
    remaining -= static_cast<int32_t>(moved);
  }
}

// The value's four bytes in memory order (least significant first), two
// upper-case digits each.
std::string Int32BytesToHex(int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  std::string out;
  for (int i = 0; i < 4; ++i) out += ByteToHex(static_cast<uint8_t>(u >> (8 * i)));
  return out;
}

// Lines as the class library's string lists split them: CR LF, LF or CR
// ends a line; a last line without an end counts.
QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    lines.append(text.mid(start, i - start));
    if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

bool DecodeStrictUtf8(const char* data, int32_t size, QString* text) {
  if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
    data += 3;
    size -= 3;
  }
  // The file's own mark is gone: EF BB BF after it is a character of the
  // first line (a line that opens with U+FEFF, written after the mark).
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  *text = decoder.decode(QByteArrayView(data, size));
  return !decoder.hasError();
}

}  // namespace

bool ReadFileFully(int handle, void* buffer, int32_t* count) {
  auto* bytes = static_cast<char*>(buffer);
  return TransferFully(handle, count, [&](size_t done, size_t n) {
    return ReadOnce(handle, bytes + done, n);
  });
}

bool WriteFileFully(int handle, const void* buffer, int32_t* count) {
  const auto* bytes = static_cast<const char*>(buffer);
  return TransferFully(handle, count, [&](size_t done, size_t n) {
    return WriteOnce(handle, bytes + done, n);
  });
}

bool WriteBlock(int handle, const void* buffer, int32_t n) {
  int32_t count = n;
  return WriteFileFully(handle, buffer, &count) && count == n;
}

bool GetFileSize32(int handle, uint32_t* size, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  long long s = 0;
  if (!FileDescriptorSize(handle, &s)) return false;
  if (s >= 0x100000000LL) {
    if (tooLarge) *tooLarge = true;
    return false;
  }
  if (size) *size = static_cast<uint32_t>(s);
  return true;
}

char* ReadWholeFile(const QString& path, int32_t* size, bool addNul) {
  if (size) *size = 0;
  const int fd = OpenFileForReading(path);
  if (fd < 0) return nullptr;
  uint32_t fileSize = 0;
  // Sizes are signed 32-bit counts: 2 GiB and more cannot be held.
  if (!GetFileSize32(fd, &fileSize) || fileSize > 0x7FFFFFFEu) {
    CloseFileDescriptor(fd);
    return nullptr;
  }
  const int32_t n = static_cast<int32_t>(fileSize);
  char* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(n) + (addNul ? 1 : 0) + 1));
  if (!buffer) {
    CloseFileDescriptor(fd);
    return nullptr;
  }
  int32_t count = n;
  const bool ok = ReadFileFully(fd, buffer, &count) && count == n;
  CloseFileDescriptor(fd);
  if (!ok) {
    std::free(buffer);
    return nullptr;
  }
  if (addNul) buffer[n] = 0;
  if (size) *size = n;
  return buffer;
}

void FreeFileBuffer(char* buffer) { std::free(buffer); }

bool SameFileContents(const QString& path1, const QString& path2) {
  int32_t size1 = 0, size2 = 0;
  char* a = ReadWholeFile(path1, &size1, false);
  char* b = ReadWholeFile(path2, &size2, false);
  const bool same = a && b && size1 == size2 && std::memcmp(a, b, static_cast<size_t>(size1)) == 0;
  FreeFileBuffer(a);
  FreeFileBuffer(b);
  return same;
}

bool IsFileReadOnly(const QString& path) {
  bool writable = true;
  return GetOwnerWritable(path, &writable) && !writable;
}

void SetFileReadOnly(const QString& path, bool readOnly) {
  bool writable = true;
  if (!GetOwnerWritable(path, &writable) || writable == !readOnly) return;
  SetOwnerWritable(path, !readOnly);
}

bool GetSystemFileTime(FILETIME* time) {
  if (!time) return false;
  *time = CurrentFileTime();
  return true;
}

std::string FileTimeToText(const FILETIME& time) {
  return Int32BytesToHex(static_cast<int32_t>(time.dwLowDateTime)) +
         Int32BytesToHex(static_cast<int32_t>(time.dwHighDateTime));
}

bool ParseFileTimeText(FILETIME* time, const std::string& text) {
  if (!time) return false;
  *time = FILETIME{};
  if (text.size() < 16) return false;
  bool lowOk = false, highOk = false;
  const int32_t low = HexTextToInt32(text.substr(0, 8), &lowOk);
  const int32_t high = HexCTextToInt32(text.c_str() + 8, &highOk);
  if (!lowOk || !highOk) return false;
  time->dwLowDateTime = static_cast<uint32_t>(low);
  time->dwHighDateTime = static_cast<uint32_t>(high);
  return true;
}

bool GetFileWriteTime(const QString& path, FILETIME* time, bool* opened) {
  if (opened) *opened = false;
  if (!time) return false;
  *time = FILETIME{};
  const int fd = OpenFileForReading(path);
  if (fd < 0) return false;
  if (opened) *opened = true;
  const bool ok = FileDescriptorWriteTime(fd, time);
  if (!ok) *time = FILETIME{};
  CloseFileDescriptor(fd);
  return ok;
}

bool GetFileWriteTimeExclusive(const QString& path, FILETIME* time) {
  if (!time) return false;
  *time = FILETIME{};
  const int fd = OpenFileForReading(path);
  if (fd < 0) return false;
  const bool ok = TryLockExclusive(fd) && FileDescriptorWriteTime(fd, time);
  if (!ok) *time = FILETIME{};
  CloseFileDescriptor(fd);
  return ok;
}

QString MakeUniqueFolder(const QString& path) {
  // A folder to create: never one whose name merely differs in case.
  QString expanded = ExpandPathAsSpelled(path);
  while (expanded.size() > 1 && expanded.endsWith(u'/')) expanded.chop(1);
  if (expanded.isEmpty()) return {};
  const qsizetype slash = expanded.lastIndexOf(u'/');
  const QString folderPart = slash < 0 ? QString() : expanded.left(slash + 1);
  const QString lastName = expanded.mid(slash + 1);
  if (!folderPart.isEmpty() && !MakeFolderPath(folderPart)) return {};

  const uint32_t start = TickCount32();
  QString candidate = expanded;
  for (uint32_t attempt = 1;; ++attempt) {
    // A name taken by anything (folder, file or link) is passed over; a
    // folder made meanwhile by someone else is not taken as ours.
    if (!EntryExists(candidate)) {
      if (MakeNewFolder(candidate)) return candidate;
      if (!EntryExists(candidate)) return {};
    }
    if (attempt > 1000000 && TickCount32() - start > 5000) return {};
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    QString digits;
    for (int v : {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()})
      digits += QString::number(v);
    candidate = folderPart + lastName + digits + QString::number(attempt);
  }
}

bool LoadStringsUtf8(QStringList* list, const QString& path, bool strict) {
  if (!list) return true;
  if (path.isEmpty() || !IsFilePath(path)) {
    list->clear();
    return true;
  }
  int32_t size = 0;
  char* data = ReadWholeFile(path, &size, false);
  QString text;
  if (data && DecodeStrictUtf8(data, size, &text)) {
    FreeFileBuffer(data);
    *list = SplitLines(text);
    return true;
  }
  // Older files: the legacy code page of the settings.
  if (!data) {
    if (strict) list->clear();
    return false;
  }
  *list = SplitLines(DecodeLegacyText(data, static_cast<size_t>(size), LegacySchemesCodePage));
  FreeFileBuffer(data);
  return !strict;
}

bool LoadStringsUtf8Safe(QStringList& list, const QString& path) {
  QStringList temp;
  if (!LoadStringsUtf8(&temp, path, true)) return false;
  list = temp;
  return true;
}

bool FileOrMaskExists(const QString& pathOrMask) {
  if (pathOrMask.isEmpty()) return false;
  QString folder, name;
  SplitSearchPattern(pathOrMask, &folder, &name);
  bool found = false;
  ForEachDirEntry(folder, name, [&](const QString&, TDirEntryKind) { found = true; });
  return found;
}
