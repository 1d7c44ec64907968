#pragma once
// The installation's records work on files through the operation's copier
// interface: this gives them (and the operations) its file operations in the
// form they ask for.

#include "tools/uninstaller/operation_copier.h"

namespace uninstaller {

class TZpxCopyInterface;

class TZpxCopyFileOps : public TOperationCopier {
 public:
  explicit TZpxCopyFileOps(TZpxCopyInterface& copy);

  bool DeleteFile(const QString& path, bool deferred, bool throughCopier) override;
  bool EnsureFolderOf(const QString& path, bool throughCopier) override;
  std::unique_ptr<TCopierFileWriter> OpenFileWriter(const QString& path, uint64_t size,
                                                    bool throughCopier) override;
  void SetWanted(bool elevated, bool tempCopy, int32_t reason) override;
  bool RemoveEmptyTree(const QString& folder, bool deferred, bool throughCopier) override;
  QStringList DeferredDeletes() const override;
  QString UnsafeStartText() const override;
  // Only the work lost since this object was made.
  QStringList LostDeferredWork() const override;
  QString LostDeferredReason() const override;

 private:
  TZpxCopyInterface& copy_;
  // What the interface had lost before this operation began.
  qsizetype lostBefore_ = 0;
};

}  // namespace uninstaller
