#include "tools/uninstaller/zpx_copy_file_ops.h"

#include "tools/common/two_dwords_size.h"
#include "tools/uninstaller/file_write_handler.h"
#include "tools/uninstaller/zpx_copy_interface.h"

namespace uninstaller {

namespace {

// A target opened by the copier interface, written and committed by its
// write handler (without file times).
class THandlerWriter : public TCopierFileWriter {
 public:
  bool Write(const void* data, uint32_t count) override { return Handler.Write(data, count); }
  bool Close() override { return Handler.Close(); }

  TFileWriteHandler Handler;
};

}  // namespace

TZpxCopyFileOps::TZpxCopyFileOps(TZpxCopyInterface& copy) : copy_(copy), lostBefore_(copy.LostDeferred.size()) {}

bool TZpxCopyFileOps::DeleteFile(const QString& path, bool deferred, bool throughCopier) {
  return copy_.DeleteFile(throughCopier, path, deferred);
}

bool TZpxCopyFileOps::EnsureFolderOf(const QString& path, bool throughCopier) {
  return copy_.EnsureFolderOf(throughCopier, path);
}

std::unique_ptr<TCopierFileWriter> TZpxCopyFileOps::OpenFileWriter(const QString& path, uint64_t size,
                                                                   bool throughCopier) {
  auto writer = std::make_unique<THandlerWriter>();
  if (!copy_.OpenFileWriter(throughCopier, &writer->Handler, path, TTwoDWordsSize::From(size)))
    return nullptr;
  return writer;
}

void TZpxCopyFileOps::SetWanted(bool elevated, bool tempCopy, int32_t reason) {
  copy_.WantElevated = elevated;
  copy_.WantTempCopy = tempCopy;
  copy_.StartReason = reason;
}

bool TZpxCopyFileOps::RemoveEmptyTree(const QString& folder, bool deferred, bool throughCopier) {
  return copy_.RemoveEmptyTree(throughCopier, folder, deferred);
}

QStringList TZpxCopyFileOps::DeferredDeletes() const {
  return copy_.DeferredDeletes ? *copy_.DeferredDeletes : QStringList();
}

QString TZpxCopyFileOps::UnsafeStartText() const { return copy_.UnsafeStartText; }

QStringList TZpxCopyFileOps::LostDeferredWork() const { return copy_.LostDeferred.mid(lostBefore_); }

QString TZpxCopyFileOps::LostDeferredReason() const { return copy_.LostDeferredTexts.value(lostBefore_); }

}  // namespace uninstaller
