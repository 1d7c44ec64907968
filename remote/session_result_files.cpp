#include "remote/session_result_files.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"


#include <chrono>

void TSessionResultFiles::Reset(int32_t maxResults) {
  entries_.clear();
  // The table grows as files come, so a huge number costs nothing.
  capacity_ = maxResults > 0 ? maxResults : 0;
}

uint64_t TSessionResultFiles::Stamp() const {
  if (Now) return Now();
  return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count());
}

void TSessionResultFiles::RegisterResultFile(const QString& name) {
  if (capacity_ <= 0) return;
  const QString key = FileNameInUpperCase(name);
  for (TSessionTempFile& entry : entries_)
    if (entry.InUse && entry.Key == key) {
      entry.Time = Stamp();
      return;
    }
  TSessionTempFile& entry = TakeResultSlot();
  entry.InUse = true;
  entry.Name = name;
  entry.Key = key;
  entry.Time = Stamp();
}

TSessionResultFiles::TSessionTempFile& TSessionResultFiles::TakeResultSlot() {
  for (TSessionTempFile& entry : entries_)
    if (!entry.InUse) return entry;
  if (int32_t(entries_.size()) < capacity_) return entries_.emplace_back();
  // The oldest; among equal times the one further back.
  TSessionTempFile* oldest = nullptr;
  for (TSessionTempFile& entry : entries_)
    if (!oldest || entry.Time <= oldest->Time) oldest = &entry;
  RemoveFileEntry(oldest->Name);
  *oldest = TSessionTempFile();
  return *oldest;
}

void TSessionResultFiles::DeleteAll() {
  for (TSessionTempFile& entry : entries_)
    if (entry.InUse) RemoveFileEntry(entry.Name);
  entries_.clear();
}

int32_t TSessionResultFiles::Count() const {
  int32_t count = 0;
  for (const TSessionTempFile& entry : entries_) count += entry.InUse ? 1 : 0;
  return count;
}

bool TSessionResultFiles::Contains(const QString& name) const {
  const QString key = FileNameInUpperCase(name);
  for (const TSessionTempFile& entry : entries_)
    if (entry.InUse && entry.Key == key) return true;
  return false;
}

bool WriteSessionTextFile(const QString& fileName, const QStringList& lines) {
  QByteArray bytes;
  bool bom = false;
  for (const QString& line : lines) {
    if (!bom && !line.isEmpty()) {
      bytes.prepend("\xEF\xBB\xBF");
      bom = true;
    }
    bytes += line.toUtf8();
    bytes += "\r\n";
  }
  // Never written in place: a reader sees the old file or the whole new
  // one, and a link planted at the name is replaced, never written through.
  return ReplaceWholeFile(fileName, bytes);
}
