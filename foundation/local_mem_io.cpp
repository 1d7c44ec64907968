#include "foundation/local_mem_io.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "foundation/progress_count.h"
#include "foundation/progress_hooks.h"
#include "foundation/shell_services.h"
#include "foundation/stream_field_copy.h"
#include "platform/page_prefault.h"

namespace {

constexpr int64_t kMaxMemStream = std::numeric_limits<int32_t>::max();
// Counts above this are loaded in pieces when the source cannot tell how much
// it holds, so a forged count never reserves more than the data that came.
constexpr int32_t kBlindLoadChunk = 1 << 20;
// An adaptive buffer past four maximum steps grows by this fraction of its
// size: copying stays linear in what is written, the spare room under 25 %.
constexpr int64_t kLargeGrowthDivisor = 4;

char* AllocateOrThrow(int32_t size) {
  // Never a null buffer, even for size 0: "no buffer" means closed.
  void* p = std::malloc(size_t(std::max(size, int32_t(1))));
  if (p == nullptr) throw std::bad_alloc();
  return static_cast<char*>(p);
}

}  // namespace

TLocalMemIO::~TLocalMemIO() { TLocalMemIO::Close(); }

bool TLocalMemIO::Write(const void* buffer, int32_t count) {
  if (buffer_ == nullptr || count < 0) return false;
  const int64_t end = int64_t(position_) + count;
  if (end > size_) {
    if (!owned_) return false;
    Grow(end);
    if (end > size_) return false;
  }
  CopyStreamField(buffer_ + position_, buffer, count);
  position_ = int32_t(end);
  return true;
}

bool TLocalMemIO::Read(void* buffer, int32_t count) {
  if (count >= 0 && count <= size_ - position_) {
    CopyStreamField(buffer, buffer_ + position_, count);
    position_ += count;
    return true;
  }
  if (count < 0) return false;
  const int32_t left = std::max(size_ - position_, int32_t(0));
  const int32_t n = std::min(count, left);
  if (n > 0) {
    std::memcpy(buffer, buffer_ + position_, size_t(n));
    position_ += n;
  }
  return n == count;
}

void TLocalMemIO::Seek(int32_t position) {
  if (size_ <= 0 || position < 0)
    position_ = 0;
  else if (position >= size_)
    position_ = size_ - 1;
  else
    position_ = position;
}

void TLocalMemIO::Close() {
  if (owned_) std::free(buffer_);
  buffer_ = nullptr;
  size_ = 0;
  position_ = 0;
  owned_ = 0;
}

void TLocalMemIO::Grow(int64_t required) {
  if (!owned_ || required > kMaxMemStream) return;
  int64_t newSize;
  if (step_ == AdaptiveStep) {
    // Doubling while small, then the maximum step; but never less than a
    // quarter of the buffer: a fixed step would copy the whole buffer once
    // per step, so a large text written in lines would copy quadratically.
    const int64_t step = std::min<int64_t>(maxStep_, std::max<int64_t>(size_, minStep_));
    newSize = int64_t(size_) + std::max<int64_t>(step, size_ / kLargeGrowthDivisor);
  } else {
    newSize = int64_t(size_) + step_;
  }
  if (newSize < required) newSize = required;
  if (newSize > kMaxMemStream) newSize = kMaxMemStream;
  void* p = std::realloc(buffer_, size_t(newSize));
  // Without room for the spare part, exactly what the write needs.
  if (p == nullptr && newSize > required) {
    newSize = required;
    p = std::realloc(buffer_, size_t(newSize));
  }
  if (p == nullptr) return;  // the write fails; the old buffer stays
  buffer_ = static_cast<char*>(p);
  // The room a growth adds to a large buffer is made present at once.
  if (newSize >= int64_t(kPrefaultWorthFrom)) PrefaultForWriting(buffer_ + size_, size_t(newSize - size_));
  size_ = int32_t(newSize);
}

void TLocalMemIO::Attach(void* buffer, int32_t size) {
  Close();
  buffer_ = static_cast<char*>(buffer);
  size_ = buffer == nullptr ? 0 : std::max(size, int32_t(0));
  step_ = 0;
  minStep_ = DefaultMinStep;
  maxStep_ = DefaultMaxStep;
}

void TLocalMemIO::Create(int32_t size, int32_t step) {
  Close();
  size = std::max(size, int32_t(0));
  buffer_ = AllocateOrThrow(size);
  size_ = size;
  owned_ = 1;
  step_ = step;
}

void TLocalMemIO::CreateAdaptive(int32_t size, int32_t minimum, int32_t maximum) {
  Close();
  size = std::max(size, int32_t(0));
  buffer_ = AllocateOrThrow(size);
  size_ = size;
  owned_ = 1;
  step_ = AdaptiveStep;
  if (minimum > 0) minStep_ = minimum;
  if (maximum > 0) maxStep_ = maximum;
}

void TLocalMemIO::SetGrowthLimits(int32_t minimum, int32_t maximum) {
  minStep_ = minimum;
  maxStep_ = maximum;
}

bool TLocalMemIO::LoadFrom(int32_t count, TBaseIO* source) {
  Close();
  if (count == 0) return true;
  if (count < 0 || source == nullptr) return false;
  const int64_t left = IOBytesLeft(source);
  if (left >= 0 && count > left) return false;
  step_ = 0;
  if (left >= 0 || count <= kBlindLoadChunk) {
    void* p = std::malloc(size_t(count));
    if (p == nullptr) return false;
    buffer_ = static_cast<char*>(p);
    size_ = count;
    owned_ = 1;
    return source->Read(buffer_, count);
  }
  // The source cannot tell its length: grow with the data that really comes.
  int32_t done = 0;
  while (done < count) {
    const int32_t piece = std::min(count - done, std::max(kBlindLoadChunk, done));
    void* p = std::realloc(buffer_, size_t(done) + size_t(piece));
    if (p == nullptr) {
      Close();
      return false;
    }
    buffer_ = static_cast<char*>(p);
    size_ = done + piece;
    owned_ = 1;
    if (!source->Read(buffer_ + done, piece)) return false;
    done += piece;
  }
  return true;
}

TLocalMemIOProgress::~TLocalMemIOProgress() {
  if (shownStep_ >= 0) MainFormServices()->UpdateCaption(nullptr, nullptr);
}

bool TLocalMemIOProgress::Read(void* buffer, int32_t count) {
  const bool ok = TLocalMemIO::Read(buffer, count);
  const int32_t size = GetSize();
  if (size > 0) {
    const int32_t step = static_cast<int32_t>(int64_t(GetPosition()) * 20 / size);
    if (step != shownStep_) {
      shownStep_ = step;
      MainFormServices()->UpdateCaption(ProgressCaptionText(step * 5).toUtf8().constData(),
                                        nullptr);
    }
  }
  if (RemoteProgressActive()) MainFormServices()->RemoteNotifyProgress(GetPosition(), size);
  return ok;
}
