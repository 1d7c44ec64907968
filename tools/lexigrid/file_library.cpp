/*
 * Writes and reads a container file of keyed items with a directory at its end. Writing runs
 * Create, then BeginItem, the item's bytes and EndItem for each item, then Commit; reading runs
 * Open, then SeekItem and ReadBytes. Handle and its file position are shared by all of these, so
 * an item's offset and size are simply the positions at its two ends. While writing, Handle is the
 * descriptor of temp_, and Close tells the two modes apart by comparing them.
 */
#include "tools/lexigrid/file_library.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "tools/lexigrid/file_chunks.h"

namespace lexigrid {

namespace {

constexpr uint8_t kEntryFollows = 1;
constexpr uint8_t kDirectoryEnd = 0;

}  // namespace

TFileLibrary::~TFileLibrary() { Close(); }

bool TFileLibrary::Create(const QString& fileName, const char* signature) {
  Close();
  if (fileName.isEmpty()) return false;
  // A link is followed: the file it leads to is replaced.
  QString target = fileName;
  if (TNativeFileInfo(fileName).isSymLink()) {
    const QString resolved = CanonicalPath(fileName);
    // Used when the link cannot be resolved to a canonical path.
    target = resolved.isEmpty() ? QFileInfo(fileName).symLinkTarget() : resolved;
  }
  // Checked up front because a rename needs write permission on the folder, not on the file it
  // replaces, and so would not respect a read-only target.
  if (IsFolderPath(target) || IsReadOnlyTarget(target)) return false;
  if (!temp_.Create(target)) return false;
  Handle = temp_.Fd();
  target_ = target;
  const int32_t n = signature ? static_cast<int32_t>(std::strlen(signature)) : 0;
  return n == 0 || WriteExact(Handle, signature, n);
}

bool TFileLibrary::Open(const QString& fileName, const char* signature) {
  FreeItems();
  Close();
  if (fileName.isEmpty()) return false;
  Handle = OpenFileForReading(fileName);
  if (Handle < 0) return false;
  const int32_t n = signature ? static_cast<int32_t>(std::strlen(signature)) : 0;
  if (n > 0) {
    std::vector<char> read(static_cast<size_t>(n));
    // After a false return from here on, Handle stays open until Close or the destructor.
    if (!ReadBytes(read.data(), n) || std::memcmp(read.data(), signature, static_cast<size_t>(n)) != 0) return false;
  }
  return ReadDirectory();
}

bool TFileLibrary::ReadDirectory() {
  FreeItems();
  long long size = 0;
  if (!FileDescriptorSize(Handle, &size) || size < 8) return false;
  // The last 8 bytes tell where the directory starts. With a 4-byte signature and one 10-byte item
  // it starts at 14; a 21-byte entry and the end byte bring the pointer to 36 in a file of 44
  // bytes.
  if (!Seek(TwoDwordsSize::From(static_cast<uint64_t>(size - 8)))) return false;
  uint32_t words[2];
  if (!ReadBytes(words, 8)) return false;
  if (!Seek(TwoDwordsSize{words[0], words[1]})) return false;
  for (;;) {
    uint8_t marker = 0;
    if (!ReadBytes(&marker, 1)) return false;
    if (marker != kEntryFollows) return true;
    uint32_t entry[5];
    if (!ReadBytes(entry, sizeof entry)) return false;
    Items.push_back({entry[0], {entry[1], entry[2]}, {entry[3], entry[4]}});
  }
}

void TFileLibrary::Close() {
  if (Handle >= 0 && Handle == temp_.Fd()) {
    // Never committed: the target keeps its old content.
    temp_.Drop();
  } else if (Handle >= 0) {
    ::close(Handle);
  }
  Handle = -1;
  Writing = false;
  target_.clear();
}

bool TFileLibrary::BeginItem(uint32_t key) {
  if (Handle < 0) return false;
  Items.push_back({key, {}, {}});
  Writing = true;
  return Tell(&Items.back().Offset);
}

bool TFileLibrary::EndItem() {
  if (Handle < 0 || Items.empty() || !Writing) return false;
  TwoDwordsSize position;
  if (!Tell(&position)) return false;
  TFileLibraryItem& item = Items.back();
  // Positions are unsigned, so without this test a position moved back before the item would wrap
  // to a huge size.
  if (position.Value() < item.Offset.Value()) return false;
  item.Size = TwoDwordsSize::From(position.Value() - item.Offset.Value());
  return true;
}

bool TFileLibrary::Commit() {
  if (Handle < 0) return false;
  TwoDwordsSize directory;
  bool ok = Tell(&directory);
  for (size_t i = Items.size(); ok && i-- > 0;) {
    const TFileLibraryItem& item = Items[i];
    // Marker and five words are packed into one byte array, which avoids the padding a struct
    // would get and matches what ReadDirectory reads.
    uint8_t entry[21];
    entry[0] = kEntryFollows;
    const uint32_t words[5] = {item.Key, item.Offset.High, item.Offset.Low, item.Size.High, item.Size.Low};
    std::memcpy(entry + 1, words, sizeof words);
    ok = WriteExact(Handle, entry, sizeof entry);
  }
  if (ok) {
    const uint8_t end = kDirectoryEnd;
    const uint32_t words[2] = {directory.High, directory.Low};
    ok = WriteExact(Handle, &end, 1) && WriteExact(Handle, words, sizeof words);
  }
  if (Handle == temp_.Fd()) {
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    ok = ok && ::fsync(Handle) == 0;
    // The replaced file's permissions stay with the document.
    struct stat old {};
    if (ok && ::fstatat(temp_.FolderFd(), temp_.TargetName().constData(), &old, 0) == 0)
      ::fchmod(Handle, old.st_mode & 07777);
    if (ok) {
      // Cleared first so that the Close below does not take the file for an uncommitted one and
      // drop it.
      Handle = -1;
      ok = temp_.PlaceOverTarget();
    }
  }
  Close();
  return ok;
}

const TFileLibraryItem* TFileLibrary::FindItem(uint32_t key) const {
  // Searched from the end: of several items with the same key, the one nearest the end of Items is
  // found. The pointer is valid only until Items changes.
  for (size_t i = Items.size(); i-- > 0;)
    if (Items[i].Key == key) return &Items[i];
  return nullptr;
}

const TFileLibraryItem* TFileLibrary::SeekItem(uint32_t key, bool* missing) {
  const TFileLibraryItem* item = FindItem(key);
  if (missing) *missing = item == nullptr;
  if (!item) return nullptr;
  return Seek(item->Offset) ? item : nullptr;
}

bool TFileLibrary::Tell(TwoDwordsSize* position) const {
  if (Handle < 0) return false;
  const off_t at = ::lseek(Handle, 0, SEEK_CUR);
  if (at < 0) return false;
  *position = TwoDwordsSize::From(static_cast<uint64_t>(at));
  return true;
}

bool TFileLibrary::Seek(TwoDwordsSize position) {
  // Larger values would turn negative as a file offset.
  if (Handle < 0 || position.Value() > static_cast<uint64_t>(INT64_MAX)) return false;
  const auto wanted = static_cast<off_t>(position.Value());
  return ::lseek(Handle, wanted, SEEK_SET) == wanted;
}

bool TFileLibrary::WriteBytes(const void* data, int32_t n) { return WriteExact(Handle, data, n); }

bool TFileLibrary::ReadBytes(void* buffer, int32_t n) {
  int32_t count = n;
  // A read that meets the end of the file still reports true, so the count has to be compared as
  // well.
  return ReadFileChunked(Handle, buffer, &count) && count == n;
}

}  // namespace lexigrid
