#pragma once
// The installation's records work on files through the operation's copier
// interface: this gives them its file operations in the form they ask for.

#include "tools/uninstaller/copier_file_ops.h"

namespace uninstaller {

class TZpxCopyInterface;

class TZpxCopyFileOps : public TCopierFileOps {
 public:
  explicit TZpxCopyFileOps(TZpxCopyInterface& copy) : copy_(copy) {}

  bool DeleteFile(const QString& path, bool deferred, bool throughCopier) override;
  bool EnsureFolderOf(const QString& path, bool throughCopier) override;
  std::unique_ptr<TCopierFileWriter> OpenFileWriter(const QString& path, uint64_t size,
                                                    bool throughCopier) override;

 private:
  TZpxCopyInterface& copy_;
};

}  // namespace uninstaller
