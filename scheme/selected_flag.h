#pragma once
// TSelectedFlag: the selection state of a block or connection, 1 selected,
// anything else not (2 as a rule). It reads as a number anywhere; only its
// block or connection writes it (SetSelected), so that the subsystem's
// count of its selected children and connections stays true.

#include <cstdint>

class TSelectedFlag {
 public:
  TSelectedFlag(const TSelectedFlag&) = default;
  TSelectedFlag& operator=(const TSelectedFlag&) = delete;
  constexpr operator uint8_t() const { return value_; }

 private:
  friend class TBlock;
  friend class TConnection;
  constexpr TSelectedFlag() = default;
  uint8_t value_ = 2;
};
