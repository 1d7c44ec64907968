#include "tools/uninstaller/general_write.h"

#include "foundation/utf_codec.h"
#include "tools/common/link_safe_files.h"
#include "tools/uninstaller/folder_helpers.h"
#include "tools/uninstaller/text_helpers.h"

namespace uninstaller {

TGeneralWrite::~TGeneralWrite() {
  DetachTarget();
  DetachFeeder();
}

void TGeneralWrite::DetachTarget() {
  if (!target_) return;
  target_->feeder_ = nullptr;
  target_ = nullptr;
}

void TGeneralWrite::DetachFeeder() {
  if (!feeder_) return;
  feeder_->target_ = nullptr;
  feeder_ = nullptr;
}

void TGeneralWrite::SetTarget(TGeneralWrite* target) {
  DetachTarget();
  if (!target) return;
  target->DetachFeeder();
  target_ = target;
  target->feeder_ = this;
}

bool TGeneralWrite::WriteString(const QString& text) {
  if (text.isEmpty()) return WriteCheckedU32(0);
  uint32_t n = 0;
  char* utf8 = WideToUtf8AllocLen(UStrChars(text), &n);
  bool ok = Write(&n, 4) && Write(&n, 4);
  if (ok && n > 0) ok = Write(utf8, n);
  FreeUtf8Buffer(utf8);
  return ok;
}

bool TGeneralWrite::WriteBool(bool flag) {
  const uint8_t byte = flag ? 1 : 0;
  return Write(&byte, 1);
}

TFileWrite::~TFileWrite() { Close(); }

bool TFileWrite::Open(const QString& fileName, bool makeFolders) {
  Close();
  if (fileName.isEmpty()) return false;
  if (makeFolders) {
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const QString folder = slash > 0 ? fileName.left(slash) : QString();
    if (!folder.isEmpty() && !FolderExists(folder)) ForceFolder(folder);
  }
  failed_ = false;
  fullPath_.clear();
  bytes_.clear();
  if (fileName.startsWith(u'/')) {
    // The folders must be there and real ones now; the file itself is
    // replaced at Close.
    if (!FoldersWithoutLinks(fileName)) return false;
    fullPath_ = fileName;
    makeFolders_ = makeFolders;
    open_ = true;
    return true;
  }
  open_ = file_.Begin(fileName);
  return open_;
}

bool TFileWrite::Write(const void* data, uint32_t count) {
  if (!open_) return false;
  if (count == 0) return true;
  if (!fullPath_.isEmpty()) {
    if (!failed_) bytes_.append(static_cast<const char*>(data), static_cast<qsizetype>(count));
    return !failed_;
  }
  if (!file_.Write(data, count)) failed_ = true;
  return !failed_;
}

bool TFileWrite::Close() {
  if (!open_) return false;
  open_ = false;
  if (!fullPath_.isEmpty()) {
    const QString path = fullPath_;
    fullPath_.clear();
    const QByteArray bytes = std::move(bytes_);
    bytes_.clear();
    return !failed_ && ReplaceFileNoFollow(path, bytes, makeFolders_);
  }
  if (failed_) {
    file_.Abort();
    return false;
  }
  return file_.Commit();
}

bool TWriteCalcSize::Write(const void* data, uint32_t count) {
  if (Counting) Size.Add(count);
  return Target() ? Target()->Write(data, count) : true;
}

bool TBytesWrite::Write(const void* data, uint32_t count) {
  if (count > 0) Bytes.append(static_cast<const char*>(data), count);
  return true;
}

}  // namespace uninstaller
