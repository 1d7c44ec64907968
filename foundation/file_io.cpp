/*
 * Keeps one buffer per stream, which holds either bytes read ahead or bytes waiting to be written.
 * The first Read or Write after Open picks the direction, and a later change of direction flushes
 * or drops what the other left. Between calls the unread or free part of the buffer is lent out as
 * a window of raw pointers, and a guard at the start of a public call takes it back. Commit ends
 * the stream with flush, sync and rename, then resets the state for another Open. The handle input
 * at the end works unbuffered on a borrowed descriptor.
 */
#include "foundation/file_io.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/progress_hooks.h"
#include "foundation/stream_field_copy.h"
#include "foundation/shell_services.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "platform/readable_file.h"

namespace {

constexpr int32_t kBufferSize = 256 * 1024;
// The stream interface counts in int32_t, so 2,147,483,647 is the furthest a write may reach.
// Positions are held as int64_t, so position_ + count can be compared with this limit without
// overflowing.
constexpr int64_t kMaxFileStream = std::numeric_limits<int32_t>::max();

// Repeats short reads until count bytes came, the file ended or an error occurred, and gives the
// bytes that arrived before that. The offset is passed with each call, so the descriptor's own
// offset plays no part and Seek needs no system call.
int64_t PRead(int fd, char* dest, int64_t count, int64_t offset) {
  int64_t done = 0;
  while (done < count) {
    const ssize_t r = ::pread(fd, dest + done, size_t(count - done), off_t(offset + done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += r;
  }
  return done;
}

bool PWrite(int fd, const char* src, int64_t count, int64_t offset) {
  int64_t done = 0;
  while (done < count) {
    const ssize_t r = ::pwrite(fd, src + done, size_t(count - done), off_t(offset + done));
    if (r < 0 && errno == EINTR) continue;
    // A result of 0 counts as a failure too; retrying it could loop forever.
    if (r <= 0) return false;
    done += r;
  }
  return true;
}

}  // namespace

// Every call of the stream works on its state with the window folded in;
// calls made inside a call leave the window alone.
struct TFileIO::TWindowGuard {
  explicit TWindowGuard(TFileIO* io) : io_(io) {
    // Only the outermost guard acts. When Seek calls Flush the depth goes from 1 to 2 and back,
    // and the window stays shut until Seek returns; reopening it earlier would hand out pointers
    // that the following DropBuffer makes stale.
    if (io_->callDepth_++ == 0) io_->CloseWindow();
  }
  ~TWindowGuard() {
    if (--io_->callDepth_ == 0) io_->OpenWindow();
  }
  TWindowGuard(const TWindowGuard&) = delete;
  TWindowGuard& operator=(const TWindowGuard&) = delete;
  TFileIO* io_;
};

void TFileIO::CloseWindow() {
  if (fastWrite_) {
    // Writing: the bytes put through the window join the buffered ones.
    const int32_t added = int32_t(fastWrite_ - (buffer_.get() + bufferLength_));
    // While writing, position_ equals bufferStart_ + bufferLength_, so both grow by the same
    // amount. With 100 bytes buffered and fastWrite_ now at buffer offset 112, added is 12.
    bufferLength_ += added;
    position_ += added;
    if (position_ > size_) size_ = position_;
  } else if (fastRead_) {
    position_ = bufferStart_ + (fastRead_ - buffer_.get());
  }
  fastWrite_ = fastWriteEnd_ = nullptr;
  fastRead_ = fastReadEnd_ = nullptr;
}

void TFileIO::OpenWindow() {
  fastWrite_ = fastWriteEnd_ = nullptr;
  fastRead_ = fastReadEnd_ = nullptr;
  if (fd_ < 0 || !buffer_) return;
  // Writing is set only after Write has checked writable_, so a stream opened for reading never
  // offers a write window. After a failed write there is none either, which sends later writes to
  // Write to be refused.
  if (use_ == BufferUse::Writing && !writeFailed_) {
    // The room left in the buffer, short of the largest stream.
    const int64_t room = std::min<int64_t>(kBufferSize - bufferLength_, kMaxFileStream - position_);
    if (room > 0) {
      fastWrite_ = buffer_.get() + bufferLength_;
      fastWriteEnd_ = fastWrite_ + room;
    }
  } else if (use_ == BufferUse::Reading) {
    // The window ends where the buffer or the stream's size does.
    const int64_t at = position_ - bufferStart_;
    // Offsets here count from the start of the buffer. Buffered bytes beyond size_, from a file
    // that grew, stay outside the window, so they go through ReadBytes or Read instead.
    int64_t end = std::min<int64_t>(bufferLength_, std::min(size_, kMaxFileStream) - bufferStart_);
    if (progress_) end = std::min(end, QuietReadEnd() - bufferStart_);
    if (at >= 0 && end > at) {
      fastRead_ = buffer_.get() + at;
      fastReadEnd_ = buffer_.get() + end;
    }
  }
}

TFileIO::TFileIO() = default;

TFileIO::TFileIO(const QString& name, uint32_t mode, bool progress) { Open(name, mode, progress); }

TFileIO::~TFileIO() { TFileIO::Close(); }

bool TFileIO::Open(const QString& name, uint32_t mode, bool progress) {
  Close();
  TWindowGuard guard(this);
  name_ = name;
  const std::string path = NativeFileName(name).toStdString();
  if (path.empty()) return false;

  int fd = -1;
  if ((mode & ModeCreate) == ModeCreate) {
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && (st.st_uid == geteuid() || st.st_uid == 0)) {
      // Replace the file this user's link points to, not the link.
      if (char* real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
      }
    }
    // The entry itself: a link left here is replaced, never followed.
    const bool exists = ::lstat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return false;
    // A rename asks for rights on the folder, not on the file it replaces, so a cleared owner
    // write bit has to be honoured here or a read-only file would be overwritten.
    if (exists && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) return false;
    if (!exists || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) {
      auto save = std::make_unique<TSaveTempFile>();
      if (save->Create(FileNameFromNative(target.c_str()))) {
        fd = save->Fd();
        // The rename puts a new file under the old name, so the old permission bits are copied
        // first; otherwise the saved file would keep those of the temporary one.
        if (exists && S_ISREG(st.st_mode)) (void)::fchmod(fd, st.st_mode & 07777);
        save_ = std::move(save);
      } else if (errno == ELOOP) {
        return false;  // the folder is another user's link
      }
    }
    // Devices, pipes and folders that refuse new names: write in place.
    if (fd < 0) fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  } else {
    const uint32_t access = mode & 3;
    // Low bits of 3 match neither write mode and so open for reading only, like 0.
    if (access != ModeWrite && access != ModeReadWrite) {
      // A named file is read only when it is a regular file: the open
      // never waits on a pipe.
      fd = OpenReadableFile(name).Fd;
    } else {
      const int flags = access == ModeWrite ? O_WRONLY : O_RDWR;
      fd = ::open(path.c_str(), flags | O_CLOEXEC);
      struct stat st {};
      if (fd >= 0 && (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))) {
        ::close(fd);
        fd = -1;
      }
    }
  }
  if (fd < 0) return false;

  fd_ = fd;
  writable_ = (mode & ModeCreate) == ModeCreate || (mode & 3) == ModeWrite ||
              (mode & 3) == ModeReadWrite;
  struct stat st {};
  size_ = ::fstat(fd, &st) == 0 ? int64_t(st.st_size) : 0;
  buffer_.reset(new char[kBufferSize]);
  if (progress) {
    progress_ = 1;
    // GetSize answers 0 while fd_ is unset, so the progress setup has to follow the assignments
    // above.
    fileSize_ = GetSize();
    lastStep_ = 0;
    if (RemoteProgressActive() && fileSize_ > 0)
      MainFormServices()->RemoteNotifyProgress(0, fileSize_);
  }
  return true;
}

// Empties the buffer without writing it: waiting bytes must be flushed first or they are lost.
void TFileIO::DropBuffer() {
  bufferStart_ = position_;
  bufferLength_ = 0;
}

bool TFileIO::Flush() {
  TWindowGuard guard(this);
  if (fd_ < 0) return false;
  if (use_ == BufferUse::Writing && bufferLength_ > 0) {
    // A failure is remembered until Commit, and the unwritten bytes are given up: the buffer is
    // emptied either way, so they are not tried again.
    if (!PWrite(fd_, buffer_.get(), bufferLength_, bufferStart_)) writeFailed_ = true;
    bufferStart_ += bufferLength_;
    bufferLength_ = 0;
  }
  return !writeFailed_;
}

bool TFileIO::Write(const void* buffer, int32_t count) {
  TWindowGuard guard(this);
  // Writers call this for every small field: the common case first.
  if (use_ == BufferUse::Writing && count >= 0 && count <= kBufferSize - bufferLength_ &&
      position_ + count <= kMaxFileStream && !writeFailed_) {
    CopyStreamField(buffer_.get() + bufferLength_, buffer, count);
    bufferLength_ += count;
    position_ += count;
    if (position_ > size_) size_ = position_;
    return true;
  }
  if (fd_ < 0 || !writable_ || count < 0 || writeFailed_) return false;
  if (position_ + count > kMaxFileStream) return false;
  // Bytes read ahead are dropped, and writing starts at position_, where the caller has read to,
  // not at the end of what was buffered.
  if (use_ != BufferUse::Writing) {
    use_ = BufferUse::Writing;
    DropBuffer();
  }
  if (bufferLength_ + count > kBufferSize) {
    if (!Flush()) return false;
    // After the flush a large block goes straight to the file, while a smaller one starts the
    // empty buffer. With 262,000 bytes waiting, a field of 200 exceeds 262,144, so the 262,000 are
    // written and the 200 are buffered.
    if (count >= kBufferSize) {
      if (!PWrite(fd_, static_cast<const char*>(buffer), count, position_)) {
        writeFailed_ = true;
        return false;
      }
      position_ += count;
      size_ = std::max(size_, position_);
      DropBuffer();
      return true;
    }
  }
  std::memcpy(buffer_.get() + bufferLength_, buffer, size_t(count));
  bufferLength_ += count;
  position_ += count;
  if (position_ > size_) size_ = position_;
  return true;
}

int32_t TFileIO::ReadBytes(void* buffer, int32_t count) {
  if (fd_ < 0 || count <= 0) return 0;
  if (use_ != BufferUse::Reading) {
    // Waiting bytes must reach the file before the direction changes, or the read below would miss
    // them.
    Flush();
    use_ = BufferUse::Reading;
    DropBuffer();
  }
  char* dest = static_cast<char*>(buffer);
  int64_t done = 0;
  const int64_t buffered = bufferStart_ + bufferLength_ - position_;
  if (buffered > 0) {
    const int64_t n = std::min<int64_t>(buffered, count);
    std::memcpy(dest, buffer_.get() + (position_ - bufferStart_), size_t(n));
    done = n;
    position_ += n;
  }
  const int64_t rest = count - done;
  // A rest at least as large as the buffer is read directly into the caller's memory. Otherwise
  // the buffer is refilled: with 100 bytes left and 300 wanted, 100 are copied, a new block is
  // read at position_, and 200 come from its start.
  if (rest >= kBufferSize) {
    const int64_t got = PRead(fd_, dest + done, rest, position_);
    done += got;
    position_ += got;
    DropBuffer();
  } else if (rest > 0) {
    DropBuffer();
    bufferLength_ = int32_t(PRead(fd_, buffer_.get(), kBufferSize, position_));
    const int64_t n = std::min<int64_t>(bufferLength_, rest);
    std::memcpy(dest + done, buffer_.get(), size_t(n));
    done += n;
    position_ += n;
  }
  if (position_ > size_) size_ = position_;  // the file grew meanwhile
  return int32_t(done);
}

bool TFileIO::Read(void* buffer, int32_t count) {
  TWindowGuard guard(this);
  if (use_ == BufferUse::Reading && count >= 0 &&
      count <= bufferStart_ + bufferLength_ - position_) {
    CopyStreamField(buffer, buffer_.get() + (position_ - bufferStart_), count);
    position_ += count;
    if (progress_) ShowProgress();
    return true;
  }
  if (fd_ < 0 || count < 0) return false;
  const int32_t got = ReadBytes(buffer, count);
  ShowProgress();
  // A short read gives false, yet the bytes that came are in the caller's buffer and position_ has
  // moved past them.
  return got == count;
}

int32_t TFileIO::ReadPartial(void* buffer, int32_t count) {
  TWindowGuard guard(this);
  if (fd_ < 0) return 0;
  const int32_t got = ReadBytes(buffer, count);
  ShowProgress();
  return got;
}

int64_t TFileIO::QuietReadEnd() const {
  // Reads with progress go through Read, which shows it: the window only
  // takes the reads that leave the shown step as it is, and none while a
  // remote watcher is told of every read.
  if (fileSize_ <= 0 || RemoteProgressActive()) return position_;
  // After a Seek the shown step may no longer fit the position. An empty window then forces the
  // next read through Read, which corrects the caption.
  if (int32_t(std::min(position_, kMaxFileStream) * 20 / fileSize_) != lastStep_) return position_;
  // The first position of the next step, less one: a read may end short of it.
  const int64_t next = (int64_t(lastStep_ + 1) * fileSize_ + 19) / 20;
  return std::max<int64_t>(position_, next - 1);
}

void TFileIO::ShowProgress() {
  // An empty file has nothing to show (and must not divide by its size).
  if (!progress_ || fileSize_ <= 0) return;
  const int32_t position = GetPosition();
  // Twenty steps of 5 %: position 130 of 1000 gives 2600 / 1000 = 2, shown as 10. The product
  // needs 64 bits for large files.
  const int32_t step = int32_t(int64_t(position) * 20 / fileSize_);
  if (step != lastStep_) {
    QString text = LoadingProgressText();
    text.replace(QStringLiteral("%d"), QString::number(step * 5));
    MainFormServices()->UpdateCaption(text.toUtf8().constData(), nullptr);
    lastStep_ = step;
  }
  if (RemoteProgressActive()) MainFormServices()->RemoteNotifyProgress(position, fileSize_);
}

int32_t TFileIO::GetPosition() {
  TWindowGuard guard(this);
  if (fd_ < 0) return 0;
  return int32_t(std::min(position_, kMaxFileStream));
}

int32_t TFileIO::GetSize() {
  TWindowGuard guard(this);
  if (fd_ < 0) return 0;
  return int32_t(std::min(size_, kMaxFileStream));
}

void TFileIO::Seek(int32_t position) {
  TWindowGuard guard(this);
  if (fd_ < 0 || position < 0) return;
  if (use_ == BufferUse::Writing) {
    Flush();
    position_ = position;
    DropBuffer();
    return;
  }
  position_ = position;
  // A target inside the buffer, its end included, keeps the bytes, so short jumps while reading
  // cost no new read.
  if (position_ < bufferStart_ || position_ > bufferStart_ + bufferLength_) DropBuffer();
}

void TFileIO::Close() { Commit(); }

bool TFileIO::Commit() {
  TWindowGuard guard(this);
  bool ok = true;
  if (fd_ >= 0) {
    Flush();
    if (save_) {
      // The descriptor is the new file's: it is closed by its rename.
      if (writeFailed_ || ::fsync(fd_) != 0 || !save_->PlaceOverTarget()) writeFailed_ = true;
      save_.reset();
    } else if (::close(fd_) != 0 && writable_) {
      writeFailed_ = true;
    }
    fd_ = -1;
    // The outcome is taken before the reset below clears writeFailed_. With no file open the
    // result is true, so closing twice does no harm.
    ok = !writeFailed_;
  }
  writable_ = false;
  save_.reset();
  buffer_.reset();
  use_ = BufferUse::None;
  bufferStart_ = 0;
  bufferLength_ = 0;
  position_ = 0;
  size_ = 0;
  writeFailed_ = false;
  progress_ = 0;
  lastStep_ = 0;
  fileSize_ = 0;
  return ok;
}

bool THandleInput::Read(void* buffer, int32_t count) {
  if (count < 0) return false;
  char* dest = static_cast<char*>(buffer);
  int32_t done = 0;
  while (done < count) {
    const ssize_t r = ReadOnce(handle_, dest + done, size_t(count - done));
    if (r <= 0) break;
    done += int32_t(r);
  }
  // Bytes of an incomplete read are counted as well, so GetPosition tells how much was consumed
  // even when the result is false.
  total_ += done;
  return done == count;
}

int32_t THandleInput::ReadPartial(void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const ssize_t r = ReadOnce(handle_, buffer, size_t(count));
  if (r <= 0) return 0;
  total_ += int32_t(r);
  return int32_t(r);
}

// Input can't be sought, so skipping means reading: 2500 bytes take at least three reads, of up to
// 1024, 1024 and 452. A count of 0 or less gives true without reading.
bool SkipHandleInput(THandleInput* input, int32_t count) {
  if (input == nullptr) return false;
  char scratch[1024];
  while (count > 0) {
    const ssize_t r = ReadOnce(input->Handle(), scratch, size_t(std::min(count, int32_t(1024))));
    if (r <= 0) return false;
    count -= int32_t(r);
  }
  return true;
}
