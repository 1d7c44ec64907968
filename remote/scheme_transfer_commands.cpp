// The commands that move whole schemes between the program and its
// controlling program: load a scheme file (10), save under a name (24),
// load from a section the controller filled (57), hand the scheme text over
// in memory or in a temporary file (64), save (72, 78, 83) and load (73,
// 79) the scheme transfer stream through files or shared areas, and let the
// last area go (77).

#include <QFileInfo>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "foundation/debug_log.h"
#include "platform/handle_io.h"
#include "remote/remote_call.h"
#include "remote/remote_command_codes.h"
#include "remote/remote_command_host.h"
#include "remote/remote_link.h"
#include "scheme_files/scheme_transfer_stream.h"
#include "platform/native_file_names.h"

namespace {

QString TransferText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void TransferLog(const QString& line) {
  if (LogLevel.load() != 0) DebugLogWriteStr(line, true);
}

// Attempts at a free temporary name.
constexpr int32_t kTransferTempAttempts = 10000;

// Creates a new temporary file "zpxtmp<ticks>_<attempt>.zpx" in `folder`
// (never one that exists: O_EXCL); -1 when all attempts were taken.
int CreateTransferTempFile(const QString& folder, uint32_t ticks, QString& name) {
  QString base = folder;
  while (base.endsWith(u'/') && base.size() > 1) base.chop(1);
  for (int32_t attempt = 0; attempt < kTransferTempAttempts; ++attempt) {
    name = base + QStringLiteral("/zpxtmp%1_%2.zpx").arg(ticks).arg(attempt);
    const int fd = ::open(NativeFileName(name).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  name.clear();
  return -1;
}

// `size` bytes of the section `fd` (which it closes); false when the
// section is smaller or cannot be mapped.
bool ReadHandedSection(int fd, int32_t size, QByteArray& bytes) {
  bool ok = false;
  struct stat st {};
  if (size > 0 && ::fstat(fd, &st) == 0 && st.st_size >= size) {
    void* view = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
    if (view != MAP_FAILED) {
      bytes = QByteArray(static_cast<const char*>(view), size);
      ::munmap(view, static_cast<size_t>(size));
      ok = true;
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

void TRemoteCommands::LoadFile(TCall& call, int32_t, int32_t lParam) {
  host_.SaveIfSilent();
  std::string name;
  if (!call.ReadText(name)) return;
  TransferLog(QStringLiteral("ДУ: загрузка системы"));
  TransferLog(QStringLiteral("Файл: \"%1\",").arg(TransferText(name)));
  // LParam 0: a modified scheme is dropped without a question.
  if (lParam == 0 && host_.Root() && host_.Modified()) host_.SetModified(false);
  const bool loaded = host_.LoadFile(TransferText(name));
  TransferLog(loaded ? QStringLiteral("Схема загружена") : QStringLiteral("Ошибки загрузки"));
  call.Ready();
  call.ReplyInt32(loaded ? 1 : 0);
}

void TRemoteCommands::SaveFile(TCall& call, int32_t, int32_t) {
  std::string text;
  if (!call.ReadText(text)) return;
  QString name = TransferText(text);
  if (name.isEmpty() && !host_.LoadedFromMemory()) name = host_.FileName();
  const bool saved = host_.Root() && host_.SaveAs(name);
  call.Ready();
  call.ReplyInt32(saved ? 1 : 0);
}

void TRemoteCommands::LoadSection(TCall& call, int32_t, int32_t lParam) {
  // The section comes with the command's message (a descriptor handed
  // over the channel); it is this program's from now on.
  const int section = link_.TakeHandedSection();
  uint32_t handle = 0;
  int32_t size = 0;
  // Only bit 0 has a meaning: anything else is a broken link.
  if ((lParam & ~1) != 0) call.Fail();
  if (!call.ReadUInt32(handle) || !call.ReadInt32(size) || handle == 0 || size <= 0 ||
      section < 0) {
    if (section >= 0) ::close(section);
    call.Ready();
    call.ReplyInt32(0);
    return;
  }
  QByteArray bytes;
  bool loaded = false;
  if (ReadHandedSection(section, size, bytes)) {
    if ((lParam & 1) == 0 && host_.Root() && host_.Modified()) host_.SetModified(false);
    loaded = host_.LoadFromMemory(bytes);
  }
  call.Ready();
  call.ReplyInt32(loaded ? 1 : 0);
}

void TRemoteCommands::SchemeText(TCall& call, int32_t, int32_t lParam) {
  QByteArray text;
  if (lParam == 1) {
    const bool ok = host_.Root() && host_.SchemeText(text);
    call.Ready();
    call.ReplyBool(ok);
    if (ok) call.ReplyText(text.toStdString());
    return;
  }
  if (lParam != 2 || !host_.Root()) {
    call.Ready();
    call.ReplyBool(false);
    return;
  }
  QString name;
  const int fd = CreateTransferTempFile(TempFolder, Ticks ? Ticks() : 0, name);
  bool ok = fd >= 0 && host_.SchemeText(text) &&
            WriteFdAll(fd, text.constData(), static_cast<size_t>(text.size()), -1);
  if (fd >= 0) {
    if (::close(fd) != 0) ok = false;
    if (!ok) ::unlink(NativeFileName(name).constData());
  }
  call.Ready();
  call.ReplyBool(ok);
  if (ok) call.ReplyText(name.toStdString());
}

void TRemoteCommands::SaveSpecial(TCall& call, int32_t code, int32_t) {
  std::string text;
  int32_t flags = 0;
  if (!call.ReadText(text) || !call.ReadInt32(flags)) return;
  QString request = code == rcSaveSpecialToNewArea ? QString() : TransferText(text);
  TransferLog(QStringLiteral("ДУ: сохранение системы в спецформате"));
  TransferLog(QStringLiteral("Name: \"%1\", extended: %2, flags: %3")
                  .arg(request)
                  .arg(code == rcSaveSpecial ? 0 : 1)
                  .arg(flags));
  int32_t written = 0;
  bool saved = false;
  if (TMacroBlock* root = host_.Root()) {
    if (code == rcSaveSpecialToNewArea || (flags & 1) != 0) {
      saved = (flags & 2) != 0 ? SaveSchemeStreamToSharedMem(root, request, true, &written)
                               : SaveSchemeStreamToSharedMemExact(root, request, true, &written);
    } else {
      saved = SaveSchemeStreamToFile(root, request, true, &written);
    }
    if (saved) TransferLog(QStringLiteral("Схема сохранена"));
  }
  if (!saved) written = 0;
  call.Ready();
  call.ReplyInt32(saved ? 1 : 0);
  if (code == rcSaveSpecialCounted || code == rcSaveSpecialToNewArea)
    call.ReplyUInt32(static_cast<uint32_t>(written));
  if (code == rcSaveSpecialToNewArea) call.ReplyText(saved ? request.toStdString() : std::string());
}

void TRemoteCommands::LoadSpecial(TCall& call, int32_t code, int32_t) {
  std::string text;
  int32_t flags = 0;
  int32_t size = 0;
  if (!call.ReadText(text) || !call.ReadInt32(flags)) return;
  if (code == rcLoadSpecialSized && !call.ReadInt32(size)) return;
  const QString name = TransferText(text);
  TransferLog(QStringLiteral("ДУ: загрузка системы в спецформате"));
  TransferLog(QStringLiteral("Имя: \"%1\", расширенный: %2, флаги: %3, размер: %4")
                  .arg(name)
                  .arg(code == rcLoadSpecialSized ? 1 : 0)
                  .arg(flags)
                  .arg(size));
  // The source is checked before the scheme is replaced: a load that
  // cannot start keeps the scheme, and its modified mark, as they were.
  bool loaded = false;
  if ((flags & 1) != 0) {
    if (size > 0 && SchemeStreamAreaOpens(name, static_cast<uint32_t>(size))) {
      loaded = host_.LoadWith([&](TMacroBlock* root) {
        return LoadSchemeStreamFromSharedMem(root, name, static_cast<uint32_t>(size));
      });
    }
  } else if (!name.isEmpty() && IsRegularFilePath(name)) {
    loaded = host_.LoadWith(
        [&](TMacroBlock* root) { return LoadSchemeStreamFromFile(root, name); });
  }
  TransferLog(loaded ? QStringLiteral("Схема загружена") : QStringLiteral("Ошибки загрузки"));
  call.Ready();
  call.ReplyInt32(loaded ? 1 : 0);
}

void TRemoteCommands::ReleaseSection(TCall&, int32_t, int32_t) { CloseTransferArea(); }
