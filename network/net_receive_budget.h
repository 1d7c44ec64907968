#pragma once
// The memory a server port lets its clients' incoming data hold, all
// clients together: the packets they are sending (beyond a small part each
// packet may always hold) and the incomplete packages of their UDP links.
// A client whose data would pass it is refused. Main thread.

#include <cstdint>

class TNetReceiveBudget {
 public:
  explicit TNetReceiveBudget(int64_t limit = 0) : Limit_(limit) {}
  TNetReceiveBudget(const TNetReceiveBudget&) = delete;
  TNetReceiveBudget& operator=(const TNetReceiveBudget&) = delete;

  // What a packet in reception holds without counting here.
  static constexpr int64_t kFreeBytes = 64 * 1024;

  void SetLimit(int64_t limit) { Limit_ = limit; }
  int64_t Limit() const { return Limit_; }
  int64_t Held() const { return Held_; }
  // False (nothing taken) when `bytes` more would pass the limit.
  bool Take(int64_t bytes) {
    if (bytes <= 0) return true;
    if (Held_ + bytes > Limit_) return false;
    Held_ += bytes;
    return true;
  }
  void Give(int64_t bytes) {
    if (bytes > 0) Held_ = Held_ > bytes ? Held_ - bytes : 0;
  }

 private:
  int64_t Limit_;
  int64_t Held_ = 0;
};
