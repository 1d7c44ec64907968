#pragma once
// The key bytes of a replaceable packet handed to a UDP exchange with its
// payload: an owned copy, empty when the packet is not replaceable.

#include <cstdint>
#include <vector>

struct TUDPExchangePackageSignature {
  std::vector<uint8_t> Key;
  bool Empty() const { return Key.empty(); }
};
