#pragma once
// What an operation asks of its copier interface beyond the records' file
// operations: how the copier program is to run, removing emptied folder
// trees (now or after the uninstaller has ended), and the files whose
// deletion waits for that end. The copier interface gives it through
// TZpxCopyFileOps; the operation's tests use a recording stand-in.

#include <QString>
#include <QStringList>

#include <cstdint>

#include "tools/uninstaller/copier_file_ops.h"

namespace uninstaller {

class TOperationCopier : public TCopierFileOps {
 public:
  // Elevated or not, from a temporary copy or not; `reason` is what the
  // elevation warning would name.
  virtual void SetWanted(bool elevated, bool tempCopy, int32_t reason) = 0;
  virtual bool RemoveEmptyTree(const QString& folder, bool deferred, bool throughCopier) = 0;
  // Upper-cased full paths; empty while none was deferred.
  virtual QStringList DeferredDeletes() const = 0;
  // Why a copier could not be started safely; empty when none failed so.
  virtual QString UnsafeStartText() const { return QString(); }
  // The files and folders whose deletion was to wait for the uninstaller's
  // end but that no copier took, and why; empty when none was lost.
  virtual QStringList LostDeferredWork() const { return QStringList(); }
  virtual QString LostDeferredReason() const { return QString(); }
};

}  // namespace uninstaller
