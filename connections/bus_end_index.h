#pragma once
// Which connections of a subsystem have ends on which bus. Kept between
// questions and built again only when the subsystem asked about differs or
// some connection's ends on buses changed since it was built (the
// program-wide bus end stamp moved on), so telling a bus's neighbours about
// a change of the bus costs no walk over the subsystem's connections.

#include <cstdint>
#include <unordered_map>
#include <vector>

class TMacroBlock;
class TPlainConnection;

class TBusEndIndex {
 public:
  // The connections of `subsystem` with an end whose bus id is `busId`, in
  // the subsystem's order; null when there are none. Valid until the next
  // call or the next change of ends on buses.
  const std::vector<TPlainConnection*>* ConnsOnBus(TMacroBlock* subsystem, int32_t busId);
  // How many times the index was built (for checking that it is kept).
  int64_t BuildCount() const { return builds_; }

 private:
  void Build(TMacroBlock* subsystem);

  TMacroBlock* subsystem_ = nullptr;
  uint64_t stamp_ = 0;
  int64_t builds_ = 0;
  std::unordered_map<int32_t, std::vector<TPlainConnection*>> onBus_;
};
