#pragma once
// What the installation's records need of the copier interface: deleting a
// file (now or after the uninstaller has ended), making the folder of a
// file, and writing a whole file of an announced size, each either
// directly or through the copier program. The copier interface implements
// it through TZpxCopyFileOps; the records' tests use a recording fake.

#include <QString>

#include <cstdint>
#include <memory>

#include "tools/uninstaller/general_write.h"

namespace uninstaller {

// A file being written through the copier interface; Close commits it
// without file times.
class TCopierFileWriter : public TGeneralWrite {
 public:
  virtual bool Close() = 0;
};

class TCopierFileOps {
 public:
  virtual ~TCopierFileOps() = default;
  // `deferred`: carried out after the uninstaller has ended.
  virtual bool DeleteFile(const QString& path, bool deferred, bool throughCopier) = 0;
  virtual bool EnsureFolderOf(const QString& path, bool throughCopier) = 0;
  // A writer that takes exactly `size` bytes; null when the file cannot be
  // opened.
  virtual std::unique_ptr<TCopierFileWriter> OpenFileWriter(const QString& path, uint64_t size,
                                                            bool throughCopier) = 0;
};

// Writes what `write` produces to `fileName`: measured first, then through
// the copier interface (folder made, file opened with the measured size,
// written, closed); true only when every step succeeded.
template <class TWriteFn>
bool WriteThroughCopier(TCopierFileOps& copier, const QString& fileName, TWriteFn write) {
  TWriteCalcSize size;
  if (!write(size)) return false;
  if (!copier.EnsureFolderOf(fileName, true)) return false;
  std::unique_ptr<TCopierFileWriter> file = copier.OpenFileWriter(fileName, size.Size.Value(), true);
  if (!file) return false;
  const bool written = write(*file);
  const bool closed = file->Close();
  return written && closed;
}

// Writes what `write` produces to a new local file (missing folders made);
// the old file is replaced only when everything was written.
template <class TWriteFn>
bool WriteLocalFile(const QString& fileName, TWriteFn write) {
  TFileWrite file;
  if (!file.Open(fileName, true)) return false;
  const bool written = write(file);
  const bool closed = file.Close();
  return written && closed;
}

}  // namespace uninstaller
