#pragma once
// A local maximum of the grid on its way through refinement, and the lists
// of them (candidates still to refine, maxima found).

#include <cstdint>
#include <memory>
#include <vector>

namespace wv3 {

struct TDovIraCandidate {
  std::vector<int32_t> Indices;
  std::vector<double> Centre, BestValues, Steps;
  double Value = 0;      // missing while nothing was taken
  int32_t QuietRounds = 0;
  double PrevValue = 0;  // missing at first
  bool Flat = true;
  int32_t Rounds = 0;
  // Rounds whose steps no longer shrink.
  int32_t FrozenRounds = 0;
  // Taken as it stood: its refinement could not meet its end test.
  bool Unsettled = false;
};

// Head first: push and pop at the head.
class TDovIraList {
 public:
  void Push(std::unique_ptr<TDovIraCandidate> c) { Items_.insert(Items_.begin(), std::move(c)); }
  std::unique_ptr<TDovIraCandidate> Pop() {
    if (Items_.empty()) return nullptr;
    auto c = std::move(Items_.front());
    Items_.erase(Items_.begin());
    return c;
  }
  TDovIraCandidate* Head() const { return Items_.empty() ? nullptr : Items_.front().get(); }
  int32_t Count() const { return static_cast<int32_t>(Items_.size()); }
  void Clear() { Items_.clear(); }
  TDovIraCandidate& operator[](int32_t i) const { return *Items_[static_cast<size_t>(i)]; }
  void RemoveAt(int32_t i) { Items_.erase(Items_.begin() + i); }

 private:
  std::vector<std::unique_ptr<TDovIraCandidate>> Items_;
};

}  // namespace wv3
