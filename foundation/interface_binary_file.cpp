// The translation file on disk. Every operation opens the file, does its work
// and closes it before returning.

#include <QFile>
#include <QFileInfo>

#include "foundation/file_io.h"
#include "foundation/local_mem_io.h"
#include "foundation/utf_codec.h"
#include "foundation/interface_binary_file.h"
#include "platform/file_system.h"

namespace {

// The name with its extension replaced by ".bak" ("zpx.bin" -> "zpx.bak").
QString BackupName(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > slash ? path.left(dot) : path;
  return stem + QStringLiteral(".bak");
}

bool IsFile(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && !info.isDir();
}

void SetResult(TInterfaceGroups& groups, int32_t code, const QString& path) {
  groups.ResultCode = code;
  groups.ResultName = code ? UnicodeStrToUtf8(path) : std::string();
}

}  // namespace

bool WriteInterfaceBinaryFile(TInterfaceGroups& groups, const QString& path) {
  SetResult(groups, 0, path);
  // The previous file survives as ".bak" (one older ".bak" is lost). It is
  // copied rather than moved, and the new file is written beside its final
  // name and renamed over it only when every byte was written: a failed
  // write leaves the previous file in place.
  // A file whose own name ends in ".bak" is its own backup name: deleting
  // "the older backup" would delete the file itself, so it gets none.
  if (IsFile(path) && BackupName(path) != path) {
    const QString backup = BackupName(path);
    RemoveFileEntry(backup);
    QFile::copy(path, backup);
  }
  // The table goes to memory first: a table that cannot be written whole
  // never reaches the disk.
  TLocalMemIO memory;
  memory.CreateAdaptive(0x10000, 0, 0);
  TFileIO file;
  const bool ok = WriteInterfaceBinary(groups, &memory) &&
                  file.Open(path, TFileIO::ModeCreate) &&
                  file.Write(memory.Buffer(), memory.GetPosition()) && file.Commit();
  file.Close();  // after a failure: drops the new file, the old one stays
  if (!ok || !IsFile(path)) {
    SetResult(groups, 6, path);
    return false;
  }
  return true;
}

bool ReadInterfaceBinaryFile(TInterfaceGroups& groups, const QString& path,
                             TInterfaceParamTable* params, bool markNew) {
  SetResult(groups, 0, path);
  if (path.isEmpty() || !IsFile(path)) {
    SetResult(groups, 1, path);
    return false;
  }
  TFileIO file;
  if (!file.Open(path, TFileIO::ModeRead) || !ReadInterfaceBinary(groups, &file, params, 0, markNew)) {
    SetResult(groups, 2, path);
    return false;
  }
  return true;
}

TInterfaceGroup* LoadInterfaceGroup(TInterfaceGroups& groups, const QString& path,
                                    const char* groupName, int32_t mode) {
  if (path.isEmpty() || !IsFile(path)) return nullptr;
  TFileIO file;
  if (!file.Open(path, TFileIO::ModeRead)) return nullptr;
  return ReadInterfaceBinaryGroup(groups, &file, groupName, mode);
}

TInterfaceObject* LoadInterfaceGroupObject(TInterfaceGroups& groups, const QString& path,
                                           const char* groupName, int32_t mode,
                                           TInterfaceGroup** group, const char* objectName) {
  groups.Clear();
  if (group) *group = nullptr;
  if (path.isEmpty() || !IsFile(path)) return nullptr;
  TFileIO file;
  if (!file.Open(path, TFileIO::ModeRead)) return nullptr;
  return ReadInterfaceBinaryObject(groups, &file, groupName, mode, group, objectName);
}
