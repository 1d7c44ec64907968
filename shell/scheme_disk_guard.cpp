#include "shell/scheme_disk_guard.h"

#include <QFileInfo>

#include "platform/native_file_names.h"
#include "platform/shared_block_file.h"

namespace {
// The block only has to be held; one byte is the least a block can be.
constexpr uint32_t kSchemeMarkBlockSize = 1;
}  // namespace

TSchemeDiskGuard::TSchemeDiskGuard() : mark_(std::make_unique<TSharedBlockFile>()) {}

TSchemeDiskGuard::~TSchemeDiskGuard() = default;

bool TSchemeDiskGuard::WouldOverwriteChange(const QString& path) const {
  if (!stamp_.Names(path)) return false;
  const TFileChange change = stamp_.Compare();
  return change == TFileChange::Changed || change == TFileChange::Replaced;
}

QString TSchemeDiskGuard::MarkName(const QString& path) {
  if (path.isEmpty()) return QString();
  QString key = CanonicalPath(path);
  if (key.isEmpty()) key = AbsolutePathOf(path);
  return QStringLiteral("ZpxUnsavedScheme$") + key;
}

void TSchemeDiskGuard::FollowModified(bool modified, const QString& path) {
  const bool wanted = modified && !path.isEmpty();
  if (wanted ? mark_->IsOpen() && path == markPath_ : !mark_->IsOpen()) return;
  mark_->Close();
  markPath_.clear();
  if (!wanted) return;
  // Without a run-time folder there is no mark; the stamp still guards.
  if (mark_->Open(MarkName(path), kSchemeMarkBlockSize) != TSharedBlockFile::TOpenResult::Failed)
    markPath_ = path;
}

bool TSchemeDiskGuard::HoldsMark() const { return mark_->IsOpen(); }

bool TSchemeDiskGuard::ModifiedElsewhere(const QString& path) {
  const QString name = MarkName(path);
  return !name.isEmpty() && TSharedBlockFile::InUse(name);
}
