/*
 * Presents a TBaseIO as an unbuffered QIODevice without owning it. Transfers and seeks go straight
 * to the base, whose position is then copied back into QIODevice so that the two agree. The Read
 * and Write overloads on raw buffers are all or nothing, while Qt's own readers arrive through
 * readData, which accepts short reads. A null base is tolerated throughout.
 */
#include "foundation/io_stream.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

constexpr qint64 kMaxIOStream = std::numeric_limits<int32_t>::max();

void CheckRange(const QByteArray& buffer, int32_t offset, int32_t count) {
  // The sum is formed in 64 bits, so a large offset plus count cannot wrap past the check.
  if (offset < 0 || count < 0 || int64_t(offset) + count > buffer.size())
    throw std::out_of_range("stream byte array range");
}

}  // namespace

TIOStream::TIOStream(TBaseIO* base) : base_(base) {
  // Unbuffered matters: with a buffer QIODevice would read ahead and the base would stand beyond
  // what the reader consumed.
  open(QIODevice::ReadWrite | QIODevice::Unbuffered);
  SyncPosition();
}

TIOStream::~TIOStream() = default;

void TIOStream::SyncPosition() {
  // The qualified call updates only QIODevice's position; the virtual seek would move the base
  // again.
  if (base_ != nullptr && !isSequential()) QIODevice::seek(base_->GetPosition());
}

int32_t TIOStream::Read(void* buffer, int32_t count) {
  const bool ok = base_ != nullptr && base_->Read(buffer, count);
  // Done after a failure too, since a failed read may already have moved the base.
  SyncPosition();
  return ok ? count : 0;
}

int32_t TIOStream::Write(const void* buffer, int32_t count) {
  const bool ok = base_ != nullptr && base_->Write(buffer, count);
  SyncPosition();
  return ok ? count : 0;
}

int32_t TIOStream::Read(QByteArray& buffer, int32_t offset, int32_t count) {
  CheckRange(buffer, offset, count);
  return Read(buffer.data() + offset, count);
}

int32_t TIOStream::Write(const QByteArray& buffer, int32_t offset, int32_t count) {
  CheckRange(buffer, offset, count);
  int32_t written = 0;
  // Single bytes make the count exact when the base refuses partway.
  while (written < count && base_ != nullptr && base_->Write(buffer.constData() + offset + written, 1))
    ++written;
  SyncPosition();
  return written;
}

int32_t TIOStream::Seek(int32_t offset, TSeekOrigin origin) {
  if (base_ == nullptr) return 0;
  switch (origin) {
    case soBeginning:
      base_->Seek(offset);
      break;
    case soCurrent:
      base_->Seek(int32_t(std::clamp<int64_t>(int64_t(base_->GetPosition()) + offset,
                                               std::numeric_limits<int32_t>::min(), kMaxIOStream)));
      break;
    case soEnd:
      base_->Seek(base_->GetSize());
      break;
  }
  SyncPosition();
  return base_->GetPosition();
}

int64_t TIOStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t clamped =
      std::clamp<int64_t>(offset, std::numeric_limits<int32_t>::min(), kMaxIOStream);
  return Seek(int32_t(clamped), origin);
}

// A negative base size means the length is unknown, so the device offers no random access.
bool TIOStream::isSequential() const { return base_ == nullptr || base_->GetSize() < 0; }

qint64 TIOStream::size() const {
  if (base_ == nullptr) return 0;
  return std::max<qint64>(base_->GetSize(), 0);
}

bool TIOStream::seek(qint64 pos) {
  if (base_ == nullptr || pos < 0 || pos > kMaxIOStream) return false;
  base_->Seek(int32_t(pos));
  QIODevice::seek(base_->GetPosition());
  // The base may clamp the request, as TLocalMemIO does, so success is judged by where it landed.
  return base_->GetPosition() == pos;
}

qint64 TIOStream::readData(char* data, qint64 maxSize) {
  if (base_ == nullptr) return -1;
  const int32_t n = int32_t(std::min(maxSize, kMaxIOStream));
  if (n <= 0) return 0;
  const int32_t got = base_->ReadPartial(data, n);
  // Without data, a sequential device reports -1, a sized one 0.
  if (got <= 0) return isSequential() ? -1 : 0;
  return got;
}

qint64 TIOStream::writeData(const char* data, qint64 maxSize) {
  if (base_ == nullptr || maxSize > kMaxIOStream) return -1;
  return base_->Write(data, int32_t(maxSize)) ? maxSize : -1;
}
